#pragma once
// Two tablets on one sample gateway, in one process: each with its own connection, headless
// window, main window and main loop, both on the one toolkit (the drawing singletons and the style
// the first tablet's connection loaded), as two tablets of one house show the gateway's one style.
// The test drives their main loops in turn, a pass each, on one virtual clock, touches through
// each tablet's own window input and judges each tablet by the frame it presented.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/zvquery.h"
#include "gfx/shellservices.h"
#include "platform/wake.h"
#include "support/shell_fixture.h"
#include "support/temp_dir.h"
#include "vistrel/shell/messageloop.h"
#include "widgets/window/screenlayout.h"
#include "widgets/window/stylescreen.h"
#include "widgets/window/windowstyle.h"

namespace vistreltest {

// One tablet of the two: connected and logged in as the start-up connects, its main window made
// once the toolkit stands (OpenWindow), and its main loop.
class SampleTablet {
public:
    // `otherBusy` tells whether the other tablet has input or answers waiting: this tablet's loop
    // then takes no rest, so that the other's next pass comes at once, as its own loop's would.
    SampleTablet(testsupport::FakeGateway& gateway, int width, int height, std::function<bool()> otherBusy)
        : native(width, height),
          host(m_folder.Path(), width, height, [otherBusy = std::move(otherBusy)](CMainWnd&, CZVServer&, int) {
              if (otherBusy()) platform::WakeWithin(0, "other tablet busy");
              return false;
          }) {
        host.native = &native;
        server.SetDefaultClientType(ClientTypeOf(LayoutTypeOf(width, height)));
        connected = server.ConnectLocal(gateway.Address().sin_addr.s_addr, gateway.Port(), server.DefaultClientType());
        QACacheInit(server);
        server.SetKeepAlive(true);
    }
    ~SampleTablet() {
        // The shell's services go back to those before this window's, as its start-up left them.
        if (window) Use();
        window.reset();
        QACacheShutdown(server);
    }
    SampleTablet(const SampleTablet&) = delete;
    SampleTablet& operator=(const SampleTablet&) = delete;

    // Makes the main window as the start-up does, its pages started and painted.
    void OpenWindow() {
        // The style serves one main window's screen at a time: the one whose pass runs (Use).
        if (CWindowStyle* style = CWindowStyle::Get())
            if (CStyleScreen* shown = style->GetScreen()) style->DetachScreen(*shown);
        window = std::make_unique<CMainWnd>(server, CZVRect(0, 0, native.GetWidth(), native.GetHeight()), 0, &native);
        m_services = InstallShellServices(nullptr);
        InstallShellServices(m_services);
        server.SetDefaultClientType(ClientTypeOf(window->GetLayoutType()));
        host.OnMainWindow(*window, server);
        window->StartPages();
        window->PaintAll();
        loop = std::make_unique<CMessageLoop>(server, native, host);
    }
    // Has the shell's services and the style answer for this tablet's window: its screen, its
    // presents, the tree that fetched icons and pictures are handed to.
    void Use() {
        InstallShellServices(m_services);
        if (CWindowStyle* style = CWindowStyle::Get())
            style->AttachScreen(*window, window->GetWidth(), window->GetHeight());
    }
    // One pass of the tablet's main loop.
    bool RunPass() {
        Use();
        return loop->RunPass(*window);
    }
    // Input queued on the window, or answers the connection has not taken yet.
    bool Busy() { return native.PendingEvents() > 0 || testsupport::AnswersWaiting(server); }
    // A touch in the middle of the window, through the tablet's window input, a second after the
    // touch before (never a double touch).
    void Touch(testsupport::VirtualClock& clock, CZVWindow& target) {
        clock.Advance(1000);
        const int x = target.ToRootX(target.GetWidth() / 2), y = target.ToRootY(target.GetHeight() / 2);
        native.QueueMouse(platform::kWmLButtonDown, x, y, platform::MK_LBUTTON);
        native.QueueMouse(platform::kWmLButtonUp, x, y, 0);
    }
    // Nothing left to move or come: no input queued, no touch's glow and no check button's fade
    // running, no request or answer on its way.
    bool AtRest(testsupport::FakeGateway& gateway) {
        if (native.PendingEvents() > 0 || testsupport::FadesRunning(*window)) return false;
        for (CZVCheckButton* button : testsupport::FindWindows<CZVCheckButton>(window.get()))
            if (CZVCheckButtonTestPeer::AnimationDirection(*button) != 0) return false;
        return NothingOnItsWay(gateway, server);
    }

private:
    testsupport::TempDir m_folder;  // the tablet's own lock and command file
    CShellServices* m_services = nullptr;

public:
    CZVServer server{ZVVariant::Tablet};
    platform::HeadlessWindow native;
    TestHost host;
    bool connected = false;
    std::unique_ptr<CMainWnd> window;
    std::unique_ptr<CMessageLoop> loop;
};

// Two tablets of `width` x `height` on the sample house's gateway.
class TwoTabletsRun : public ::testing::Test {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    // The most passes of each tablet a wait lasts.
    static constexpr int kMostPasses = 3000;

    explicit TwoTabletsRun(testsupport::SampleInstallation sample = {}) {
        ForgetPageVariables();
        if (!sample.equipment) sample.equipment = samplegateway::kSampleEquipment;
        m_pacer = testsupport::ServeSampleInstallation(gateway, sample);
        clock.HoldWhile([this] { return gateway.Owes(); });
    }
    ~TwoTabletsRun() override {
        // The second window goes first: each gives back the services it found.
        second.reset();
        first.reset();
        toolkit.reset();
        clock.HoldWhile({});
        testsupport::ForgetProgramWideValues();
    }

    // Connects both tablets and makes their windows, the toolkit between the first connection and
    // the first window as the start-up makes it. What the toolkit fetches (icons, pictures) comes
    // over the first tablet's connection and is handed to the tree whose pass took it: the first
    // tablet comes to rest alone, and the second finds all of it kept.
    void Start() {
        first = std::make_unique<SampleTablet>(gateway, kWidth, kHeight, [this] { return second && second->Busy(); });
        toolkit = std::make_unique<CToolkit>(first->server);
        toolkit->Style().Load(kWidth, kHeight);
        first->OpenWindow();
        ASSERT_TRUE(first->connected);
        for (int pass = 0; pass < kMostPasses && !(first->window->IsHomePageShown() && first->AtRest(gateway) &&
                                                   AnswersIn(gateway, first->server));
             ++pass)
            ASSERT_TRUE(first->RunPass());
        second = std::make_unique<SampleTablet>(gateway, kWidth, kHeight, [this] { return first->Busy(); });
        second->OpenWindow();
        ASSERT_TRUE(second->connected);
    }

    // Runs the two main loops in turn, a pass each, until `condition` holds after a pair of
    // passes; false after kMostPasses pairs.
    bool RunUntil(const std::function<bool()>& condition) {
        for (int pass = 0; pass < kMostPasses; ++pass) {
            if (!first->RunPass() || !second->RunPass()) return false;
            if (condition()) return true;
        }
        return false;
    }
    // Runs both until both are at rest.
    bool RunToRest() {
        return RunUntil([this] { return first->AtRest(gateway) && second->AtRest(gateway); });
    }
    // The tablet's presented frame is what a full repaint of its window tree draws.
    ::testing::AssertionResult PresentedIsRepaint(SampleTablet& tablet, const std::string& step) {
        tablet.Use();
        return ExpectPresentedIsRepaint(step, *tablet.window, tablet.host);
    }

    ShellEnvironment environment;
    testsupport::VirtualClock clock;
    testsupport::FakeGateway gateway;
    std::unique_ptr<SampleTablet> first;
    std::unique_ptr<CToolkit> toolkit;
    std::unique_ptr<SampleTablet> second;

private:
    std::shared_ptr<samplegateway::Pacer> m_pacer;
};

}  // namespace vistreltest
