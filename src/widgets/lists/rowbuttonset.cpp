/*
 * Owns the row buttons and works out where they stand in a row. NextRect gives the cell of the
 * button to come, with x counted back from the row's right end, so it is asked before Append.
 * Place and GetBounds turn the stored cells into rectangles for a given row. The set also
 * remembers the held button and since when, while the timer that asks IsRepeatDue belongs to the
 * list.
 */
#include "widgets/lists/rowbuttonset.h"

#include <algorithm>

#include "av/soundclip.h"
#include "platform/clock.h"
#include "widgets/style/setserver.h"

namespace {

constexpr const char* kRowButtonSound = "bleep10.wav";

}  // namespace

CZVRect CRowButtonSet::NextRect(RowButtonLayout layout, int rows, int width, int inset, int rowHeight) const {
    const int n = GetCount();
    const int w = width;
    const int column = rowHeight - 2 * inset;
    // Side by side: left of the ones before, less what they grew to show their captions.
    int before = -n * w;
    // With width 60 and two buttons, one of them grown to 80, before is -140 and the next button
    // starts at -200.
    for (const auto& button : m_buttons) before -= std::max(0, button->GetRect().w - w);
    if (layout == RowButtonLayout::kSideBySide) return CZVRect(before - w, inset, w, column);
    // Stacked: a count below 1 would leave no cell; a button beyond the
    // count takes the top cell, so that it stays inside the row.
    rows = std::max(rows, 1);
    const int cell = column / rows;
    const int slot = std::min(n, rows - 1);
    // The top cell also takes what the division left over. Row height 60, inset 5 and 3 rows give
    // a column of 50 and cells of 16: the first at y 39, the second at 23, the top one at 5 with
    // height 18.
    if (slot == rows - 1) return CZVRect(-w, inset, w, column - (rows - 1) * cell);
    return CZVRect(-w, inset + column - (slot + 1) * cell, w, cell);
}

CListRowButton* CRowButtonSet::Append(std::unique_ptr<CListRowButton> button) {
    m_buttons.push_back(std::move(button));
    // The sound is looked up with the first button only; without a style or a sound, PlayClick
    // stays silent.
    if (m_buttons.size() == 1)
        if (CSetServer* style = CSetServer::Get()) m_clickSound = style->GetSound(kRowButtonSound);
    return m_buttons.back().get();
}

void CRowButtonSet::Clear() {
    // The held pointer refers to a button owned by the vector, so it must not outlive the
    // clearing.
    m_held = nullptr;
    m_buttons.clear();
}

CListRowButton* CRowButtonSet::Get(int i) const {
    if (i < 0 || i >= GetCount()) return nullptr;
    return m_buttons[static_cast<size_t>(i)].get();
}

std::vector<CRowButtonSet::Placed> CRowButtonSet::Place(CZVRect row, uint8_t mask) const {
    std::vector<Placed> placed;
    // Hidden buttons leave no gap: the ones left of them move right.
    int offset = 0;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        CListRowButton* button = m_buttons[i].get();
        CZVRect r = button->GetRectInRow(row);
        // Buttons from kMaskBits on have no bit and stay hidden. With 60 wide buttons at x 240,
        // 180 and 120 and mask 5, the second is hidden and the third moves to 180.
        if (i >= kMaskBits || !(mask & (1u << i))) {
            offset += r.w;
            continue;
        }
        r.x += offset;
        placed.push_back({button, r});
    }
    return placed;
}

CZVRect CRowButtonSet::GetBounds(CZVRect row) const {
    CZVRect bounds;
    bool first = true;
    for (const auto& button : m_buttons) {
        const CZVRect r = button->GetRectInRow(row);
        // The first button starts the union, so the default rectangle cannot stretch it; that one
        // is returned only when there are no buttons.
        if (first) {
            bounds = r;
            first = false;
            continue;
        }
        const int left = std::min(bounds.x, r.x);
        const int top = std::min(bounds.y, r.y);
        const int right = std::max(bounds.x + bounds.w, r.x + r.w);
        const int bottom = std::max(bounds.y + bounds.h, r.y + r.h);
        bounds = CZVRect(left, top, right - left, bottom - top);
    }
    return bounds;
}

void CRowButtonSet::ReleaseAll() {
    for (const auto& button : m_buttons) button->SetPressed(0);
}

void CRowButtonSet::PlayClick() const {
    if (m_clickSound) m_clickSound->Play(ClipVolume::kClick);
}

void CRowButtonSet::Hold(CListRowButton* button) {
    m_held = button;
    m_heldSince = platform::GetTickCount();
}

bool CRowButtonSet::IsRepeatDue() const { return m_held && platform::TicksSince(m_heldSince) >= kRepeatDelayMs; }
