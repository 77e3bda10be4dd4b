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

// A label that shrinks to fit keeps its size when it fits and otherwise takes the largest size
// whose lines fit the height: a long name in a one-line box comes down to one line.
TEST_F(TextCacheTest, FitSizeIsTheLargestSizeThatFitsTheHeight) {
    const std::string name = "QUARTERMASTER'S CAGE";
    const TextExtent whole = text_->Measure(name, kSize, 0);
    EXPECT_EQ(whole.lines, 1u);
    EXPECT_EQ(text_->FitSize(name, kSize, whole.w, static_cast<float>(whole.h)), kSize) << "it fits as it is";
    const int narrow = whole.w * 2 / 3;
    ASSERT_GT(text_->Measure(name, kSize, narrow).lines, 1u);
    const int fitted = text_->FitSize(name, kSize, narrow, static_cast<float>(whole.h));
    EXPECT_LT(fitted, kSize);
    EXPECT_LE(text_->Measure(name, fitted, narrow).h, whole.h);
    EXPECT_GT(text_->Measure(name, fitted + 1, narrow).h, whole.h) << "no larger size fits";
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
