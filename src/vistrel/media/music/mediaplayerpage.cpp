/*
 * Builds the page that plays music from the server: a queue list on top, and below it the buttons
 * next to a bar with the current track and its album art. The constructor creates these children,
 * and the later methods rely on it, using the queue and the transport buttons without testing
 * them. Requests carry the owner's sink id, and their answers enter through OnSourceMessage, which
 * passes them to the queue, the check buttons or the picture. SetPlayState keeps the play state
 * and derives from it which buttons are enabled. Several commands also change the page at once,
 * ahead of the server's report.
 */
#include "vistrel/media/music/mediaplayerpage.h"

#include <algorithm>
#include <utility>

#include "core/messages/mediamessages.h"
#include "core/messages/shellmessages.h"
#include "core/msgreader.h"
#include "core/zvmsg.h"
#include "core/zvserver.h"
#include "gfx/dibdc.h"
#include "gfx/jpegdecode.h"
#include "gfx/picturelimits.h"
#include "gfx/zvdc.h"
#include "vistrel/media/audio/sourcepages.h"
#include "vistrel/media/music/mediatransportbar.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/pictures/imagepagerwnd.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/gateway.h"
#include "widgets/window/mainwnd.h"
#include "widgets/window/screenlayout.h"

namespace {

constexpr int kPlayerGap = 3;
constexpr int kGridGap = 1;
constexpr int kEmptyFontSize = 16;
constexpr int kAlbumArtBevelType = 2;
constexpr int kAlbumArtGap = 6;
constexpr int kLabelGap = 10;
// A square smaller than this many pixels is not used: BuildBar then reserves no place for the art
// and the value labels run to the right edge of the bar.
constexpr int kMinAlbumArt = 33;
const char* const kEmptyQueue = "Playlist is Empty.  Use the Music Library to add tracks";

int Pick(CZVWindow& window, int small, int large) { return PickByScreenHeight(window, kSmallScreen, small, large); }

// Measures without a label, because BuildBar has to know the widths before it can decide which
// labels fit.
int TextWidth(int fontSize, const char* text) {
    CTextMeasure measure;
    measure.SetFont(fontSize, 0, 1);
    return measure.GetTextExtent(text, static_cast<int>(std::char_traits<char>::length(text))).cx;
}

}  // namespace

CMediaPlayerPage::CMediaPlayerPage(CZVWindow* parent, CAudioSourceOwner* owner, CZVRect rect, int styleClass,
                                   COLORREF faceColour, int features)
    : CAudioSourcePage(parent, owner, rect, styleClass), m_features(features) {
    SetFaceColor(faceColour);
    SetBackColor(faceColour);
    CZVRect client;
    GetClientRect(&client);
    // The small screen gets a lower but wider button block, since BuildButtons sets its six grid
    // cells three across there and two across on a larger screen.
    const int barHeight = Pick(*this, 140, 200);
    const int leftWidth = Pick(*this, 300, 200);
    BuildBar(client, barHeight, leftWidth);

    CZVRect queueRect = client;
    queueRect.h = std::max(0, client.h - barHeight);
    m_queue = &AddChild<CPlaylistList>(this, queueRect, kQueueId);
    m_queue->SetEmptyText(kEmptyQueue, kEmptyFontSize);
    static const char* const kTitles[] = {"Artist", "Album", "Track", "Length"};
    static const int kWidths[] = {3, 3, 3, 1};
    for (int c = 0; c < CPlaylistList::kColumns; ++c) {
        m_queue->SetColumnTitle(c, kTitles[c]);
        m_queue->SetColumnWidth(c, kWidths[c]);
    }

    const int barTop = client.y + client.h - barHeight;
    m_lowerBand = CZVRect(client.x, barTop, client.w, barHeight);
    // The top is shifted by two style values, and the block's height is computed from the shifted
    // top, so the block still ends at the bottom of the client area.
    const int top = barTop + CSetServer::CurrentStyle(kClassPanel, 5) - CSetServer::CurrentStyle(kClassMediumButton, 6);
    BuildButtons(CZVRect(client.x, top, leftWidth, client.y + client.h - top));
}

void CMediaPlayerPage::BuildBar(CZVRect client, int barHeight, int leftWidth) {
    const CZVRect barRect(client.x + leftWidth + kPlayerGap, client.y + client.h - barHeight,
                          std::max(0, client.w - leftWidth - kPlayerGap), barHeight);
    CZVWindow* panel = m_parent ? m_parent->GetParent() : nullptr;
    // The bar may grow past the page's own area up to the panel's edges, so the layout below works
    // from the content rectangle it reports and not from barRect.
    m_bar = &AddChild<CMediaTransportBar>(ReachPanelEdges(barRect, panel), panel);
    CZVRect c;
    m_bar->GetContentRect(&c);
    const COLORREF captionColour = CSetServer::CurrentStyleColor(kClassPanel, 1);

    const int headingFont = Pick(*this, 20, 22);
    const int headingHeight = Pick(*this, 18, 25);
    const int headingWidth = TextWidth(headingFont, "Current Track");
    int rowsTop = c.y;
    bool heading = false;
    // The heading needs less than half of the content width. Without it rowsTop stays at the top
    // and the three rows share the full height.
    if (2 * headingWidth < c.w) {
        const int w = std::min(leftWidth - 2 * m_bar->GetCornerRadius(), c.w);
        AddLabelColored(m_bar, CZVRect(c.x, c.y, std::max(w, headingWidth), headingHeight), "Current Track",
                        headingFont, captionColour);
        rowsTop += headingHeight;
        heading = true;
    }

    const int captionFont = Pick(*this, 16, 18);
    const int w = std::max(TextWidth(captionFont, "Artist"), TextWidth(captionFont, "Album"));
    // The art takes a square as high as the content, but leaves at least three caption widths for
    // text. With a content of 400 by 170 and w = 50 the side is min(170, 250) = 170; at a width of
    // 180 it is 30, below the minimum, and no art is placed.
    int side = std::min(c.h, c.w - 3 * w);
    int valuesRight = c.x + c.w;
    if (side >= kMinAlbumArt) {
        int x = c.x + c.w - side, y = c.y;
        // Where the square would cover the heading, its top left corner moves in while its right
        // and bottom edges stay. With content at 0,0 and 280 wide, a heading of 130 by 25 and a
        // side of 160, x = 120 is left of 130, so x becomes 145, y 25 and the side 135.
        if (heading && y < c.y + headingHeight && x < c.x + headingWidth) {
            const int overlap = c.y + headingHeight - y;
            x += overlap;
            y += overlap;
            side -= overlap;
        }
        // The centre of the square is kept, not its corner, because the picture that arrives may
        // be smaller and OnAlbumArt places it from here.
        m_artX = x + side / 2;
        m_artY = y + side / 2;
        m_artW = m_artH = side;
        valuesRight = x - kLabelGap;
    }

    const int rowHeight = (c.y + c.h - rowsTop) / 3;
    int valuesLeft = c.x;
    const int captionWidth = w + captionFont;
    // The captions are left out when they would take more than a quarter of the content. With w =
    // 50 and a font of 18 they need 68 pixels, so they appear from a content width of 272; below
    // that the values start at the left edge.
    if (c.w / 4 >= captionWidth && w > 0) {
        static const char* const kCaptions[] = {"Artist", "Album", "Track"};
        for (int i = 0; i < 3; ++i)
            AddLabelColored(m_bar, CZVRect(c.x, rowsTop + i * rowHeight, captionWidth, rowHeight), kCaptions[i],
                            captionFont, captionColour);
        valuesLeft += captionWidth;
    }
    m_valueFontSize = captionFont;
    for (int i = 0; i < 3; ++i) {
        m_values[i] = AddLabelColored(
            m_bar, CZVRect(valuesLeft, rowsTop + i * rowHeight, std::max(0, valuesRight - valuesLeft), rowHeight), "",
            captionFont, m_bar->GetTextColor());
        m_values[i]->SetFlag(kFlagWrap, true);
    }
}

void CMediaPlayerPage::OnPaint(CZVDC* dc) {
    CAudioSourcePage::OnPaint(dc);
    // Filled after the base class has painted, so that its painting does not cover the band behind
    // the buttons and the bar.
    FillFaceColor(dc, m_lowerBand.x, m_lowerBand.y, m_lowerBand.w, m_lowerBand.h);
}

CZVRect CMediaPlayerPage::ReachPanelEdges(CZVRect rect, CZVWindow* panel) {
    if (!panel) return rect;
    // Turns the rectangle's corner from page coordinates into those of the panel, the parent of
    // the page's parent. A page at 10 in a parent at 5 with rect.x = 203 gives x = 218, so in a
    // panel 800 wide the bar becomes 582 wide. The maximum means that the rectangle can grow but
    // never shrink.
    const int x = m_x + m_parent->GetX() + rect.x, y = m_y + m_parent->GetY() + rect.y;
    rect.w = std::max(rect.w, panel->GetWidth() - x);
    rect.h = std::max(rect.h, panel->GetHeight() - y);
    return rect;
}

void CMediaPlayerPage::BuildButtons(CZVRect block) {
    const int font = Pick(*this, 16, 17);
    CZVRect rest = block;
    // Cuts the transport row off the bottom first; the grid cells below are taken from what is
    // left in rest.
    const CZVRect transport = rest.CutBottom(Pick(*this, 45, 65), kPlayerGap);
    const auto transportButton = [&](int index, int id, const char* caption, const char* icon, CZV3DButton* look) {
        CZV3DButton* button =
            Add3DButton(this, transport.Column(index, 3, kPlayerGap), id, kClassMediumButton, caption, look);
        button->SetIconName(icon, kIconAbove2Lines);
        button->SetFontSize(font);
        return button;
    };
    // Play has to be created before Pause and Stop, which receive it as their look; m_up plays the
    // same part for the grid's push buttons.
    m_play = transportButton(0, kPlayId, "Play", "TRANSPORT\\ICON32PLAY", nullptr);
    m_pause = transportButton(1, kPauseId, "Pause", "TRANSPORT\\ICON32PAUSE", m_play);
    m_stop = transportButton(2, kStopId, "Stop", "TRANSPORT\\ICON32STOP", m_play);

    // Cells by pair (skip, repeat and random, deletes) and place in the pair.
    const bool small = Pick(*this, 1, 0) != 0;
    // On a small screen the pairs stand side by side with their two buttons stacked, otherwise the
    // pairs are stacked with their buttons side by side. So cell(1, 1), the Random button, is the
    // lower half of the middle column or the right half of the middle row.
    const auto cell = [&](int pair, int second) {
        return small ? rest.Column(pair, 3, kGridGap).Row(second, 2, kGridGap)
                     : rest.Row(pair, 3, kGridGap).Column(second, 2, kGridGap);
    };
    const auto gridButton = [&](CZV3DButton* button, const char* icon) {
        button->SetIconName(icon, kIconRightNarrow);
        button->SetFontSize(font);
        return button;
    };
    m_up = gridButton(Add3DButton(this, cell(0, 0), kUpId, kClassMediumButton, "Skip", nullptr), "TRANSPORT\\ICON32UP");
    m_down =
        gridButton(Add3DButton(this, cell(0, 1), kDownId, kClassMediumButton, "Skip", m_up), "TRANSPORT\\ICON32DOWN");
    CCaptionFitter fitter(this);
    // A pair that the features exclude leaves its cells empty and the others keep their places.
    // Code that uses m_repeat or m_random has to test for null.
    if (!(m_features & kSourceNoRepeatRandom)) {
        m_repeat = AddCheckButton(this, cell(1, 0), kRepeatId, kClassMediumButton, "Repeat");
        m_random = AddCheckButton(this, cell(1, 1), kRandomId, kClassMediumButton, "Random");
        gridButton(m_repeat, "TRANSPORT\\ICON32REPEAT");
        gridButton(m_random, "TRANSPORT\\ICON32RANDOM");
        fitter.AddWindow(m_repeat);
        fitter.AddWindow(m_random);
    }
    if (!(m_features & kSourceNoQueueDelete)) {
        m_delete = gridButton(Add3DButton(this, cell(2, 0), kDeleteId, kClassMediumButton, "Delete", m_up),
                              "TRANSPORT\\ICON32DELETE");
        m_deleteAll = gridButton(Add3DButton(this, cell(2, 1), kDeleteAllId, kClassMediumButton, "Delete All", m_up),
                                 "TRANSPORT\\ICON32DELETEALL");
        fitter.AddWindow(m_delete);
        fitter.AddWindow(m_deleteAll);
    }
    fitter.AddWindow(m_up);
    fitter.Apply(m_up->GetFontSize());
    // The second Skip button is not in the fitter: it has the same caption as m_up, so it takes
    // over the size that m_up has after the fit. This must follow Apply.
    m_down->SetFontSize(m_up->GetFontSize());
}

CZV3DButton* CMediaPlayerPage::GetButton(int id) const {
    switch (id) {
    case kRepeatId: return m_repeat;
    case kRandomId: return m_random;
    case kUpId: return m_up;
    case kDownId: return m_down;
    case kDeleteId: return m_delete;
    case kDeleteAllId: return m_deleteAll;
    case kPlayId: return m_play;
    case kPauseId: return m_pause;
    case kStopId: return m_stop;
    default: return nullptr;
    }
}

// ---- requests

void CMediaPlayerPage::SendZoneValues(uint16_t id, std::initializer_list<int32_t> values) {
    // Without a server the command is dropped and not kept for later.
    CZVServer* server = GetGateway().GetServer();
    if (!server) return;
    CZVMSG message(0, id);
    // The zone comes first in the message, then the values in the order given. Deleting row 3
    // writes the zone and 3; clearing the queue writes the zone alone.
    message.WriteInt(GetZone());
    for (int32_t value : values) message.WriteInt(value);
    server->Send(&message);
}

void CMediaPlayerPage::SendSourceCommand(int code, int argument) {
    SendZoneValues(ZVM_AUDIO_SOURCECOMMAND, {code, argument, 0});
}

void CMediaPlayerPage::RequestQueue() { GetGateway().Send(ZVM_AUDIO_GETQUEUEQ, {GetZone()}, GetOwnerSinkId()); }

void CMediaPlayerPage::RequestAlbumArt() {
    CZVServer* server = GetGateway().GetServer();
    if (!HasAlbumArtArea() || !server) return;
    // Asks for a picture smaller than the square by the bevel on both sides, as OnAlbumArt adds
    // the bevel again. With a side of 135 and an inset of 2 the request is for 131, and the window
    // comes out at 135.
    const int inset = 2 * CSetServer::GetBevelInset(kAlbumArtBevelType);
    CZVMSG message(static_cast<uint16_t>(GetOwnerSinkId()), ZVM_AUDIO_GETALBUMARTQ);
    message.WriteInt(GetZone());
    message.WriteInt(m_artW - inset);
    message.WriteInt(m_artH - inset);
    message.WriteString(m_albumArtName);
    server->Send(&message);
}

void CMediaPlayerPage::OnShow(bool show) {
    // Tested before the base class is told of the change, so that the requests go out when a
    // hidden page appears and not when a visible page is shown again.
    if (show && !IsShown()) {
        RequestAlbumArt();
        GetGateway().Send(ZVM_AUDIO_GETSOURCESTATUSQ, {GetZone()}, GetOwnerSinkId());
        RequestQueue();
    }
    CAudioSourcePage::OnShow(show);
}

// ---- state

void CMediaPlayerPage::SetTrackText(const std::string& artist, const std::string& album, const std::string& track,
                                    bool redraw) {
    const std::string* texts[] = {&artist, &album, &track};
    // A value wrapped onto more lines than its row holds shrinks; the three then share the
    // smallest size, so that none is drawn larger than the others.
    int shared = m_valueFontSize;
    // The first pass draws nothing and finds the size that each text shrinks to; the second wraps
    // all three at the smallest. From 18, results of 18, 14 and 16 give 14 for every label.
    for (int i = 0; i < 3; ++i) {
        if (!m_values[i]) continue;
        m_values[i]->SetFlag(kFlagWrap, true);
        m_values[i]->SetTextFormat(kTextLeftCentred);
        shared = std::min(shared, WrapValue(i, *texts[i], m_valueFontSize, false));
    }
    for (int i = 0; i < 3; ++i)
        if (m_values[i]) WrapValue(i, *texts[i], shared, redraw);
}

int CMediaPlayerPage::WrapValue(int index, const std::string& text, int fontSize, bool redraw) {
    CZVLabel* label = m_values[index];
    // The size is set back first because setting a text can shrink it; otherwise a short title
    // would keep the small size left by a long one before it.
    label->SetFontSize(fontSize);
    // Emptied first: the same text wraps again at the size given. The label is drawn here, as
    // setting a text that ends as the one just set (empty) would draw nothing.
    label->SetText("", false);
    label->SetText(text.c_str(), false);
    if (redraw) label->Redraw();
    return label->GetFontSize();
}

void CMediaPlayerPage::SetNowPlaying(const std::string& artist, const std::string& album, const std::string& track,
                                     bool redraw) {
    // Kept besides the labels, because SetPlayState may empty the labels or put "Working: " before
    // them and later has to bring back the plain texts.
    m_artist = artist;
    m_album = album;
    m_track = track;
    // The labels follow the track whether or not they may be repainted now.
    SetTrackText(m_artist, m_album, m_track, redraw);
}

void CMediaPlayerPage::SetPlayState(int state, bool redraw) {
    if (state == m_playState) return;
    m_playState = state;
    // These values hold for a stopped player; the cases below change what differs. Paused keeps
    // Play enabled and adds Stop, while Working leaves Stop alone and also disables both Skip
    // buttons.
    int play = 1, pause = 0, stop = 0;
    switch (state) {
    case kPlayStatePlaying: {
        const int selected = m_queue->GetSelectedIndex();
        // While a track plays, Play serves to jump to another row. With row 2 current, selecting
        // row 5 enables it; selecting row 2, or no row, disables it.
        play = selected >= 0 && selected != m_queue->GetCurrentIndex();
        pause = stop = 1;
        SetTrackText(m_artist, m_album, m_track, redraw);
        break;
    }
    case kPlayStatePaused:
        stop = 1;
        SetTrackText(m_artist, m_album, m_track, redraw);
        break;
    case kPlayStateWorking:
        play = 0;
        stop = 1;
        SetTrackText("Working: " + m_artist, "Working: " + m_album, "Working: " + m_track, redraw);
        break;
    default: SetTrackText("", "", "", redraw); break;
    }
    m_play->Enable(play, redraw);
    m_pause->Enable(pause, redraw);
    m_stop->Enable(stop, redraw);
    m_up->Enable(state != kPlayStateWorking, redraw);
    m_down->Enable(state != kPlayStateWorking, redraw);
}

// ---- messages

void CMediaPlayerPage::OnSourceMessage(CZVMSG* message, bool redraw) {
    if (!message) return;
    // Before the page's first paint there is nothing on the screen to bring up to date.
    if (!IsPaintedOnce()) redraw = 0;
    // The handlers read from the first value, however far an earlier reader of the same message
    // has got.
    message->ResetPosition();
    switch (message->GetId()) {
    case ZVM_AUDIO_SOURCESTATUSCHANGED:
    case ZVM_AUDIO_GETSOURCESTATUSA: OnStatus(message, redraw); return;
    case ZVM_AUDIO_PLAYLISTCHANGED:
    case ZVM_AUDIO_GETQUEUEA: m_queue->SetQueue(message, redraw); return;
    case ZVM_AUDIO_ZONECHANGED:
    case ZVM_AUDIO_GETZONEA:
        RequestAlbumArt();
        GetGateway().Send(ZVM_AUDIO_GETSOURCESTATUSQ, {GetZone()}, GetOwnerSinkId());
        RequestQueue();
        return;
    case ZVM_AUDIO_ALBUMARTCHANGED: RequestAlbumArt(); return;
    // The name is just stored here; the next RequestAlbumArt sends it along.
    case ZVM_AUDIO_GETALBUMARTA: message->ReadString(m_albumArtName); return;
    case ZVM_PICTURES_PICTURE: OnAlbumArt(message, redraw); return;
    default: return;
    }
}

void CMediaPlayerPage::OnStatus(CZVMSG* message, bool redraw) {
    int32_t kind = 0, repeat = 0, random = 0;
    if (!CMsgReader(*message).Int(kind)) return;
    if (SourcePageType(kind) != kMusicServerType) return;
    // The read position belongs to the message, so this second reader goes on after the kind. The
    // order is kind, repeat, random, and the queue then gets the message at the value that
    // follows.
    if (!CMsgReader(*message).Int(repeat).Int(random)) return;
    const bool fixedOrder = (kind & kSourceFixedOrder) != 0;
    // The kind carries a flag besides the page type. When it is set, both check buttons are shown
    // unchecked and disabled, whatever values the message holds for them.
    if (fixedOrder) repeat = random = 0;
    for (auto [button, checked] : {std::pair{m_repeat, repeat}, std::pair{m_random, random}}) {
        if (!button) continue;
        button->Enable(!fixedOrder, redraw);
        button->SetCheck(checked != 0, redraw);
    }
    m_queue->SetStatus(message, redraw, fixedOrder);
    message->SkipRest();
}

void CMediaPlayerPage::OnAlbumArt(CZVMSG* message, bool redraw) {
    if (!HasAlbumArtArea()) return;
    // Two values are passed over and the rest of the message is the JPEG data. A short message, an
    // unreadable header or a size beyond the limits returns before the old picture is touched, so
    // that one stays on the bar.
    int32_t unused = 0;
    if (!CMsgReader(*message).Int(unused).Int(unused)) return;
    const uint8_t* jpeg = message->GetUnread();
    const auto size = static_cast<size_t>(message->GetRemaining());
    int width = 0, height = 0;
    // A picture beyond the decoders' limits would make a window of any size.
    if (!ReadJpegSize(jpeg, size, &width, &height) || !WithinPictureLimits(width, height)) return;
    const int inset = CSetServer::GetBevelInset(kAlbumArtBevelType);
    const int w = width + 2 * inset, h = height + 2 * inset;
    if (m_albumArt) {
        // The old area needs erasing if the new window is smaller in either direction. Going from
        // 120 by 120 to 100 by 140 would leave a strip 20 pixels wide on the left; a window at
        // least as large in both covers the old one.
        if (m_albumArt->GetWidth() > w || m_albumArt->GetHeight() > h) m_bar->EraseChildArea(m_albumArt);
        m_bar->DestroyChild(std::exchange(m_albumArt, nullptr));
    }
    // The picture ends kAlbumArtGap before the square's right edge and is centred vertically. For
    // a square from 200 to 350 and a window 100 wide, the left edge is 275 + 75 - 100 - 6 = 244.
    const CZVRect rect(m_artX + m_artW / 2 - w - kAlbumArtGap, m_artY - h / 2, w, h);
    m_albumArt = &m_bar->AddChild<CImagePagerWnd>(rect, kClassPanel, 0, GetZone());
    m_albumArt->SetBevelType(kAlbumArtBevelType);
    // The value labels end a gap before the album art.
    for (CZVLabel* label : m_values)
        if (label)
            label->SetRect(CZVRect(label->GetX(), label->GetY(), std::max(0, rect.x - label->GetX() - kLabelGap),
                                   label->GetHeight()));
    // The labels have new widths, so their texts must be wrapped and sized again.
    if (m_playState == kPlayStatePlaying)
        SetTrackText(m_artist, m_album, m_track, true);
    else
        SetTrackText("", "", "", true);
    CDibDC* surface = m_albumArt->GetSurface();
    // The surface's rows are its row length apart, one more than an odd width.
    if (!surface ||
        !DecodeJpegWithProgress(jpeg, size, surface->GetBits(), surface->GetWidth(), h, inset, inset, 0, nullptr))
        return;
    message->SkipRest();
    if (redraw && IsShown()) m_albumArt->Redraw();
}

// ---- commands

int CMediaPlayerPage::OnCommand(int id) {
    switch (id) {
    case kRepeatId:
        if (m_repeat) SendSourceCommand(kSourceRepeat, m_repeat->GetCheck());
        return 1;
    case kRandomId:
        if (m_random) SendSourceCommand(kSourceRandom, m_random->GetCheck());
        return 1;
    case kUpId:
        // The queue list moves at once, without waiting for the server to report the skip.
        m_queue->Previous();
        SendSourceCommand(kSourceSkipBack, 0);
        return 1;
    case kDownId:
        m_queue->Next();
        SendSourceCommand(kSourceSkipForward, 0);
        return 1;
    case kDeleteId: DeleteSelected(); return 1;
    case kDeleteAllId: SendZoneValues(ZVM_AUDIO_CLEARQUEUE, {}); return 1;
    case kPlayId: Play(); return 1;
    case kPauseId:
        // Pause has an effect while playing and in no other state. The page takes on the paused
        // state itself, whereas Stop below just sends its command.
        if (m_playState == kPlayStatePlaying) {
            SendSourceCommand(kSourcePause, 0);
            SetPlayState(kPlayStatePaused, true);
        }
        return 1;
    case kStopId: SendSourceCommand(kSourceStop, 0); return 1;
    case kQueueId: {
        // Re-applied, so that Play follows the new selection.
        const int state = m_playState;
        // SetPlayState returns early when the state has not changed, so the stored state is
        // replaced first to make it run in full.
        m_playState = -1;
        SetPlayState(state, true);
        return 1;
    }
    default: return 0;
    }
}

void CMediaPlayerPage::DeleteSelected() {
    const int selected = m_queue->GetSelectedIndex();
    // With no row selected there is nothing to delete.
    if (selected < 0) return;
    SendZoneValues(ZVM_AUDIO_DELETEQUEUEITEM, {selected});
    // The list still holds the deleted row; the rows are replaced when the server sends the new
    // queue. Until then the indexes are corrected here. With row 4 current, deleting row 2 makes 3
    // the current row, while deleting row 4 or a later one leaves the index alone.
    const int current = m_queue->GetCurrentIndex();
    if (selected < current) {
        m_queue->SetCurrentIndex(current - 1);
        m_queue->ScrollToItem(current - 1, false);
        if (m_queue->IsShown()) m_queue->Redraw();
    }
    // Deleting the last row would leave the selection past the end, so it moves up: of 5 rows with
    // row 4 selected, row 3 is selected. With a single row the index becomes -1, which stands for
    // no selection.
    if (m_queue->GetCount() == selected + 1) m_queue->SelectIndex(selected - 1, true);
}

void CMediaPlayerPage::Play() {
    // Disabled before anything is sent, so that a second press has no effect until SetPlayState
    // works out the button's state again.
    m_play->Enable(false, true);
    if (m_playState == kPlayStateWorking) return;
    if (m_playState == kPlayStatePaused) {
        SendSourceCommand(kSourcePlay, 0);
        SetPlayState(kPlayStatePlaying, true);
        return;
    }
    const int selected = m_queue->GetSelectedIndex();
    // A selected row other than the current one is started by its index. With no selection, or
    // with the current row selected, the source gets a plain play command.
    if (selected != -1 && selected != m_queue->GetCurrentIndex())
        SendZoneValues(ZVM_AUDIO_PLAYQUEUEITEM, {selected});
    else
        SendSourceCommand(kSourcePlay, 0);
}
