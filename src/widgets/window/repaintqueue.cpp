#include "widgets/window/repaintqueue.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "widgets/window/repaintinplace.h"
#include "widgets/window/zvwindow.h"

namespace {

// How many rounds one step makes at most: a paint that marks a window it does not cover (a list
// that redraws its scroll bar) is repainted in a next round, and a paint that marks again what it
// painted ends the step.
constexpr int kMostRounds = 4;

// Where the window stands in its tree: the place among its parent's children of each window from
// the top of the tree down to it. A window held apart from its parent's children comes after them.
std::vector<int> TreePlace(const CZVWindow& window) {
    std::vector<int> place;
    for (const CZVWindow* w = &window; const CZVWindow* parent = w->GetParent(); w = parent) {
        int index = 0;
        int found = INT_MAX;
        for (const CZVWindow* child : parent->GetChildren()) {
            if (child == w) {
                found = index;
                break;
            }
            ++index;
        }
        place.push_back(found);
    }
    std::reverse(place.begin(), place.end());
    return place;
}

// The windows in tree order: an ancestor before its descendants, and siblings as they paint.
std::vector<CZVWindow*> InTreeOrder(const std::vector<CZVWindow*>& windows) {
    std::vector<std::pair<std::vector<int>, CZVWindow*>> placed;
    placed.reserve(windows.size());
    for (CZVWindow* window : windows) placed.emplace_back(TreePlace(*window), window);
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CZVWindow*> ordered;
    ordered.reserve(placed.size());
    for (auto& [place, window] : placed) ordered.push_back(window);
    return ordered;
}

// Whether `outer` holds all of `inner`; an empty one is held by any.
bool Holds(const CZVRect& outer, const CZVRect& inner) {
    if (inner.w <= 0 || inner.h <= 0) return true;
    CZVRect held;
    outer.Intersect(&held, inner);
    return held == inner;
}

}  // namespace

void CRepaintQueue::Forget(const CZVWindow* window) { std::erase(m_marked, window); }

std::vector<CZVRect> CRepaintQueue::PaintStep() {
    std::vector<CZVRect> areas;
    for (int round = 0; round < kMostRounds && !m_marked.empty(); ++round)
        if (!PaintRound(areas)) break;
    return areas;
}

bool CRepaintQueue::PaintRound(std::vector<CZVRect>& shownAreas) {
    std::vector<CZVWindow*> marked;
    marked.swap(m_marked);
    std::vector<CZVWindow*> kept;
    // The windows this round has repainted, each with the root rectangle it showed.
    std::vector<std::pair<const CZVWindow*, CZVRect>> shown;
    for (CZVWindow* window : InTreeOrder(marked)) {
        // A whole paint of the screen since the mark has shown it.
        if (!window->IsRepaintOwed()) continue;
        // So has the repaint of an ancestor whose area held all of what the window owes.
        const CZVRect owed = OwedArea(*window);
        if (std::any_of(shown.begin(), shown.end(), [window, &owed](const auto& above) {
                return above.first->IsDescendant(window) && Holds(above.second, owed);
            })) {
            window->DropRepaintMark();
            continue;
        }
        // A window that may not paint now, or is hidden, keeps its mark for a later step.
        if (!RepaintNow(*window)) {
            kept.push_back(window);
            continue;
        }
        shown.emplace_back(window, owed);
    }
    // What the round's paints marked comes after what stays marked.
    kept.insert(kept.end(), m_marked.begin(), m_marked.end());
    m_marked = std::move(kept);
    for (const auto& [window, area] : shown) shownAreas.push_back(area);
    return !shown.empty();
}
