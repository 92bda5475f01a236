#include "widgets/window/repaintqueue.h"

#include <algorithm>
#include <climits>
#include <utility>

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

}  // namespace

void CRepaintQueue::Forget(const CZVWindow* window) { std::erase(m_marked, window); }

void CRepaintQueue::PaintStep() {
    for (int round = 0; round < kMostRounds && !m_marked.empty(); ++round)
        if (!PaintRound()) return;
}

bool CRepaintQueue::PaintRound() {
    std::vector<CZVWindow*> marked;
    marked.swap(m_marked);
    std::vector<CZVWindow*> kept;
    std::vector<const CZVWindow*> repainted;
    for (CZVWindow* window : InTreeOrder(marked)) {
        // A whole paint of the screen since the mark, or a window of this round, has shown it.
        if (!window->IsRepaintOwed()) continue;
        if (std::any_of(repainted.begin(), repainted.end(),
                        [window](const CZVWindow* above) { return above->IsDescendant(window); })) {
            window->DropRepaintMark();
            continue;
        }
        // A window that may not paint now, or is hidden, keeps its mark for a later step.
        if (!window->RepaintNow()) {
            kept.push_back(window);
            continue;
        }
        repainted.push_back(window);
    }
    // What the round's paints marked comes after what stays marked.
    kept.insert(kept.end(), m_marked.begin(), m_marked.end());
    m_marked = std::move(kept);
    return !repainted.empty();
}
