/*
 * Feeds SVG text to SvgPixelSize and checks the size it reads off the root tag, or that it gives
 * none. All the cases are rows of one table run through one loop.
 */
#include "frontend/sprite_cache.hpp"

#include <gtest/gtest.h>

namespace quon::frontend {
namespace {

// Names that merely end in width or height, units other than px, sizes on inner elements and
// negative sizes must not count.
TEST(SvgPixelSize, ReadsPlainPixelSizesOffTheRootOnly) {
    struct Case {
        const char* svg;
        float w, h;  // 0: no size
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="132" height="139" viewBox="0 0 132 139">)", 132,
         139},
        {R"(<?xml version="1.0"?><svg width='60px' height='60.5px'>)", 60, 60.5f},
        {R"(<svg stroke-width="3" width="100" line-height="4" height="125">)", 100, 125},
        {R"(<svg width="10mm" height="10mm">)", 0, 0},
        {R"(<svg viewBox="0 0 10 10"><rect width="5" height="5"/></svg>)", 0, 0},
        {R"(<svg width="-4" height="4">)", 0, 0},
        {"not an svg", 0, 0},
    };
    for (const auto& c : cases) {
        const auto size = SvgPixelSize(c.svg);
        if (c.w == 0) {
            EXPECT_FALSE(size.has_value()) << c.svg;
            continue;
        }
        // An ASSERT, since the lines below dereference the optional.
        ASSERT_TRUE(size.has_value()) << c.svg;
        EXPECT_EQ(size->w, c.w) << c.svg;
        EXPECT_EQ(size->h, c.h) << c.svg;
    }
}

}  // namespace
}  // namespace quon::frontend
