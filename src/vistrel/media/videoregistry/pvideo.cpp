/*
 * Keeps four lists of plain pointers and passes each request on to the items it concerns. Items
 * enter and leave through the register calls, and the Stop, Restart, Notify and Select calls walk
 * the lists. All of it works only between CreateVideoRegistries and DestroyVideoRegistries;
 * outside that span the calls find no lists and do nothing.
 */
#include "vistrel/media/videoregistry/pvideo.h"

#include <algorithm>
#include <memory>

#include "core/typedlist.h"
#include "platform/report.h"

namespace {

struct Registries {
    CTypedList<CSpeakerControl> speakers;
    CTypedList<CLiveVideoWindow> windows;
    CTypedList<CLevelControl> levels;
    CTypedList<CVideoCapsListener> caps;
};

// Null before creation and after teardown, so an item that outlives the registries can still
// unregister without harm.
std::unique_ptr<Registries> g_registries;

template <typename Item>
void Add(CTypedList<Item> Registries::*list, Item* item) {
    // An item added while there are no registries is dropped silently and is not picked up when
    // they are created later.
    if (g_registries) ((*g_registries).*list).AddTail(item);
}

template <typename Item>
void RemoveFromRegistry(CTypedList<Item> Registries::*list, Item* item) {
    if (!g_registries) return;
    CTypedList<Item>& items = (*g_registries).*list;
    // An item missing from its list is reported, which includes one built before the registries
    // were.
    if (ZVPOSITION pos = items.Find(item))
        items.RemoveAt(pos);
    else
        ReportAssert("pvideo", 929, AssertReach::kGateway);
}

// The walk takes the next item before the call, which may unregister the item it is given.
template <typename Item, typename Call>
void ForEach(CTypedList<Item> Registries::*list, Call call) {
    if (!g_registries) return;
    for (Item* item : (*g_registries).*list) call(item);
}

}  // namespace

CVideoCapsListener::CVideoCapsListener(int source) : m_source(source) { RegisterCapsListener(this); }
CVideoCapsListener::~CVideoCapsListener() { UnregisterCapsListener(this); }

// A second call would replace the lists and forget every item registered so far.
void CreateVideoRegistries() { g_registries = std::make_unique<Registries>(); }

void DestroyVideoRegistries() {
    if (!g_registries) return;
    // Leftover items are only reported; the lists go in any case.
    if (!g_registries->speakers.IsEmpty()) ReportAssert("pvideo", 420, AssertReach::kGateway);
    if (!g_registries->windows.IsEmpty()) ReportAssert("pvideo", 421, AssertReach::kGateway);
    if (!g_registries->levels.IsEmpty()) ReportAssert("pvideo", 422, AssertReach::kGateway);
    if (!g_registries->caps.IsEmpty()) ReportAssert("pvideo", 423, AssertReach::kGateway);
    g_registries.reset();
}

void RegisterVideoWindow(CLiveVideoWindow* window) { Add(&Registries::windows, window); }
void UnregisterVideoWindow(CLiveVideoWindow* window) { RemoveFromRegistry(&Registries::windows, window); }
void RegisterSpeakerControl(CSpeakerControl* control) { Add(&Registries::speakers, control); }
void UnregisterSpeakerControl(CSpeakerControl* control) { RemoveFromRegistry(&Registries::speakers, control); }
void RegisterLevelControl(CLevelControl* control) { Add(&Registries::levels, control); }
void UnregisterLevelControl(CLevelControl* control) { RemoveFromRegistry(&Registries::levels, control); }
void RegisterCapsListener(CVideoCapsListener* listener) { Add(&Registries::caps, listener); }
void UnregisterCapsListener(CVideoCapsListener* listener) { RemoveFromRegistry(&Registries::caps, listener); }

int GetVideoWindowCount() { return g_registries ? g_registries->windows.GetCount() : 0; }

void StopAllVideo() {
    ForEach(&Registries::windows, [](CLiveVideoWindow* w) { w->Pause(); });
}

void RestartAllVideo() {
    ForEach(&Registries::windows, [](CLiveVideoWindow* w) { w->Restart(); });
}

void NotifyVideoQuality(int source, int level) {
    ForEach(&Registries::levels, [&](CLevelControl* c) {
        if (c->GetSource() == source) c->OnQualityLevel(level);
    });
}

void NotifyVideoCaps(int source, int a, int b, int c, int d) {
    ForEach(&Registries::caps, [&](CVideoCapsListener* l) {
        if (l->GetSourceKey() == source) l->OnVideoCaps(a, b, c, d);
    });
}

int SelectVideoAudio(int source) {
    CLiveVideoWindow* found = nullptr;
    ForEach(&Registries::windows, [&](CLiveVideoWindow* w) {
        // With two windows of the source, the later one in the list is kept in found, and the
        // earlier one is neither stopped nor started.
        if (w->GetSource() != source)
            w->StopAudio();
        else
            found = w;
    });
    // Started after the walk, once the windows of other sources have been told to stop.
    if (found) found->StartAudio();
    // The selectors of other sources go off even when no window was found.
    ForEach(&Registries::speakers, [&](CSpeakerControl* c) {
        if (c->GetSource() != source) c->ShowOff();
    });
    return found != nullptr;
}

// The argument is ignored and the result is 1 even with no windows.
int StopAllVideoAudio(CLiveVideoWindow*) {
    ForEach(&Registries::windows, [](CLiveVideoWindow* w) { w->StopAudio(); });
    ForEach(&Registries::speakers, [](CSpeakerControl* c) { c->ShowOff(); });
    return 1;
}

void StampVideoThrottle() {
    ForEach(&Registries::windows, [](CLiveVideoWindow* w) { w->StampThrottle(); });
}

void AlignVideoSize(int* width, int* height, int flags) {
    if (!(flags & kAlignVideo4By3)) return;
    // The tighter side decides: 400 x 250 gives min(25, 20) = 20, so 320 x 240. Anything under 16
    // x 12 is raised to 16 x 12.
    const int n = std::max(1, std::min(*width / 16, *height / 12));
    *width = 16 * n;
    *height = 12 * n;
}
