/*
 * Checks how fonts are chosen, cached and replaced by the font server, how pens and brushes share
 * a fixed set of slots, and how glyphs outlive the font that drew them. Most checks compare
 * handles: equal handles mean that a cached font was reused, different ones that a new font was
 * made. The font tests run on the drawing fixture, whose fake shell supplies the bold and
 * alternate-font settings.
 */
#include "gfx/fontserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gfx/drawing_fixture.h"
#include "gfx/gdicache.h"
#include "gfx/zvregistry.h"
#include "platform/fonts/glyphcache.h"

namespace {

using FontServer = drawtest::DrawingTest;

// Requests outside the range give the very same font as the nearest limit, so 10 and -5 both
// return the handle for 11, and 100 returns the one for 39.
TEST_F(FontServer, PlainHeightsAreClampedToElevenThroughThirtyNine) {
    FontHandle eleven = m_fonts->GetFont(11);
    ASSERT_TRUE(eleven);
    EXPECT_EQ(m_fonts->GetFont(10), eleven);
    EXPECT_EQ(m_fonts->GetFont(-5), eleven);
    EXPECT_EQ(eleven->Height(), 11);
    EXPECT_EQ(m_fonts->GetFont(100), m_fonts->GetFont(39));
    EXPECT_EQ(m_fonts->GetFont(100)->Height(), 39);
    EXPECT_FALSE(m_fonts->GetFont(20)->Smooth());
}

// An upright caption's font goes below the plain font's smallest height, and shares the plain
// fonts from it up.
TEST_F(FontServer, UprightHeightsAreClampedToNineThroughThirtyNine) {
    FontHandle nine = m_fonts->GetUprightFont(9);
    ASSERT_TRUE(nine);
    EXPECT_EQ(nine->Height(), 9);
    EXPECT_EQ(m_fonts->GetUprightFont(8), nine);
    EXPECT_EQ(m_fonts->GetUprightFont(10)->Height(), 10);
    // GetFont(9) is raised to height 11, so the upright font of height 9 must set the same word
    // narrower.
    EXPECT_LT(nine->Advance(u"Home"), m_fonts->GetFont(9)->Advance(u"Home"));
    EXPECT_EQ(m_fonts->GetFont(10)->Height(), 11);
    EXPECT_EQ(m_fonts->GetUprightFont(11), m_fonts->GetFont(11));
    EXPECT_EQ(m_fonts->GetUprightFont(100), m_fonts->GetFont(39));
    EXPECT_FALSE(nine->Smooth());
}

TEST_F(FontServer, OneSmoothFontAtATime) {
    // A smooth request this small falls back to the plain font at its smallest height.
    EXPECT_EQ(m_fonts->GetSmoothFont(9), m_fonts->GetFont(11));
    FontHandle first = m_fonts->GetSmoothFont(20);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->Smooth());
    EXPECT_EQ(m_fonts->GetSmoothFont(20), first);
    FontHandle other = m_fonts->GetSmoothFont(21);
    FontHandle again = m_fonts->GetSmoothFont(20);
    EXPECT_NE(other, first);
    // Since first is still held, its object is alive and a new font cannot sit at the same
    // address, which makes the inequality meaningful.
    EXPECT_NE(again, first);
    // The replaced font stays usable for whoever still holds it.
    EXPECT_EQ(first->Height(), 20);
    EXPECT_GT(first->Advance(u"still here"), 0);

    m_shell.alternateFont = true;
    // With the alternate font on, a smooth request returns the plain font of that height.
    EXPECT_EQ(m_fonts->GetSmoothFont(20), m_fonts->GetFont(20));
}

TEST_F(FontServer, BoldTextIsReadWhenAFontIsMade) {
    int regular = m_fonts->GetFont(20)->Advance(u"Bold text");
    m_shell.bold = true;
    EXPECT_EQ(m_fonts->GetFont(20)->Advance(u"Bold text"), regular);  // cached
    // Flushing drops the cached font, so the next request makes one and reads the bold setting
    // then.
    m_fonts->FlushFonts();
    EXPECT_GT(m_fonts->GetFont(20)->Advance(u"Bold text"), regular);
}

TEST_F(FontServer, FacesMatchWithoutRegardToCaseOrThroughTheirSubstitute) {
    EXPECT_STREQ(m_fonts->GetFaceName().GetAnsi(), "Arial");
    EXPECT_TRUE(m_fonts->HasFace());  // Arial is installed as Liberation Sans
    EXPECT_EQ(m_fonts->GetLogFont().face, "Liberation Sans");
    m_fonts->SetFaceName("liberation SANS", false);
    EXPECT_TRUE(m_fonts->HasFace());
    // The fake shell reports no bold text here, so the weight is the regular 400.
    EXPECT_EQ(m_fonts->GetLogFont().weight, 400);
    m_fonts->SetFaceName("Liberation Serif", false);
    EXPECT_EQ(m_fonts->GetLogFont().face, "Liberation Serif");  // a new face is looked up anew
    m_fonts->SetFaceName("No Such Face", false);
    EXPECT_FALSE(m_fonts->HasFace());
    EXPECT_TRUE(m_fonts->GetFont(16));  // the first family stands in
}

TEST_F(FontServer, TheFaceIsKeptInTheSettingsOnlyWhenAskedTo) {
    FontHandle held = m_fonts->GetFont(16);
    m_fonts->SetFaceName("Liberation Serif", false);
    EXPECT_NE(m_fonts->GetFont(16), held);  // flushed, while the held one lives on
    EXPECT_EQ(held->Height(), 16);
    // A second server takes its face from the settings, so it must not see a change that was made
    // without saving.
    EXPECT_STREQ(CFontServer().GetFaceName().GetAnsi(), "Arial");

    m_fonts->SetFaceName("Liberation Serif", true);
    CZVString stored;
    // A separate registry object reads the value back, which shows that it reached the settings
    // and not just this server.
    ASSERT_EQ(CZVRegistry("UserInterface").ReadString("DefaultFont", &stored), 1);
    EXPECT_STREQ(stored.GetAnsi(), "Liberation Serif");
    EXPECT_STREQ(CFontServer().GetFaceName().GetAnsi(), "Liberation Serif");
}

// Colours 0 to 31 fill slots 0 to 31, and colour 32 wraps round to slot 0 and pushes out colour 0.
// Asking for colour 0 again takes the next slot in turn, 1. FindSlot gives -1 for a colour that
// has no slot.
TEST(GdiCache, ColoursRotateThroughThirtyTwoSlots) {
    CGdiCache cache;
    // Constructing a cache makes it the one that Get returns.
    EXPECT_EQ(CGdiCache::Get(), &cache);
    CZVPen pen;
    CZVBrush brush;
    for (int i = 0; i < 33; ++i) cache.GetPenAndBrush(MakeColor(i, 0, 0), &pen, &brush);
    EXPECT_EQ(cache.FindSlot(MakeColor(32, 0, 0)), 0);
    EXPECT_EQ(cache.FindSlot(MakeColor(0, 0, 0)), -1);
    cache.GetPenAndBrush(MakeColor(0, 0, 0), &pen, &brush);
    EXPECT_EQ(cache.FindSlot(MakeColor(0, 0, 0)), 1);
    // A colour in use keeps its slot.
    cache.GetPenAndBrush(MakeColor(5, 0, 0), &pen, &brush);
    EXPECT_EQ(cache.FindSlot(MakeColor(5, 0, 0)), 5);

    cache.GetPenAndBrush(MakeColor(255, 255, 255), &pen, &brush);
    // The pen carries the RGB565 pixel, all sixteen bits set for white, while the brush keeps the
    // full colour.
    EXPECT_EQ(pen.pixel, 0xFFFF);
    EXPECT_EQ(brush.colour, MakeColor(255, 255, 255));
    EXPECT_EQ(pen.width, 1);
}

}  // namespace

// Text drawn by a font through the process's glyph cache.
std::vector<uint16_t> DrawnText(const platform::Font& font, std::u16string_view text) {
    constexpr int kW = 240, kH = 40;
    // White everywhere, so that text pixels of 0x0010 stand out and whole pictures can be
    // compared.
    std::vector<uint16_t> pixels(kW * kH, 0xFFFF);
    const platform::Surface16 surface{pixels.data(), kW, kW, kH};
    font.Draw(text, 2, 2, 0x0010, surface, platform::ClipBox{0, 0, kW, kH});
    return pixels;
}

TEST_F(FontServer, ASmoothFontMadeAgainDrawsTheSamePixelsFromTheGlyphCache) {
    // A smooth size no other test draws, so that the first drawing renders its glyphs.
    const std::u16string text = u"Glyphs {&} 42";
    platform::GlyphCache& cache = platform::GlyphCache::Shared();
    // Growth is measured from here because the shared cache may already hold glyphs from other
    // tests.
    const size_t before = cache.Count();
    const std::vector<uint16_t> rendered = DrawnText(*m_fonts->GetSmoothFont(37), text);
    const size_t after = cache.Count();
    EXPECT_GT(after, before);
    EXPECT_NE(std::count(rendered.begin(), rendered.end(), 0x0010), 0);

    // Asking for 38 replaces the kept font of 37, so the next line makes that one anew. Equal
    // pixels and an unchanged count then show that the glyphs do not go away with the font object.
    FontHandle other = m_fonts->GetSmoothFont(38);
    FontHandle again = m_fonts->GetSmoothFont(37);
    EXPECT_EQ(DrawnText(*again, text), rendered);
    EXPECT_EQ(cache.Count(), after);  // nothing rendered again
    // Drawn after the count is checked, since size 38 may add glyphs of its own. The difference
    // also shows that the comparison can tell two sizes apart.
    EXPECT_NE(DrawnText(*other, text), rendered);
}
