/*
 * Shows favourite stations in a list with tune buttons and edits them through requests to the
 * server. RequestList asks for the list, OnMessage takes the answer and ReadFavorites rebuilds the
 * rows; deleting and renaming change the server's list and then request it again instead of
 * altering rows in place. The compact form identifies a favourite by its row index, the other form
 * by its record id, and RowOf hides that difference from the marking code. An owner can also call
 * ReadFavorites and SelectFavorite directly.
 */
#include "vistrel/media/tuner/stationfavorites.h"

#include <algorithm>

#include "core/formatted.h"
#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "core/zvquery.h"
#include "gfx/zvdc.h"
#include "vistrel/media/tuner/tunerband.h"
#include "vistrel/media/tuner/tunerlist.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/gateway.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kButtonRow = 25;
constexpr int kRenameRise = 30;
constexpr int kTitleHeight = 30;
constexpr int kTitleFont = 28;
constexpr int kListGap = 4;
constexpr int kFontPercent = 75;
// The smallest size the rows' text shrinks to.
constexpr int kSmallestRowFont = 10;
// A favourite on the wire: id, an empty name, two values.
constexpr int kMinFavoriteBytes = 16;

}  // namespace

CStationFavoritesPage::CStationFavoritesPage(CZVWindow* parent, CZVRect rect, CZVServer& server, int listKind,
                                             int fontSize, int rowHeight, int rowButtonWidth, int kindWord)
    : CRRegion(parent, rect, kClassPanel),
      CSocketSink(server),
      m_listKind(listKind),
      m_kindWord(kindWord),
      m_compact((kindWord & kTunerCompactFavorites) != 0),
      m_tuneIconColour(parent ? parent->GetFaceColor() : GetFaceColor()) {
    CZVRect content;
    GetContentRect(&content);
    // The list reaches down to the content's bottom unless edit buttons are built, in which case
    // it ends above the Rename button.
    int listBottom = content.y + content.h;
    if (!(kindWord & kTunerNoFavoriteEdit)) {
        const CZVRect row = content.BottomPart(kButtonRow);
        if (m_compact) {
            // The compact form has no Delete button, so Rename takes the height of two button rows
            // and m_delete stays null.
            m_rename = Add3DButtonDefault(this, content.BottomPart(2 * kButtonRow), kRenameId, kClassMediumButton,
                                          "Rename Station");
        } else {
            m_delete = Add3DButtonDefault(this, row, kDeleteId, kClassMediumButton, "Delete Station");
            CZVRect higher = row;
            // Raised by 30 over a button row of 25, which leaves 5 pixels between Rename and
            // Delete.
            higher.Offset(0, -kRenameRise);
            m_rename = Add3DButton(this, higher, kRenameId, kClassMediumButton, "Rename Station", m_delete);
        }
        listBottom = m_rename->GetY();
        EnableEditButtons(false, false);
    }
    const int bevel = GetBevel();
    CZVRect title = content.TopPart(kTitleHeight);
    // The heading reaches slightly past the content on both sides: with a bevel of 4 it starts 1
    // pixel further left and is 2 wider.
    title.x -= bevel / 4;
    title.w += bevel / 2;
    CZVLabel* heading = AddLabel(this, title, "Station Favorites", kTitleFont);
    heading->SetTextFormat(kTextLeftCentred);
    // The heading shrinks to read whole in a narrow panel.
    CCaptionFitter fitter(this);
    fitter.AddWindow(heading);
    fitter.Apply(kTitleFont);
    const int listTop = content.y + kTitleHeight + kListGap;
    m_list = &AddChild<CTunerStationList>(CZVRect(content.x, listTop, content.w, listBottom - kListGap - listTop),
                                          kSelectedId, server, fontSize, rowHeight);
    m_list->SetTuneButton(kTuneId, rowButtonWidth, m_tuneIconColour);
    server.RegisterSink(this);
    // The request goes out last, once the list exists and the sink is registered to receive the
    // answer.
    RequestList();
}

CStationFavoritesPage::~CStationFavoritesPage() {
    ClearRows();
    if (CZVServer* server = CSocketSink::GetServer()) server->UnregisterSink(this);
}

void CStationFavoritesPage::RequestList() {
    const CGatewayFace& gateway = GatewayOf(this);
    // The sink's own id goes along as the sender, which lets OnMessage recognise the answer to
    // this request.
    gateway.Send(ZVM_TUNER_GETFAVORITESQ, {m_listKind, m_kindWord, gateway.GetAudioZone()}, CSocketSink::GetId());
}

void CStationFavoritesPage::ClearRows() {
    if (m_list) m_list->ClearRows();
}

void CStationFavoritesPage::OnMessage(CZVMSG* message) {
    if (!message || message->GetId() != ZVM_TUNER_GETFAVORITESA) return;
    message->ResetPosition();
    // A compact list takes just the answers to its own requests. For the other form the flag is
    // true as well, but ReadFavorites heeds it in compact form alone.
    ReadFavorites(message, message->GetSenderId() != CSocketSink::GetId() || !m_compact);
    m_list->Redraw();
}

void CStationFavoritesPage::ReadFavorites(CZVMSG* message, bool ignore) {
    if (!message || (ignore && m_compact)) return;
    int32_t count = 0;
    // The count is read before the rows are cleared, so a message without one leaves the old list
    // standing.
    if (!message->ReadInt(count)) return;
    ClearRows();
    // The count comes from the message, so it is bounded by the bytes present, at no fewer than 16
    // for a favourite.
    const CBoundCount bound = BoundCount(count, *message, kMinFavoriteBytes);
    count = bound.count;
    // Row height depends on the count alone and is set before the rows are added; FitRowFont
    // measures their texts and so has to follow the loop.
    GrowRows(count);
    for (int i = 0; i < count; ++i) {
        CStationRecord record;
        if (!CMsgReader(*message).Int(record.id).String(record.name).Int(record.extraA).Int(record.extraB)) return;
        std::string text = record.name;
        // The number goes into the displayed text and not into the record, so renaming starts from
        // the bare name.
        if (m_compact) text.insert(0, Formatted("%d. ", i + 1));
        m_list->AddStation(text, std::move(record));
    }
    if (!bound.cut) FitRowFont();
    // The rebuilt rows keep the current station marked.
    if (const int row = RowOf(m_marked); row >= 0) {
        m_list->SelectIndex(row, false);
        if (!m_compact) EnableEditButtons(true, false);
    }
}

void CStationFavoritesPage::GrowRows(int count) {
    const int height = m_list->GetHeight() - 2 * m_list->GetBevel();
    // Besides skipping lists that already fill the height, this keeps a count of 0 from the
    // division below.
    if (count <= 0 || count * m_list->GetRowHeight() >= height) return;
    // Five rows in a height of 300 become 60 high, if the maximum allows it, with a font of 60 *
    // 75 / 100 = 45.
    const int rowHeight = std::min(height / count, kMaxGrownRowHeight);
    const int fontSize = rowHeight * kFontPercent / 100;
    m_list->SetFontSize(fontSize);
    m_list->SetRowFontSize(fontSize);
    m_list->SetRowHeights(rowHeight);
    m_list->SetTuneButton(kTuneId, m_list->GetRowButtonWidth(), m_tuneIconColour);
}

void CStationFavoritesPage::FitRowFont() {
    const int bevel = m_list->GetBevel();
    // The room the rows draw their text in: inside the bevel, after the text's inset, left of the tune button.
    const int width = m_list->GetWidth() - 2 * bevel - CAudioLibListBase::kTextInset - m_list->GetRowButtonWidth();
    // Measured in the smooth font the rows draw with. A row draws its text on one line when the
    // text's measure is no wider than the room (LargestFittingSize allows a pixel more).
    CTextMeasure measure;
    // The size found for one row is the upper limit for the next, so it ends at what the longest
    // text needs. Starting at 24, a row that fits only at 18 brings the whole list to 18; a text
    // too long even at 10 leaves it at 10.
    int size = m_list->GetFontSize();
    for (int i = 0; i < m_list->GetCount(); ++i)
        if (auto* row = static_cast<CLBAudioItem*>(m_list->GetItemAt(i)))
            size = std::max(LargestFittingSize(measure, row->GetText(), size, kSmallestRowFont, width - 1,
                                               m_list->GetRowHeight() - 1, 1),
                            kSmallestRowFont);
    m_list->SetFontSize(size);
    m_list->SetRowFontSize(size);
}

int CStationFavoritesPage::RowOf(int value) {
    // In compact form the value is a row index counted from 0, so 2 is the third row. Otherwise it
    // is a record id, and 0 or less matches no row.
    if (m_compact) return value >= 0 && value < m_list->GetCount() ? value : -1;
    for (int i = 0; value > 0 && i < m_list->GetCount(); ++i)
        if (const CStationRecord* record = m_list->RecordAt(i); record && record->id == value) return i;
    return -1;
}

void CStationFavoritesPage::SelectFavorite(int value, bool redraw) {
    // Stored even when no row matches, because the list may arrive later and ReadFavorites then
    // looks the value up again.
    m_marked = value;
    const int found = RowOf(value);
    if (found >= 0) {
        m_list->ScrollToItem(found, redraw);
        m_list->SelectIndex(found, redraw);
    } else {
        m_list->Select(nullptr, redraw);
    }
    if (!m_compact) EnableEditButtons(found >= 0, redraw);
}

void CStationFavoritesPage::EnableEditButtons(bool enable, bool redraw) {
    // Delete is missing in the compact form, and both buttons are missing when editing is switched
    // off.
    for (CZV3DButton* button : {m_delete, m_rename})
        if (button) button->Enable(enable, redraw);
}

int CStationFavoritesPage::OnCommand(int id) {
    switch (id) {
    case kTuneId: TuneSelected(); return 1;
    case kDeleteId: DeleteSelected(); return 1;
    case kRenameId:
        if (const CStationRecord* record = m_list->SelectedRecord())
            m_list->BeginEdit(record->name.c_str(), kRenamedId);
        return 1;
    case kRenamedId: RenameSelected(); return 1;
    // Selecting a row enables the edit buttons here, and the owner hears of the selection too.
    case kSelectedId: EnableEditButtons(true, true); return m_parent ? m_parent->OnCommand(id) : 1;
    default: return CRRegion::OnCommand(id);
    }
}

void CStationFavoritesPage::TuneSelected() {
    const CGatewayFace& gateway = GatewayOf(this);
    const int zone = gateway.GetAudioZone();
    if (m_compact) {
        const int index = m_list->GetSelectedIndex();
        // The compact form sends the row index, the branch below the record id. An index below 0
        // means no row is selected.
        if (index >= 0) gateway.Send(ZVM_TUNER_TUNEFAVORITEQ, {zone, index}, CSocketSink::GetId());
        return;
    }
    const CStationRecord* record = m_list->SelectedRecord();
    CZVServer* server = CSocketSink::GetServer();
    if (!record || !server) return;
    CZVQuery query(*server);
    query.Command2(m_listKind == kTunerList ? ZVM_TUNER_TUNEFAVORITEQ : ZVM_TUNER_TUNEFAVORITEEXQ, zone, record->id);
}

void CStationFavoritesPage::DeleteSelected() {
    const CStationRecord* record = m_list->SelectedRecord();
    CZVServer* server = CSocketSink::GetServer();
    if (!record || !server) return;
    CZVQuery query(*server);
    // A refused deletion ends here, with the rows unchanged and the parent not told.
    if (!query.Command2(ZVM_TUNER_DELETEFAVORITEQ, record->id, m_listKind)) return;
    RequestList();
    if (m_list->GetCount() == 0) EnableEditButtons(false, true);
    if (m_parent) m_parent->OnCommand(kDeleteId);
}

void CStationFavoritesPage::RenameSelected() {
    const CStationRecord* record = m_list->SelectedRecord();
    CZVServer* server = CSocketSink::GetServer();
    if (!record || !server) return;
    CZVMSG request(0, ZVM_TUNER_RENAMEFAVORITEQ);
    // The server reads the fields in the order written: id, list kind, kind word, new name, zone.
    request.WriteInt(record->id);
    request.WriteInt(m_listKind);
    request.WriteInt(m_kindWord);
    request.WriteString(m_list->GetEditText().GetAnsi());
    request.WriteInt(GatewayOf(this).GetAudioZone());
    CZVQuery query(*server);
    CZVMSG* answer = nullptr;
    // The answer's content is not read; its arrival triggers a new request, so the row shows the
    // name the server holds and not the text typed.
    if (query.Query(&answer, &request)) RequestList();
}
