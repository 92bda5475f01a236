// The main window's pointer routing alone: which window a press, move and release go to with
// the overlay open or not, on the idle screen and behind the connecting screen, and how often a
// press reports the user's activity.
#include "vistrel/shell/pointerrouter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/tablet/keys.h"
#include "support/virtual_clock.h"
#include "widgets/window/zvwindow.h"

namespace {

using Log = std::vector<std::string>;

// A window that logs the pointer events it gets; it takes the presses it is told to take.
class PointerLogWindow : public CZVWindow {
public:
    PointerLogWindow(std::string name, Log& log)
        : CZVWindow(nullptr, CZVRect(0, 0, 100, 100), 0), m_name(std::move(name)), m_log(log) {}

    int HitTest(int x, int /*y*/) override { return x < hitEdge; }
    int OnMouseMove(int, int, int) override { return Note("move"); }
    int OnLButtonDown(int, int, int) override {
        Note("down");
        return takesPress;
    }
    int OnLButtonUp(int, int, int) override { return Note("up"); }

    int takesPress = 1;
    int hitEdge = 100;

private:
    int Note(const char* what) {
        m_log.push_back(m_name + " " + what);
        return 1;
    }

    std::string m_name;
    Log& m_log;
};

class FakeTargets : public CPointerRouter::Targets {
public:
    bool TakenByIdle(const platform::WindowEvent& /*event*/) override {
        if (idle) log.emplace_back("idle");
        return idle;
    }
    bool IsInputShut() override { return shut; }
    CZVWindow* GetOverlayWindow() override { return overlayOpen ? &overlay : nullptr; }
    CZVWindow& GetRoot() override { return root; }
    void NoteButton(bool down) override { log.emplace_back(down ? "button down" : "button up"); }
    void ReportActivity() override { ++reports; }

    Log log;
    PointerLogWindow root{"root", log};
    PointerLogWindow overlay{"overlay", log};
    bool idle = false;
    bool shut = false;
    bool overlayOpen = false;
    int reports = 0;
};

platform::WindowEvent Pointer(int message, int x = 10) {
    platform::WindowEvent event;
    event.message = message;
    event.x = x;
    event.y = 10;
    return event;
}

constexpr int kDown = platform::kWmLButtonDown;
constexpr int kMove = platform::kWmMouseMove;
constexpr int kUp = platform::kWmLButtonUp;

// What is in front of the tree.
enum class Scene { kTree, kOverlayTakingPresses, kOverlayLeavingPresses, kIdleScreen, kConnectingScreen };

void SetScene(FakeTargets& targets, Scene scene) {
    targets.overlayOpen = scene != Scene::kTree;
    targets.overlay.takesPress = scene != Scene::kOverlayLeavingPresses;
    targets.idle = scene == Scene::kIdleScreen;
    targets.shut = scene == Scene::kConnectingScreen;
}

// The events of a text of "down", "move" and "up" words.
void RouteAll(CPointerRouter& router, const std::string& events, int x) {
    std::istringstream words(events);
    std::string word;
    while (words >> word) router.Route(Pointer(word == "down" ? kDown : word == "move" ? kMove : kUp, x));
}

std::string Joined(const Log& log) {
    std::string text;
    for (const std::string& line : log) text += (text.empty() ? "" : ", ") + line;
    return text;
}

TEST(PointerRouter, SendsEachEventWhereItsPressWent) {
    struct Case {
        const char* what;
        Scene scene;
        int x;
        const char* events;
        const char* expected;
    } cases[] = {
        {"on the tree", Scene::kTree, 10, "down move up", "button down, root down, root move, button up, root up"},
        {"a press the root's area misses", Scene::kTree, 150, "down up", "button down, button up, root up"},
        {"the overlay takes the press and gets its release", Scene::kOverlayTakingPresses, 10, "down move up",
         "button down, overlay down, root move, button up, overlay up"},
        {"the overlay leaves the press to the tree", Scene::kOverlayLeavingPresses, 10, "down up",
         "button down, overlay down, root down, button up, root up"},
        {"a release without a press goes to the tree", Scene::kOverlayTakingPresses, 10, "up", "button up, root up"},
        {"the idle screen takes every event", Scene::kIdleScreen, 10, "down move up", "idle, idle, idle"},
        {"the connecting screen takes no touches", Scene::kConnectingScreen, 10, "down move up", ""},
    };
    for (const Case& c : cases) {
        testsupport::VirtualClock clock;
        FakeTargets targets;
        SetScene(targets, c.scene);
        CPointerRouter router(targets);
        RouteAll(router, c.events, c.x);
        EXPECT_EQ(Joined(targets.log), c.expected) << c.what;
    }
}

TEST(PointerRouter, AReleaseAfterTheOverlayClosedGoesToTheTree) {
    testsupport::VirtualClock clock;
    FakeTargets targets;
    targets.overlayOpen = true;
    CPointerRouter router(targets);
    router.Route(Pointer(kDown));
    targets.overlayOpen = false;
    router.Route(Pointer(kUp));
    // The next press on the tree does not send its release to an overlay opened meanwhile.
    router.Route(Pointer(kDown));
    targets.overlayOpen = true;
    targets.overlay.takesPress = 0;
    router.Route(Pointer(kUp));
    EXPECT_EQ(targets.log, (Log{"button down", "overlay down", "button up", "root up", "button down", "root down",
                                "button up", "root up"}));
}

TEST(PointerRouter, APressReportsActivityOncePerInterval) {
    testsupport::VirtualClock clock;
    FakeTargets targets;
    CPointerRouter router(targets);
    router.Route(Pointer(kDown));
    EXPECT_EQ(targets.reports, 0);  // the interval runs from the start
    clock.Advance(CPointerRouter::kActivityReportInterval + 1);
    router.Route(Pointer(kMove));
    router.Route(Pointer(kUp));
    EXPECT_EQ(targets.reports, 0);  // moves and releases report nothing
    router.Route(Pointer(kDown));
    EXPECT_EQ(targets.reports, 1);
    clock.Advance(CPointerRouter::kActivityReportInterval);
    router.Route(Pointer(kDown));
    EXPECT_EQ(targets.reports, 1);
    // On the idle screen and behind the connecting screen a press is activity too.
    clock.Advance(1);
    targets.idle = true;
    router.Route(Pointer(kDown));
    EXPECT_EQ(targets.reports, 2);
    clock.Advance(CPointerRouter::kActivityReportInterval + 1);
    targets.idle = false;
    targets.shut = true;
    router.Route(Pointer(kDown));
    EXPECT_EQ(targets.reports, 3);
}

}  // namespace
