#pragma once
// CAudioLibSearchBox: the pop-up over a searchable row of a browse tree: the
// row's caption, a text field and "Go". Enter in the field acts as "Go" on
// the next idle pass. The box keeps the row's entry id and the text itself,
// so that the browse window may empty its list while the box closes.
#include <string>

#include "widgets/compose/popupwnd.h"

class CZVEdit;

class CAudioLibSearchBox : public CPopupWnd {
public:
    static constexpr int kGoCommand = 1004;
    static constexpr int kEditCommand = 1005;
    static constexpr int kInset = 10;
    static constexpr int kMaxCaptionFont = 40;

    // What the box asks of the browse window that opened it.
    class Owner {
    public:
        virtual ~Owner() = default;
        // "Go", or Enter in the field: the owner reads the box's entry and text.
        virtual void SearchGo() = 0;
        // The box is going.
        virtual void SearchBoxGone(const CAudioLibSearchBox& box) = 0;
    };

    CAudioLibSearchBox(CZVWindow* parent, CZVRect rect, Owner* owner, int entryId, const std::string& caption);
    ~CAudioLibSearchBox() override;

    int OnCommand(int id) override;
    IdleResult OnIdle(bool busy) override;

    int GetEntryId() const { return m_entryId; }
    const std::string& GetSearchText() const { return m_text; }
    CZVEdit* GetEdit() const { return m_edit; }
    // The browse window goes first: the box no longer passes anything on.
    void ForgetOwner() { m_owner = nullptr; }

private:
    Owner* m_owner;
    int m_entryId;
    std::string m_text;
    bool m_goPending = false;
    CZVEdit* m_edit = nullptr;
};
