/*
 * Offers lighting commands in two linked lists and passes the picked one to an owner. The
 * constructor fills the left list; selecting a row there queries the gateway for the right list,
 * and "Add" reads the selected ids back and calls the owner. The mode, fixed at construction,
 * decides the captions, the queries and which owner method is called. Each row carries its
 * record's id as item data, which is how a selection becomes a request.
 */
#include "vistrel/home/schedule/lightcommandwnd.h"

#include "core/messages/schedulemessages.h"
#include "core/zvquery.h"
#include "gfx/zvdc.h"
#include "vistrel/home/schedule/schedulereaders.h"
#include "widgets/lists/textlist.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"

namespace {

constexpr int kCaptionFont = 16;
constexpr int kCaptionHeight = 20;

struct ModeTexts {
    const char* left;
    const char* right;
};
// Indexed by m_mode, so the order must follow kKeypads (0) and kSwitches (1).
constexpr ModeTexts kTexts[] = {{"Keypads", "Scene Commands"}, {"Switches", "Action Commands"}};

}  // namespace

// Any mode other than kSwitches is taken as kKeypads, which keeps m_mode a valid index into
// kTexts.
CLightCommandWnd::CLightCommandWnd(CZVWindow* parent, ILightCommandOwner* owner, CZVRect rect, int styleClass, int mode,
                                   CZVServer& server)
    : CZVWindow(parent, rect, styleClass),
      m_server(server),
      m_owner(owner),
      m_mode(mode == kSwitches ? kSwitches : kKeypads) {
    if (parent) {
        SetFaceColor(parent->GetFaceColor());
        SetBackColor(parent->GetBackColor());
    }
    const int c = rect.w / 2;
    m_left = &AddChild<CTextList>(CZVRect(0, kCaptionHeight, c - 1, rect.h - 19), kLeftId);
    m_right = &AddChild<CTextList>(CZVRect(c + 2, kCaptionHeight, rect.w - c - 1, rect.h - 19), kRightId);
    m_right->SetRowHeight(2 * m_right->GetRowHeight());
    // Read after the doubling above, so the selected row's height follows the new row height.
    m_right->SetSelectedRowHeight(m_right->GetRowHeight());
    m_right->AddRowButton("", 0, "Add", kAddId, false, RowButtonLayout::kSideBySide, 1);
    for (const auto& [x, w, text] :
         {std::tuple{0, c - 1, kTexts[m_mode].left}, std::tuple{c + 2, rect.w - c - 1, kTexts[m_mode].right}}) {
        CZVLabel* caption = AddLabel(this, CZVRect(x, 0, w, kCaptionHeight), text, kCaptionFont);
        caption->SetTextFormat(kTextLeftCentred);
        // The list's own text colour: readable on every style's face.
        caption->SetTextColor(m_left->GetTextColor());
    }
    // The right list stays empty until a row on the left is selected.
    if (m_mode == kKeypads)
        Fill(m_left, ZVM_LIGHTS_GETKEYPADLISTQ, 0, false);
    else
        Fill(m_left, ZVM_LIGHTS_GETDEVICESQ, kLightsSwitchDevices, true);
}

void CLightCommandWnd::Fill(CTextList* list, uint16_t query, int32_t argument, bool withArgument) {
    // Emptied before asking, so a failed query leaves an empty list rather than stale rows.
    // Redrawing is left to the caller.
    list->RemoveAll(false);
    CZVQuery ask(m_server);
    CZVMSG request(0, query);
    if (withArgument) request.WriteInt(argument);
    CZVMSG* answer = nullptr;
    std::vector<CLightItemRecord> items;
    // The answer stays the query's, so it is read into items while ask is still alive.
    if (ask.Query(&answer, &request)) ReadLightItems(*answer, &items);
    for (const CLightItemRecord& item : items) list->AddString(item.name.c_str(), NumberAsItemData(item.id));
}

// Callers check that the list has a selection before asking for its id.
int32_t CLightCommandWnd::SelectedId(CTextList* list) { return ItemDataAsNumber(list->GetSelectedData()); }

int CLightCommandWnd::OnCommand(int id) {
    if (id == kLeftId && m_left->GetSelected()) {
        Fill(m_right, m_mode == kKeypads ? ZVM_LIGHTS_GETKEYPADSQ : ZVM_LIGHTS_GETSWITCHESQ, SelectedId(m_left), true);
        m_right->Redraw();
    } else if (id == kAddId && m_owner && m_right->GetSelected()) {
        // A keypad command is named by its own id alone, while a switch action also needs the
        // switch selected on the left.
        if (m_mode == kKeypads)
            m_owner->AddKeypadCommand(SelectedId(m_right));
        else if (m_left->GetSelected())
            m_owner->AddSwitchCommand(SelectedId(m_left), SelectedId(m_right));
    }
    return 1;
}
