/*
 * Supplies the look windows start from and keeps track of the one style object that can replace
 * it. A style object installs itself in a slot on construction and leaves it on destruction.
 * CurrentTables() reads that slot on each call and falls back to the built-in tables while it is
 * empty, so windows can be made before a style object exists. The style object also remembers an
 * attached screen with its size.
 */
#include "widgets/window/windowstyle.h"

#include <algorithm>

#include "platform/serviceslot.h"

namespace {

platform::ServiceSlot<CWindowStyle> g_windowStyle;

// The rows of the classes 25 to 34 differ only in their face colour.
constexpr int kGraphRow[9] = {-1, -1, -1, 20, 0, 0, 1, 16, 18};

CStyleTables MakeBuiltIn() {
    CStyleTables t{};
    // A row's position is its class number and a column's is its kStyle index, so a row put in the
    // middle shifts all later classes. Class 18, for example, is 200 wide and 60 high with radius
    // 25 and font size 20. Class 13 has width -1, outside the 10 to 100 that CZVWindow's
    // constructor accepts for its bar, so it uses 20.
    const int rows[CStyleTables::kClasses][CStyleTables::kValues] = {
        {-1, -1, -1, -1, -1, -1, -1, -1, 18},  // 0 default
        {-1, -1, 15, 25, 10, 10, 0, 40, 18},   // 1 main window
        {140, 43, 0, 25, 10, 10, 0, 20, 17},   // 2 main menu, overlay panel
        {140, 55, 0, 15, 10, 10, 0, 18, 18},   // 3 tab rows
        {20, 20, 0, 5, 5, 3, 0, -1, 18},       // 4 indicator
        {-1, -1, 15, 10, 5, 5, 0, 30, 18},     // 5 page
        {131, 35, -1, 10, 5, 5, 0, 18, 18},    // 6 panel
        {20, 15, 0, 5, 5, 3, 0, -1, -1},       // 7 zoom bar
        {-1, -1, 5, 8, 5, 0, 3, 20, -1},       // 8 grey group panel
        {-1, -1, 5, 5, 4, 0, 3, 20, -1},       // 9
        {-1, -1, 5, 5, 0, 0, 3, 10, -1},       // 10
        {-1, -1, -1, 0, 0, 3, 0, 15, -1},      // 11 list
        {-1, -1, -1, 0, 0, 3, 0, 20, -1},      // 12 check colour of text lists
        {-1, -1, -1, 0, 0, 6, 0, 23, -1},      // 13 scroll bar
        {-1, -1, -1, 0, 0, 3, 0, 25, -1},      // 14
        {-1, -1, -1, 0, 0, 0, 0, 25, -1},      // 15 column header
        {25, 25, -1, 15, 5, 6, 0, 15, 18},     // 16 small button
        {100, 50, -1, 15, 5, 6, 0, 18, 18},    // 17 medium button
        {200, 60, -1, 25, 10, 10, 2, 20, 18},  // 18 large button
        {20, 20, -1, 10, 5, 5, 1, 20, -1},     // 19
        {30, 30, -1, 15, 5, 8, 1, 23, -1},     // 20
        {50, 50, -1, 25, 5, 20, 1, 18, -1},    // 21
        {10, 10, -1, 5, 5, 4, 1, 20, 17},      // 22
        {20, 20, -1, 10, 5, 4, 1, 20, 17},     // 23
        {30, 30, -1, 15, 5, 4, 1, 20, 17},     // 24
        {},
        {},
        {},
        {},
        {},
        {},
        {},
        {},
        {},
        {},                                 // 25 to 34: kGraphRow
        {-1, 35, -1, 13, 7, 6, 0, 16, 17},  // 35
        {-1, -1, -1, 20, 0, 5, 0, 16, 17},  // 36
        {-1, 40, -1, 10, 5, 5, 0, 13, 18},  // 37
    };
    // Five classes to a line, so the sixth line starts with class 25. A 0 here is a set value,
    // unlike 0x010101.
    const COLORREF colours[CStyleTables::kClasses][CStyleTables::kColors] = {
        {0x010101, 0x010101}, {0xBB8089, 0xFFFFFF}, {0xBB8089, 0xFFFFFF}, {0xBB8089, 0xFFFFFF}, {0x50AA46, 0x010101},
        {0xBB8089, 0},        {0xF0F0F0, 0},        {0x7D7D7D, 0x010101}, {0xAFAFAF, 0},        {0xAFAFAF, 0},
        {0xAFAFAF, 0},        {0xFFFFFF, 0x010101}, {0xA8545A, 0},        {0xA8545A, 0x010101}, {0x7D7D7D, 0},
        {0xBB8089, 0xFFFFFF}, {0xE4E4E4, 0},        {0xE4E4E4, 0},        {0xE4E4E4, 0},        {0xE4E4E4, 0},
        {0xE4E4E4, 0},        {0xE4E4E4, 0},        {0xE4E4E4, 0xFFFFFF}, {0xE4E4E4, 0},        {0xE4E4E4, 0},
        {0xD367FC, 0},        {0xF1AF27, 0},        {0x0DD6F2, 0},        {0x38D683, 0},        {0xCDDD74, 0},
        {0x9E5A41, 0},        {0x3636F8, 0},        {0x3476FE, 0},        {0xFFA8D3, 0},        {0x808080, 0},
        {0x7D7D7D, 0xFFFFFF}, {0x808080, 0},        {0x808080, 0},
    };
    for (int c = 0; c < CStyleTables::kClasses; ++c) {
        // The empty rows are all zeros; without this switch those classes would get radius 0
        // instead of 20.
        const int* row = c >= kClassGraph1 && c <= kClassIrrigationBar2 ? kGraphRow : rows[c];
        std::copy(row, row + CStyleTables::kValues, t.style[c]);
        std::copy(colours[c], colours[c] + CStyleTables::kColors, t.colors[c]);
    }
    return t;
}

}  // namespace

const CStyleTables& CStyleTables::BuiltIn() {
    // Built on the first call and kept, so returned references stay valid while the program runs.
    static const CStyleTables tables = MakeBuiltIn();
    return tables;
}

// Runs before the derived part exists, so no window may ask for tables until the derived class can
// answer GetTables().
CWindowStyle::CWindowStyle() { g_windowStyle.Install(this); }

CWindowStyle::~CWindowStyle() { g_windowStyle.Uninstall(this); }

CWindowStyle* CWindowStyle::Get() { return g_windowStyle.Installed(); }

const CStyleTables& CWindowStyle::CurrentTables() {
    const CWindowStyle* style = g_windowStyle.Installed();
    return style ? style->GetTables() : CStyleTables::BuiltIn();
}

void CWindowStyle::AttachScreen(CStyleScreen& screen, int width, int height) {
    m_screen = &screen;
    m_screenWidth = width;
    m_screenHeight = height;
}

// A screen that detaches after another has attached changes nothing: the newer one keeps its
// pointer and size.
void CWindowStyle::DetachScreen(const CStyleScreen& screen) {
    if (m_screen != &screen) return;
    m_screen = nullptr;
    m_screenWidth = 0;
    m_screenHeight = 0;
}

int CWindowStyle::GetBevelInset(int bevelType) {
    if (bevelType == 1 || bevelType == 3) return 2;
    if (bevelType == 2 || bevelType == 4) return 3;
    // Types outside 1 to 4 take no inset.
    return 0;
}
