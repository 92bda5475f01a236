/*
 * Runs one edit at a time in a field that is a child of the list. Prepare has to come before Open,
 * which fills the field from m_text; a confirmation only sets a mark, which TakeCommit consumes,
 * and Close or Drop ends the edit.
 */
#include "widgets/lists/inplaceedit.h"

#include <utility>

#include "widgets/text/zvedit.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr COLORREF kEditTextColour = 0xFFFFFF;
constexpr COLORREF kEditFaceColour = 0xC8C8C8;
constexpr COLORREF kEditEditingTextColour = 0;
constexpr COLORREF kEditEditingFaceColour = 0xE1E1E1;

}  // namespace

void CInPlaceEdit::Prepare(const CZVString& text, int commandId) {
    m_commandId = commandId;
    m_text = text;
}

void CInPlaceEdit::Open(CZVWindow* list, CZVRect rect, int fontSize) {
    auto& box = list->AddChild<CZVEdit>(rect, m_text, kCommitCommand, -1, kClassEntry);
    box.SetFontSize(fontSize);
    box.SetTextColor(kEditTextColour);
    box.SetColors(kEditFaceColour, kEditFaceColour);
    box.SetEditingColors(kEditEditingTextColour, kEditEditingFaceColour);
    m_box = &box;
    box.BeginEdit();
    // Cleared for the new field, so that a mark left by a former edit does not end this one at
    // once.
    m_commitPending = false;
}

bool CInPlaceEdit::TakeCommit() {
    if (!m_box || !m_commitPending) return false;
    m_commitPending = false;
    return true;
}

CZVEdit* CInPlaceEdit::Close() {
    if (!m_box) return nullptr;
    CZVEdit* box = std::exchange(m_box, nullptr);
    m_text = box->GetText();
    return box;
}

void CInPlaceEdit::Drop(CZVWindow* list) {
    if (!m_box) return;
    // m_box is already null when DestroyChild runs, so nothing reached from there finds a field
    // that is going away.
    list->DestroyChild(std::exchange(m_box, nullptr));
    m_commitPending = false;
}
