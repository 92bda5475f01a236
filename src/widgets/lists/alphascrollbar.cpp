/*
 * Shows the scroll position as a band over a vertical strip of the letters A to Z, where each
 * letter's stretch stands for the rows counted for it. PositionToOffset and OffsetToPosition
 * convert between scroll positions and pixels from the start of the strip; drawing and touch add
 * m_stripStart to these. The letters are drawn once at rest and once bright, and each paint
 * combines them with the band in m_work. m_dragMode links touch and drawing: a press sets it, the
 * timer may turn a page press into a drag, and the release clears it.
 */
#include "widgets/lists/alphascrollbar.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "gfx/dibdc.h"
#include "gfx/offscreendraw.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/lists/plaingloss.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/window/mainwnd.h"

namespace {

constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kLargestFont = 30;
constexpr int kSmallestTextHeight = 12;
constexpr double kBrightFace = 1.2;
constexpr int kLetterFaceBits = k3DBaseSurface | k3DGlow;
// Products of two values up to this stay within 32 bits; beyond it the
// mapping is worked out in floating point.
constexpr int kIntegerLimit = 0x3000;
// A bucket counts at most this many rows, so that all of them together stay
// within an int.
constexpr int kMostBucketRows = INT_MAX / CAlphaScrollBar::kBuckets;
constexpr int kTouchBand = 40;
constexpr int kLitTimerMs = 100;
constexpr uint32_t kGlideDelayMs = 300;
constexpr int kBandBlendLevel = 4;

// a x b / c, truncated; c above 0.
int MulDiv(int a, int b, int c) {
    // 100000 * 50000 / 200000 would overflow an int on the way to 25000, so it takes the floating
    // point path.
    if (a <= kIntegerLimit && b <= kIntegerLimit) return a * b / c;
    return static_cast<int>(static_cast<double>(a) * b / c);
}

}  // namespace

CAlphaScrollBar::CAlphaScrollBar(CZVWindow* parent, CZVWindow* target, CZVRect rect)
    : CZVScrollBar(parent, target, rect) {
    SetBevel(std::min(GetBevel(), m_width / 3));
    const int a = GetArrowSize();
    // What the two arrows leave free: a height of 300 with arrows of 20 gives 20..280. If nothing
    // is left, the constructor returns before making the images, and ComposeStrip then draws
    // nothing.
    m_letterArea = CZVRect(0, a, m_width, std::max(m_height - 2 * a, 0));
    m_pressTick = platform::GetTickCount();
    if (m_width <= 0 || m_letterArea.h <= 0) return;

    const int bevel = GetBevel();
    CTextMeasure measure;
    // The letters run down the bar: the alphabet fits its length, a letter's height its width.
    SetFontSize(std::max(LargestFittingSize(measure, kAlphabet, kLargestFont, kSmallestCaptionSize,
                                            m_letterArea.h - 2 * bevel, m_letterArea.w - bevel),
                         kSmallestCaptionSize));
    measure.SetFont(GetFontSize(), 0, 0);
    const CTextSize strip = measure.GetTextExtent(kAlphabet, kLetters);
    // Each letter's own width is its length along the strip, so in a proportional font a W covers
    // more pixels than an I.
    for (int k = 0; k < kLetters; ++k)
        m_letterSizes[static_cast<size_t>(k)] = measure.GetTextExtent(kAlphabet + k, 1).cx;
    m_textHeight = std::max(std::min(strip.cy, m_letterArea.w - bevel), kSmallestTextHeight);
    // Centres the alphabet: an area of 400 and a strip of 300 start it at 50.
    m_stripStart = m_letterArea.h / 2 - strip.cx / 2;

    const CZVRect textRect(m_width / 2 - m_textHeight / 2, m_stripStart, m_textHeight, strip.cx);
    m_letters = std::make_unique<CDibDC>(m_width, m_letterArea.h, ToRootX(0), ToRootY(a), true);
    m_brightLetters = std::make_unique<CDibDC>(m_width, m_letterArea.h, ToRootX(0), ToRootY(a), true);
    DrawLetters(m_letters.get(), GetFontSize(), m_barColor, GetTextColor(), kAlphabet, textRect);
    DrawLetters(m_brightLetters.get(), GetFontSize(), ScaleColor(kBrightFace, m_barColor), GetTextColor(), kAlphabet,
                textRect);
    m_work = std::make_unique<CDibDC>(m_width, m_letterArea.h, ToRootX(0), ToRootY(a), false);
}

CAlphaScrollBar::~CAlphaScrollBar() = default;

void CAlphaScrollBar::DrawLetters(CDibDC* image, int fontSize, COLORREF face, COLORREF textColour,
                                  const CZVString& text, CZVRect textRect) {
    if (!image->GetBits()) return;
    const int a = m_letterArea.y;
    // The background call takes coordinates of the whole bar, the drawing after it those of the
    // letter area, hence the change of origin and back.
    image->SetOrigin(ToRootX(0), ToRootY(0));
    DrawBackgroundRect(image, 0, a, m_width, m_letterArea.h, GetParentOpaqueAncestor());
    image->SetOrigin(ToRootX(0), ToRootY(a));
    {
        CPlainGloss plain;
        CZV3DButton button(this, CZVRect(0, 0, m_width, m_letterArea.h), kNoCommand, GetStyleClass());
        button.SetColors(face, GetBackColor());
        button.SetBevel(GetBevel());
        button.SetMargin(0);
        button.SetStyleBits(kLetterFaceBits);
        if (CDibDC* faceImage = button.GetNormalImage())
            image->TransparentBlt(0, 0, faceImage, 0, 0, m_width, m_letterArea.h, 0);
    }
    image->SetColor(textColour);
    DrawVerticalText(*image, text, fontSize, 0, textRect, true, kTextLeftCentred);
}

// ---- mapping

int CAlphaScrollBar::RowsBefore(int bucket) const {
    int rows = 0;
    for (int b = 0; b < bucket; ++b) rows += m_letterCounts[static_cast<size_t>(b)];
    return rows;
}

int CAlphaScrollBar::LetterStart(int letter) const {
    int start = 0;
    for (int k = 0; k < letter; ++k) start += m_letterSizes[static_cast<size_t>(k)];
    return start;
}

// Scales the position to a row, finds the letter that holds it and goes a matching part into that
// letter. With 100 rows over a total of 1000, position 450 is row 45; if bucket 0 has 10 rows, A
// 20 and B 30, each letter 10 pixels long, that is 15 rows into B and the offset is 10 + 15 * 10 /
// 30 = 15. Rows of bucket 0, ahead of the letters, map to 0.
int CAlphaScrollBar::PositionToOffset(int pos) const {
    // Without rows the band rests at the top.
    if (m_itemTotal <= 0) return 0;
    pos = std::max(pos, 0);
    const int row = MulDiv(pos, m_itemTotal, std::max(m_total, 1));
    int rows = m_letterCounts[0];
    if (row < rows) return 0;
    int offset = 0;
    for (int k = 0; k < kLetters; ++k) {
        const int count = m_letterCounts[static_cast<size_t>(k) + 1];
        const int size = m_letterSizes[static_cast<size_t>(k)];
        // A letter without rows is passed over, but its length still counts, as it is drawn all
        // the same.
        if (count > 0 && row < rows + count) return offset + static_cast<int>(int64_t{row - rows} * size / count);
        rows += count;
        offset += size;
    }
    return offset;
}

// The way back from PositionToOffset: in the example there, offset 15 is 5 pixels into B, so row
// 30 + 5 * 30 / 10 = 45 and position 450. On a letter without rows it gives the first row after
// that letter.
int CAlphaScrollBar::OffsetToPosition(int offset) const {
    if (m_itemTotal <= 0) return 0;
    // The end of the travel is answered exactly, since truncation in both directions could stop
    // short of the last page.
    if (offset == GetBandMax()) return m_total - m_page;
    for (int k = 0; k < kLetters; ++k) {
        const int size = m_letterSizes[static_cast<size_t>(k)];
        const int start = LetterStart(k);
        if (size <= 0 || offset < start || offset >= start + size) continue;
        const int64_t into = offset - start;
        const int64_t count = m_letterCounts[static_cast<size_t>(k) + 1];
        const int row = RowsBefore(k + 1) + static_cast<int>(into * count / size);
        return MulDiv(row, m_total, m_itemTotal);
    }
    return m_total - m_page;
}

int CAlphaScrollBar::GetBandMax() const { return std::max(PositionToOffset(m_total - m_page), 0); }

// The length depends on where the page lies: the same page covers more pixels over letters with
// few rows than over crowded ones. Whatever moves the band must therefore work out its length
// again.
int CAlphaScrollBar::BandLength() const { return PositionToOffset(m_position + m_page) - PositionToOffset(m_position); }

void CAlphaScrollBar::SetLetterCounts(const int counts[kBuckets]) {
    m_itemTotal = 0;
    for (int b = 0; b < kBuckets; ++b) {
        m_letterCounts[static_cast<size_t>(b)] = std::clamp(counts[b], 0, kMostBucketRows);
        m_itemTotal += m_letterCounts[static_cast<size_t>(b)];
    }
    if (IsPaintedOnce()) {
        // Drops the old position so that it cannot trigger the early return in ScrollTo, because
        // the band has to be placed anew for the new counts. Before the first paint this is not
        // needed, as OnPaint places the band.
        m_position = -1;
        ScrollTo(-1);
    }
}

// ---- position

void CAlphaScrollBar::PlaceBand() {
    m_bandOffset = PositionToOffset(m_position);
    m_bandLength = BandLength();
}

// Unlike ScrollTo, this does not scroll the target. Without redraw the band keeps its old place
// until a paint outside a touch calls PlaceBand.
void CAlphaScrollBar::SetPosition(int pos, bool redraw) {
    pos = Clamp(pos);
    if (pos == m_position) return;
    m_position = pos;
    if (!redraw) return;
    PlaceBand();
    Redraw();
}

void CAlphaScrollBar::ScrollTo(int pos) {
    pos = Clamp(pos);
    if (pos == m_position) return;
    m_position = pos;
    PlaceBand();
    Redraw();
    ScrollTarget();
}

// ---- drawing

void CAlphaScrollBar::OnPaint(CZVDC* dc) {
    // The letter strip draws in place of the plain bar's arrows and thumb.
    CZVWindow::OnPaint(dc);  // NOLINT(bugprone-parent-virtual-call)
    // During a touch the band follows the finger in pixels; placing it from the rounded position
    // would make it jump.
    if (m_dragMode == kNone) PlaceBand();
    DrawStrip(dc);
}

void CAlphaScrollBar::DrawStrip(CZVDC* dc) {
    ComposeStrip(dc, m_dragMode == kThumb);
    if (m_dragMode != kPageUp && m_dragMode != kPageDown) return;
    // The letters between the finger's end of the strip and the band are lit while it presses.
    const int areaTop = m_letterArea.y;
    // The band itself lies inside the clip for both directions, so it is drawn again over the
    // bright letters.
    const int bandTop = m_bandOffset + m_stripStart + areaTop;
    if (m_dragMode == kPageUp)
        dc->PushClipBounds(0, areaTop, m_width - 1, bandTop + m_bandLength);
    else
        dc->PushClipBounds(0, bandTop, m_width - 1, areaTop + m_letterArea.h - 1);
    ComposeStrip(dc, true);
    dc->PopClip();
}

void CAlphaScrollBar::ComposeStrip(CZVDC* dc, bool bright) {
    if (!IsShown() || !m_work || !m_work->GetBits()) return;
    CDibDC* letters = bright ? m_brightLetters.get() : m_letters.get();
    if (!letters || !letters->GetBits()) return;
    const int height = m_work->GetHeight();
    m_work->BitBlt(0, 0, letters, 0, 0, m_width, height);
    // At least one row is kept, so a page too small to cover a pixel still shows: a start of 60
    // with length 0 fills row 60.
    const int top = std::clamp(m_bandOffset + m_stripStart, 0, height - 1);
    const int bottom = std::clamp(m_bandOffset + m_stripStart + m_bandLength, top + 1, height);
    const int across = std::min(m_textHeight, m_width);
    CDibDC band(across, bottom - top, 0, 0, false);
    if (band.GetBits()) {
        CSetServer* style = CSetServer::Get();
        band.FillRect(style ? style->GetSelectionColor() : kHighlightColor, 0, 0, across, bottom - top, false);
        m_work->BlendAll(&band, m_width / 2 - across / 2, top, kBandBlendLevel);
        // Must follow the blend, which has just tinted the letters too.
        RestoreLetters(letters, top, bottom);
    }
    dc->SetOrigin(ToRootX(0), ToRootY(0));
    dc->BitBlt(0, m_letterArea.y, m_work.get(), 0, 0, m_width, height);
}

void CAlphaScrollBar::RestoreLetters(CDibDC* letters, int top, int bottom) {
    // Mixed with the band, the letters would lose half their contrast with the
    // face: no band colour keeps them readable, so they stay whole over it.
    const uint16_t ink = OpaquePixel(GetTextColor());
    // Only pixels exactly in the text colour are put back; other shades stay mixed with the band.
    // This relies on the letter images having been drawn in the colour GetTextColor returns now.
    for (int row = top; row < bottom; ++row) {
        const uint16_t* from = letters->GetPixelAddress(0, row);
        uint16_t* to = m_work->GetPixelAddress(0, row);
        for (int col = 0; col < m_width; ++col)
            if (from[col] == ink) to[col] = ink;
    }
}

// ---- touch

int CAlphaScrollBar::OnLButtonDown(int x, int y, int keys) {
    if (!IsShown() || !HitTest(x, y)) return 0;
    ZVPoint p;
    ToLocal(&p, x, y);
    const int areaTop = m_letterArea.y;
    const int areaBottom = m_letterArea.y + m_letterArea.h;
    // Besides the arrows, a stretch as long as the bar is wide is left out at each end.
    if (p.y <= m_width || p.y >= m_height - m_width || p.y < areaTop || p.y >= areaBottom)
        return CZVWindow::OnLButtonDown(x, y, keys);  // NOLINT(bugprone-parent-virtual-call): not the bar's
    const int l = m_bandOffset + m_stripStart + areaTop;
    const int m = l + m_bandLength;
    int from = l, to = m;
    // A short band gets a larger area to grab: one at 100..110 has its centre at 105 and takes
    // presses from 85 to 125, cut at the letter area.
    if (m_bandLength < kTouchBand) {
        const int c = (l + m) / 2;
        from = std::max(c - kTouchBand / 2, areaTop);
        to = std::min(c + kTouchBand / 2, areaBottom);
    }
    m_pressY = p.y;
    Redraw();
    if (from <= p.y && p.y <= to) {
        m_dragMode = kThumb;
        m_dragStartOffset = m_bandOffset;
        return 1;
    }
    // The letters between the finger's end of the strip and the band light up.
    m_dragMode = p.y < from ? kPageUp : kPageDown;
    // From here a release before the glide moves by a page, while a longer hold lets OnTimer bring
    // the band to the finger.
    SetTimer(kLitTimerMs);
    m_pressTick = platform::GetTickCount();
    return 1;
}

void CAlphaScrollBar::OnTimer() {
    if (m_dragMode != kPageUp && m_dragMode != kPageDown) {
        CZVScrollBar::OnTimer();
        return;
    }
    if (platform::TicksSince(m_pressTick) < kGlideDelayMs) return;
    GlideToFinger();
}

// Moves the band pixel by pixel until its centre reaches the finger or the band reaches an end.
// The length is worked out at every step because it shifts the centre. Nothing is painted on the
// way; the target is scrolled once, at the end.
void CAlphaScrollBar::GlideToFinger() {
    KillTimer();
    // Strip pixels like m_bandOffset: a press at 220 with the area at 20 and the strip starting at
    // 50 gives 150.
    const int target = m_pressY - m_stripStart - m_letterArea.y;
    const int direction = target < m_bandOffset + m_bandLength / 2 ? -1 : 1;
    const int bandMax = GetBandMax();
    for (;;) {
        const int centre = m_bandOffset + m_bandLength / 2;
        if (direction < 0 ? centre <= target || m_bandOffset <= 0 : centre >= target || m_bandOffset >= bandMax) break;
        m_bandOffset += direction;
        m_position = Clamp(OffsetToPosition(m_bandOffset));
        m_bandLength = BandLength();
    }
    ScrollTarget();
    // The finger is still down, so the press now continues as a drag from here, with m_pressY
    // unchanged as its reference.
    m_dragStartOffset = m_bandOffset;
    m_dragMode = kThumb;
    Redraw();
}

int CAlphaScrollBar::OnMouseMove(int x, int y, int keys) {
    if (m_dragMode != kThumb) return 0;
    if (keys == 0) {
        OnLButtonUp(x, y, keys);
        return 1;
    }
    ZVPoint p;
    ToLocal(&p, x, y);
    // Counted from the start of the drag, so a finger that ran past an end picks the band up again
    // at the same spot on it.
    m_bandOffset = std::clamp(m_dragStartOffset + (p.y - m_pressY), 0, GetBandMax());
    m_position = Clamp(OffsetToPosition(m_bandOffset));
    m_bandLength = BandLength();
    Redraw();
    ScrollTarget();
    return 1;
}

int CAlphaScrollBar::OnLButtonUp(int x, int y, int keys) {
    KillTimer();
    const int mode = m_dragMode;
    // Cleared before ScrollTo, so that the next paint places the band from the new position and
    // draws the letters at rest.
    m_dragMode = kNone;
    switch (mode) {
    case kNone: return CZVWindow::OnLButtonUp(x, y, keys);  // NOLINT(bugprone-parent-virtual-call): not the bar's
    // A page keeps one step of the old view: with a page of 100 and a step of 10, position 300
    // goes to 210, or to 390 the other way.
    case kPageUp: ScrollTo(std::max(0, m_position - (m_page - m_step))); break;
    case kPageDown: ScrollTo(std::min(m_total - m_page, m_position + m_page - m_step)); break;
    default: break;
    }
    // The lit letters and the bright band go back to rest.
    Redraw();
    return 1;
}
