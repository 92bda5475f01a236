#pragma once
// CRowButtonSet: the row buttons of a touch list (one set serves every row): where the next one
// goes, where each sits in a row that shows some of them, the click they sound, and the button
// held down for its command to repeat.
#include <cstdint>
#include <memory>
#include <vector>

#include "widgets/lists/listrowbutton.h"

class CSoundClip;

// How a list's row buttons share a row: side by side leftwards from the row's right edge, or
// stacked in the rightmost column from the bottom.
enum class RowButtonLayout { kSideBySide, kStacked };

class CRowButtonSet {
public:
    // A held button's command repeats once it has been held this long.
    static constexpr uint32_t kRepeatDelayMs = 500;
    // Rows show or hide the first this many buttons by the bits of their mask.
    static constexpr int kMaskBits = 8;

    struct Placed {
        CListRowButton* button;
        CZVRect rect;
    };

    // The rectangle of the next button (see CListWnd::AddRowButton) of the width, inset in a row
    // of the height.
    CZVRect NextRect(RowButtonLayout layout, int rows, int width, int inset, int rowHeight) const;
    CListRowButton* Append(std::unique_ptr<CListRowButton> button);
    void Clear();
    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    // Null outside the set.
    CListRowButton* Get(int i) const;
    // The buttons that the mask shows, placed in the row's rectangle; hidden ones leave no gap.
    std::vector<Placed> Place(CZVRect row, uint8_t mask) const;
    // The bounds of every button in the row's rectangle, whatever a mask shows.
    CZVRect GetBounds(CZVRect row) const;
    // Every button up, whether its row is still there or not.
    void ReleaseAll();
    void PlayClick() const;

    // A press on an auto-repeating button holds it from now.
    void Hold(CListRowButton* button);
    void EndHold() { m_held = nullptr; }
    CListRowButton* GetHeld() const { return m_held; }
    // The held button's command is to repeat.
    bool IsRepeatDue() const;

private:
    std::vector<std::unique_ptr<CListRowButton>> m_buttons;
    CSoundClip* m_clickSound = nullptr;
    CListRowButton* m_held = nullptr;
    uint32_t m_heldSince = 0;
};
