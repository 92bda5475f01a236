#pragma once
// CZVEdit: the one-line text field. A bevelled box that, while editing,
// shows a caret and a selection and takes the keyboard from the main window
// (it becomes the focus window and hands the focus back when it is done).
// Only one field edits at a time. Lists lay one over a row to edit it in
// place; login and search pages use it as a plain entry.
#include <algorithm>
#include <memory>

#include "widgets/window/zvwindow.h"

class CZVEdit : public CZVWindow {
public:
    // The text is also the text that Escape goes back to. The commit command
    // reaches the parent when an edit ends with the text changed, the change
    // command after every edit step; either may be kNoCommand.
    CZVEdit(CZVWindow* parent, CZVRect rect, const CZVString& text, int commitCommand, int changeCommand,
            int styleClass);
    ~CZVEdit() override;

    // ---- window operations
    void OnPaint(CZVDC* dc) override;
    int OnMouseMove(int x, int y, int keys) override;
    int OnLButtonDown(int x, int y, int keys) override;
    int OnLButtonUp(int x, int y, int keys) override;
    void OnChar(int code, int flags) override;
    void OnKeyDown(int key, int flags) override;

    // ---- non-virtual
    // Enters edit mode with the whole text selected.
    void BeginEdit();
    // Leaves edit mode; the caller redraws. The commit command goes out when
    // the text changed.
    void EndEdit();
    // The text, or as many "*" in password mode.
    CZVString GetDisplayText() const;

    void SetPassword(bool on) { m_password = on; }
    void SetCompleteWebAddress(bool on) { m_completeWebAddress = on; }
    void SetIgnoreNextEnter(bool on) { m_ignoreNextEnter = on; }
    void SetEditingColors(COLORREF text, COLORREF face) {
        m_editingTextColor = text;
        m_editingFaceColor = face;
    }

private:
    friend struct CZVEditTestPeer;

    // The field in edit mode, null when none.
    static CZVEdit* s_activeField;

    // Root coordinates, edges included.
    bool IsInside(int x, int y);
    void EnterEdit(bool selectAll);
    // Keeps the caret and the anchor within the text, which the program may
    // have replaced meanwhile.
    void ClampIndices();
    int SelectionStart() const { return std::min(m_caret, m_anchor); }
    int SelectionEnd() const { return std::max(m_caret, m_anchor); }
    // Replaces the characters start..end - 1 with `insert`; false, with the
    // text as it was, when the result would not fit the string.
    bool Splice(int start, int end, const CZVString& insert);
    void RemoveSelection();
    // Sends a command to the parent; false when the field went with it.
    bool SendToParent(int id);

    // Measures with the field's font selected.
    void SelectFont(CTextMeasure& measure) const;
    int PrefixWidth(CTextMeasure& measure, int count);
    // How far the text is moved left so that its end stays in view.
    int TextShift(CTextMeasure& measure);
    int CaretX(CTextMeasure& measure, int index);
    // The pointer enters the field (the I-beam shows) or leaves it (the
    // cursor shown before comes back).
    void SetPointerInside(bool inside);
    int IndexAt(int rootX);

    bool m_editing = false;
    bool m_password = false;
    int m_caret = 0;
    int m_anchor = 0;
    bool m_pressed = false;
    // The pointer is over the field (moves report entering and leaving).
    bool m_pointerInside = false;
    bool m_modified = false;
    CZVString m_savedText;
    int m_commitCommand;
    int m_changeCommand;
    bool m_completeWebAddress = false;
    bool m_ignoreNextEnter = false;
    COLORREF m_editingTextColor = 0xFFFFFF;
    COLORREF m_editingFaceColor;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
