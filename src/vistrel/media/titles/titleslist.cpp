/*
 * Fills a text list with one group's titles from a media device's answers and marks the row of the
 * title being played. The constructor registers the sink, subscribes and sends the first requests;
 * OnMessage hands a titles answer to ShowTitles, which rebuilds the rows, and a state answer to
 * ShowState, which stores the state and the current title. Both then call MarkCurrentRow, and
 * DrawRow reads the same stored values, so the marking does not depend on which answer comes
 * first.
 */
#include "vistrel/media/titles/titleslist.h"

#include <cstdint>
#include <vector>

#include "core/messages/mediamessages.h"
#include "gfx/colour.h"
#include "gfx/icon.h"
#include "vistrel/media/audio/titlerequests.h"
#include "vistrel/media/titles/titleanswers.h"
#include "widgets/buttons/iconlayout.h"

namespace {

constexpr double kHalf = 0.5;

}  // namespace

CTitlesList::CTitlesList(CZVWindow* parent, CZVRect rect, CZVServer& server, int object, int fontSize)
    : CTextList(parent, rect, -1), CSocketSink(server), m_object(object) {
    const COLORREF face = parent ? parent->GetFaceColor() : GetBackColor();
    SetBackColor(face);
    SetRowColours(face, MixColors(face, kSelectionTint, kHalf), 0);
    m_rowTextColour = 0;
    if (fontSize >= 1) {
        SetFontSize(fontSize);
        SetRowFontSize(fontSize);
        // Multiplying before dividing keeps the extra tenth in integers: a font of 20 gives rows
        // of 20 * 11 / 10 = 22 and a selected row of 40.
        SetRowHeight(fontSize * 11 / 10);
        SetSelectedRowHeight(2 * fontSize);
    }
    AddRowButtonIcon(kStockPlay, kIconOverFace, "Play", kPlayCommand, false, nullptr, RowButtonLayout::kSideBySide, 1);
    // The sink is registered before the requests go out, so it is in place for their answers.
    server.RegisterSink(this);
    SendSubscribeTitles(*this, m_object);
    SendGetTitles(*this, m_object, 0);
    SendGetTitleList(*this, m_object);
}

CTitlesList::~CTitlesList() {
    SendUnsubscribeTitles(*this, m_object);
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

int32_t CTitlesList::TitleOf(const CListItem* row) { return ItemDataAsNumber(row->m_data); }

void CTitlesList::SetGroup(int group) {
    m_group = group;
    SendGetTitles(*this, m_object, group);
    SendGetTitleList(*this, m_object);
}

int CTitlesList::OnCommand(int id) {
    CListItem* row = GetSelected();
    if (id == kPlayCommand && row) SendTitlesCommand(*this, m_object, m_group, TitleOf(row));
    return 1;
}

void CTitlesList::OnMessage(CZVMSG* message) {
    const uint16_t id = message->GetId();
    if (id != ZVM_MEDIA_GETTITLESA && id != ZVM_MEDIA_GETTITLELISTA) return;
    message->ResetPosition();
    // Checks the object at the start of the message; the Show methods then read on from there.
    if (!ReadOwnObject(*message, m_object)) return;
    if (id == ZVM_MEDIA_GETTITLESA)
        ShowTitles(message);
    else
        ShowState(message);
    message->ResetPosition();
}

void CTitlesList::ShowTitles(CZVMSG* message) {
    std::vector<CTitleEntry> titles;
    ReadTitleEntries(*message, &titles);
    RemoveAll(false);
    for (const CTitleEntry& title : titles) AddString(CZVString(title.name.c_str()), NumberAsItemData(title.id));
    MarkCurrentRow();
    RepaintWhenFree(this);
}

void CTitlesList::ShowState(CZVMSG* message) {
    CTitleState read;
    // An unreadable answer, or one without this group, leaves the stored state and title as they
    // were.
    if (!ReadTitleState(*message, m_group, &read) || !read.hasGroup) return;
    m_state = read.state;
    const bool changed = read.current != m_currentTitle;
    m_currentTitle = read.current;
    MarkCurrentRow();
    // Scrolling waits for a change of title, so a repeated answer does not move a list the user
    // has scrolled.
    if (changed)
        for (int i = 0; i < GetCount(); ++i)
            if (TitleOf(GetItemAt(i)) == m_currentTitle) ScrollToItem(i, false);
    RepaintWhenFree(this);
}

void CTitlesList::MarkCurrentRow() {
    for (int i = 0; i < GetCount(); ++i) {
        CListItem* row = GetItemAt(i);
        row->m_showsRowButtons = TitleOf(row) == m_currentTitle ? 0 : 1;
    }
}

void CTitlesList::DrawRow(CZVDC* dc, CListItem* row, int top, int bottom) {
    if (TitleOf(row) != m_currentTitle) {
        CTextList::DrawRow(dc, row, top, bottom);
        return;
    }
    // Drawn as a selected row in the state's colour, mixed with the selection
    // when it is also the selected row.
    const COLORREF colour = TitleStateColour(m_state, GetBackColor());
    if (!IsSelected(row)) {
        const int bevel = GetBevel();
        // The fill stays inside the bevel on both sides: with a width of 200 and a bevel of 2 it
        // covers 196 pixels from x = 2.
        if (colour != GetBackColor()) dc->FillRect(colour, bevel, top, m_width - 2 * bevel, bottom - top, false);
        CTextList::DrawRow(dc, row, top, bottom);
        return;
    }
    const COLORREF selectedFill = m_selectedFillColour;
    // The base class draws with the mixed colour for this one call; the field is put back because
    // other selected rows use it too.
    m_selectedFillColour = MixColors(colour, selectedFill, kHalf);
    CTextList::DrawRow(dc, row, top, bottom);
    m_selectedFillColour = selectedFill;
}
