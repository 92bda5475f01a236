#pragma once
// CListDragSelect: a touch list's drag selection. A press that has neither scrolled nor ended
// within kLongPressMs turns into one, with a click and a flash of the selected row. From then on
// each selectable row that the finger moves onto (its middle, clear of the edges between rows)
// is selected with a click, and the list's command goes out for it; the list does not scroll.
// The release ends it with the press. The press (CListPress) keeps what the finger does; this
// class decides when it becomes a drag selection and carries it out.
#include <cstdint>

#include "widgets/lists/listpress.h"

class CListLayout;

class CListDragSelect {
public:
    static constexpr uint32_t kLongPressMs = 400;

    // What the drag selection asks of the list it selects in.
    class List {
    public:
        // The row at the index may be selected.
        virtual bool CanDragSelect(int index) = 0;
        // The selected row's index, or -1.
        virtual int DragSelection() = 0;
        // Selects the row at the index and draws what changed; no command goes out.
        virtual void DragSelect(int index) = 0;
        // Sends the list's command. The handler may delete the list.
        virtual void SendDragCommand() = 0;
        // Lights the selected row, when the list shows one, in the selection colour for `ms`, then
        // draws it again.
        virtual void FlashSelectedRow(uint32_t ms) = 0;

    protected:
        ~List() = default;
    };

    // The list it selects in, the layout that finds the row under the finger and the list's
    // press; all three outlive it.
    CListDragSelect(List& list, const CListLayout& layout, CListPress& press);

    // A finger went down at `now`: a long press counts from then.
    void Arm(uint32_t now) { m_pressTick = now; }
    // An idle step: an undecided press held past kLongPressMs becomes a drag selection, with a
    // click and a flash of the selected row.
    void StartIfHeld();
    bool IsActive() const { return m_press.IsDown() && m_press.GetState() == CListPress::kDragSelect; }
    // The finger moved to (x, y) in the list's window: selects the row there, when it is
    // another, with a click, and sends the list's command. The handler may delete the list.
    void MoveTo(int x, int y);

private:
    static void PlayClick();

    List& m_list;
    const CListLayout& m_layout;
    CListPress& m_press;
    uint32_t m_pressTick = 0;
};
