// The whole tablet against a sample gateway that falls silent (the `silence`
// cue): from the home page, each entry of the main menu is touched and the
// buttons of its page touched, with those of the tabs and overlays they open,
// and its sliders moved, as a user touches the screen. A gateway that
// hangs may freeze the screen for one query's time-out at a time, never more:
// the longest stall of each action (the touch, and each pass after it while
// the page is watched) is read from the virtual clock and bounded, and so is
// the longest time the screen did not answer over the whole run. Once the
// tablet knows the gateway to be silent, no pass of its own waits for it: only
// a touch, and what it opened, may. Each page opens all the same, in place of the one before, and
// says in its own area that the system is not answering. Once the gateway
// speaks again (`speak`), the page shown loads by itself within seconds, and
// every page when opened again. The run is
// made under the plain style and under a themed one, whose tablet shows its
// idle screen after a minute without a touch: a touch that ends it is an
// action too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/messages/coremessages.h"
#include "core/zvquery.h"
#include "platform/settings.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/style.h"
#include "samplegateway/cues.h"
#include "samplegateway/home/poolequipment.h"
#include "support/iconcache_peer.h"
#include "support/lifetime_mark.h"
#include "support/mainwnd_peer.h"
#include "support/presented_frame.h"
#include "support/sample_installation.h"
#include "support/screen_area.h"
#include "support/shell_fixture.h"
#include "support/window_search.h"
#include "vistrel/home/homepages.h"
#include "vistrel/media/mediapages.h"
#include "vistrel/pages/homepage.h"
#include "vistrel/pages/pagesection.h"
#include "vistrel/shell/pbase.h"
#include "vistrel/shell/tabletmain.h"
#include "widgets/fetch/iconcache.h"
#include "widgets/gauges/slider.h"
#include "widgets/window/unconfirmedchange.h"

namespace {

// One query's time-out, and what a pass may take beyond it without waiting
// for the gateway (a page sliding in, its drawing).
constexpr uint32_t kQueryWait = CZVQuery::kDefaultTimeout;
constexpr uint32_t kSlack = 1000;
// How long an opened page is watched under the silence (every retry of the page and of the main
// window comes many times meanwhile, and the pool page's backs off to its longest), and a touched
// button's page.
constexpr uint32_t kPageWatch = 65000;
constexpr uint32_t kButtonWatch = 1500;
// How long a control whose touch wrote to the gateway is watched: the time a change waits for the
// gateway's word, and what a pass takes beyond it.
constexpr uint32_t kWriteWatch = CUnconfirmedChange::kConfirmWait + kSlack;
// The most controls of one page touched: touches that open page after page end there.
constexpr size_t kMostTouches = 80;
// The clock moves this much each pass while a page is watched.
constexpr uint32_t kWatchStep = 250;
// How long after it was opened a page is looked at for its word that the gateway does not answer:
// beyond its time-out, before it asks again.
constexpr uint32_t kSaysWatch = 2 * kQueryWait;

// How long a page that came back is watched for its load, after `speak`: the tablet probes a
// silent gateway every five seconds, and the main window rebuilds a page that asked for it within
// five seconds of the gateway speaking.
constexpr uint32_t kReloadWatch = 12000;
// The icon of the Messages page's Delete button, first shown under the silence.
constexpr const char* kSilencedIcon = "PHONE_DELETE";
// What one action cost.
struct Stall {
    std::string page;
    std::string action;
    uint32_t ms;
};

// Whether a window of the page, shown and with a place on the screen, reads the text.
bool ShowsText(CZVWindow* page, const std::string& text);

// Whether the page says in its own area that the gateway does not answer: the status box's
// words, or the home page's own.
bool SaysNotAnswering(CZVWindow* page) {
    auto* base = dynamic_cast<CPageBase*>(page);
    if (!base) return false;
    const bool box =
        base->IsStatusShown() && std::string(base->GetStatusText().GetAnsi()) == CPageBase::kNotAnsweringText;
    return box || ShowsText(page, CHomePage::kWaitingText);
}

// Whether the page is the home page built from the layout the tablet's answer cache kept from
// before the silence: it has its content, and nothing to say.
bool ShowsCachedLayout(CZVWindow* page) {
    return dynamic_cast<CHomePage*>(page) && !testsupport::FindWindows<CPageSection>(page).empty();
}

// Whether a window of the page, shown and with a place on the screen, reads the text.
bool ShowsText(CZVWindow* page, const std::string& text) {
    for (CZVWindow* window : testsupport::FindWindows<CZVWindow>(page)) {
        bool visible = window->GetWidth() > 0 && window->GetHeight() > 0;
        for (CZVWindow* w = window; visible && w && w != page; w = w->GetParent()) visible = w->IsShown();
        if (visible && std::string(window->GetText().GetAnsi()) == text) return true;
    }
    return false;
}

// The run under the plain style and under a themed one, whose tablet also watches that the
// gateway stays alive.
class SilentGatewayRun : public vistreltest::SampleHouseRun,
                         public ::testing::WithParamInterface<samplegateway::Style> {
protected:
    SilentGatewayRun() : SampleHouseRun(testsupport::InStyle(GetParam())) {
        RegisterHomePages();
        RegisterMediaPages();
        // The web page's buttons start a viewer that ends at once.
        platform::WriteSettingString("WebViewer", "Command", "true");
        // The silent gateway changes nothing: its twin, serving the same house, tells which of the
        // touches' requests would have.
        testsupport::SampleInstallation sample = testsupport::InStyle(GetParam());
        sample.equipment = samplegateway::kSampleEquipment;
        m_twinPacer = testsupport::ServeSampleInstallation(m_twin, sample);
        gateway.JudgeChangesWith(&m_twin.Engine());
    }
    ~SilentGatewayRun() override { gateway.JudgeChangesWith(nullptr); }

    // The clock's time spent in the pass that just ended, beyond its rest: the action's stall is
    // the longest of them. A pass that began with the gateway known to be silent, past what a touch
    // opened, waits for nothing.
    void CountPass(const Pass& pass) {
        const uint32_t spent = clock.TickCount() - m_passEnd;
        const auto rest = static_cast<uint32_t>(pass.host.rested - m_rested);
        m_rested = pass.host.rested;
        const uint32_t stall = spent > rest ? spent - rest : 0;
        m_stall = std::max(m_stall, stall);
        m_longestFreeze = std::max(m_longestFreeze, stall);
        // What a touch opened may load in the passes just after it, as part of the touch's action.
        const bool pastTheTouch = m_passEnd - m_actionStart > kSlack;
        if (m_silentAtPassEnd && pastTheTouch && stall > kSlack) waitsWhileSilent.push_back({m_page, m_action, stall});
        m_silentAtPassEnd = pass.server.IsSilent();
    }
    // Ends a pass: the clock moves on while the page is watched.
    bool EndPass(bool done) {
        clock.Advance(kWatchStep);
        m_passEnd = clock.TickCount();
        return done;
    }
    // Touches the middle of the button on the screen as a new action; its handling counts to
    // the action.
    void StartAction(CMainWnd& window, const std::string& page, const std::string& action, CZVButton* button) {
        StartAction(window, page, action, button->ToRootX(button->GetWidth() / 2),
                    button->ToRootY(button->GetHeight() / 2));
    }
    // Touches the screen's point (x, y) as a new action; with toX, the finger moves there before
    // it is lifted.
    void StartAction(CMainWnd& window, const std::string& page, const std::string& action, int x, int y,
                     std::optional<int> toX = std::nullopt) {
        clock.Advance(1000);
        m_stall = 0;
        m_page = page;
        m_action = action;
        m_actionStart = clock.TickCount();
        m_touching = true;
        window.OnWindowEvent({platform::kWmLButtonDown, x, y, platform::MK_LBUTTON, 0, 0});
        if (toX) window.OnWindowEvent({platform::kWmMouseMove, *toX, y, platform::MK_LBUTTON, 0, 0});
        window.OnWindowEvent({platform::kWmLButtonUp, toX.value_or(x), y, 0, 0, 0});
        m_touching = false;
        m_stall = clock.TickCount() - m_actionStart;
        m_longestFreeze = std::max(m_longestFreeze, m_stall);
    }
    // The page area of the screen as the user sees it.
    static testsupport::Image565 PageAreaShown(const Pass& pass) {
        return testsupport::AreaOf(testsupport::PresentedFrame(*pass.host.native), pass.window.GetPageArea());
    }
    // Touches the menu's entry as a new action, keeping what the screen showed before.
    void OpenEntry(const Pass& pass, const std::string& entry, CZVButton* menuEntry) {
        m_pageBefore = pass.window.GetCurrentPage();
        m_pageBeforeGone = m_pageBefore ? testsupport::MarkLifetime(m_pageBefore) : nullptr;
        m_shownBefore = PageAreaShown(pass);
        m_beforeWaiting = m_pageBefore && SaysNotAnswering(m_pageBefore);
        StartAction(pass.window, entry, "open", menuEntry);
    }
    // Once the entry's action is over: its page is shown in place of the one before.
    void CheckOpened(const Pass& pass, const std::string& entry) {
        CZVWindow* page = pass.window.GetCurrentPage();
        ASSERT_NE(page, nullptr) << entry;
        // A page deleted since may have left its address to the new one: only a live page can stay.
        const bool beforeLives = m_pageBeforeGone && !*m_pageBeforeGone;
        EXPECT_FALSE(beforeLives && page == m_pageBefore) << entry << ": the page before stays";
        const bool waiting = SaysNotAnswering(page);
        // Two pages that both wait for the gateway may look alike (the themed loading tab over
        // the page's whole face): then the new page's tree shows that it took the screen.
        if (!(waiting && m_beforeWaiting)) {
            EXPECT_NE(PageAreaShown(pass), m_shownBefore) << entry << ": the screen still shows the page before";
        }
    }
    // A minute without a touch starts the idle screen of a themed tablet, whose touch only ends it:
    // when it shows, a touch in the middle of the screen ends it as an action of its own.
    bool WokeTheIdleScreen(CMainWnd& window, const std::string& page) {
        if (CMainWndTestPeer::IdleState(window) == kIdleActive) return false;
        StartAction(window, page, "wake", window.GetWidth() / 2, window.GetHeight() / 2);
        return true;
    }
    // Whether the action has been watched for `watch`; then it is recorded.
    bool ActionWatched(uint32_t watch) {
        if (clock.TickCount() - m_actionStart < watch) return false;
        stalls.push_back({m_page, m_action, m_stall});
        // The actions that waited for the gateway, for the record.
        if (m_stall > 0) std::printf("%s / %s: %u ms\n", m_page.c_str(), m_action.c_str(), m_stall);
        return true;
    }

    // The menu's entries but Exit, in order, with the home page's again at the end: shown before
    // the silence first, it is built under the silence last.
    static std::vector<std::string> EntriesOf(CMainWnd& window) {
        std::vector<std::string> entries;
        for (int i = 0; i < window.GetMenu()->GetTabCount(); ++i) {
            const std::string caption =
                vistreltest::CaptionWords(static_cast<CZVButton*>(window.GetMenu()->GetTab(i))->GetText().GetAnsi());
            if (caption != "Exit") entries.push_back(caption);
        }
        entries.push_back("Home");
        return entries;
    }
    // One pass of touching the shown page's controls in turn, each watched for kButtonWatch as an
    // action of its own (and a touch that ends the idle screen as one too): its buttons, those of
    // the tab or the overlay a touch opened, and its sliders, moved. True once every control was
    // touched, for the next page to start from its first.
    bool TouchedEveryButton(const Pass& pass, const std::string& entry) {
        switch (m_buttonStage) {
        case ButtonStage::kTouch: {
            if (WokeTheIdleScreen(pass.window, entry)) {
                m_buttonStage = ButtonStage::kWatch;
                return false;
            }
            CZVWindow* control = NextUntouched(pass.window);
            if (!control) {
                m_touchedControls.clear();
                m_areasAtRest.clear();
                return true;
            }
            // Where the control shows a change, as presented once no touch before fades on it.
            CZVWindow& area = ShowsItsChange(pass.window, control);
            if (!m_fadesEnded(!testsupport::FadesRunning(area))) return false;
            const std::string action = "control " + std::to_string(m_touchedControls.size()) + " \"" +
                                       std::string(control->GetText().GetAnsi()) + "\"";
            m_touchedControls.insert(KeyOf(control));
            m_controlTouch =
                ControlTouch{LayoutOf(pass.window), OnScreen(pass, area), {}, gateway.Requests().size(), {}};
            m_controlTouch->shown = ShownIn(pass, m_controlTouch->area);
            m_areasAtRest.try_emplace(KeyOf(m_controlTouch->area),
                                      AreaAtRest{m_controlTouch->area, m_controlTouch->shown});
            if (dynamic_cast<CZVSlider*>(control)) {
                // From a quarter of the track to three quarters.
                const int y = control->ToRootY(control->GetHeight() / 2);
                StartAction(pass.window, entry, action + " moved", control->ToRootX(control->GetWidth() / 4), y,
                            control->ToRootX(control->GetWidth() * 3 / 4));
            } else {
                StartAction(pass.window, entry, action, static_cast<CZVButton*>(control));
            }
            m_buttonStage = ButtonStage::kWatch;
            return false;
        }
        case ButtonStage::kWatch: {
            // What the touch sent is in by the first pass after it: the clock stands while the
            // gateway has a request left to read.
            if (m_controlTouch && !m_controlTouch->sent) m_controlTouch->sent = WritesSince(m_controlTouch->requests);
            const bool wrote = m_controlTouch && !m_controlTouch->sent->empty();
            // A write is judged once its wait has passed and the touch's fade has ended on the screen.
            if (wrote && clock.TickCount() - m_actionStart >= kWriteWatch &&
                !m_fadesEnded(!FadesRunningOn(pass.window)))
                return false;
            if (ActionWatched(wrote ? kWriteWatch : kButtonWatch)) {
                if (m_controlTouch && LayoutOf(pass.window) != m_controlTouch->layout) m_areasAtRest.clear();
                if (wrote) ExpectTheChangeUndone(pass);
                m_controlTouch.reset();
                m_buttonStage = ButtonStage::kTouch;
            }
            return false;
        }
        }
        return false;
    }
    // Where a touch of the control shows what it changed: the gateway control it is part of (a
    // thermostat's arrows change its set point, a radio's option the radio), or the control itself
    // when it stands on the page alone.
    static CZVWindow& ShowsItsChange(CMainWnd& window, CZVWindow* control) {
        CZVWindow* parent = control->GetParent();
        const bool alone = !parent || parent == window.GetCurrentPage() || parent == window.GetOverlayWindow();
        return alone ? *control : *parent;
    }
    // Whether a touch's fade still runs on the page or the pop-up over it.
    static bool FadesRunningOn(CMainWnd& window) {
        bool running = false;
        for (CZVWindow* root : {window.GetOverlayWindow(), window.GetCurrentPage()})
            running = running || (root && testsupport::FadesRunning(*root));
        return running;
    }
    // The part of the window's area that lies on the screen.
    static CZVRect OnScreen(const Pass& pass, CZVWindow& window) {
        const CZVRect area = window.GetRootArea();
        const int width = pass.host.native->GetWidth(), height = pass.host.native->GetHeight();
        const int left = std::clamp(area.x, 0, width), top = std::clamp(area.y, 0, height);
        const int right = std::clamp(area.x + area.w, left, width);
        const int bottom = std::clamp(area.y + area.h, top, height);
        return {left, top, right - left, bottom - top};
    }
    // What the screen shows in the area, which lies on it.
    static testsupport::Image565 ShownIn(const Pass& pass, const CZVRect& area) {
        return testsupport::AreaOf(testsupport::PresentedFrame(*pass.host.native), area);
    }
    // The ids of the writes the gateway received since it had `count` requests: those that changed
    // what it holds, which its word confirms.
    std::vector<uint16_t> WritesSince(size_t count) const {
        std::vector<uint16_t> ids;
        for (const testsupport::Frame& write : gateway.ChangesSince(count)) ids.push_back(write.id);
        return ids;
    }
    // A touch that wrote to the gateway and left the same windows on the screen (no page, tab or
    // pop-up opened or closed) changed at most what the gateway's word decides: once the wait for
    // that word has passed unanswered, the control shows what it showed before the touch, or
    // before the touches that led to the write (a keypad's mode and code, ended by the write).
    void ExpectTheChangeUndone(const Pass& pass) {
        const std::map<std::string, AreaAtRest> rests = std::exchange(m_areasAtRest, {});
        if (LayoutOf(pass.window) != m_controlTouch->layout) return;
        const CZVRect& area = m_controlTouch->area;
        const testsupport::Image565 shown = ShownIn(pass, area);
        if (shown == m_controlTouch->shown) return;
        for (const auto& [key, rest] : rests)
            if (Holds(rest.area, area) &&
                shown == testsupport::AreaOf(rest.shown,
                                             CZVRect(area.x - rest.area.x, area.y - rest.area.y, area.w, area.h)))
                return;
        std::string sent;
        for (uint16_t id : *m_controlTouch->sent) sent += " " + std::to_string(id);
        ADD_FAILURE() << m_page << " / " << m_action << ": an unconfirmed change stays shown (sent" << sent << ")";
    }
    // The windows shown on the screen, by kind and place: those of the page and of a pop-up over
    // it. Touches that open a page, a tab or a pop-up change them; a change of a value does not.
    static std::vector<std::string> LayoutOf(CMainWnd& window) {
        std::vector<std::string> layout;
        for (CZVWindow* root : {window.GetOverlayWindow(), window.GetCurrentPage()})
            for (CZVWindow* shown : testsupport::FindWindows<CZVWindow>(root))
                if (ShownUnder(shown, root))
                    layout.push_back(std::string(typeid(*shown).name()) + " " + KeyOf(shown->GetRootArea()));
        return layout;
    }
    // The first control shown that was not touched yet; none once kMostTouches were.
    CZVWindow* NextUntouched(CMainWnd& window) const {
        if (m_touchedControls.size() >= kMostTouches) return nullptr;
        for (CZVWindow* control : ControlsShown(window))
            if (!m_touchedControls.contains(KeyOf(control))) return control;
        return nullptr;
    }
    // Every consistency check the tablet reported to the gateway fails the run.
    void ExpectNoAssertReports() const {
        for (const testsupport::Bytes& payload : gateway.PayloadsOf(ZVM_DEBUG_ASSERT)) {
            std::string text;
            testsupport::PayloadReader(payload).String(&text);
            ADD_FAILURE() << "the tablet reported a broken check: " << text;
        }
    }
    // The longest stall of every action, and so the longest time the screen did not answer over
    // the whole run, is one query's time-out and what a pass takes beside it; no pass that began
    // with the gateway known to be silent, past a touch's own work, waited for it.
    void ExpectNoLongStall() const {
        ASSERT_FALSE(stalls.empty());
        for (const Stall& stall : stalls)
            EXPECT_LE(stall.ms, kQueryWait + kSlack) << stall.page << " / " << stall.action;
        std::printf("the screen did not answer for %u ms at the longest\n", m_longestFreeze);
        EXPECT_LE(m_longestFreeze, kQueryWait + kSlack);
        for (const Stall& wait : waitsWhileSilent)
            ADD_FAILURE() << wait.page << " / " << wait.action << ": a pass waited " << wait.ms
                          << " ms for a gateway known to be silent";
    }

    // Whether the window and every parent up to the root are shown, with a place on the screen.
    static bool ShownUnder(CZVWindow* window, CZVWindow* root) {
        bool visible = window->GetWidth() > 0 && window->GetHeight() > 0;
        for (CZVWindow* w = window; visible && w && w != root; w = w->GetParent()) visible = w->IsShown();
        return visible;
    }
    // The buttons and sliders a user can touch now, in tree order: those of an overlay first (a
    // touch beside it closes it), then the page's.
    static std::vector<CZVWindow*> ControlsShown(CMainWnd& window) {
        std::vector<CZVWindow*> shown;
        for (CZVWindow* root : {window.GetOverlayWindow(), window.GetCurrentPage()})
            for (CZVWindow* control : testsupport::FindWindows<CZVWindow>(root))
                if ((dynamic_cast<CZVButton*>(control) || dynamic_cast<CZVSlider*>(control)) &&
                    ShownUnder(control, root))
                    shown.push_back(control);
        return shown;
    }
    // Whether the outer area holds the inner one whole.
    static bool Holds(const CZVRect& outer, const CZVRect& inner) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    }
    static std::string KeyOf(const CZVRect& area) {
        return std::to_string(area.x) + "," + std::to_string(area.y) + " " + std::to_string(area.w) + "x" +
               std::to_string(area.h);
    }
    // What tells a control from the others the user sees: its kind, its caption and its place.
    static std::string KeyOf(CZVWindow* control) {
        return std::string(typeid(*control).name()) + " \"" + control->GetText().GetAnsi() + "\" " +
               KeyOf(control->GetRootArea());
    }

    // The stages of a run through the menu's pages: an entry's page opened, watched (under the
    // silence) or loaded (before it), its buttons touched, and the idle screen's wake watched.
    enum class Stage { kOpenPage, kWatchPage, kLoadPage, kTouchButtons, kWatchWake };
    // After a page was opened: its buttons are touched next when no page of its kind was, else
    // the next entry's page is opened. True for a page of a new kind.
    bool TouchButtonsOfANewKind(CZVWindow* page) {
        const bool fresh = m_touchedKinds.insert(typeid(*page).name()).second;
        if (fresh) {
            m_stage = Stage::kTouchButtons;
        } else {
            ++m_entry;
            m_stage = Stage::kOpenPage;
        }
        return fresh;
    }
    // The stage that touches every button of the page shown, then opens the next entry's page.
    bool TouchButtonsStage(const Pass& pass) {
        if (TouchedEveryButton(pass, m_entries[m_entry])) {
            ++m_entry;
            m_stage = Stage::kOpenPage;
        }
        return EndPass(false);
    }

    enum class ButtonStage { kTouch, kWatch };
    ButtonStage m_buttonStage = ButtonStage::kTouch;
    // What the screen showed before a control was touched, and what the touch sent.
    struct ControlTouch {
        std::vector<std::string> layout;
        CZVRect area;
        testsupport::Image565 shown;
        size_t requests = 0;  // the gateway's requests before the touch
        std::optional<std::vector<uint16_t>> sent;
    };
    std::optional<ControlTouch> m_controlTouch;
    // What each area touched showed before its first touch since the last write was judged.
    struct AreaAtRest {
        CZVRect area;
        testsupport::Image565 shown;
    };
    std::map<std::string, AreaAtRest> m_areasAtRest;
    testsupport::HeldSincePassBefore m_fadesEnded;
    // The controls of the page touched so far.
    std::set<std::string> m_touchedControls;
    bool m_touching = false;
    bool m_openChecked = false;
    bool m_saysChecked = false;
    CZVWindow* m_pageBefore = nullptr;
    std::shared_ptr<const bool> m_pageBeforeGone;  // turns true once the page before is deleted
    testsupport::Image565 m_shownBefore;
    bool m_beforeWaiting = false;  // the page before said that the gateway does not answer
    uint32_t m_passEnd = 0;
    uint64_t m_rested = 0;  // the host's rest count at the pass's end
    uint32_t m_actionStart = 0;
    uint32_t m_stall = 0;
    uint32_t m_longestFreeze = 0;  // over the whole run
    bool m_silentAtPassEnd = false;
    std::vector<Stall> waitsWhileSilent;
    std::string m_page;
    std::string m_action;
    std::vector<Stall> stalls;
    // The run through the menu's pages: its entries, the one opened now, and its stage.
    std::vector<std::string> m_entries;
    size_t m_entry = 0;
    Stage m_stage = Stage::kOpenPage;
    // The kinds of page whose buttons were touched: a menu entry whose page does not open leaves
    // the one before.
    std::set<std::string> m_touchedKinds;
    testsupport::FakeGateway m_twin;
    std::shared_ptr<samplegateway::Pacer> m_twinPacer;
};

TEST_P(SilentGatewayRun, NoPageFreezesTheScreenForMoreThanOneTimeOutAnAction) {
    vistreltest::SettledRun settled;
    bool reopened = false;
    const std::vector<Step> steps = {
        [&](const Pass& pass) {
            if (!settled.Check(pass.window, gateway, pass.server)) return false;
            m_entries = EntriesOf(pass.window);
            EXPECT_TRUE(samplegateway::RunCue(gateway.Engine(), "silence"));
            m_passEnd = clock.TickCount();
            m_rested = pass.host.rested;
            return true;
        },
        [&](const Pass& pass) {
            if (m_touching) {
                ADD_FAILURE() << m_page << ": " << m_action << " runs a loop of its own";
                return true;
            }
            CountPass(pass);
            if (m_stage == Stage::kOpenPage && m_entry < m_entries.size() &&
                WokeTheIdleScreen(pass.window, m_entries[m_entry])) {
                m_stage = Stage::kWatchWake;
                return EndPass(false);
            }
            switch (m_stage) {
            case Stage::kOpenPage:
                if (m_entry == m_entries.size()) return EndPass(true);
                if (CZVButton* menuEntry = MenuEntry(pass.window, m_entries[m_entry])) {
                    // The home page is shown already, loaded before the silence: touching its entry
                    // opens nothing new. Built under the silence at the end, it is checked.
                    m_openChecked = m_entries[m_entry] == "Home" && pass.window.IsHomePageShown();
                    m_saysChecked = m_openChecked;
                    OpenEntry(pass, m_entries[m_entry], menuEntry);
                    m_stage = Stage::kWatchPage;
                } else {
                    ADD_FAILURE() << "no menu entry " << m_entries[m_entry];
                    ++m_entry;
                }
                return EndPass(false);
            case Stage::kWatchPage: {
                if (!m_openChecked) {
                    m_openChecked = true;
                    m_saysChecked = false;
                    CheckOpened(pass, m_entries[m_entry]);
                }
                // A page built under the silence, once its time-out has passed: its content did not
                // come, and it says so.
                if (!m_saysChecked && clock.TickCount() - m_actionStart >= kSaysWatch) {
                    m_saysChecked = true;
                    CZVWindow* page = pass.window.GetCurrentPage();
                    EXPECT_TRUE(SaysNotAnswering(page) || ShowsCachedLayout(page))
                        << m_entries[m_entry] << " says nothing";
                }
                if (!ActionWatched(kPageWatch)) return EndPass(false);
                TouchButtonsOfANewKind(pass.window.GetCurrentPage());
                return EndPass(false);
            }
            case Stage::kTouchButtons: return TouchButtonsStage(pass);
            case Stage::kLoadPage: break;
            case Stage::kWatchWake:
                if (ActionWatched(kButtonWatch)) m_stage = Stage::kOpenPage;
                return EndPass(false);
            }
            return EndPass(false);
        },
        // The Messages page's Delete button asked for its icon under the silence, unanswered so far.
        [&](const Pass&) {
            const CZVIcon* icon = CIconCacheTestPeer::FindIcon(*CIconCache::Instance(), kSilencedIcon);
            EXPECT_TRUE(icon && icon->GetState() == CZVIcon::kAsked) << "the icon was not asked for under the silence";
            m_entry = 0;
            return EndPass(samplegateway::RunCue(gateway.Engine(), "speak"));
        },
        // Once the gateway speaks again, the page shown asks again by itself and loads.
        [&](const Pass& pass) {
            if (!reopened) {
                m_actionStart = clock.TickCount();
                reopened = true;
            }
            if (!SaysNotAnswering(pass.window.GetCurrentPage())) {
                reopened = false;
                return EndPass(true);
            }
            if (clock.TickCount() - m_actionStart < kReloadWatch) return EndPass(false);
            ADD_FAILURE() << "the page shown did not load by itself";
            reopened = false;
            return EndPass(true);
        },
        // Each page opens and loads.
        [&](const Pass& pass) {
            if (m_entry == m_entries.size()) return true;
            if (!reopened) {
                OpenEntry(pass, m_entries[m_entry], MenuEntry(pass.window, m_entries[m_entry]));
                reopened = true;
                return EndPass(false);
            }
            if (clock.TickCount() - m_actionStart < kReloadWatch) return EndPass(false);
            EXPECT_FALSE(SaysNotAnswering(pass.window.GetCurrentPage())) << m_entries[m_entry] << " did not load";
            reopened = false;
            ++m_entry;
            return EndPass(false);
        },
        // The icon asked for under the silence is answered once the gateway speaks: the page's next
        // paint asks again, if no paint since has.
        [&](const Pass& pass) {
            OpenEntry(pass, "Messages", MenuEntry(pass.window, "Messages"));
            return EndPass(true);
        },
        [&](const Pass&) {
            const CZVIcon* icon = CIconCacheTestPeer::FindIcon(*CIconCache::Instance(), kSilencedIcon);
            // Answered: the sample house refuses an icon it does not draw, which the button then goes without.
            if (icon && icon->GetState() != CZVIcon::kAsked) return true;
            if (clock.TickCount() - m_actionStart < kReloadWatch) return EndPass(false);
            ADD_FAILURE() << "the icon asked for under the silence was never answered";
            return true;
        },
    };
    ASSERT_TRUE(RunSteps(800, 600, 400000, steps));
    ExpectNoLongStall();
    ExpectNoAssertReports();
}

// Each menu page, loaded while the gateway speaks, then every button of it touched once the
// gateway has fallen silent, the controls that write to it among them: none holds the screen
// longer than one query's time-out, and none breaks a consistency check.
TEST_P(SilentGatewayRun, EveryButtonOfALoadedPageTouchedUnderSilenceStallsOneTimeOutAtMost) {
    vistreltest::SettledRun settled;
    const std::vector<Step> steps = {
        [&](const Pass& pass) {
            if (!settled.Check(pass.window, gateway, pass.server)) return false;
            m_entries = EntriesOf(pass.window);
            m_passEnd = clock.TickCount();
            m_rested = pass.host.rested;
            return true;
        },
        [&](const Pass& pass) {
            CountPass(pass);
            switch (m_stage) {
            case Stage::kOpenPage:
                if (m_entry == m_entries.size()) return EndPass(true);
                EXPECT_TRUE(samplegateway::RunCue(gateway.Engine(), "speak"));
                if (WokeTheIdleScreen(pass.window, m_entries[m_entry])) return EndPass(false);
                OpenEntry(pass, m_entries[m_entry], MenuEntry(pass.window, m_entries[m_entry]));
                m_stage = Stage::kLoadPage;
                return EndPass(false);
            case Stage::kLoadPage: {
                if (!ActionWatched(kReloadWatch)) return EndPass(false);
                CZVWindow* page = pass.window.GetCurrentPage();
                EXPECT_FALSE(SaysNotAnswering(page)) << m_entries[m_entry] << " did not load";
                if (TouchButtonsOfANewKind(page)) {
                    EXPECT_TRUE(samplegateway::RunCue(gateway.Engine(), "silence"));
                }
                return EndPass(false);
            }
            case Stage::kTouchButtons: return TouchButtonsStage(pass);
            case Stage::kWatchPage:
            case Stage::kWatchWake: break;
            }
            return EndPass(false);
        },
    };
    ASSERT_TRUE(RunSteps(800, 600, 400000, steps));
    ExpectNoLongStall();
    ExpectNoAssertReports();
}

// One suite per style, so that CTest runs the two long runs side by side, each in its own time limit.
INSTANTIATE_TEST_SUITE_P(PlainStyle, SilentGatewayRun, ::testing::Values(samplegateway::Style::kPlain));
INSTANTIATE_TEST_SUITE_P(ThemedStyle, SilentGatewayRun, ::testing::Values(samplegateway::Style::kThemed));

}  // namespace
