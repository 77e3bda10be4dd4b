#include "frontend/sprite_cache.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace quon::frontend {
namespace {

TEST(SvgPixelSize, ReadsPlainPixelSizesOrTheViewBoxOffTheRootOnly) {
    struct Case {
        const char* svg;
        float w, h;  // 0: no size
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="132" height="139" viewBox="0 0 132 139">)", 132,
         139},
        {R"(<?xml version="1.0"?><svg width='60px' height='60.5px'>)", 60, 60.5f},
        {R"(<svg stroke-width="3" width="100" line-height="4" height="125">)", 100, 125},
        {R"(<svg width="10mm" height="10mm">)", 0, 0},
        {R"(<svg viewBox="0 0 10 20"><rect width="5" height="5"/></svg>)", 10, 20},  // no pixel size: the viewBox's
        {R"(<svg width="10mm" height="10mm" viewBox="-5,-5, 40 30">)", 40, 30},
        {R"(<svg viewBox="0 0 10">)", 0, 0},
        {R"(<svg viewBox="0 0 0 10">)", 0, 0},
        {R"(<svg width="-4" height="4">)", 0, 0},
        {"not an svg", 0, 0},
    };
    for (const auto& c : cases) {
        const auto size = SvgPixelSize(c.svg);
        if (c.w == 0) {
            EXPECT_FALSE(size.has_value()) << c.svg;
            continue;
        }
        ASSERT_TRUE(size.has_value()) << c.svg;
        EXPECT_EQ(size->w, c.w) << c.svg;
        EXPECT_EQ(size->h, c.h) << c.svg;
    }
}

std::string Svg(const std::string& root, const std::string& body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" )" + root + ">" + body + "</svg>";
}

std::string Polyline(int points) {
    std::string list;
    for (int i = 0; i < points; ++i) list += std::to_string(i % 2 == 0 ? 0 : 99) + "," + std::to_string(i % 100) + " ";
    return R"(<polyline fill="none" stroke="#fff" stroke-width="3" points=")" + list + R"("/>)";
}

class SpriteBombTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("quon_sprite_bombs_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        ASSERT_TRUE(renderer_) << SDL_GetError();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / (name + ".svg")) << text; }

    std::filesystem::path dir_;
    SurfacePtr surface_;
    RendererPtr renderer_;
};

// A player's sprite is read, checked and rasterised within bounds, or refused naming its file.
TEST_F(SpriteBombTest, ARefusedSpriteIsNamedAndSkipped) {
    const std::string rect = R"(<rect width="10" height="10" fill="#f00"/>)";
    std::string many;
    for (std::size_t i = 0; i <= kMaxSvgElements; ++i) many += "<g/>";
    struct Case {
        const char* name;
        std::string svg;
        const char* problem;
    } cases[] = {
        {"huge_view", Svg(R"(viewBox="0 0 23171 23171")", rect), "is not within 1 to 16384 px a side"},
        {"huge_size", Svg(R"(width="100" height="40000")", rect), "is not within 1 to 16384 px a side"},
        {"tiny_size", Svg(R"(width="0.001" height="10")", rect), "is not within 1 to 16384 px a side"},
        {"no_size", Svg("", rect), "gives no size in pixels"},
        {"long_polyline", Svg(R"(width="100" height="100")", Polyline(20000)), "numbers are more than the 32768"},
        {"many_elements", Svg(R"(width="100" height="100")", many), "elements are more than the 4096 a sprite may have"},
        {"big_file", Svg(R"(width="100" height="100")", "<!--" + std::string(kMaxSvgBytes, ' ') + "-->"),
         "larger than the 256 KiB allowed for a sprite"},
        {"not_svg", "<html/>", "gives no size in pixels"},
    };
    for (const Case& c : cases) Write(c.name, c.svg);
    SpriteCache sprites(renderer_.get(), dir_);
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(sprites.Size(c.name).has_value()) << c.name;
        EXPECT_EQ(sprites.Texture(c.name, 100, 100).texture, nullptr) << c.name;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find((dir_ / (std::string(c.name) + ".svg")).string()), std::string::npos) << said;
        EXPECT_NE(said.find(c.problem), std::string::npos) << said;
        EXPECT_NE(said.find("not drawn"), std::string::npos) << said;
    }
}

// Whatever the natural size and the size asked, the raster the game makes is bounded.
TEST_F(SpriteBombTest, RastersAreBoundedWhateverTheSizes) {
    const std::string rect = R"(<rect width="100%" height="100%" fill="#f00"/>)";
    struct Case {
        const char* name;
        std::string root;
        int w, h;            // asked
        int raster_w, raster_h;
    } cases[] = {
        {"big_view", R"(viewBox="0 0 16000 16000")", 100, 100, 100, 100},
        {"big_view_full", R"(viewBox="0 0 16000 16000")", 5000, 5000, kMaxRasterSide, kMaxRasterSide},
        {"needle", R"(width="1" height="16000")", 2048, 2048, 1, kMaxRasterSide},
        {"needle_in_a_square", R"(width="1" height="16000")", 64, 64, 1, kMaxRasterSide},
        {"wide", R"(width="400" height="100")", 40, 40, 160, 40},
        {"polyline_at_cap", R"(width="100" height="100")", 300, 300, 300, 300},
    };
    for (const Case& c : cases) {
        Write(c.name, Svg(c.root, std::string(c.name) == "polyline_at_cap" ? Polyline(16000) : rect));
    }
    SpriteCache sprites(renderer_.get(), dir_);
    for (const Case& c : cases) {
        SDL_Texture* t = sprites.Texture(c.name, c.w, c.h).texture;
        ASSERT_NE(t, nullptr) << c.name;
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, c.raster_w) << c.name;
        EXPECT_EQ(h, c.raster_h) << c.name;
    }
    SurfacePtr icon = sprites.SquarePicture("needle", 256);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->w, 256);
}

}  // namespace
}  // namespace quon::frontend
