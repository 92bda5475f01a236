/*
 * Shows a media device's title groups as tabs and the selected group beneath them, in a child text
 * list or in a thumbnail grid over a picture folder. A state request starts the chain: its answer
 * reaches ShowGroups, which builds the tabs and runs the first tab's command, and SelectGroup then
 * asks for that group's titles. In grid mode the answers come back to ShowTitles and ShowState
 * here; in text mode the list is a sink of its own and handles them itself.
 */
#include "vistrel/media/titles/titleswnd.h"

#include <string>
#include <vector>

#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "vistrel/media/audio/titlerequests.h"
#include "vistrel/media/pictures/picturefolder.h"
#include "vistrel/media/pictures/picwnd.h"
#include "vistrel/media/titles/titleanswers.h"
#include "vistrel/media/titles/titleslist.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pagemakers.h"
#include "widgets/style/setserver.h"
#include "widgets/window/gateway.h"

namespace {

constexpr int kCaptionHeight = 22;
constexpr int kCellGap = 4;
constexpr int kGridBevelIndex = 5;
constexpr int32_t kMinGroupBytes = 4;  // an empty name

}  // namespace

// The size step scales both sides of a thumbnail: step 2 gives 60 + 30 * 2 = 120 by 80 + 40 * 2 =
// 160.
CTitlesWnd::CTitlesWnd(CZVWindow* parent, CZVRect rect, CZVServer& server, int object, int sizeStep, bool thumbnails,
                       int fontSize)
    : CTRRegion(parent, rect, kClassPanel, parent ? parent->GetFaceColor() : 0),
      CSocketSink(server),
      m_object(object),
      m_thumbnailWidth(kBaseWidth + kWidthStep * sizeStep),
      m_thumbnailHeight(kBaseHeight + kHeightStep * sizeStep) {
    if (fontSize > 0) SetFontSize(fontSize);
    server.RegisterSink(this);
    SendSubscribeTitles(*this, m_object);
    CZVRect area;
    GetContentRect(&area);
    if (thumbnails) {
        m_thumbnails =
            &AddChild<CPicWnd>(area, kSelectCommand, kPlayCommand, m_thumbnailWidth, m_thumbnailHeight, kCaptionHeight,
                               kCellGap, CSetServer::CurrentStyle(kClassList, kGridBevelIndex), CPicWnd::kPlayBand);
    } else {
        m_list = &AddChild<CTitlesList>(area, server, m_object, GetFontSize());
    }
    // Sent last because the answer leads through ShowGroups to SelectGroup, which needs the list
    // or grid to exist.
    SendGetTitleState(*this, m_object);
}

CTitlesWnd::~CTitlesWnd() {
    SendUnsubscribeTitles(*this, m_object);
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
    // The grid points into the folder: it goes first.
    DestroyChild(m_thumbnails);
}

int CTitlesWnd::OnCommand(int id) {
    // A tab's command id carries its group: 1005 selects group 3, provided there are at least four
    // groups.
    if (id >= kFirstTab && id <= kLastTab && id - kFirstTab < m_groupCount) SelectGroup(id - kFirstTab);
    if (id == kPlayCommand) Play();
    return 1;
}

void CTitlesWnd::OnMessage(CZVMSG* message) {
    const uint16_t id = message->GetId();
    if (id != ZVM_MEDIA_GETTITLESTATEA && id != ZVM_MEDIA_GETTITLESA && id != ZVM_MEDIA_GETTITLELISTA &&
        id != ZVM_AUDIO_TITLESCHANGED)
        return;
    message->ResetPosition();
    if (!ReadOwnObject(*message, m_object)) return;
    if (id == ZVM_MEDIA_GETTITLESTATEA)
        ShowGroups(message);
    else if (id == ZVM_AUDIO_TITLESCHANGED)
        SendGetTitleState(*this, m_object);
    else if (m_thumbnails && id == ZVM_MEDIA_GETTITLESA)
        ShowTitles(message);
    else if (m_thumbnails)
        ShowState(message);
    message->ResetPosition();
}

void CTitlesWnd::ShowGroups(CZVMSG* message) {
    int32_t count = 0;
    message->ReadInt(count);
    std::vector<std::string> names;
    // The callback refuses a record once 201 names are held, since those already take the ids 1002
    // to 1202.
    ReadRecords(*message, count, kMinGroupBytes, [&](int32_t) {
        std::string name;
        // Tabs past the last tab command would take no command.
        if (names.size() > static_cast<size_t>(kLastTab - kFirstTab) || !message->ReadString(name)) return false;
        names.push_back(std::move(name));
        return true;
    });
    // The placeholder guarantees one tab, so the first tab's command below passes the group count
    // check even for an empty answer.
    if (names.empty()) names.emplace_back(kNoTitles);
    // Built in a second loop, after names has stopped growing, because growth could move the
    // strings that c_str() points into.
    std::vector<CTabDescriptor> descriptors;
    for (size_t i = 0; i < names.size(); ++i)
        descriptors.push_back({names[i].c_str(), kFirstTab + static_cast<int>(i)});
    // Must be set before OnCommand runs below, which ignores tabs at or beyond this count.
    m_groupCount = static_cast<int>(names.size());
    SetTabCount(m_groupCount, false, descriptors);
    GetTabs()->Select(0, 0);
    // Loads group 0, so a new group list also brings the page back to its first group.
    OnCommand(kFirstTab);
    RepaintWhenFree(this);
}

void CTitlesWnd::SelectGroup(int group) {
    // Stored before the requests go out: ShowTitles and ShowState use it to interpret the answers.
    m_group = group;
    if (m_thumbnails)
        SendGetTitles(*this, m_object, group);
    else if (m_list)
        m_list->SetGroup(group);
    SendGetTitleList(*this, m_object);
}

void CTitlesWnd::ShowTitles(CZVMSG* message) {
    std::vector<CTitleEntry> titles;
    ReadTitleEntries(*message, &titles);
    CZVServer* server = GetServer();
    if (!server) return;
    // The grid lets go of the old folder first, because the assignment below destroys it. The new
    // folder is filled before the grid gets it.
    m_thumbnails->SetFolder(nullptr);
    m_folder = std::make_unique<CPictureFolder>(*server, m_object, ZVM_AUDIO_GETTITLETHUMBQ, m_group);
    for (const CTitleEntry& title : titles) m_folder->AddPicture(CZVString(title.name.c_str()), title.id);
    m_thumbnails->SetFolder(m_folder.get());
    HighlightCurrent();
    RepaintWhenFree(m_thumbnails);
}

void CTitlesWnd::ShowState(CZVMSG* message) {
    if (!m_folder) return;
    CTitleState read;
    if (!ReadTitleState(*message, m_group, &read) || !read.hasGroup) return;
    m_state = read.state;
    m_currentTitle = read.current;
    HighlightCurrent();
    RepaintWhenFree(m_thumbnails);
}

void CTitlesWnd::HighlightCurrent() {
    if (!m_folder) return;
    const COLORREF colour = TitleStateColour(m_state, kOtherStateColour);
    for (int i = 0; i < m_folder->GetPictureCount(); ++i) {
        CPictureItem* item = m_folder->GetPicture(i);
        // Called for the other pictures too, with false, so the frame leaves the title that was
        // current before.
        item->SetHighlight(item->GetIndex() == m_currentTitle, colour);
    }
}

void CTitlesWnd::Play() {
    // In text mode there is no grid and nothing is sent from here; the list plays its own
    // selection.
    CPictureItem* item = m_thumbnails ? m_thumbnails->GetSelectedItem() : nullptr;
    if (item) SendTitlesCommand(*this, m_object, m_group, item->GetIndex());
}

// ---- the factory

std::unique_ptr<CZVWindow> MakeTitles(CPageControlArgs& args) {
    CZVServer* server = GatewayOf(args.parent).GetServer();
    if (!server) return nullptr;
    const bool thumbnails = args.desc.GetType() == CTitlesWnd::kThumbnailType;
    // Keeps the low byte of the attribute, so the size step lies between 0 and 255: 0x0102 gives
    // 2.
    const int sizeStep = static_cast<uint8_t>(args.desc.Attribute(kAttrParameter));
    return std::make_unique<CTitlesWnd>(args.parent, args.rect, *server, args.desc.GetId(), sizeStep, thumbnails,
                                        args.fontSize);
}

void RegisterTitlesControls() {
    static constexpr CControlMakerRow kControls[] = {
        {CTitlesWnd::kListType, MakeTitles, kSkipCommon},
        {CTitlesWnd::kThumbnailType, MakeTitles, kSkipCommon},
    };
    RegisterControlMakers(kControls);
}
