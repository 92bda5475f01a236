/*
 * Runs a list whose rows are placeholders made on demand from the last announced browse. A browse
 * answer empties the list, and the variant then announces its rows. Rows hand their text requests
 * to SendRowRequest, which sends or queues them; each OnItemLoaded frees a place, batches the
 * repaint and sends the next request in the queue. When nothing is outstanding, the parent gets
 * the settled command. The queue and the flashes hold plain row pointers, so both must be emptied
 * before the rows are destroyed.
 */
#include "vistrel/media/musiclists/audioliblistbase.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "gfx/colour.h"
#include "gfx/offscreendraw.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "widgets/gauges/levelbar.h"
#include "widgets/style/setserver.h"

namespace {

constexpr char kNoItems[] = "No Items";
constexpr int kEmptyTextFontSize = 24;
constexpr int kScrollBarWidth = 32;
constexpr int kRowHeight = 22;
constexpr int kSelectedRowHeight = 44;
constexpr COLORREF kSelectionColour = 0xAAAAAA;
constexpr int kProgressMaxWidth = 300;
constexpr int kProgressMaxHeight = 20;
// The text's baseline below the row's middle, in font sizes.
constexpr double kBaseLineFactor = 0.6;

}  // namespace

CAudioLibListBase::CAudioLibListBase(CZVWindow* parent, CZVRect rect, int commandId, int settledCommand,
                                     CZVServer& server, CMusicSource* source)
    : CTextList(parent, rect, commandId),
      CSocketSink(server),
      m_source(source),
      m_settledCommand(settledCommand),
      m_tint(MixColors(ScaleColor(1.5, CSetServer::CurrentStyleColor(kClassScrollBar, 0)), 0xFF0000, 0.3)) {
    SetScrollBarWidth(kScrollBarWidth);
    SetRowHeight(kRowHeight);
    SetSelectedRowHeight(kSelectedRowHeight);
    m_selectedFillColour = kSelectionColour;
    m_repaintBatch.reserve(kRepaintBatch);
    UpdateEmptyText();
    server.RegisterSink(this);
}

CAudioLibListBase::~CAudioLibListBase() {
    if (CZVServer* server = CSocketSink::GetServer()) server->UnregisterSink(this);
    // The rows go with the list; what refers to them goes first.
    m_flashes.clear();
    DropQueue();
}

int CAudioLibListBase::GetSourceId() { return m_source ? m_source->GetSelectedAudioItem() : 0; }

int CAudioLibListBase::GetSourceFeatures() { return m_source ? m_source->GetSourceFeatures() : 0; }

// ---- columns

void CAudioLibListBase::SetColumnCount(int count) {
    count = std::clamp(count, 1, CLBAudioItem::kMaxColumns);
    // Column 0 has no stored start, so three columns keep two entries. Each start is the list's
    // width until SetColumnStart places it.
    m_columnStarts.assign(static_cast<size_t>(count - 1), m_width);
}

void CAudioLibListBase::SetColumnStart(int column, int x) {
    if (column >= 1 && column < GetColumnCount()) m_columnStarts[static_cast<size_t>(column - 1)] = x;
}

int CAudioLibListBase::GetColumnX(int column) {
    if (column <= 0) return kTextInset;
    if (column < GetColumnCount()) return m_columnStarts[static_cast<size_t>(column - 1)];
    return m_width;
}

// ---- row requests

void CAudioLibListBase::SendNow(std::unique_ptr<CZVMSG> message) {
    if (CZVServer* server = GetListServer()) server->Send(message.get());
    // Counted up for each send and down in OnItemLoaded; RemoveAll and a lost connection set it
    // back to zero.
    ++m_outstanding;
}

void CAudioLibListBase::SendRowRequest(CLBAudioItem* row, std::unique_ptr<CZVMSG> message) {
    // With 50 requests out, the next is sent and makes 51; the one after that waits in m_queue
    // until an answer arrives.
    if (m_outstanding >= kMaxInFlight) {
        m_queue.push_back({std::move(message), row});
        return;
    }
    SendNow(std::move(message));
}

void CAudioLibListBase::DropQueue() {
    m_repaintBatch.clear();
    // Each waiting row is told that its message will not be sent, which needs the row to be alive
    // still. Requests already sent stay counted in m_outstanding.
    for (QueuedRequest& queued : m_queue) queued.row->DropRequest();
    m_queue.clear();
}

void CAudioLibListBase::OnItemLoaded(CLBAudioItem* row) {
    // The floor at zero covers an answer that comes in after the count was reset.
    m_outstanding = std::max(m_outstanding - 1, 0);
    m_repaintBatch.push_back(row->m_index);
    // The second condition flushes a last, short batch: of 13 outstanding rows with none queued,
    // ten are repainted together and the other three when the last answer arrives.
    if (static_cast<int>(m_repaintBatch.size()) >= kRepaintBatch || m_outstanding == 0) FlushRepaintBatch();
    if (!m_queue.empty()) {
        std::unique_ptr<CZVMSG> next = std::move(m_queue.front().message);
        m_queue.pop_front();
        SendNow(std::move(next));
    }
    // Tested after the refill above: with one request out and one queued, the count goes from 1 to
    // 0 and back to 1, so the command waits for the last queued row.
    if (m_outstanding == 0) SendSettledCommand();
}

void CAudioLibListBase::FlushRepaintBatch() {
    std::vector<int> batch;
    // The batch is taken into a local first, so m_repaintBatch is empty and ready for new rows
    // while these are redrawn.
    batch.swap(m_repaintBatch);
    m_repaintBatch.reserve(kRepaintBatch);
    // Neighbouring indexes are joined into one redraw: 4, 5, 6, 9 gives the ranges 4 to 6 and 9 to
    // 9. The batch keeps the order of arrival and is not sorted, so 5, 4 gives two redraws.
    for (size_t i = 0; i < batch.size();) {
        size_t end = i + 1;
        while (end < batch.size() && batch[end] == batch[end - 1] + 1) ++end;
        RedrawRows(batch[i], batch[end - 1]);
        i = end;
    }
}

void CAudioLibListBase::SendSettledCommand() {
    if (m_parent) m_parent->OnCommand(m_settledCommand);
}

void CAudioLibListBase::RedrawRows(int first, int last) {
    if (!IsShown() || GetCount() == 0) return;
    // Cuts the range to the visible rows. With rows 10 to 20 visible, 3 to 40 becomes 10 to 20,
    // while 3 to 5 becomes 10 to 5 and is dropped by the test below.
    first = std::max(first, GetFirstVisibleItem());
    last = std::min(last, GetLastVisibleItem());
    if (first > last) return;
    CZVRect top;
    CZVRect bottom;
    GetItemRectAt(&top, first);
    GetItemRectAt(&bottom, last);
    RedrawRange(top.y, bottom.y + bottom.h);
}

// ---- scrolling, emptying, reloading

void CAudioLibListBase::OnScroll(int position) {
    // A jump of about a page leaves the waiting rows behind, so their requests are dropped. With
    // height 400, row height 22 and bevel 2 the limit is 376. The test must precede the base call,
    // while GetScrollPos still gives the old position.
    if (std::abs(position - GetScrollPos()) >= m_height - GetRowHeight() - GetBevel()) DropQueue();
    CTextList::OnScroll(position);
}

void CAudioLibListBase::RemoveAll(bool redraw) {
    m_flashes.clear();
    DropQueue();
    CTextList::RemoveAll(redraw);
    // Reset only after the rows are gone, so requests of removed rows do not use up places for
    // those of the new ones.
    m_outstanding = 0;
}

void CAudioLibListBase::Reload() {
    // SendBrowse puts the sink id in its message, so a browse made after this carries the new id.
    // Variants therefore call this base method before they browse again.
    RenewId();
    m_noItems = false;
    UpdateEmptyText();
    RemoveAll(GetSourceFeatures() & kSourceRedrawOnReload);
}

void CAudioLibListBase::OnBrowseAnswer(CZVMSG*) {
    // Clearing the pointer along with the child lets a later ShowProgress build a new bar instead
    // of using the destroyed one.
    DestroyChild(std::exchange(m_progress, nullptr));
    RemoveAll(false);
    // Set before the variant has read the count; the text matters only if no rows are then
    // announced.
    m_noItems = true;
    UpdateEmptyText();
}

void CAudioLibListBase::ShowNoItems() {
    m_noItems = true;
    UpdateEmptyText();
}

void CAudioLibListBase::UpdateEmptyText() {
    SetEmptyText(m_noItems ? kNoItems : CLBAudioItem::kSearching, kEmptyTextFontSize);
}

// ---- browse answers into rows

void CAudioLibListBase::MakeRows(int kind, int valueA, int valueB, int count) {
    // Stored before the rows are announced, because MakeRow builds each placeholder from it. The
    // empty letterEnds makes LetterOf return 0.
    m_rowBrowse = {kind, valueA, valueB, {}};
    AnnounceRows(count);
}

void CAudioLibListBase::MakeLetterRows(int kind, const std::array<int32_t, kLetterBuckets>& counts) {
    m_rowBrowse = {kind, 0, 0, {}};
    int index = 0;
    for (int32_t count : counts) {
        // A negative count adds nothing, and the running total cannot pass kMaxAnnouncedRows,
        // which also keeps the clamp's upper bound from going below zero.
        index += std::clamp(count, 0, kMaxAnnouncedRows - index);
        m_rowBrowse.letterEnds.push_back(index);
    }
    AnnounceRows(index);
}

char CAudioLibListBase::LetterOf(int index) const {
    const std::vector<int>& ends = m_rowBrowse.letterEnds;
    // Finds the first bucket that ends past the index. Counts of 2, 0 and 3 give ends 2, 2 and 5:
    // rows 0 and 1 get '-', the empty 'A' bucket is skipped, and rows 2 to 4 get 'B'.
    const auto bucket = std::upper_bound(ends.begin(), ends.end(), index);
    // Must come before the test for the first bucket: without letter ends, begin equals end, and
    // the row would otherwise get '-'.
    if (bucket == ends.end()) return 0;
    return bucket == ends.begin() ? '-' : static_cast<char>('A' + (bucket - ends.begin()) - 1);
}

std::unique_ptr<CListItem> CAudioLibListBase::MakeRow(int index) {
    return std::make_unique<CLBAudioItem>(this, m_rowBrowse.kind, m_rowBrowse.valueA, m_rowBrowse.valueB, index,
                                          LetterOf(index));
}

void CAudioLibListBase::SendBrowse(int kind, int valueA, int valueB) {
    CZVMSG message(CSocketSink::GetId(), ZVM_AUDIO_BROWSEQ);
    for (int32_t value : {kind, valueA, valueB, GetSourceId()}) message.WriteInt(value);
    if (CZVServer* server = GetListServer()) server->Send(&message);
}

void CAudioLibListBase::RepaintIfShown() {
    if (!IsShown()) return;
    Redraw();
}

void CAudioLibListBase::SelectFirst() { Select(GetItemAt(0), 0); }

// ---- gateway

void CAudioLibListBase::OnMessage(CZVMSG* message) {
    // Rewound so that reading starts at the first field, whatever was read from the message
    // before.
    message->ResetPosition();
    if (message->GetId() == ZVM_AUDIO_BROWSEA) {
        OnBrowseAnswer(message);
        return;
    }
    if (message->GetId() != ZVM_AUDIO_STARTUPDATES) return;
    int32_t level = 0;
    std::string text;
    if (CMsgReader(*message).Int(level).String(text)) ShowProgress(level, text);
}

void CAudioLibListBase::ShowProgress(int level, const std::string& text) {
    if (!m_progress) {
        const int bevel = GetBevel();
        // At width 200 and bevel 2 this gives 192, so the bar starts at 4 and is 193 wide. A list
        // too small for its bevels gets no bar, and the next progress message tries again.
        const int d = std::min(kProgressMaxWidth, m_width - 4 * bevel);
        const int h = std::min(kProgressMaxHeight, m_height - 4 * bevel);
        if (d < 0 || h < 0) return;
        m_progress = &AddChild<CZVLevelBar>(CZVRect(m_width / 2 - d / 2, m_height * 3 / 4, d + 1, h + 1), 0, 0);
        m_progress->SetColors(ScaleColor(0.9, GetBackColor()), m_progress->GetBackColor());
        m_progress->SetFillColor(ScaleColor(0.6, GetBackColor()));
    }
    m_progress->SetText(text.c_str(), false);
    m_progress->SetLevel(level, IsShown());
}

void CAudioLibListBase::OnConnect(bool connected) {
    if (!connected) {
        m_queue.clear();
        m_outstanding = 0;
        m_repaintBatch.clear();
        return;
    }
    // A list already marked as answered keeps its rows over a reconnect; one still waiting starts
    // over.
    if (!m_answered) Reload();
}

// ---- the row flash

bool CAudioLibListBase::IsRowButtonCommand(int id) const {
    for (int i = 0; i < GetRowButtonCount(); ++i)
        if (GetRowButton(i)->GetCommandId() == id) return true;
    return false;
}

int CAudioLibListBase::OnCommand(int id) {
    if (m_flashOnRowButtons && IsRowButtonCommand(id)) FlashRow(GetSelected());
    return CTextList::OnCommand(id);
}

void CAudioLibListBase::FlashRow(CListItem* row) {
    if (!row) return;
    const uint32_t now = platform::GetTickCount();
    // A row that is already flashing has its clock restarted, so it has at most one entry. The
    // timer is then already running.
    for (Flash& flash : m_flashes)
        if (flash.row == row) {
            flash.start = now;
            return;
        }
    m_flashes.push_back({row, now});
    SetTimer(kFlashTimerMs);
}

std::optional<COLORREF> CAudioLibListBase::FlashColourOf(const CListItem* row) {
    for (const Flash& flash : m_flashes) {
        if (flash.row != row) continue;
        const uint32_t elapsed = platform::TicksSince(flash.start);
        // An entry can be past its time before the timer removes it; the row is then drawn without
        // a flash.
        if (elapsed >= kFlashMs) return std::nullopt;
        const COLORREF base = IsSelected(const_cast<CListItem*>(row)) ? m_selectedFillColour : GetBackColor();
        // The mix weight grows with time, from 0 at the press to 0.25 after 250 ms and just under
        // 1 at the end.
        return MixColors(kFlashColour, base, elapsed * 0.001);
    }
    return std::nullopt;
}

void CAudioLibListBase::StepFlashes() {
    const int first = GetFirstVisibleItem();
    const int last = GetLastVisibleItem();
    for (size_t i = 0; i < m_flashes.size();) {
        // The row is kept in a local because its entry may be erased below. A visible row whose
        // flash has just ended is still redrawn once, now without the flash colour.
        CListItem* row = m_flashes[i].row;
        const bool done = platform::TicksSince(m_flashes[i].start) >= kFlashMs;
        if (done)
            m_flashes.erase(m_flashes.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
        if (row->m_index < first || row->m_index > last) continue;
        CZVRect r;
        GetItemRect(&r, row);
        RedrawRange(r.y, r.y + r.h);
    }
}

void CAudioLibListBase::OnTimer() {
    // The timer also repeats a held row button.
    if (GetHeldButton()) CTextList::OnTimer();
    StepFlashes();
    // Checked after StepFlashes, which may have removed the last flash. The timer stops only when
    // neither a flash nor a held button needs it.
    if (m_flashes.empty() && !GetHeldButton())
        KillTimer();
    else
        SetTimer(kFlashTimerMs);
}

// ---- drawing

void CAudioLibListBase::DrawRowBackground(CZVDC* dc, int top, int bottom, int fadeLevel) {
    CTextList::DrawRowBackground(dc, top, bottom, fadeLevel);
    if (GetColumnCount() < 2) return;
    const int bevel = GetBevel();
    dc->PushClipBounds(bevel, bevel, m_width - bevel, m_height - bevel);
    for (int c = 1; c < GetColumnCount(); ++c) {
        const int x = GetColumnX(c);
        dc->Line(ScaleColor(0.6, GetBackColor()), x - 2, top, x - 2, bottom);
        dc->Line(ScaleColor(0.8, GetBackColor()), x - 1, top, x - 1, bottom);
    }
    dc->PopClip();
}

void CAudioLibListBase::DrawRow(CZVDC* dc, CListItem* row, int top, int bottom) {
    const std::optional<COLORREF> flash = FlashColourOf(row);
    DrawItemEx(dc, row, top, bottom, flash ? &*flash : nullptr);
}

int CAudioLibListBase::BaseLine(int top, int bottom) const {
    // For a row from 100 to 122 and font size 10, the middle is 111 and the baseline 117.
    return (top + bottom) / 2 + static_cast<int>(kBaseLineFactor * GetFontSize());
}

void CAudioLibListBase::DrawColumnTexts(CZVDC* dc, CLBAudioItem* row, int top, int bottom) {
    const int bevel = GetBevel();
    const int baseLine = BaseLine(top, bottom);
    if (GetColumnCount() == 1) {
        dc->TextOutString(row->GetFittedText(dc, m_width - 2 * bevel - kTextInset).c_str(), bevel + kTextInset,
                          baseLine);
        return;
    }
    dc->TextOutString(row->GetColumnText(0).c_str(), bevel + kTextInset, baseLine);
    for (int c = 1; c < GetColumnCount(); ++c)
        dc->TextOutString(row->GetColumnText(c).c_str(), GetColumnX(c), baseLine);
}

void CAudioLibListBase::DrawRowText(CZVDC* dc, const std::string& text, int width, int top, int bottom) {
    const int x = GetBevel() + kTextInset;
    if (GetColumnCount() == 1 && dc->GetTextSize(text.c_str()).cx <= width) {
        dc->TextOutString(text.c_str(), x, BaseLine(top, bottom));
        return;
    }
    int lines = 0;
    const CZVString wrapped = dc->WrapTextCopy(text.c_str(), width, 8, &lines);
    // With one column the wrapped lines must fit: in a row 44 high, two lines of 16 are drawn,
    // while three need 48 and fall through to the single cut line. With several columns the
    // wrapped text is drawn whatever its height.
    if (GetColumnCount() > 1 || lines * dc->GetTextSize(text.c_str()).cy <= bottom - top) {
        dc->DrawText(wrapped, CZVRect(x, top, width, bottom - top), kTextLeftCentred);
        return;
    }
    // Wrapped lines the row cannot hold would cover the next rows: one line, cut with an ellipsis.
    dc->TextOutString(FitLibraryName(text, dc->Measure(), width).c_str(), x, BaseLine(top, bottom));
}

void CAudioLibListBase::DrawItemEx(CZVDC* dc, CListItem* item, int top, int bottom, const COLORREF* colour) {
    auto* row = static_cast<CLBAudioItem*>(item);
    const int bevel = GetBevel();
    const int inner = m_width - 2 * bevel;
    // A surface may still hold the font of the empty-list text while it records the rows'
    // size; another size first makes the rows' size take.
    dc->SetFont(GetFontSize() + 1, 0, 1);
    SelectTextFont(dc);
    dc->SetColor(m_rowTextColour);
    // In a list of uniform row height, unselected rows also take the longer path below, which is
    // why it keeps testing IsSelected.
    if (!IsSelected(row) && !HasUniformRowHeight()) {
        if (colour) FillGlassRect(*dc, *colour, CZVRect(bevel, top, inner, bottom - top), 1.0f);
        DrawColumnTexts(dc, row, top, bottom);
        return;
    }
    // The selected row: its fill, its text wrapped left of the row buttons, then the buttons.
    const COLORREF fill = colour ? *colour : (IsSelected(row) ? m_selectedFillColour : GetBackColor());
    // A flashing row is drawn without the skin, so that the flash colour fills it.
    const bool skinned = CSetServer::CurrentSkinsOn() && !colour;
    if (skinned) {
        // Only the selected row stands out in the skin's highlight; another row shows the list's
        // skinned background that the list drew beneath it.
        CSetServer* style = CSetServer::Get();
        if (IsSelected(row))
            FillSkinPiece(dc, style ? style->GetSelectionColor() : kHighlightColor, bevel, top, inner, bottom - top);
    } else {
        dc->FillRect(fill, bevel, top, inner, bottom - top, false);
    }
    CZVRect buttons;
    GetRowButtonsRect(&buttons);
    // Room is kept for the buttons only while the row shows them: an inner width of 296 with
    // buttons 100 wide leaves 191 for the text.
    const int textWidth = inner - kTextInset - (row->m_showsRowButtons ? buttons.w : 0);
    const std::string text = GetColumnCount() > 1 ? row->GetFullText() : row->GetColumnText(0);
    // Until the row has loaded, the text of column 0 stands in for the full text.
    const std::string shown = row->IsLoaded() ? text : row->GetColumnText(0);
    dc->SetColor(m_rowTextColour);
    DrawRowText(dc, shown, textWidth, top, bottom);
    if (!skinned && HasShadedSelection() && IsSelected(row))
        ShadeListRow(this, dc, GetRowShade(fill, 10, bottom - top), top);
    if (row->m_showsRowButtons) DrawItem(row, dc, top, bottom, true);
    SelectTextFont(dc);
}
