/*
 * Puts the process-wide services that drawing code relies on in place for each test and takes them
 * down afterwards. The members are initialised first, so the settings folder and the name to
 * restore are ready before the constructor body sets the program name, pins the font file and
 * installs the shell; only then is the font server made and told to enumerate. The destructor
 * undoes the body's steps in reverse. Static helpers read, fill and measure surfaces pixel by
 * pixel.
 */
#pragma once
// Shared set-up of the drawing tests: a pinned font file, the font server
// and GDI cache, settings in a temporary folder, and shell services whose
// screen is an off-screen surface.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gfx/dibdc.h"
#include "gfx/fontserver.h"
#include "gfx/gdicache.h"
#include "gfx/shellservices.h"
#include "platform/fonts/font.h"
#include "platform/program.h"
#include "support/assert_counter.h"
#include "support/temp_dir.h"
#include "support/test_font.h"

namespace drawtest {

class FakeShell : public CShellServices {
public:
    CDibDC* GetScreen() override { return screen.get(); }
    void NoteScreenDrawn(const CZVRect& area, CPaintWindow* /*drawer*/) override { drawn.push_back(area); }
    bool IsBoldText() override { return bold; }
    bool UseAlternateFont() override { return alternateFont; }

    // Null until a test sets it, so GetScreen returns null by default.
    std::unique_ptr<CDibDC> screen;
    std::vector<CZVRect> drawn;  // areas noted as drawn on the screen
    bool bold = false;
    bool alternateFont = false;
};

class DrawingTest : public testing::Test {
protected:
    DrawingTest() {
        platform::SetProgramName("vistrel");
        platform::PinFontFile(testsupport::kTestFontFile);
        m_previousShell = InstallShellServices(&m_shell);
        m_fonts = std::make_unique<CFontServer>();
        m_fonts->EnumerateFonts();
    }
    ~DrawingTest() override {
        // The font server goes first, while the shell and font file it was made under are still in
        // place.
        m_fonts.reset();
        InstallShellServices(m_previousShell);
        platform::PinFontFile("");
        platform::SetProgramName(m_previousName);
    }

    static uint16_t Px(CDibDC& dc, int x, int y) { return *dc.GetPixelAddress(x, y); }
    static void Clear(CDibDC& dc, uint16_t pixel) {
        for (int y = 0; y < dc.GetHeight(); ++y)
            for (int x = 0; x < dc.GetWidth(); ++x) *dc.GetPixelAddress(x, y) = pixel;
    }
    // Pixels of the area that differ from the background.
    static int Inked(CDibDC& dc, uint16_t background) {
        // Columns stop at the requested width while Clear fills up to GetWidth, so any columns
        // beyond the requested width are filled but not counted.
        int count = 0;
        for (int y = 0; y < dc.GetHeight(); ++y)
            for (int x = 0; x < dc.GetRequestedWidth(); ++x) count += Px(dc, x, y) != background;
        return count;
    }
    struct Box {
        // Starts inside out, so the first inked pixel sets all four sides. A blank surface leaves
        // right and bottom at -1.
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
    };
    static Box InkBox(CDibDC& dc, uint16_t background) {
        Box box;
        for (int y = 0; y < dc.GetHeight(); ++y)
            for (int x = 0; x < dc.GetRequestedWidth(); ++x)
                if (Px(dc, x, y) != background) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x);
                    box.bottom = std::max(box.bottom, y);
                }
        return box;
    }

    // Read before the constructor body runs, so it holds the name from before the fixture changed
    // it.
    std::string m_previousName = platform::GetProgramName();
    testsupport::TempDir m_dir;
    // Must stay declared after m_dir, whose path it is built from.
    testsupport::ScopedEnv m_config{"ZAVORO_CONFIG_DIR", m_dir.Path().c_str()};
    FakeShell m_shell;
    CShellServices* m_previousShell = nullptr;
    std::unique_ptr<CFontServer> m_fonts;
    CGdiCache m_gdi;
};

}  // namespace drawtest
