/*
 * Fills a window with the numeric keypad and turns the key ids into gateway key codes. The
 * constructor changes the shared style row of the medium buttons while the keys are built and puts
 * it back at its end. A command then goes through KeyCode to SendKeypadKey with the window's
 * device id.
 */
#include "widgets/pads/numerickeypadwnd.h"

#include <algorithm>

#include "widgets/buttons/zv3dbutton.h"
#include "widgets/pads/keypads.h"
#include "widgets/pads/numerickeypad.h"
#include "widgets/pads/switch8way.h"
#include "widgets/style/setserver.h"

namespace {

constexpr int kMaxKeyGap = 5;
// Maps the digit ids 11000 to 11009 onto the codes 1874 to 1883: 11000 - 9126 = 1874.
constexpr int kDigitCodeOffset = 9126;
constexpr int kCancelKeyCode = 1845;

// Changes the keys' style row for the time of a build and puts it back.
class CKeyStyleOverride {
public:
    // All four values are saved before one is changed, since the destructor writes back all four,
    // even those an argument of 0 left alone.
    CKeyStyleOverride(COLORREF face, COLORREF text, int bevel, int radius) : m_style(CSetServer::Get()) {
        if (!m_style) return;
        m_face = m_style->GetStyleColor(kClassMediumButton, 0);
        m_text = m_style->GetStyleColor(kClassMediumButton, 1);
        m_bevel = m_style->GetStyle(kClassMediumButton, kStyleBevel);
        m_radius = m_style->GetStyle(kClassMediumButton, kStyleRadius);
        if (face) m_style->SetStyleColor(kClassMediumButton, 0, face);
        if (text) m_style->SetStyleColor(kClassMediumButton, 1, text);
        if (bevel) m_style->SetStyle(kClassMediumButton, kStyleBevel, bevel);
        if (radius) m_style->SetStyle(kClassMediumButton, kStyleRadius, radius);
    }
    ~CKeyStyleOverride() {
        if (!m_style) return;
        m_style->SetStyleColor(kClassMediumButton, 0, m_face);
        m_style->SetStyleColor(kClassMediumButton, 1, m_text);
        m_style->SetStyle(kClassMediumButton, kStyleBevel, m_bevel);
        m_style->SetStyle(kClassMediumButton, kStyleRadius, m_radius);
    }
    // A copy would write the saved values back a second time, at the end of its own life.
    CKeyStyleOverride(const CKeyStyleOverride&) = delete;
    CKeyStyleOverride& operator=(const CKeyStyleOverride&) = delete;

private:
    CSetServer* m_style;
    COLORREF m_face = 0;
    COLORREF m_text = 0;
    int m_bevel = 0;
    int m_radius = 0;
};

}  // namespace

CNumericKeypadWnd::CNumericKeypadWnd(CZVWindow* parent, CZVRect rect, int deviceId, int keyMask, COLORREF textColour,
                                     COLORREF faceColour, int bevel, int radius, int fontSize)
    : CZVWindow(parent, rect, kClassDefault), m_deviceId(deviceId) {
    TakeParentFace();
    CSetServer* style = CSetServer::Get();
    // Stays in scope past BuildKeypad, so the changed row is in force for the whole build.
    const CKeyStyleOverride keyStyle(faceColour, textColour, bevel, radius);
    CZVRect client;
    GetClientRect(&client);
    CZV3DButton* keys[12];
    BuildKeypad(this, client, KeyGap(rect.w), fontSize, style ? style->GetPressSound() : CZVString(), keyMask, keys,
                false, kClassMediumButton);
}

// A width of 180 gives 180 / 50 = 3; below 100 the gap is 1, and from 250 on it is 5.
int CNumericKeypadWnd::KeyGap(int width) { return std::clamp(width / 50, 1, kMaxKeyGap); }

int CNumericKeypadWnd::KeyCode(int id) {
    if (id >= kFirstKeyId && id < kCancelKeyId) return id - kDigitCodeOffset;
    if (id == kCancelKeyId) return kCancelKeyCode;
    if (id == kEnterKeyId) return kEnterKeyCode;
    return 0;
}

int CNumericKeypadWnd::OnCommand(int id) {
    // Code 0 marks an id that is no key: nothing is sent, yet the command still counts as handled.
    if (const int code = KeyCode(id)) SendKeypadKey(*this, m_deviceId, code);
    return 1;
}
