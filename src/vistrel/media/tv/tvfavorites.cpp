/*
 * Shows a TV source's channel groups as tabs and the chosen group's favourites as icon buttons
 * that tune the source. LoadGroups queries the gateway and gets the answer at once, with the timer
 * repeating it until it succeeds; the first tab is then chosen in code. Choosing a tab only sends
 * a request, and ShowFavorites rebuilds the grid when the answer reaches OnMessage. Ids are tied
 * to data by position: a tab's offset from kFirstTab indexes m_groupIds, a button's offset from
 * kFirstFavorite indexes m_favoriteIds, so each list must change together with its tabs or
 * buttons.
 */
#include "vistrel/media/tv/tvfavorites.h"

#include <algorithm>
#include <string>

#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "core/zvquery.h"
#include "platform/report.h"
#include "vistrel/shell/pagecontrol.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/tabs/tabbutton.h"
#include "widgets/window/gateway.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kReportLine = 131;
constexpr int kMinGroupBytes = 8;      // id and an empty name
constexpr int kMinFavoriteBytes = 12;  // id and two empty strings
constexpr int kFontInset = 4;
constexpr int kRatioLimit = 132;

}  // namespace

CFavoriteGrid LayoutFavoriteGrid(int width, int height, int sizeClass, int count) {
    CFavoriteGrid grid;
    // For 500 x 300 and size class 2 the least cell is 96 x 72, which gives 5 columns and 4 rows.
    // A count of 21 does not fit in 20 cells; the ratio is 10000 * 100 / 7500 = 133, above 132, so
    // a sixth column is added.
    grid.columns = std::max(1, width / (24 * sizeClass + 48));
    grid.rows = std::max(1, height / (18 * sizeClass + 36));
    while (grid.columns * grid.rows < count) {
        // Grows the side whose cells are the longer, so that cells stay near 4:3.
        const int cellWidth = width * 100 / grid.columns;
        const int cellHeight = height * 100 / grid.rows;
        // A cell height of 0 counts as too wide, which avoids the division by zero and adds
        // columns.
        const int ratio = cellHeight > 0 ? cellWidth * 100 / cellHeight : kRatioLimit + 1;
        if (ratio > kRatioLimit)
            ++grid.columns;
        else
            ++grid.rows;
    }
    return grid;
}

// A group beyond the limit stops the reading just as a cut record does, and the groups before it
// stay in the list. LoadGroups ignores the result and makes tabs of whatever was read.
int ReadChannelGroups(CZVMSG& message, size_t limit, std::vector<CChannelGroup>* out) {
    out->clear();
    int32_t count = 0;
    if (!message.ReadInt(count)) return 0;
    return ReadRecords(message, count, kMinGroupBytes, [&](int32_t) {
        CChannelGroup group;
        if (out->size() >= limit || !CMsgReader(message).Int(group.id).String(group.name)) return false;
        out->push_back(std::move(group));
        return true;
    });
}

CTvFavoritesCtl::CTvFavoritesCtl(CZVWindow* parent, CZVServer& server, CZVRect rect, int source, int sizeClass,
                                 int fontSize)
    : CTRRegion(parent, rect, kClassPanel, parent ? parent->GetFaceColor() : 0),
      CSocketSink(server),
      m_source(source),
      m_sizeClass(sizeClass) {
    SetOpaque(0);
    if (fontSize > 0) SetFontSize(fontSize);
    const int loaded = LoadGroups(0);
    // Registered before the first tab is chosen, because the favourites asked for there arrive
    // through OnMessage.
    server.RegisterSink(this);
    if (loaded)
        OnTabCommand(kFirstTab, false);
    else
        SetTimer(kRetryInterval);
}

CTvFavoritesCtl::~CTvFavoritesCtl() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
    m_buttons.clear();
}

int CTvFavoritesCtl::LoadGroups(bool redraw) {
    CZVServer* server = GetServer();
    if (!server) return 0;
    CZVQuery query(*server, true);
    CZVMSG request(0, ZVM_TV_GETCHANNELGROUPSQ);
    request.WriteInt(m_source);
    CZVMSG* answer = nullptr;
    if (!query.Query(&answer, &request) || !answer || answer->GetId() != ZVM_TV_GETCHANNELGROUPSA) return 0;
    answer->ResetPosition();
    std::vector<CChannelGroup> groups;
    // Tabs past the last tab command would take the favourites' ids.
    ReadChannelGroups(*answer, kLastTab - kFirstTab + 1, &groups);
    std::vector<CTabDescriptor> descriptors;
    m_groupIds.clear();
    // The names passed on belong to groups, which outlives the SetTabCount call below. Each id
    // comes from the size before the push, so the third group gets 1002.
    for (const CChannelGroup& group : groups) {
        descriptors.push_back({group.name.c_str(), kFirstTab + static_cast<int>(m_groupIds.size())});
        m_groupIds.push_back(group.id);
    }
    if (m_groupIds.empty()) {
        SetTabCount(1, false, {});
        if (auto* tab = static_cast<CTabButton*>(GetTabs()->AddTab(kNoGroups, kFirstTab)))
            tab->SetCaptionSize(GetFontSize());
        // The placeholder tab gets group id 0, so that choosing it passes the index check in
        // OnTabCommand and asks for group 0.
        m_groupIds.push_back(0);
    } else {
        SetTabCount(static_cast<int>(m_groupIds.size()), false, descriptors);
    }
    GetTabs()->Select(0, 0);
    if (redraw) Redraw();
    return 1;
}

void CTvFavoritesCtl::OnTimer() {
    if (!LoadGroups(IsShown())) return;
    // The timer runs on through failed loads and stops here, after the first one that succeeds.
    KillTimer();
    OnTabCommand(kFirstTab, IsShown());
}

void CTvFavoritesCtl::Send(uint16_t id, int32_t first, int32_t second) {
    CZVServer* server = GetServer();
    if (!server) return;
    CZVMSG message(GetId(), id);
    message.WriteInt(first);
    message.WriteInt(second);
    server->Send(&message);
}

int CTvFavoritesCtl::OnTabCommand(int id, bool) {
    if (id >= kFirstTab && id <= kLastTab) {
        const size_t index = static_cast<size_t>(id - kFirstTab);
        if (index >= m_groupIds.size()) return 1;
        // A fresh id: the answer to an earlier tab's request finds no sink.
        RenewId();
        // Send stamps the message with GetId(), so the id must be renewed before this call. The
        // group goes first and the source second, whereas the favourites command below starts with
        // the source.
        Send(ZVM_TV_GETFAVORITESQ, m_groupIds[index], m_source);
        return 1;
    }
    if (id >= kFirstFavorite && id < kFirstFavorite + kMaxFavorites) {
        const size_t index = static_cast<size_t>(id - kFirstFavorite);
        if (index >= m_favoriteIds.size()) {
            ReportAssert("tvfavs", kReportLine, AssertReach::kGateway);
            return 1;
        }
        Send(ZVM_TV_FAVORITESCOMMAND, m_source, m_favoriteIds[index]);
    }
    return 1;
}

void CTvFavoritesCtl::OnMessage(CZVMSG* message) {
    if (message->GetId() != ZVM_TV_GETFAVORITESA) return;
    message->ResetPosition();
    ShowFavorites(message);
}

CZVRect CTvFavoritesCtl::GridArea() {
    CZVRect area;
    if (m_width < m_height)
        GetContentRectTall(&area);
    else
        GetContentRectWide(&area);
    return area;
}

void CTvFavoritesCtl::RemoveButtons() {
    // The buttons are destroyed while the list still points to them. The favourite ids go with
    // them, to keep both lists in step.
    for (CZV3DButton* button : m_buttons) DestroyChild(button);
    m_buttons.clear();
    m_favoriteIds.clear();
}

void CTvFavoritesCtl::ShowFavorites(CZVMSG* message) {
    const bool hadButtons = !m_buttons.empty();
    RemoveButtons();
    int32_t sent = 0;
    message->ReadInt(sent);
    // The announced count is bounded by the message, at 12 bytes a record, and by kMaxFavorites,
    // which keeps the button ids within 1200..1399. A missing count leaves sent at 0 and the grid
    // empty.
    const int count = std::min(BoundCount(sent, *message, kMinFavoriteBytes).count, kMaxFavorites);
    const CZVRect area = GridArea();
    const CFavoriteGrid grid = LayoutFavoriteGrid(area.w, area.h, m_sizeClass, count);
    for (int i = 0; i < count; ++i) {
        int32_t favorite = 0;
        std::string icon, unused;
        // A cut record ends the loop before anything is added for it, so both lists stay equally
        // long. The grid was laid out for count, so the cells left over remain empty.
        if (!CMsgReader(*message).Int(favorite).String(icon).String(unused)) break;
        // Cells fill row by row: with 3 columns, item 7 goes to row 2, column 1, both counted from
        // 0.
        const int row = i / grid.columns, column = i % grid.columns;
        const CZVRect cell = area.Row(row, grid.rows, kCellGap).Column(column, grid.columns, kCellGap);
        auto& button = AddChild<CZV3DButton>(cell, kFirstFavorite + i, kClassMediumButton);
        button.SetIconName(icon.c_str(), kIconCentred);
        button.SetFontSize(cell.h - kFontInset);
        if (m_favoriteFace) button.SetFaceColor(m_favoriteFace);
        if (!m_buttons.empty()) button.SetLookSource(m_buttons.front());
        m_buttons.push_back(&button);
        m_favoriteIds.push_back(favorite);
    }
    if (!IsShown()) return;
    // Old buttons may have stood where no new one does, so the whole control is drawn again;
    // otherwise drawing the new buttons is enough.
    if (hadButtons)
        Redraw();
    else
        for (CZV3DButton* button : m_buttons) button->Redraw();
}

// ---- the factory

std::unique_ptr<CZVWindow> MakeTvFavorites(CPageControlArgs& args) {
    CZVServer* server = GatewayOf(args.parent).GetServer();
    if (!server) return nullptr;
    // The cast keeps the low 8 bits of the size class, so it is never negative and the least cell
    // sizes that LayoutFavoriteGrid divides by stay above 0.
    return std::make_unique<CTvFavoritesCtl>(args.parent, *server, args.rect, args.desc.GetId(),
                                             static_cast<uint8_t>(args.desc.Attribute(kAttrParameter)), args.fontSize);
}
