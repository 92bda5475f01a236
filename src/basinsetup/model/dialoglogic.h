#pragma once
#include <string>
#include <vector>

#include "basinsetup/model/dialogcontrols.h"
#include "basinsetup/model/dialogview.h"

// The logic of one dialog. The view calls the entry points below; each
// stores what the user did, then runs the dialog's handler for that control.
// Input for a disabled control is ignored.
class CDialogLogic {
public:
    explicit CDialogLogic(CDialogView& view) : m_controls(view) {}
    virtual ~CDialogLogic() = default;
    CDialogLogic(const CDialogLogic&) = delete;
    CDialogLogic& operator=(const CDialogLogic&) = delete;

    virtual void OnInitDialog() = 0;
    // The tick of the timer the dialog started (CDialogView::StartTimer).
    virtual void OnTimer() {}

    void Pick(int id, int row);
    void PickRows(int id, std::vector<int> rows);
    void Check(int id, bool on);
    void Click(int id);
    void Edit(int id, const std::string& text);

protected:
    virtual void OnSelchange(int) {}
    virtual void OnClicked(int) {}
    virtual void OnEdited(int) {}

    CDialogControls m_controls;
};
