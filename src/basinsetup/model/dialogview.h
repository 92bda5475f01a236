#pragma once
// What a dialog's logic tells the window that shows it: each control's rows,
// selection, check, text and whether it is enabled and shown, by the
// control's id, the messages and end of the dialog, its timer, and, as in
// every window that asks the gateway without waiting, the busy arrow and the
// calls run from its event loop.
#include <cstdint>
#include <string>
#include <vector>

#include "basinsetup/model/askingview.h"

// One row of a list, combo box or tab control. Columns of a list row are
// separated by tabs.
struct CListItem {
    std::string text;
    int data = 0;
};

inline constexpr int kTitleId = 0;  // ShowText(kTitleId, ...) sets the window title
// The buttons every dialog has: OK ("Next >>", "Done") and Cancel.
inline constexpr int IDC_OK = 1;
inline constexpr int IDC_CANCEL = 2;
// Dialog results besides the wizard's own.
inline constexpr int kDialogOk = 1;
inline constexpr int kDialogCancel = 2;

class CDialogView : public CAskingView {
public:
    // Replaces a list's rows; nothing is selected afterwards.
    virtual void ShowItems(int id, const std::vector<CListItem>& items) = 0;
    virtual void ShowItemText(int id, int row, const std::string& text) = 0;
    // -1 selects nothing.
    virtual void ShowSelection(int id, int row) = 0;
    virtual void ShowChecked(int id, bool on) = 0;
    // Captions, edit fields and, with kTitleId, the window title.
    virtual void ShowText(int id, const std::string& text) = 0;
    virtual void EnableControl(int id, bool on) = 0;
    virtual void ShowControl(int id, bool shown) = 0;
    virtual void SetDefaultButton(int id) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    // Ends the modal dialog with its result (1 OK or "Next >>", 2 Cancel,
    // -1 "<< Back").
    virtual void EndDialog(int result) = 0;
    // The dialog's one timer, calling CDialogLogic::OnTimer.
    virtual void StartTimer(uint32_t intervalMs) = 0;
    virtual void StopTimer() = 0;
};
