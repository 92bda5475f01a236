/*
 * Runs one browse at a time for a music list and turns its answer into rows. Browse stores the
 * mode, kind and values and sends the request, so BrowseAgain can repeat it from those fields. A
 * derived list hands the answer to TakeRowCount or TakeLetterCounts, which make placeholder rows;
 * each row then asks for its own text.
 */
#include "vistrel/media/musiclists/musicbrowselist.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/msgreader.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/lists/alphascrollbar.h"

namespace {

constexpr char kAddIcon[] = "TRANSPORT\\ICON32_PLUS_GREEN";
constexpr char kDeleteIcon[] = "TRANSPORT\\ICON32DELETE";
constexpr char kPlayIcon[] = "TRANSPORT\\ICON32PLAY";
// One leading integer plus one count per letter bucket, four bytes each.
constexpr int kLetterAnswerBytes = 4 * (1 + CAudioLibListBase::kLetterBuckets);

const char* IconOf(const char* caption) {
    if (std::strcmp(caption, "Add") == 0) return kAddIcon;
    return std::strcmp(caption, "Delete") == 0 ? kDeleteIcon : kPlayIcon;
}

}  // namespace

CMusicBrowseList::CMusicBrowseList(CZVWindow* parent, const MusicListArgs& args)
    : CAudioLibListBase(parent, args.rect, args.commandId, args.settledCommand, args.server, args.source) {}

std::unique_ptr<CZVWindow> CMusicBrowseList::CreateScrollBar(CZVWindow* parent, CZVRect rect) {
    if (IsAlphabetical()) return std::make_unique<CAlphaScrollBar>(parent, this, rect);
    return CAudioLibListBase::CreateScrollBar(parent, rect);
}

// With renew set, the qualified call bypasses a derived Reload, which could itself repeat the
// browse still stored here. The mode is stored before the answer comes because IsAlphabetical may
// depend on it.
void CMusicBrowseList::Browse(int mode, int kind, int valueA, int valueB, bool renew) {
    // The letter bar or the plain bar follows the mode: a new one is made for the new rows.
    if (renew)
        CAudioLibListBase::Reload();
    else
        RemoveAll(false);
    RemoveScrollBar();
    m_mode = mode;
    m_kind = kind;
    m_valueA = valueA;
    m_valueB = valueB;
    SendBrowse(kind, valueA, valueB);
}

// Sends nothing before the first Browse, while the kind is still -1.
void CMusicBrowseList::BrowseAgain() {
    if (m_kind >= 0) SendBrowse(m_kind, m_valueA, m_valueB);
}

// A count of 0 still returns true, so an empty list counts as answered and not as a failure.
bool CMusicBrowseList::TakeRowCount(CZVMSG* message) {
    int32_t count = 0;
    if (!CMsgReader(*message).Int(count)) return false;
    MakeRows(m_kind, m_valueA, m_valueB, count);
    return true;
}

bool CMusicBrowseList::TakeLetterCounts(CZVMSG* message) {
    if (message->GetRemaining() < kLetterAnswerBytes) return false;
    int32_t ignored = 0;
    std::array<int32_t, kLetterBuckets> counts{};
    CMsgReader reader(*message);
    reader.Int(ignored);
    for (int32_t& count : counts) reader.Int(count);
    if (!reader) return false;
    MakeLetterRows(m_kind, counts);
    UpdateScrollBar(nullptr, false);
    // The rows in view ask at once, before the first paint.
    if (GetCount() > 0)
        for (int i = GetFirstVisibleItem(); i <= GetLastVisibleItem(); ++i)
            static_cast<CLBAudioItem*>(GetItemAt(i))->RequestText();
    SelectFirst();
    // The cast gives null when there is no letter bar, and the counts are then not passed on.
    if (auto* bar = dynamic_cast<CAlphaScrollBar*>(GetScrollBar())) {
        int bars[CAlphaScrollBar::kBuckets];
        for (int i = 0; i < CAlphaScrollBar::kBuckets; ++i) bars[i] = counts[static_cast<size_t>(i)];
        bar->SetLetterCounts(bars);
    }
    MarkAnswered();
    return true;
}

void CMusicBrowseList::AddButton(const char* caption, int commandId) {
    AddRowButton(IconOf(caption), kIconCentred, caption, commandId, false, RowButtonLayout::kSideBySide, 1);
}

void CMusicBrowseList::AddArrowButton(int iconKind, int commandId) {
    const COLORREF tint = GetTint();
    AddRowButtonIcon(iconKind, kIconCentred, "", commandId, false, &tint, RowButtonLayout::kSideBySide, 1);
}
