/*
 * Keeps the rows of the play queue and the state of the current track, and draws a band behind
 * that track's row. SetQueue rebuilds the rows and SetStatus moves the current one;
 * m_nowPlayingPending holds back the report to the owner until a status says the track is playing.
 * Step changes the current row ahead of the gateway, and the next status overrides it. m_lengths
 * must have an entry for each row, since ShowPlayedTime looks it up by row index.
 */
#include "vistrel/media/music/playlistlist.h"

#include "core/formatted.h"
#include "core/msgreader.h"
#include "gfx/colour.h"
#include "gfx/offscreendraw.h"
#include "gfx/zvdc.h"
#include "vistrel/media/music/playqueueowner.h"
#include "widgets/lists/columnlistitem.h"
#include "widgets/lists/scrollbar.h"
#include "widgets/lists/textlist.h"
#include "widgets/style/setserver.h"

namespace {

// A COLORREF has red in its low byte, so this is yellow and the next one a light red.
constexpr COLORREF kPausedColour = 0x00FFFF;
constexpr COLORREF kWorkingColour = 0x3232FF;
// A queue entry's state as the gateway sends it (0 plays).
constexpr int kEntryOffline = 1;
constexpr int kEntryBadFormat = 2;
// The smallest queue entry: three empty strings and three integers.
constexpr int32_t kMinQueueEntry = 24;

COLORREF HighlightColour() {
    CSetServer* style = CSetServer::Get();
    return style ? style->GetSelectionColor() : kHighlightColor;
}

}  // namespace

// There is no hours part: 125 gives "2:05" and 3725 gives "62:05".
std::string MinutesSeconds(int seconds) { return Formatted("%d:%02d", seconds / 60, seconds % 60); }

std::string QueueLengthText(int seconds, int entryState) {
    if (entryState == kEntryOffline) return "OFFLINE";
    if (entryState == kEntryBadFormat) return "BAD FORMAT";
    // An entry in state 0 without a length, or in a state not named here, shows "-".
    return entryState == 0 && seconds > 0 ? MinutesSeconds(seconds) : "-";
}

CPlaylistList::CPlaylistList(CZVWindow* parent, CPlayQueueOwner* owner, CZVRect rect, int commandId)
    : CColumnListWnd(parent, rect, kColumns, commandId), m_owner(owner) {}

// The division drops the remainder first: an inner width of 203 gives 200.
int CPlaylistList::GetBarWidth() { return (m_width - 2 * GetBevel()) / 4 * 4; }

// ---- reading

void CPlaylistList::SetQueue(CZVMSG* message, bool redraw) {
    // The selection and the scroll position are read before RemoveAll empties the list, so that
    // they can be put back on the new rows.
    const int selected = GetSelectedIndex();
    const int scroll = GetScrollPos();
    const bool wasEmpty = GetCount() == 0;
    RemoveAll(false);
    m_lengths.clear();
    int32_t count = 0;
    if (CMsgReader(*message).Int(count)) {
        count = BoundCount(count, *message, kMinQueueEntry).count;
        for (int32_t i = 0; i < count; ++i) {
            std::string texts[3];
            int32_t unused = 0, seconds = 0, entryState = 0;
            // An entry that cannot be read in full ends the loop before its row is added, so the
            // rows and m_lengths stay equal in number.
            if (!CMsgReader(*message).String(texts[0]).String(texts[1]).Int(unused).String(texts[2]).Int(seconds).Int(
                    entryState))
                break;
            CColumnListItem* row = AddRow();
            for (int c = 0; c < 3; ++c) row->SetText(c, texts[c].c_str());
            m_lengths.push_back(QueueLengthText(seconds, entryState));
            row->SetText(3, m_lengths.back().c_str());
        }
    }
    ShowPlayedTime();
    UpdateScrollBar(nullptr, false);
    if (auto* bar = dynamic_cast<CZVScrollBar*>(GetScrollBar())) {
        bar->SetPosition(scroll, redraw);
        // The position is read back from the bar, so the list follows what the bar took rather
        // than what was asked of it.
        SetScrollPos(bar->GetPosition());
    }
    // Only a queue that was empty before is scrolled to the current track here.
    if (wasEmpty && HasRow(m_current)) ScrollToItem(m_current, false);
    SelectIndex(selected < 0 ? 0 : selected, redraw && IsShown());
    m_nowPlayingPending = true;
    if (redraw) Redraw();
}

void CPlaylistList::SetStatus(CZVMSG* message, bool redraw, bool flag) {
    const int oldState = m_state;
    const int oldProgress = m_progress;
    const int oldCurrent = m_current;
    int32_t state = 0, index = 0, progress = 0;
    CMsgReader reader(*message);
    // A message that ends early keeps what was read so far: after a state alone, m_state is new
    // while the row and the progress stay, and the owner is not told.
    if (!reader.Int(state)) return;
    m_state = state;
    m_flag = flag;
    if (!reader.Int(index)) return;
    m_current = index;
    if (!reader.Int(progress)) return;
    m_progress = m_state == kPlayStatePlaying ? progress : 0;
    // What follows these fields belongs to no later reader.
    message->SkipRest();
    ShowPlayedTime();
    if (m_owner) m_owner->OnPlayState(m_state, redraw);
    if (m_current != oldCurrent && HasRow(m_current)) {
        ScrollToItem(m_current, false);
        SelectIndex(m_current, false);
        if (m_owner) m_owner->RequestAlbumArt();
        if (m_state != 4001) UpdateNowPlaying(redraw);
    }
    if (m_nowPlayingPending) {
        // Cleared before the call, because UpdateNowPlaying sets it again when the track is not
        // playing yet.
        m_nowPlayingPending = false;
        UpdateNowPlaying(redraw);
    }
    if (redraw && GetCount() > 0 && (m_state != oldState || m_progress != oldProgress)) Redraw();
}

void CPlaylistList::ShowPlayedTime() {
    for (int i = 0; i < GetCount(); ++i) {
        // A negative progress is the time played in seconds, so -75 shows "1:15" in the length
        // column; a positive one is the percentage DrawRow uses for the bar.
        const bool played = i == m_current && m_progress < 0;
        // The two branches meet in a temporary string, which the const reference keeps alive for
        // the loop body.
        const std::string& text = played ? MinutesSeconds(-m_progress) : m_lengths[static_cast<size_t>(i)];
        if (GetRow(i)->GetText(3).GetAnsi() == text) continue;
        GetRow(i)->SetText(3, text.c_str());
        GetRow(i)->MarkChanged();
    }
}

// ---- stepping

void CPlaylistList::Previous() { Step(-1); }

void CPlaylistList::Next() { Step(1); }

void CPlaylistList::Step(int delta) {
    // An empty queue has no current row to move.
    if (GetCount() == 0) return;
    // At either end the row stays where it is: Previous on row 0 gives row 0 again, which is still
    // marked as being worked on.
    m_current = std::clamp(m_current + delta, 0, GetCount() - 1);
    m_state = kPlayStateWorking;
    m_progress = 0;
    ShowPlayedTime();
    SelectIndex(m_current, false);
    ScrollToItem(m_current, false);
    // In the working state this only sets m_nowPlayingPending; the owner gets the track's texts
    // when a status reports it as playing.
    UpdateNowPlaying(true);
    Redraw();
}

void CPlaylistList::UpdateNowPlaying(bool redraw) {
    if (m_state != kPlayStatePlaying) {
        m_nowPlayingPending = true;
        return;
    }
    if (!HasRow(m_current) || !m_owner) return;
    m_nowPlayingPending = false;
    CColumnListItem* row = GetRow(m_current);
    m_owner->SetNowPlaying(row->GetText(0).GetAnsi(), row->GetText(1).GetAnsi(), row->GetText(2).GetAnsi(), redraw);
}

// ---- drawing

COLORREF CPlaylistList::StateColour() const {
    // DrawRow handles the playing state itself. A state not listed, such as the -1 from before the
    // first status, gives black.
    switch (m_state) {
    case kPlayStatePaused: return kPausedColour;
    case 4001:
    case 4003: return ScaleColor(0.75, GetBackColor());
    case kPlayStateWorking: return kWorkingColour;
    default: return 0;
    }
}

void CPlaylistList::FillRowBand(CZVDC* dc, COLORREF colour, int x, int top, int w, int h, bool lines) {
    if (!CSetServer::CurrentSkinsOn()) {
        FillGlassRect(*dc, colour, CZVRect(x, top, w, h), 1.0f);
        return;
    }
    FillSkinPiece(dc, colour, x, top, w, h);
    if (!lines) return;
    dc->Line(colour, x, top, x + w - 1, top);
    dc->Line(colour, x, top + h - 1, x + w - 1, top + h - 1);
}

void CPlaylistList::DrawRow(CZVDC* dc, CListItem* row, int top, int bottom) {
    const int bevel = GetBevel();
    const int width = GetBarWidth();
    const int height = bottom - top;
    const bool selected = IsSelected(row);
    const COLORREF selection = CSetServer::CurrentSkinsOn() ? HighlightColour() : ScaleColor(0.75, GetBackColor());
    if (row->m_index == m_current && m_state == kPlayStatePlaying) {
        COLORREF base = m_flag ? kPlayingBaseFlagged : kPlayingBase;
        COLORREF bar = kPlayingBar;
        if (selected) {
            base = MixColors(selection, base, 0.75);
            bar = MixColors(selection, kPlayingBar, 0.75);
        }
        FillRowBand(dc, base, bevel, top, width, height, true);
        // A width of 400 at 25 percent fills 100. A negative progress gives no bar, as the time
        // played is shown as text instead.
        const int filled = width * m_progress / 100;
        if (filled > 0) FillRowBand(dc, bar, bevel, top, filled, height, true);
    } else if (row->m_index == m_current) {
        COLORREF colour = StateColour();
        if (selected) colour = MixColors(selection, colour, 0.75);
        if (CSetServer::CurrentSkinsOn()) colour = MixColors(colour, HighlightColour(), 0.5);
        FillRowBand(dc, colour, bevel, top, width, height, false);
    } else if (selected) {
        FillRowBand(dc, selection, bevel, top, width, height, false);
    }
    // The row itself is drawn last, so that it lies over the bands.
    CColumnListWnd::DrawRow(dc, row, top, bottom);
}
