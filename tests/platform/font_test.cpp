#include "platform/fonts/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/test_font.h"

namespace {

std::shared_ptr<const platform::Font> Sans(int height, bool smooth = false, int weight = 400) {
    platform::FontRequest request;
    request.face = "Arial";
    request.height = height;
    request.smooth = smooth;
    request.weight = weight;
    return platform::Font::CreateFromFile(testsupport::kTestFontFile, request);
}

struct Canvas {
    Canvas(int w, int h, uint16_t fill = 0) : pixels(static_cast<size_t>(w) * h, fill) {
        surface = {pixels.data(), w, w, h};
    }
    std::vector<uint16_t> pixels;
    platform::Surface16 surface;
    uint16_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * surface.stride + x]; }
};

TEST(Font, CellHeightIsAscentPlusDescentForEveryHeight) {
    for (int height : {11, 16, 20, 39}) {
        auto font = Sans(height);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->Height(), height);
        // The descent is what the cell holds below the ascent.
        EXPECT_GT(font->Ascent(), font->Height() - font->Ascent());
        EXPECT_LT(font->Ascent(), font->Height());
    }
}

TEST(Font, AdvanceIsTheSumOfTheCharacters) {
    auto font = Sans(20);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Advance(u""), 0);
    EXPECT_LT(font->CharAdvance(u'i'), font->CharAdvance(u'W'));
    EXPECT_EQ(font->Advance(u"Wi W"), font->CharAdvance(u'W') * 2 + font->CharAdvance(u'i') + font->CharAdvance(u' '));
    EXPECT_GT(Sans(20, false, 700)->Advance(u"Hello"), font->Advance(u"Hello"));
}

// Lines are kept for their font's style, more texts than are kept and the same texts in another
// style among them: each text, asked in any order and again, measures as its characters do, also
// in a font made anew for its style.
TEST(Font, KeptLinesMeasureAsTheirCharacters) {
    const std::shared_ptr<const platform::Font> fonts[] = {Sans(14, true), Sans(20, true)};
    std::vector<std::u16string> texts;
    for (size_t narrow = 0; narrow < 60; ++narrow)
        for (size_t wide = 0; wide < 60; ++wide)
            texts.push_back(std::u16string(narrow, u'i') + std::u16string(wide, u'W'));
    for (int round = 0; round < 2; ++round)
        for (const std::u16string& text : texts)
            for (const auto& font : fonts) {
                int sum = 0;
                for (char16_t c : text) sum += font->CharAdvance(c);
                ASSERT_EQ(font->Advance(text), sum) << text.size() << " characters, height " << font->Height();
            }
    const std::u16string& last = texts.back();
    EXPECT_EQ(Sans(20, true)->Advance(last), fonts[1]->Advance(last));
}

// A page's hundred captions, "Caption 17" and "Caption 67" among them, whose texts pick one slot
// first: laid again, each is found as laid before, so that a repaint neither lays nor composes a
// caption anew.
TEST(Font, APagesCaptionsStayLaid) {
    const auto font = Sans(27, true, 700);  // a style whose lines no other test lays
    ASSERT_TRUE(font);
    std::vector<std::u16string> captions;
    for (int i = 0; i < 100; ++i) {
        const std::string caption = "Caption " + std::to_string(i);
        captions.emplace_back(caption.begin(), caption.end());
    }
    for (const std::u16string& caption : captions) font->Lay(caption);
    const size_t laidOnce = font->LinesLaid();
    for (const std::u16string& caption : captions) font->Lay(caption);
    EXPECT_EQ(font->LinesLaid(), laidOnce);
}

// The ink box is the box of the pixels Draw sets, whatever the letters.
TEST(Font, InkBoxIsWhereTheGlyphsDraw) {
    auto font = Sans(20);
    ASSERT_TRUE(font);
    for (std::u16string text : {u"H", u"Hx", u"gyp", u" i ", u"Wine Cellar"}) {
        Canvas canvas(200, 40);
        font->Draw(text, 5, 5, 0xFFFF, canvas.surface, {0, 0, 200, 40});
        platform::ClipBox drawn{200, 40, 0, 0};
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x)
                if (canvas.At(x, y) != 0)
                    drawn = {std::min(drawn.left, x), std::min(drawn.top, y), std::max(drawn.right, x + 1),
                             std::max(drawn.bottom, y + 1)};
        const platform::ClipBox ink = font->InkBox(text);
        EXPECT_EQ(ink.left + 5, drawn.left);
        EXPECT_EQ(ink.top + 5, drawn.top);
        EXPECT_EQ(ink.right + 5, drawn.right);
        EXPECT_EQ(ink.bottom + 5, drawn.bottom);
        // The letters start below the top of the cell: the rows above them hold no ink.
        EXPECT_GT(ink.top, 0);
    }
    EXPECT_TRUE(font->InkBox(u"  ").IsEmpty());
    EXPECT_TRUE(font->InkBox(u"").IsEmpty());
}

TEST(Font, PlainGlyphsUseOnlyTheColourAndStayInsideTheClip) {
    auto font = Sans(20);
    Canvas canvas(60, 30, 0x1234);
    font->Draw(u"HH", 2, 2, 0xFFFF, canvas.surface, {0, 0, 12, 30});
    int inked = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) {
            uint16_t p = canvas.At(x, y);
            ASSERT_TRUE(p == 0x1234 || p == 0xFFFF);
            if (p == 0xFFFF) {
                ++inked;
                EXPECT_LT(x, 12);
                EXPECT_GE(y, 2);
                EXPECT_LT(y, 2 + font->Ascent());
            }
        }
    EXPECT_GT(inked, 20);
}

TEST(Font, SmoothGlyphsBlendTheirEdges) {
    auto font = Sans(20, true);
    Canvas canvas(40, 30);
    font->Draw(u"O", 2, 2, 0xFFFF, canvas.surface, {0, 0, 40, 30});
    bool partial =
        std::any_of(canvas.pixels.begin(), canvas.pixels.end(), [](uint16_t p) { return p != 0 && p != 0xFFFF; });
    EXPECT_TRUE(partial);
}

TEST(Font, GlyphsDrawAlikeInWholeRowsAndOneColumnAtATime) {
    // Whole rows of a glyph take several pixels at a step, and the short rows
    // of small glyphs one padded step where the clip leaves room; a clip one
    // column wide leaves one pixel a row. Over a background of every kind of
    // pixel both give the same picture, for colours that pull each channel up
    // or down, with the text's end inside the clip and cut by it, whether the
    // glyphs are blended (smooth) or only take the colour (plain).
    constexpr int kW = 70, kH = 34;
    for (auto [height, smooth] : {std::pair{11, true}, {14, true}, {26, true}, {11, false}, {26, false}}) {
        auto font = Sans(height, smooth);
        ASSERT_TRUE(font);
        for (int clipRight : {kW, 40, 23}) {
            for (uint16_t colour : {uint16_t{0xFFFF}, uint16_t{0xF81F}, uint16_t{0x07E0}, uint16_t{0x0000}}) {
                Canvas whole(kW, kH), columns(kW, kH);
                for (size_t i = 0; i < whole.pixels.size(); ++i)
                    whole.pixels[i] = columns.pixels[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
                font->Draw(u"Wag&il.,", 1, 1, colour, whole.surface, {0, 0, clipRight, kH});
                for (int x = 0; x < clipRight; ++x)
                    font->Draw(u"Wag&il.,", 1, 1, colour, columns.surface, {x, 0, x + 1, kH});
                ASSERT_EQ(whole.pixels, columns.pixels) << "height " << height << (smooth ? " smooth" : " plain")
                                                        << ", clip right " << clipRight << ", colour " << colour;
            }
        }
    }
}

TEST(Font, TextOffTheSurfaceIsClippedSafely) {
    // The text on a surface that holds all of it, and on small ones that show a part each:
    // every small one holds exactly its part of the whole.
    auto font = Sans(30);
    Canvas whole(60, 60);
    font->Draw(u"Wg", 20, 20, 0xFFFF, whole.surface, {0, 0, 60, 60});
    for (auto [x, y] : {std::pair{-15, -12}, {5, 5}, {-3, 4}}) {
        Canvas part(10, 10);
        font->Draw(u"Wg", x, y, 0xFFFF, part.surface, {-100, -100, 100, 100});
        for (int py = 0; py < 10; ++py)
            for (int px = 0; px < 10; ++px)
                ASSERT_EQ(part.At(px, py), whole.At(px - x + 20, py - y + 20)) << "at " << x << "," << y;
    }
}

TEST(Font, FacesResolveThroughFontconfig) {
    EXPECT_EQ(platform::ResolveFontFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(platform::ResolveFontFamily("liberation sans"), "Liberation Sans");
    EXPECT_EQ(platform::ResolveFontFamily("No Such Face 123"), "");
    auto families = platform::ListFontFamilies();
    auto it = std::find_if(families.begin(), families.end(),
                           [](const platform::FontFamily& f) { return f.name == "Liberation Sans"; });
    ASSERT_NE(it, families.end());
    EXPECT_GE(it->styles.size(), 2u);
    EXPECT_TRUE(platform::Font::Create({"Arial", 16, 400, false, false}));
}

TEST(Font, APinnedFileServesEveryFace) {
    platform::PinFontFile(testsupport::kTestFontFile);
    auto pinned = platform::Font::Create({"Any Face", 20, 400, false, false});
    platform::PinFontFile("");
    ASSERT_TRUE(pinned);
    EXPECT_EQ(pinned->Advance(u"Hello"), Sans(20)->Advance(u"Hello"));
}

}  // namespace
