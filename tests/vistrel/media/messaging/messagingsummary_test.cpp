// The Messages page: a tab per messaging source, what each tab shows, the
// subscriptions it sends, the remembered tab and the gateway's tab icons.
#include "vistrel/media/messaging/messagingsummary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "support/lifetime_mark.h"
#include "support/page_fixture.h"
#include "support/window_search.h"
#include "vistrel/media/messaging/messagelist_peer.h"
#include "vistrel/media/messaging/messageviewer.h"
#include "vistrel/media/phone/phonepage.h"
#include "vistrel/media/phone/phonepage_peer.h"
#include "vistrel/pages/gatewaypanel.h"
#include "widgets/tabs/tabcontainer.h"

namespace {

using testsupport::Bytes;
using testsupport::PayloadWriter;

// One entry of the gateway's summary, and so one tab of the page. Tests list the sources, Summary
// turns them into the answer, and Open queues that answer before it builds the page. The id and
// the kind together decide what the tab shows.
struct Source {
    int id;
    int kind;
    std::string name;
};

// Writes the count first and then id, kind and name for each source: a lone {3, 3, "Email"}
// becomes 1, 3, 3, "Email". An empty list is just a 0.
Bytes Summary(const std::vector<Source>& sources) {
    PayloadWriter out;
    out.Int(static_cast<int32_t>(sources.size()));
    for (const Source& s : sources) out.Int(s.id).Int(s.kind).String(s.name);
    return out;
}

class MessagingPage : public vistreltest::PageTest {
protected:
    MessagingPage() : PageTest(800, 600) {}
    // The page goes before the window it is placed in. The body of this destructor runs before the
    // base fixture is torn down, so the window is also gone before the server and the gateway it
    // was used with.
    ~MessagingPage() override {
        Close();
        SetPageVariable(CMessagingSummaryPage::kTabVariable, 0);
        window.reset();
    }
    // Standing answers for the viewer tabs, with an empty message list, so tests tell viewers
    // apart by their box number and not by their rows.
    void SetUp() override {
        Connect();
        gateway.Answer(ZVM_MESSAGES_OPENVIEWERQ, PayloadWriter().Int(0).String(""));
        gateway.Answer(ZVM_MESSAGES_GETLISTQ, PayloadWriter().Int(0));
    }
    // The summary answer must be set before the page is constructed. Null leaves the gateway's
    // answer alone, for a test that makes the query fail.
    CMessagingSummaryPage* Open(const std::vector<Source>* sources) {
        Close();
        if (sources) gateway.Answer(ZVM_MESSAGES_GETSUMMARYQ, Summary(*sources));
        return page = Place(new CMessagingSummaryPage(window.get(), window->GetPageArea(), server));
    }
    void Close() {
        Drop(page);
        // Cleared so that the Close in the destructor, or in the next Open, does not drop the same
        // page twice.
        page = nullptr;
    }
    // What the content shows: "phone N", "viewer N", "panel N" or "none".
    std::string Content() {
        CZVWindow* content = ShownContent();
        // The phone is known by the content's own type, a viewer by the message list found inside
        // it. A panel gives plain "panel" without a number, and a window of another kind gives
        // "?".
        if (auto* phone = dynamic_cast<CPhonePage*>(content))
            return "phone " + std::to_string(CPhonePageTestPeer::Mailbox(*phone));
        if (auto* list = testsupport::FindWindow<CMessageList>(content))
            return "viewer " + std::to_string(CMessageListTestPeer::Box(*list));
        if (dynamic_cast<CGatewayPanel*>(content)) return "panel";
        return content ? "?" : "none";
    }
    // The page's window beside its tabs, or null.
    CZVWindow* ShownContent() {
        CZVWindow* tabs = page->GetTabControl();
        // After a failed summary query there is no tab control; tabs is then null and the filter
        // lets every child through.
        return testsupport::ChildOf<CZVWindow>(page, [tabs](const CZVWindow* child) { return child != tabs; });
    }
    // The source ids subscribed since the last call.
    std::vector<int> Subscribed() {
        // The marker is sent after the page's own requests, so once the gateway has it, the
        // subscriptions sent earlier have arrived as well. The loop can then read them with a wait
        // of 0, and an empty result means none were sent, not that they are late.
        CZVMSG marker(0, 0x7F71);
        server.Send(&marker);
        EXPECT_TRUE(gateway.WaitForRequest(0x7F71));
        std::vector<int> ids;
        testsupport::Frame frame;
        while (gateway.WaitForRequest(ZVM_MESSAGES_SUBSCRIBEQ, &frame, 0)) {
            int32_t id = 0, on = 0;
            testsupport::PayloadReader in(frame.payload);
            EXPECT_TRUE(in.Int(&id) && in.Int(&on));
            EXPECT_EQ(on, 1);
            ids.push_back(id);
        }
        return ids;
    }

    CMessagingSummaryPage* page = nullptr;
};

TEST_F(MessagingPage, EachKindOfSourceShowsItsOwnContent) {
    const struct {
        Source source;
        const char* shown;
    } cases[] = {
        {{5, 0, "Voice Mail"}, "phone 5"}, {{-1, 3, "Nobody"}, "phone -1"}, {{9, 64, "Intercom"}, "panel"},
        {{4, 2, "Family"}, "viewer 4"},    {{3, 3, "Email"}, "viewer 3"},
    };
    for (const auto& c : cases) {
        // The fixed first source keeps the list at two, because a lone source 1 would be shown as
        // mailbox 0. In the cases, id -1 leads to the phone although its kind is 3, which
        // otherwise gives a viewer.
        const std::vector<Source> sources = {{1, 0, "Phone"}, c.source};
        Open(&sources);
        // Tab commands count up from kFirstTab, so + 1 presses the tab of the source under test.
        page->OnCommand(CMessagingSummaryPage::kFirstTab + 1);
        EXPECT_EQ(Content(), c.shown) << c.source.name;
        EXPECT_EQ(GetPageVariable(CMessagingSummaryPage::kTabVariable), 1);
        page->OnCommand(CMessagingSummaryPage::kFirstTab);
        EXPECT_EQ(Content(), "phone 1") << "two sources keep their ids";
    }
}

TEST_F(MessagingPage, SubscriptionsGoForEveryTabButPanelsAndMissingSources) {
    const struct {
        std::vector<Source> sources;
        std::vector<int> subscribed;
    } cases[] = {
        {{{3, 3, "Email"}}, {}},
        {{{0, 0, "Voice Mail"}, {-1, 3, "None"}, {6, 64, "Intercom"}, {3, 3, "Email"}}, {0, 3}},
    };
    for (const auto& c : cases) {
        Open(&c.sources);
        EXPECT_EQ(Subscribed(), c.subscribed);
    }
}

TEST_F(MessagingPage, ALoneSourceOneIsMailboxZeroAndAFailedQueryShowsMailboxZero) {
    const std::vector<Source> lone = {{1, 0, "Voice Mail"}};
    Open(&lone);
    EXPECT_EQ(Content(), "phone 0");
    // With the query dropped the page has no tabs, yet it still has content to show.
    gateway.DropOn(ZVM_MESSAGES_GETSUMMARYQ);
    Open(nullptr);
    EXPECT_EQ(page->GetTabControl(), nullptr);
    EXPECT_EQ(Content(), "phone 0");
}

TEST_F(MessagingPage, TheRememberedTabIsPulledDownToTheLastTab) {
    // Three tabs end at index 2, so 6 becomes 2. The page writes the corrected index back to the
    // variable and opens the source there, id 4.
    SetPageVariable(CMessagingSummaryPage::kTabVariable, 6);
    const std::vector<Source> sources = {{0, 0, "Voice Mail"}, {3, 3, "Email"}, {4, 3, "Family"}};
    Open(&sources);
    EXPECT_EQ(GetPageVariable(CMessagingSummaryPage::kTabVariable), 2);
    EXPECT_EQ(Content(), "viewer 4");
    auto* tabs = dynamic_cast<CTabContainer*>(page->GetTabControl());
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetSelectedIndex(), 2);
}

TEST_F(MessagingPage, EveryTabOfTenSourcesOpens) {
    std::vector<Source> sources;
    for (int i = 0; i < 10; ++i) sources.push_back({20 + i, 3, "Box " + std::to_string(i)});
    Open(&sources);
    for (int i = 0; i < 10; ++i) {
        page->OnCommand(CMessagingSummaryPage::kFirstTab + i);
        EXPECT_EQ(Content(), "viewer " + std::to_string(20 + i));
    }
    CZVWindow* shown = ShownContent();
    // The pointer comparison alone could be fooled by a new window allocated at the old address,
    // so the mark also tells whether the old one was destroyed. Command kFirstTab + 10 is one past
    // the last of the ten tabs and must change nothing.
    const auto replaced = testsupport::MarkLifetime(shown);
    page->OnCommand(CMessagingSummaryPage::kFirstTab + 10);
    EXPECT_FALSE(*replaced);
    EXPECT_EQ(ShownContent(), shown);
}

TEST_F(MessagingPage, AnIconNoticeMarksEveryTabOfItsSource) {
    const std::vector<Source> sources = {{0, 0, "Voice Mail"}, {3, 3, "Email"}, {3, 3, "Email again"}};
    Open(&sources);
    gateway.Push(ZVM_MESSAGES_SUBSCRIBEA, PayloadWriter().Int(3).Int(1).String("NEWMAIL"), page->GetId());
    auto* tabs = dynamic_cast<CTabContainer*>(page->GetTabControl());
    const auto icon = [&](int tab) { return dynamic_cast<CZVButton*>(tabs->GetTab(tab))->GetIcon(); };
    // The notice names source 3, which has tabs 1 and 2. Waiting for the later one shows that the
    // notice was handled, so the missing icon on tab 0 is not just an early look.
    ASSERT_TRUE(PollUntil([&] { return icon(2) != nullptr; }));
    EXPECT_NE(icon(1), nullptr);
    EXPECT_EQ(icon(0), nullptr);
}

}  // namespace
