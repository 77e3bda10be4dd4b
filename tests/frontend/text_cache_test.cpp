#include "frontend/text_cache.hpp"

#include <gtest/gtest.h>

#include <string>

#include "frontend/font_locator.hpp"

namespace quon::frontend {
namespace {

class TextCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        ASSERT_TRUE(renderer_) << SDL_GetError();
        const auto path = LocateFont("");
        ASSERT_TRUE(path.has_value());
        text_.emplace(renderer_.get(), *path);
        font_.reset(TTF_OpenFont(path->c_str(), kSize));
        ASSERT_TRUE(font_);
    }
    void TearDown() override {
        text_.reset();
        font_.reset();
        TTF_Quit();
    }

    static constexpr int kSize = 24;
    SurfacePtr surface_;
    RendererPtr renderer_;
    std::optional<TextCache> text_;
    FontPtr font_;
};

TEST_F(TextCacheTest, LinesAreStackedAtTheFontsLineSkip) {
    const int height = TTF_FontHeight(font_.get());
    const int skip = TTF_FontLineSkip(font_.get());
    int one_line_width = 0;
    TTF_SizeUTF8(font_.get(), "ninja", &one_line_width, nullptr);
    struct Case {
        const char* text;
        int wrap;
        int lines;
    } cases[] = {
        {"ninja", 0, 1},
        {"ninja\nninja", 0, 2},
        {"ninja\n\nninja", 0, 3},
        {"ninja ninja ninja", one_line_width + 2, 3},
        {"ninja ninja ninja", 0, 1},
    };
    for (const Case& c : cases) {
        const TextTexture t = text_->Render(c.text, kSize, c.wrap, engine::TextAlign::Left);
        ASSERT_TRUE(t.texture) << c.text;
        EXPECT_EQ(t.h, (c.lines - 1) * skip + height) << c.text;
        if (c.wrap > 0) {
            EXPECT_LE(t.w, c.wrap) << c.text;
        }
    }
}

// What a screen can be asked to show is bounded, however long the text: no crash, a texture of
// bounded size.
TEST_F(TextCacheTest, AHugeTextIsBoundedToWhatOneTextureShows) {
    const std::string words = [] {
        std::string text;
        while (text.size() < 2'000'000) text += "stealth ";
        return text;
    }();
    const std::string one_word(2'000'000, 'w');
    const std::string lines = [] {
        std::string text;
        while (text.size() < 2'000'000) text += "a\n";
        return text;
    }();
    for (const std::string* text : {&words, &one_word, &lines}) {
        for (int wrap : {0, 400}) {
            for (int size : {kSize, 200}) {
                const TextTexture t = text_->Render(*text, size, wrap);
                ASSERT_TRUE(t.texture) << text->substr(0, 10) << " at " << wrap;
                EXPECT_LE(t.w, wrap > 0 ? wrap : kMaxTextSide);
                EXPECT_LE(t.h, kMaxTextSide);
            }
        }
    }
}

}  // namespace
}  // namespace quon::frontend
