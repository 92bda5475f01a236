#include "widgets/text/zvedit.h"

#include <cstdlib>

#include "gfx/colour.h"
#include "gfx/zvdc.h"
#include "platform/tablet/keys.h"
#include "widgets/style/setserver.h"
#include "widgets/window/inputhost.h"

namespace {

constexpr int kCharTab = 9;
constexpr int kCharLineFeed = 10;
constexpr int kCharEnter = 13;
constexpr int kCharIgnored = 16;
constexpr int kCharEscape = 27;
constexpr const char* kWebPrefix = "http://";
constexpr const char* kWebSuffix = ".com";

// The text as a web address: "http://" in front and ".com" at the end where
// they are missing. An empty text, or one that would grow past what the
// string holds, comes back as it was.
CZVString CompleteWebAddress(const CZVString& text) {
    if (text.IsEmpty()) return text;
    CZVString address = text;
    if (!address.ToAnsi()) return text;
    const bool addPrefix = address.Left(7).CompareNoCase(kWebPrefix) != 0;
    const bool addSuffix = address.Right(4).CompareNoCase(kWebSuffix) != 0;
    CZVString result = addPrefix ? kWebPrefix + address : address;
    if (addSuffix) result += kWebSuffix;
    // A join that did not fit leaves the string short of its parts.
    const int expected = address.GetLength() + (addPrefix ? 7 : 0) + (addSuffix ? 4 : 0);
    return result.GetLength() == expected ? result : text;
}

}  // namespace

CZVEdit* CZVEdit::s_activeField = nullptr;

CZVEdit::CZVEdit(CZVWindow* parent, CZVRect rect, const CZVString& text, int commitCommand, int changeCommand,
                 int styleClass)
    : CZVWindow(parent, rect, styleClass),
      m_savedText(text),
      m_commitCommand(commitCommand),
      m_changeCommand(changeCommand) {
    AssignText(text);
    if (CSetServer* style = CSetServer::Get()) SetTextColor(style->GetStyleColor(styleClass, 1));
    SetBevel(2);
    m_editingFaceColor = ScaleColor(0.9, GetFaceColor());
}

CZVEdit::~CZVEdit() {
    *m_alive = false;
    SetPointerInside(false);
    if (m_editing && s_activeField == this) {
        s_activeField = nullptr;
        if (CInputHost* input = InputHostOf(this)) input->RestoreFocus();
    }
}

void CZVEdit::SetPointerInside(bool inside) {
    if (inside == m_pointerInside) return;
    m_pointerInside = inside;
    CInputHost* input = InputHostOf(this);
    if (!input) return;
    if (inside)
        input->PushCursor(*this, platform::CursorShape::IBeam);
    else
        input->PopCursor();
}

// ---- edit mode

void CZVEdit::BeginEdit() { EnterEdit(true); }

void CZVEdit::EnterEdit(bool selectAll) {
    if (m_editing) return;
    m_savedText = GetText();
    m_editing = true;
    CInputHost* input = InputHostOf(this);
    if (!input) return;
    if (CZVEdit* other = s_activeField; other && other != this) {
        std::shared_ptr<bool> alive = m_alive;
        other->EndEdit();
        if (!*alive) return;
        // The other field may have gone with its commit command.
        if (s_activeField == other) other->Redraw();
    }
    if (selectAll) {
        m_caret = GetText().GetLength();
        m_anchor = 0;
    }
    s_activeField = this;
    input->TakeFocus(this);
}

void CZVEdit::EndEdit() {
    const bool wasActive = s_activeField == this;
    if (wasActive) {
        s_activeField = nullptr;
        if (CInputHost* input = InputHostOf(this)) input->RestoreFocus();
    }
    m_editing = false;
    // Last, for the parent may delete the field in answer.
    if (m_modified) {
        m_modified = false;
        SendToParent(m_commitCommand);
    }
}

bool CZVEdit::SendToParent(int id) {
    if (!m_parent) return true;
    std::shared_ptr<bool> alive = m_alive;
    m_parent->OnCommand(id);
    return *alive;
}

CZVString CZVEdit::GetDisplayText() const {
    if (!m_password) return GetText();
    const int length = GetText().GetLength();
    CZVString stars;
    if (char* buffer = stars.GetBuffer(length)) {
        std::fill(buffer, buffer + length, '*');
        stars.ReleaseBuffer(length);
    }
    return stars;
}

bool CZVEdit::IsInside(int x, int y) {
    ZVPoint p;
    ToLocal(&p, x, y);
    return p.x >= 0 && p.x <= m_width && p.y >= 0 && p.y <= m_height;
}

// ---- text

void CZVEdit::ClampIndices() {
    const int length = GetText().GetLength();
    m_caret = std::clamp(m_caret, 0, length);
    m_anchor = std::clamp(m_anchor, 0, length);
}

bool CZVEdit::Splice(int start, int end, const CZVString& insert) {
    const int length = GetText().GetLength();
    CZVString head = GetText().Left(start);
    CZVString joined = head + insert;
    CZVString result = joined + GetText().Right(length - end);
    if (result.GetLength() != length - (end - start) + insert.GetLength()) return false;
    ChangeText(result);
    return true;
}

void CZVEdit::RemoveSelection() {
    if (m_caret == m_anchor) return;
    const int start = SelectionStart();
    Splice(start, SelectionEnd(), CZVString());
    m_caret = m_anchor = start;
}

// ---- keys

void CZVEdit::OnKeyDown(int key, int) {
    ClampIndices();
    const int length = GetText().GetLength();
    switch (key) {
    case platform::VK_LEFT:
        if (m_caret != m_anchor) m_caret = SelectionStart();
        m_caret = m_anchor = std::max(m_caret - 1, 0);
        Redraw();
        return;
    case platform::VK_RIGHT:
        if (m_caret != m_anchor) m_caret = SelectionEnd();
        m_caret = m_anchor = std::min(m_caret + 1, length);
        Redraw();
        return;
    case platform::VK_DELETE: {
        const bool removed = m_caret < length && Splice(m_caret, m_caret + 1, CZVString());
        if (removed) {
            m_anchor = std::min(m_anchor, GetText().GetLength());
            m_modified = true;
        }
        Redraw();
        if (removed) SendToParent(m_changeCommand);
        return;
    }
    default: return;
    }
}

void CZVEdit::OnChar(int code, int) {
    ClampIndices();
    switch (code) {
    case kCharTab:
    case kCharIgnored: return;
    case kCharLineFeed:
        if (!m_completeWebAddress) return;
        ChangeText(CompleteWebAddress(GetText()));
        break;
    case kCharEnter:
        if (m_ignoreNextEnter) {
            m_ignoreNextEnter = false;
            return;
        }
        break;
    case kCharEscape:
        ChangeText(m_savedText);
        // Going back is no change to commit.
        m_modified = false;
        break;
    default: {
        const bool hadSelection = m_caret != m_anchor;
        RemoveSelection();
        const char byte = static_cast<char>(code & 0xFF);
        if (byte == 0) return;
        if (code == platform::VK_BACK) {
            // A selection was what Backspace removes.
            if (!hadSelection && m_caret > 0 && Splice(m_caret - 1, m_caret, CZVString())) --m_caret;
        } else {
            const char insert[2] = {byte, 0};
            if (Splice(m_caret, m_caret, CZVString(insert))) ++m_caret;
        }
        m_anchor = m_caret;
        m_modified = true;
        Redraw();
        SendToParent(m_changeCommand);
        return;
    }
    }
    // Line feed, Enter and Escape end the edit.
    std::shared_ptr<bool> alive = m_alive;
    EndEdit();
    if (*alive) Redraw();
}

// ---- touch

int CZVEdit::OnLButtonDown(int x, int y, int) {
    if (!IsShown()) return 0;
    if (!HitTest(x, y)) {
        if (m_editing) {
            std::shared_ptr<bool> alive = m_alive;
            EndEdit();
            if (*alive) Redraw();
        }
        return 0;
    }
    m_caret = m_anchor = IndexAt(x);
    m_pressed = true;
    EnterEdit(false);
    Redraw();
    return 1;
}

int CZVEdit::OnMouseMove(int x, int y, int) {
    if (!IsShown()) return 0;
    if (m_pressed) {
        m_caret = IndexAt(x);
        Redraw();
    }
    const bool inside = IsInside(x, y);
    if (inside == m_pointerInside) return 0;
    SetPointerInside(inside);
    return 1;
}

int CZVEdit::OnLButtonUp(int x, int y, int) {
    m_pressed = false;
    if (!IsShown() || !IsInside(x, y)) return 0;
    m_caret = IndexAt(x);
    Redraw();
    return 1;
}

// ---- measuring

void CZVEdit::SelectFont(CTextMeasure& measure) const { measure.SetFont(GetFontSize() + (m_editing ? 1 : 0), 0, 1); }

int CZVEdit::PrefixWidth(CTextMeasure& measure, int count) {
    if (count <= 0) return 0;
    CZVString prefix = GetDisplayText().Left(count);
    // The advance of the characters; a text that has no 8-bit form is
    // measured whole (one pixel wider).
    if (prefix.ToAnsi()) return measure.GetTextExtent(prefix.GetAnsi(), prefix.GetLength()).cx;
    return measure.GetTextSize(prefix).cx;
}

int CZVEdit::TextShift(CTextMeasure& measure) {
    if (!m_editing) return 0;
    // The end of the text, and the caret after it, stay left of the clip's
    // right edge.
    const int room = m_width - 3 * GetBevel() - 1;
    return std::max(PrefixWidth(measure, GetText().GetLength()) - room, 0);
}

int CZVEdit::CaretX(CTextMeasure& measure, int index) {
    // Where the text is moved left to keep its end in view, the caret and
    // the selection move with it.
    return PrefixWidth(measure, std::min(index, GetText().GetLength())) + 2 * GetBevel() - TextShift(measure);
}

int CZVEdit::IndexAt(int rootX) {
    CTextMeasure measure;
    SelectFont(measure);
    const int bevel = GetBevel();
    const int x = rootX - ToRootX(0) + TextShift(measure);
    // Prefix widths grow with the count: find the first that reaches x and
    // take it or the one before, whichever lies nearer (the lower on a tie).
    int low = 0;
    int high = GetText().GetLength();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (PrefixWidth(measure, mid) + bevel >= x)
            high = mid;
        else
            low = mid + 1;
    }
    if (low > 0 &&
        std::abs(PrefixWidth(measure, low - 1) + bevel - x) <= std::abs(PrefixWidth(measure, low) + bevel - x))
        return low - 1;
    return low;
}

// ---- painting

void CZVEdit::OnPaint(CZVDC* dc) {
    CZVWindow::OnPaint(dc);
    ClampIndices();
    const int bevel = GetBevel();
    const COLORREF face = m_editing ? m_editingFaceColor : GetFaceColor();
    dc->BevelBox(face, true, 0, 0, m_width - 1, m_height - 1, bevel);
    CTextMeasure& measure = dc->Measure();
    SelectFont(measure);
    // The text reads on the face it is drawn on, whichever colour was asked for.
    dc->SetColor(ReadableTextColor(m_editing ? m_editingTextColor : GetTextColor(), face));
    const int shift = TextShift(measure);
    const CZVRect text(2 * bevel - shift, bevel, m_width - 3 * bevel + 1 + shift, m_height - 2 * bevel + 1);
    const CZVRect clip(bevel, bevel, m_width - 2 * bevel, m_height - 2 * bevel);
    dc->PushClip(&clip);
    dc->DrawText(GetDisplayText(), text, kTextLeftCentred);
    dc->PopClip();
    if (!m_editing) return;
    if (m_caret != m_anchor) {
        const int left = CaretX(measure, SelectionStart());
        const int right = CaretX(measure, SelectionEnd());
        dc->SetInvert(true);
        dc->FillRect(0, left, bevel, right - left, m_height - bevel - 1, false);
        dc->SetInvert(false);
    }
    const int caret = CaretX(measure, m_caret);
    dc->Line(0, caret, 0, caret, m_height - 1);
}
