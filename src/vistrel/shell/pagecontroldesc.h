#pragma once
// CPageControlDesc: a control as the gateway defines it for a page or panel,
// in page units until its page scales it.
#include <cstdint>

#include "core/typedlist.h"
#include "core/zvmsg.h"
#include "gfx/colour.h"
#include "gfx/zvstring.h"

// Page units across a page, panel or content area, in either direction.
inline constexpr int kPageUnits = 10000;

// Attribute bytes of a definition.
enum : int {
    kAttrFontSize = 0,
    kAttrTextFormat = 1,
    kAttrSmoothText = 2,
    kAttrBevelType = 3,
    kAttrCornerRadius = 4,
    kAttrBevel = 5,
    kAttrMargin = 6,
    kAttrParameter = 7,
    kAttrCount = 8,
};

class CPageControlDesc {
public:
    static constexpr int kFirstType = 100;
    static constexpr int kLastType = 190;
    // The shortest wire record: every string empty.
    static constexpr int kMinWireSize = 72;
    static constexpr int kReservedBytes = 4;

    // One wire record at the message's read position, then the rectangle
    // clamped into the page (sizes 0..kPageUnits); 0 at the first field that
    // cannot be read.
    int Read(CZVMSG* message);
    // The rectangles touch or overlap; a negative size never overlaps.
    int Overlaps(const CPageControlDesc& other) const;
    int Attribute(int index) const { return m_attributes[index]; }

    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }
    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    CZVString GetText() const { return m_text; }
    void SetText(const CZVString& text) { m_text = text; }
    CZVString GetText2() const { return m_text2; }
    // The rectangle in page units 0..9999, or in pixels once its page has
    // scaled it.
    int GetX() const { return m_x; }
    void SetX(int x) { m_x = x; }
    int GetY() const { return m_y; }
    void SetY(int y) { m_y = y; }
    int GetWidth() const { return m_width; }
    void SetWidth(int width) { m_width = width; }
    int GetHeight() const { return m_height; }
    void SetHeight(int height) { m_height = height; }
    // 0: the class default.
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF GetFaceColor() const { return m_faceColor; }
    // Bit 0: the button lies on the skinned base surface.
    int GetValue() const { return m_value; }

private:
    void Clamp();

    int m_type = -1;
    int m_id = 0;
    CZVString m_text;
    int m_x = 0;
    int m_y = 0;
    int m_width = 1;
    int m_height = 1;
    COLORREF m_textColor = 0;
    COLORREF m_faceColor = 0;
    CZVString m_text2;
    int m_value = 0;
    int8_t m_attributes[kAttrCount] = {1, 0, 0, 0, 0, 0, 0, 0};
};

using CPageControlList = CTypedList<CPageControlDesc>;
