/*
 * Builds the column of page entries, draws it and turns touches into commands. BuildEntries sets
 * out the entries, FitEntryFonts then finds one font size for all captions, and the next paint of
 * a visible menu subscribes to the status messages that OnMessage turns into new icons. An entry's
 * command id is kFirstCommand plus its type, and icon changes and the menu check find entries by
 * that id. Beside the column's own press handling runs a press state, shared by the mouse
 * handlers, OnIdle and OnTimer, through which a long hold on the first entry sends the exit
 * command.
 */
#include "vistrel/shell/mainmenu.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/messages/shellmessages.h"
#include "core/zvquery.h"
#include "gfx/dibdc.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "vistrel/shell/menuanswer.h"
#include "vistrel/shell/pagecommands.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/shade/shadewnd.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/syllables.h"
#include "widgets/window/mainwnd.h"

namespace {

// The tail's edge is shaded as lightly as the entries' outlines.
constexpr int kTailDepth = 25;

struct EntryIcons {
    const char* themed;
    const char* plain;
};

// Indexed by entry type, so the order of the rows is fixed and each type needs its row;
// IsEntryType guards the index.
constexpr EntryIcons kEntryIcons[CMainMenu::kExitType + 1] = {
    {"MAIN\\LOGO", "I_LOGO"},
    {"MAIN\\SEC_NOTREADY", "MAIN\\SEC_NOTREADY"},
    {"MAIN\\HVAC_OFF", "I_HVACOFF"},
    {"MAIN\\HVAC_OFF", "I_GHVACSTAT"},
    {"MAIN\\HVAC_OFF", "I_GHVACSCHED"},
    {"MAIN\\LIGHT_OFF", "MAIN\\LIGHT_OFF"},
    {"MAIN\\AUDIO_OFF", "MAIN\\AUDIO_OFF"},
    {"MAIN\\MSSG_NO", "MAIN\\MSSG_NO"},
    {"MAIN\\IRR_OFF", "MAIN\\IRR_OFF"},
    {"MAIN\\VID_OFF", "MAIN\\VID_OFF"},
    {"MAIN\\POOL", "I_POOL"},
    {"MAIN\\PHOTOS", "MAIN\\PHOTOS"},
    {"MAIN\\INTERNET", "MAIN\\INTERNET"},
    {"MAIN\\DVR_OFF", "MAIN\\DVR_OFF"},
    {"MAIN\\EXIT", "I_EXIT"},
};

bool IsEntryType(int type) { return type >= 0 && type <= CMainMenu::kExitType; }

// Entries that fill the column: the last one is home, pictures, web or exit.
bool FillsWithLast(int type) { return type == 0 || type == 11 || type == 12 || type == CMainMenu::kExitType; }

}  // namespace

// The owner must already have a server, since the sink base is built from a reference to it.
CMainMenu::CMainMenu(CZVWindow* parent, Owner& owner, CZVRect rect, COLORREF backColour, bool exitEntry)
    : CTabColumn(parent, rect, kClassMainMenu, backColour),
      CSocketSink(*owner.GetServer()),
      m_owner(owner),
      m_exitEntry(exitEntry),
      m_pressTick(platform::GetTickCount()) {
    GetServer()->RegisterSink(this);
    SetTimer(kTimerInterval);
}

CMainMenu::~CMainMenu() {
    // The server may be gone by now, in which case there is nothing to unregister from.
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

const char* CMainMenu::IconNameOf(int type, bool themed) {
    if (!IsEntryType(type)) return "";
    return themed ? kEntryIcons[type].themed : kEntryIcons[type].plain;
}

// Where the tail begins; 0 for a column without entries, which makes the whole column tail.
int CMainMenu::EntryBottom() {
    CZVWindow* last = GetTab(GetTabCount() - 1);
    return last ? last->GetY() + last->GetHeight() : 0;
}

int CMainMenu::AddEntry(int type, const CZVString& caption, int y, int height) {
    if (!IsEntryType(type)) return 0;
    // The other methods cast every tab to CTabButton, so nothing else may be added to this column.
    auto* entry = static_cast<CTabButton*>(AddTab(CZVString(), kFirstCommand + type));
    if (!entry) return 0;
    // Leaves a strip of the bevel's width free on the right, the one DrawTail continues below the
    // entries.
    entry->SetRect(CZVRect(0, y, m_width - GetBevel(), height));
    if (!caption.IsEmpty()) entry->SetText(caption, false);
    entry->SetFlag(kFlagMultiLine, true);
    entry->SetTextFormat(kTextLeftCentred);
    const bool themed = CSetServer::Get() && CSetServer::Get()->IsThemed();
    entry->SetIconName(CZVString(IconNameOf(type, themed)), kIconKeepLayout);
    entry->RenderFace(false);
    entry->RenderFace(true);
    return 1;
}

// Replaces all entries. Types and captions are paired by position and a surplus on either side is
// dropped; with no pair the column stays empty and the result is 0. Otherwise the result is 1 only
// if every entry could be added.
int CMainMenu::BuildEntries(const std::vector<int>& types, const std::vector<std::string>& captions) {
    RemoveAllTabs();
    const int count = static_cast<int>(std::min(types.size(), captions.size()));
    if (count <= 0) return 0;
    m_fillsHeight = FillsWithLast(types[count - 1]) || CSetServer::CurrentCompactLayout();
    const int available = m_fillsHeight ? m_height
                                        : m_height + CSetServer::CurrentStyle(kClassTabRow, 5) -
                                              CSetServer::CurrentStyle(kClassTabRow, 1);
    const int rows = count + ExitEntries();
    const int height = available / rows;
    int ok = 1;
    int y = 0;
    for (int i = 0; i < count; ++i) {
        // The first entry takes what the division leaves over.
        const int h = i == 0 ? available - height * (rows - 1) : height;
        ok &= AddEntry(types[i], CZVString(captions[i].c_str()), y, h);
        y += h;
    }
    if (m_exitEntry) ok &= AddEntry(kExitType, "Exit", y, height);
    FitEntryFonts();
    // Only noted here; Paint sends the subscription once the menu is visible.
    m_subscriptionPending = true;
    return ok;
}

// Finds the largest size at which every caption fits in some form, then gives each entry its form
// for that size. Tiers run from one line through breaks at spaces to splits at syllables, and the
// search stops at the first tier that gives an acceptable size.
void CMainMenu::FitEntryFonts() {
    // Copied before anything is measured, because FittingSize overwrites the entries' texts.
    std::vector<std::string> captions;
    captions.reserve(static_cast<size_t>(GetTabCount()));
    for (int i = 0; i < GetTabCount(); ++i) captions.push_back(GetTab(i)->GetText().GetAnsi());
    // Every entry's ways to write its caption so far, the most natural first; a tier's forms are
    // measured only once the tiers before it leave a caption without a form that fits.
    std::vector<std::vector<CaptionForm>> forms(captions.size());
    int size = 0;
    for (int tier = kOneLine; tier <= kSyllablesSplit; ++tier) {
        for (size_t i = 0; i < captions.size(); ++i) {
            auto* entry = static_cast<CTabButton*>(GetTab(static_cast<int>(i)));
            // Forms pile up over the tiers, so an entry that gains nothing from a new tier, such
            // as a single word at the spaces tier, still has its earlier forms.
            for (const std::string& lines : FormsOfTier(entry, captions[i], tier))
                forms[i].push_back({lines, FittingSize(entry, lines)});
        }
        size = SharedSize(forms);
        if (size >= SmallestSizeOf(tier)) break;
    }
    // When even the last tier leaves a caption that does not fit, the smallest size is used and
    // FormAt picks the form that overruns least.
    size = std::max(size, kSmallestCaptionSize);
    for (size_t i = 0; i < captions.size(); ++i) {
        auto* entry = static_cast<CTabButton*>(GetTab(static_cast<int>(i)));
        entry->SetText(FormAt(entry, forms[i], size).c_str(), false);
    }
    for (int i = 0; i < GetTabCount(); ++i) GetTab(i)->SetFontSize(size);
    SetFontSize(size);
}

// One line at the very smallest size is not good enough: breaking the captions may still allow
// larger print, so the first tier must beat that size by one.
int CMainMenu::SmallestSizeOf(int tier) { return tier == kOneLine ? kSmallestCaptionSize + 1 : kSmallestCaptionSize; }

std::vector<std::string> CMainMenu::FormsOfTier(CTabButton* entry, const std::string& caption, int tier) {
    switch (tier) {
    case kOneLine: return {caption};
    case kBrokenAtSpaces: return BrokenAtSpaces(caption);
    default: return SplitAtSyllables(entry, EveryWordALine(caption));
    }
}

// Each entry counts with its best form, and the entry with the smallest best decides: bests of 18,
// 14 and 20 give 14. Without entries the result is kMaxFontSize.
int CMainMenu::SharedSize(const std::vector<std::vector<CaptionForm>>& forms) {
    int shared = kMaxFontSize;
    for (const std::vector<CaptionForm>& entry : forms) {
        int best = 0;
        for (const CaptionForm& form : entry) best = std::max(best, form.size);
        shared = std::min(shared, best);
    }
    return shared;
}

// The first form that reaches the size wins, so the order in which forms were added is the order
// of preference. If none reaches it, the least overrun decides, and the earlier form wins a tie.
std::string CMainMenu::FormAt(CTabButton* entry, const std::vector<CaptionForm>& forms, int size) {
    for (const CaptionForm& form : forms)
        if (form.size >= size) return form.lines;
    std::string nearest;
    int least = 0;
    for (const CaptionForm& form : forms) {
        const int overrun = entry->CaptionOverrun(size, CZVString(form.lines.c_str()));
        if (nearest.empty() || overrun < least) {
            nearest = form.lines;
            least = overrun;
        }
    }
    return nearest;
}

// Leaves the measured lines as the entry's text; the caller has to set the final text afterwards.
int CMainMenu::FittingSize(CTabButton* entry, const std::string& lines) {
    entry->SetText(lines.c_str(), false);
    return entry->LargestCaptionSize(kMaxFontSize, kSmallestCaptionSize, entry->GetText());
}

// Forms with a single break come first, then the one with every word on its own line: "A B C"
// gives "A / B C", "A B / C" and "A / B / C", where the slash stands for the break. One space
// gives one form, as the last would only repeat it, and a caption without spaces gives none.
std::vector<std::string> CMainMenu::BrokenAtSpaces(const std::string& caption) {
    std::vector<std::string> broken;
    for (size_t at = caption.find(' '); at != std::string::npos && broken.size() < kMostSingleBreaks;
         at = caption.find(' ', at + 1))
        broken.push_back(caption.substr(0, at) + "\n" + caption.substr(at + 1));
    if (broken.size() > 1) broken.push_back(EveryWordALine(caption));
    return broken;
}

std::string CMainMenu::EveryWordALine(std::string caption) {
    std::replace(caption.begin(), caption.end(), ' ', '\n');
    return caption;
}

// Splits the words once for every allowed size and keeps each distinct result. Small sizes come
// first, so forms with fewer breaks precede those cut up for larger print, as FormAt expects.
std::vector<std::string> CMainMenu::SplitAtSyllables(CTabButton* entry, const std::string& words) {
    // A smaller size fits more of a word on a line: its form has as few lines as a larger one's.
    std::vector<std::string> forms;
    for (int size = kSmallestCaptionSize; size <= kMaxFontSize; ++size) {
        std::string form = SplitAtSyllablesAt(entry, words, size);
        if (std::find(forms.begin(), forms.end(), form) == forms.end()) forms.push_back(std::move(form));
    }
    return forms;
}

std::string CMainMenu::SplitAtSyllablesAt(CTabButton* entry, const std::string& words, int size) {
    const auto fits = [entry, size](std::string_view line) {
        return entry->CaptionOverrun(size, CZVString(std::string(line).c_str())) == 0;
    };
    std::string lines;
    // Takes the words one line at a time. The last one has no newline after it, so end is the
    // text's length and start then moves past it, which ends the loop; a start equal to the length
    // is still a valid, empty piece.
    for (size_t start = 0; start <= words.size();) {
        const size_t end = std::min(words.find('\n', start), words.size());
        for (const std::string& part : SplitToFit(std::string_view(words).substr(start, end - start), fits)) {
            if (!lines.empty()) lines += '\n';
            lines += part;
        }
        start = end + 1;
    }
    return lines;
}

// A column that needs no answer from the gateway: home at the top and, if wanted, exit below it,
// both at the normal tab height. Unlike BuildEntries it asks for no status subscription.
void CMainMenu::AddDefaultEntries() {
    RemoveAllTabs();
    AddEntry(0, "Zavoro", 0, GetTabHeight());
    if (m_exitEntry) AddEntry(kExitType, "Exit", GetTabHeight(), GetTabHeight());
    FitEntryFonts();
}

CTabButton* CMainMenu::FindEntry(int id) {
    for (int i = 0; i < GetTabCount(); ++i) {
        auto* entry = static_cast<CTabButton*>(GetTab(i));
        if (entry->GetCommandId() == id) return entry;
    }
    return nullptr;
}

void CMainMenu::SetEntryIcon(int type, const CZVString& iconName) {
    CTabButton* entry = FindEntry(kFirstCommand + type);
    if (!entry) return;
    entry->SetIconName(iconName, kIconKeepLayout);
    // The new icon name is kept even while the menu is hidden; only the redraw is skipped, and the
    // next paint shows it.
    if (m_owner.IsMenuHidden() || !IsShown()) return;
    entry->Redraw();
}

// Whether the gateway's menu still has the entries shown here: the same number, counting the exit
// entry, and an entry for each type. Order and captions are not compared. A missing server, a
// failed query or an unreadable answer gives 0, the same as a changed menu.
int CMainMenu::CheckMenu() {
    CZVServer* server = GetServer();
    if (!server) return 0;
    CZVQuery query(*server);
    CZVMSG request(0, ZVM_SYSCONFIG_GETMENUQ);
    CZVMSG* answer = nullptr;
    CMenuAnswer menu;
    if (!query.Query(&answer, &request) || menu.Read(answer) != CMenuAnswer::kRead) return 0;
    if (static_cast<int>(menu.types.size()) + ExitEntries() != GetTabCount()) return 0;
    return std::all_of(menu.types.begin(), menu.types.end(),
                       [this](int type) { return FindEntry(kFirstCommand + type) != nullptr; });
}

void CMainMenu::DrawEntries(CZVDC* dc) {
    for (int i = 0; i < GetTabCount(); ++i) {
        auto* entry = static_cast<CTabButton*>(GetTab(i));
        if (entry->IsClippedAwayIn(dc)) continue;
        // Caption and icon are drawn in the entry's own coordinates, so the origin moves with each
        // entry.
        dc->SetOrigin(entry->ToRootX(0), entry->ToRootY(0));
        entry->DrawCaption(dc, false);
        entry->DrawIcon(dc, entry->GetNormalColor());
    }
}

// Fills the column below the last entry and, when shaded, continues the bevel along its right
// side. Nothing is drawn when the entries reach the bottom.
void CMainMenu::DrawTail(CZVDC* dc, bool shaded) {
    const int top = EntryBottom();
    if (top >= m_height) return;
    dc->SetOrigin(ToRootX(0), ToRootY(0));
    FillBackColor(dc, 0, top, m_width, m_height - top);
    const int bevel = GetBevel();
    if (!shaded || bevel <= 0) return;
    const int height = m_height - top;
    // The edge is rendered into a surface of its own by a temporary, parentless shade window and
    // then copied to the right-hand strip.
    CDibDC edge(bevel, height, 0, 0, true);
    CShadeWnd builder(nullptr, CZVRect(0, 0, bevel, height), 0);
    builder.SetColors(GetFaceColor(), GetBackColor());
    builder.SetBevel(bevel);
    builder.SetDepth(kTailDepth);
    builder.AddEdge(3, 0, 0, bevel, height);
    builder.RenderShapes(&edge);
    dc->BitBlt(m_width - bevel, top, &edge, 0, 0, bevel, height);
}

void CMainMenu::Paint(CZVDC* dc, Backdrop backdrop) {
    if (m_owner.IsMenuHidden()) return;
    CTabColumn::Paint(dc, backdrop);
    if (m_subscriptionPending) SubscribeToStatus();
}

void CMainMenu::SubscribeToStatus() {
    if (!GetServer()) return;
    // Cleared only once there is a server, so that without one the request is tried again at a
    // later paint.
    m_subscriptionPending = false;
    CZVMSG message(GetId(), ZVM_UI_SUBSCRIBEMENUSTATUS);
    GetServer()->Send(&message);
}

int CMainMenu::OnLButtonDown(int x, int y, int keys) {
    if (HitTest(x, y)) {
        // The press state is 0 without a press, 1 from the press on, and 2 once OnIdle has seen it
        // last for kPressSettle.
        m_pressState = 1;
        m_pressTick = platform::GetTickCount();
    }
    return CTabColumn::OnLButtonDown(x, y, keys);
}

int CMainMenu::OnLButtonUp(int x, int y, int keys) {
    m_pressState = 0;
    return CTabColumn::OnLButtonUp(x, y, keys);
}

int CMainMenu::OnMouseMove(int x, int y, int keys) {
    // A move with no button held means the release went elsewhere; without this the press would
    // seem to last and could count as a long hold.
    if (m_pressState && !keys) m_pressState = 0;
    return CTabColumn::OnMouseMove(x, y, keys);
}

IdleResult CMainMenu::OnIdle(bool busy) {
    if (m_pressState == 1 && platform::TicksSince(m_pressTick) >= kPressSettle) m_pressState = 2;
    return CTabColumn::OnIdle(busy);
}

void CMainMenu::OnTimer() {
    auto* first = static_cast<CTabButton*>(GetTab(0));
    // The hold counts only while the first entry itself is still pressed, so sliding off it or
    // holding another entry does not exit.
    if (!m_pressState || !first || !first->IsPressed() || platform::TicksSince(m_pressTick) < kHoldToExit) return;
    // Cleared before the command goes out, so that the next timer tick does not send it again.
    m_pressState = 0;
    if (m_parent) m_parent->OnCommand(kFirstCommand + kExitType);
}

int CMainMenu::OnCommand(int id) {
    // The web page hides the menu: its entry is not selected.
    if (id == kCommandWeb) return m_parent ? m_parent->OnCommand(id) : 0;
    return CTabColumn::OnCommand(id);
}

void CMainMenu::Select(int index, bool redraw) {
    if (CSetServer::CurrentCompactLayout()) {
        CTabColumn::Select(index, redraw);
        return;
    }
    // Outside the compact layout the base class changes the selection without drawing, and the
    // whole column is then redrawn once.
    CTabColumn::Select(index, 0);
    if (redraw && IsShown()) Redraw();
}

void CMainMenu::OnMessage(CZVMSG* message) {
    // The gateway pushes the entries' texts too; nothing shows them.
    if (!message || message->GetId() != ZVM_UI_MENUICONCHANGED) return;
    // Reading starts at the first field, wherever an earlier reader left the position.
    message->ResetPosition();
    int32_t type = 0;
    std::string icon;
    if (!message->ReadInt(type) || !message->ReadString(icon)) return;
    // A type without an entry in this menu is ignored, since SetEntryIcon finds no button for it.
    SetEntryIcon(type, CZVString(icon.c_str()));
}
