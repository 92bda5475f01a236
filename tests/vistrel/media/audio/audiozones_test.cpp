// The audio zones page: its zones and preview entry, the source page a zone
// state makes, the selector's form and choices, the settings flags and the
// library tabs, against the sample house or scripted answers.
#include <gtest/gtest.h>

#include <string>

#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/media/volumes.h"
#include "support/golden.h"
#include "support/lifetime_mark.h"
#include "support/window_search.h"
#include "vistrel/media/audio/audiosettingswnd.h"
#include "vistrel/media/audio/sourcelistwnd.h"
#include "vistrel/media/audio/sourcepages.h"
#include "vistrel/media/audio/sourceradiownd.h"
#include "vistrel/media/audio/sourceselwnd.h"
#include "vistrel/media/audio/volumewnd.h"
#include "vistrel/media/audio_fixture.h"
#include "vistrel/pages/audiosourcepage.h"
#include "vistrel/pages/customlayoutpage.h"
#include "widgets/regions/rregionradio.h"
#include "widgets/style/setserver.h"
#include "widgets/tabs/tabcontainer.h"
#include "widgets/text/zvlabel.h"

namespace {

using audiotest::AudioTest;
using audiotest::Subscribed;
using testsupport::PayloadWriter;

// A null tab container gives an empty list, so a page without that row of tabs fails the
// comparison instead of crashing the test.
std::vector<int> TabCommands(CTabContainer* tabs) {
    std::vector<int> ids;
    for (int i = 0; tabs && i < tabs->GetTabCount(); ++i)
        ids.push_back(static_cast<CZVButton*>(tabs->GetTab(i))->GetCommandId());
    return ids;
}

// The text of the notice a plain source page shows; empty without one.
std::string NoticeOf(CAudioSourcePage* page) {
    // Looks at the first child alone. A null page, a page without children and a page whose first
    // child is no label all give the empty string, so callers can pass the result of a search that
    // found nothing.
    if (!page || page->GetChildren().IsEmpty()) return "";
    auto* label = dynamic_cast<CZVLabel*>(static_cast<CZVWindow*>(page->GetChildren().GetHead()));
    return label ? label->GetText().GetAnsi() : "";
}

// A zone list of three entries with the ids given, each with one source.
testsupport::Bytes ZoneList(int32_t hasPreview, std::initializer_list<int32_t> ids) {
    // The count written is taken from ids, so it matches the records that follow. Each zone's
    // single source gets ten times the zone's id: zone 7 has source 70 and zone 8 has source 80,
    // so the sources of different zones can be told apart.
    PayloadWriter out;
    out.Int(hasPreview).Int(static_cast<int32_t>(ids.size()));
    for (int32_t id : ids)
        out.Int(id)
            .String("Zone " + std::to_string(id))
            .Int(0)
            .Int(0x7FFF)
            .Int(0)
            .Int(1)
            .String("g")
            .Int(1)
            .Int(id * 10)
            .Int(3000)
            .String("Music")
            .String("");
    return out;
}

// The answer is scripted before the page opens, because opening it asks for the zones. Entry 0
// becomes command 4100 in the side list, while the zone tabs count from 4001 by position and not
// by zone id: zones 7 and 8 get 4001 and 4002.
TEST_F(AudioTest, ThePreviewEntryGoesToTheSideListAndTheZonesToTabs) {
    Connect();
    gateway.Answer(ZVM_AUDIO_GETSOURCESQ, ZoneList(1, {0, 7, 8}));
    CAudioZonesPage* p = OpenPage();
    ASSERT_NE(p->GetPreviewList(), nullptr);
    EXPECT_STREQ(p->GetPreviewList()->GetTab(0)->GetText().GetAnsi(), "Source\nPreview");
    EXPECT_EQ(TabCommands(p->GetPreviewList()), (std::vector<int>{4100}));
    EXPECT_EQ(TabCommands(p->GetZoneTabs()), (std::vector<int>{4001, 4002}));
    // The page starts on the first real zone, 7, although the preview entry comes first in the
    // list.
    EXPECT_EQ(BoundAudioZone(), 7);
    p->OnCommand(4100);
    EXPECT_EQ(BoundAudioZone(), 0);
    p->OnCommand(4002);
    EXPECT_EQ(BoundAudioZone(), 8);
}

TEST_F(AudioTest, TheReopenedPageShowsTheZoneLastChosen) {
    ConnectToSampleHouse();
    OpenPage()->OnCommand(4002);  // the Patio, second tab after the preview entry
    EXPECT_EQ(BoundAudioZone(), 2);
    ClosePage();
    // Closing unbinds the zone, so the 2 seen after reopening must come from the remembered choice
    // and not from a binding left in place.
    EXPECT_EQ(BoundAudioZone(), -1);
    CAudioZonesPage* p = OpenPage();
    EXPECT_EQ(BoundAudioZone(), 2);
    EXPECT_EQ(p->GetZoneTabs()->GetSelectedIndex(), 1);
}

// The list announces two zones but ends after the first one's id. The page has to go on loading,
// and a state that arrives meanwhile must neither make a source page nor set the current source.
TEST_F(AudioTest, AZoneStateWithoutAZoneListChangesNothing) {
    Connect();
    gateway.Answer(ZVM_AUDIO_GETSOURCESQ, PayloadWriter().Int(0).Int(2).Int(1));  // cut short
    CAudioZonesPage* p = OpenPage();
    EXPECT_TRUE(p->IsLoading());
    State(11, 3000, 0);
    EXPECT_EQ(testsupport::ChildOf<CAudioSourcePage>(p), nullptr);
    EXPECT_EQ(window->GetGateway().GetAudioSource(), -1);
}

TEST_F(AudioTest, TheKindWordPicksTheSourcePage) {
    ConnectToSampleHouse();
    CAudioZonesPage* p = OpenPage();
    struct Case {
        int32_t source;
        int32_t kind;
        const char* notice;
        bool custom;
    };
    // A source of -1 outranks the kind: with 3103 it still shows "Zone Off" and not the custom
    // page that source 15 gets. Bits above the kind number, as in 0x02000000 | 3100, do not
    // disturb the choice.
    const Case cases[] = {
        {-1, 3000, "Zone Off", false}, {23, 3002, "Waiting for Media", false}, {15, 3103, "", true},
        {11, 3000, "", false},         {12, 0x02000000 | 3100, "", false},     {-1, 3103, "Zone Off", false},
    };
    for (const Case& c : cases) {
        State(c.source, c.kind, 50);
        CAudioSourcePage* shown = testsupport::ChildOf<CAudioSourcePage>(p);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(NoticeOf(shown), c.notice) << c.kind;
        EXPECT_EQ(dynamic_cast<CCustomLayoutPage*>(shown) != nullptr, c.custom) << c.kind;
        EXPECT_EQ(shown->GetParent(), p);
    }
    // The last case sent kind 3103 with source -1, and the stored word is -1: a zone that is off
    // keeps no kind.
    EXPECT_EQ(window->GetGateway().GetSourceKindWord(), -1);
}

TEST_F(AudioTest, TheSameKindOfSourceKeepsItsPage) {
    ConnectToSampleHouse();
    CAudioZonesPage* p = OpenPage();
    struct Step {
        int32_t kind;
        int32_t subId;
        std::vector<audiotest::PathEntry> path;
        bool kept;
    };
    // Each step is compared with the one before it, so the order of the rows matters. In the paths
    // the first number of an entry has to match, while the second may differ: {5, 1} followed by
    // {5, 2} keeps the page. An entry ending in 1004 matches another such entry whatever its first
    // number, so {9, 1004} and {3, 1004} agree.
    const Step steps[] = {
        {3001, 0, {{5, 1}}, false},
        {3000, 0, {{5, 2}}, true},              // music with music, the same ids
        {0x800000 | 3000, 0, {{5, 1}}, false},  // other feature bits
        {0x800000 | 3000, 0, {{5, 1}, {9, 1004}}, false},
        {0x800000 | 3000, 0, {{5, 1}, {3, 1004}}, true},  // radio directories match
        {3000, 0, {{6, 1}}, false},
        {3103, 12, {}, false},
        {3103, 12, {}, true},
        {3103, 13, {}, false},  // another layout
        {3100, 13, {}, false},
        {3100, 14, {}, true},  // the sub id only counts for 3102 and 3103
    };
    for (const Step& s : steps) {
        // Before the first state there is no page to keep.
        CAudioSourcePage* before = testsupport::ChildOf<CAudioSourcePage>(p);
        // The mark tells whether the old page was destroyed. Comparing pointers would not do,
        // since a new page may be allocated at the address of the old one.
        const auto gone = before ? testsupport::MarkLifetime(before) : nullptr;
        State(11, s.kind, s.subId, s.path);
        ASSERT_NE(testsupport::ChildOf<CAudioSourcePage>(p), nullptr);
        // The first step has no mark, which counts as not kept and agrees with its row.
        EXPECT_EQ(gone && !*gone, s.kept) << s.kind << " " << s.subId;
    }
}

TEST_F(AudioTest, TheStyleFlagsLimitTheSourcesInARow) {
    struct Case {
        int flags;
        int limit;
    };
    // When several bits are set the largest limit wins: 0x3000000 holds the bits for 2 and 4 and
    // gives 4. With none of them the result is -1, which is distinct from the limit 0 that
    // 0x800000 sets.
    const Case cases[] = {{0, -1},        {0x800000, 0},  {0x1000000, 2}, {0x2000000, 4},
                          {0x4000000, 6}, {0x8000000, 8}, {0x8800000, 8}, {0x3000000, 4}};
    for (const Case& c : cases) EXPECT_EQ(CAudioZonesPage::SourceRowLimit(c.flags), c.limit) << c.flags;
}

TEST_F(AudioTest, ZonesWithMoreSourcesThanTheLimitGetTheList) {
    ConnectToSampleHouse();
    // This bit sets a limit of 4 and is added before the page opens. The Patio's five sources
    // exceed it and get the list, while the Garage's two fit in the radio row.
    CSetServer::Get()->SetFlags(CSetServer::Get()->GetFlags() | 0x2000000);
    CAudioZonesPage* p = OpenPage();
    p->OnCommand(4002);  // the Patio: five sources
    EXPECT_NE(dynamic_cast<CSourceListWnd*>(testsupport::ChildOf<CSourceSelWnd>(p)), nullptr);
    p->OnCommand(4003);  // the Garage: two
    EXPECT_NE(dynamic_cast<CSourceRadioWnd*>(testsupport::ChildOf<CSourceSelWnd>(p)), nullptr);
}

TEST_F(AudioTest, TheSettingsColumnFlags) {
    struct Case {
        int id;
        int kind;
        int layout;
        int extra;
        int flags;
    };
    // The flags add up: kind 1 gives 1, a nonzero extra gives 2 and a layout other than 0x7FFF
    // gives 4, so the row with zone 1, layout 40 and extra 1 makes 7. Zone id 0 gives 8 and
    // nothing else. Kind 4 gives 16 and ignores extra but still adds the layout's 4, making 20.
    const Case cases[] = {
        {0, 1, 40, 1, 8},     {3, 4, 0x7FFF, 1, 16}, {3, 4, 40, 0, 20},    {1, 1, 40, 1, 7},
        {1, 1, 0x7FFF, 0, 1}, {2, 0, 0x7FFF, 0, 0},  {2, 2, 0x7FFF, 1, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CAudioZonesPage::SettingsFlags(CAudioZone(c.id, "z", c.kind, c.layout, c.extra)), c.flags);
}

TEST_F(AudioTest, TheSettingsColumnFollowsTheChosenZone) {
    ConnectToSampleHouse();
    CAudioZonesPage* p = OpenPage();
    CAudioSettingsWnd* column = testsupport::FindWindow<CAudioSettingsWnd>(p);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->GetParent(), p);
    // The column's strip: under the source selector, as wide as the style says, its right edge
    // where the selector's row ends, down to the page's content bottom.
    CSourceSelWnd* selector = testsupport::ChildOf<CSourceSelWnd>(p);
    ASSERT_NE(selector, nullptr);
    EXPECT_GT(column->GetY(), selector->GetY() + selector->GetHeight());
    EXPECT_EQ(column->GetWidth(), CSetServer::CurrentStyle(kClassTabRow, 1));
    EXPECT_EQ(column->GetX() + column->GetWidth(),
              selector->GetX() + selector->GetWidth() + CSetServer::CurrentStyle(kClassSmallButton, 6));
    EXPECT_LE(column->GetY() + column->GetHeight(), p->GetHeight());
    // The Living Room: the rocker with its "Mute" and "Settings" buttons, at the gateway's level.
    EXPECT_EQ(column->GetZone(), 1);
    ASSERT_NE(column->GetVolume(), nullptr);
    EXPECT_NE(audiotest::SettingsButtonOf(column), nullptr);
    ASSERT_TRUE(SettleUntil([&] { return column->GetVolume()->GetValue() == samplegateway::kStartZoneLevel; }));

    // The Garage (kind 4) leaves the column empty; the Living Room is dropped.
    p->OnCommand(4003);
    EXPECT_EQ(column->GetZone(), 3);
    EXPECT_EQ(column->GetVolume(), nullptr);
    EXPECT_TRUE(column->GetChildren().IsEmpty());
    // The id is saved now because the subscriptions are still counted by it after the column
    // itself is gone.
    const int sink = column->GetId();
    ASSERT_TRUE(SettleUntil([&] { return Subscribed(gateway, sink, 3) == 1; }));
    // This needs no wait of its own: once zone 3 counts as subscribed, zone 1 must already have
    // been dropped.
    EXPECT_EQ(Subscribed(gateway, sink, 1), 0);
    // The preview entry: no zone to follow.
    p->OnCommand(4100);
    EXPECT_EQ(column->GetZone(), 0);
    ASSERT_TRUE(SettleUntil([&] { return Subscribed(gateway, sink, 3) == 0; }));

    // Another source closes the open settings pop-up.
    p->OnCommand(4001);
    // Messages from the zone change have to be handled before the pop-up opens, as a source state
    // arriving late could close it before it is checked.
    ASSERT_TRUE(Settle());
    column->OnCommand(CAudioSettingsWnd::kSettingsId);
    ASSERT_NE(dynamic_cast<CPopupWnd*>(window->GetOverlayWindow()), nullptr);
    State(15, 3103, 50);
    EXPECT_FALSE(column->IsPopupShown());
    EXPECT_EQ(window->GetOverlayWindow(), nullptr);

    // A page laid out anew keeps a column that still fits, and its zone.
    p->Rebuild();
    // Comparing pointers is enough here, because the old column is expected to be the very same
    // window after the rebuild.
    EXPECT_EQ(testsupport::FindWindow<CAudioSettingsWnd>(p), column);
    EXPECT_EQ(column->GetZone(), 1);

    // The column goes with the page, and with it its subscription.
    ASSERT_TRUE(SettleUntil([&] { return Subscribed(gateway, sink, 1) == 1; }));
    // The wait above for a count of 1 gives the final 0 its meaning; without it, a subscription
    // that had not yet arrived would pass as one that was dropped. From here on column points to a
    // destroyed window and must not be used.
    ClosePage();
    EXPECT_TRUE(SettleUntil([&] { return Subscribed(gateway, sink, 1) == 0; }));
}

TEST_F(AudioTest, LibraryTabsFollowTheFeatureBits) {
    ConnectToSampleHouse();
    CAudioZonesPage* p = OpenPage();
    struct Case {
        int features;
        int bit;
        int on;
    };
    // Tabs 1 and 4 are on unless a feature bit takes them away: 0x800000 removes tab 1 and
    // 0x2000000 removes tab 4. Tab 32 works the other way round and needs 0x4000000 to appear.
    const Case cases[] = {
        {0, 1, 1},  {0x800000, 1, 0},   {0, 4, 1},         {0x2000000, 4, 0},
        {0, 32, 0}, {0x4000000, 32, 1}, {0x2000000, 2, 1}, {0x800000, 16, 1},
    };
    for (const Case& c : cases) {
        // The word is set directly, without a zone state, so the tab check has to read the
        // gateway's current word on each call.
        window->GetGateway().SetSourceKindWord(c.features | 3000);
        EXPECT_EQ(p->IsLibraryTabEnabled(c.bit), c.on) << c.features << " " << c.bit;
    }
    window->GetGateway().SetSourceKindWord(0x4000000 | 0x800000 | 3000);
    // Of the six tabs, 0x800000 removes tab 1 and 0x4000000 adds tab 32, which leaves five.
    EXPECT_EQ(p->CountLibraryTabs(), 5);  // 2, 4, 8, 16 and 32
}

TEST_F(AudioTest, ChoosingASourceOrOffTellsTheGateway) {
    ConnectToSampleHouse();
    CAudioZonesPage* p = OpenPage();
    auto* selector = dynamic_cast<CSourceRadioWnd*>(testsupport::ChildOf<CSourceSelWnd>(p));
    ASSERT_NE(selector, nullptr);
    ASSERT_EQ(selector->GetOptionCount(), 6);  // "Off" and five sources
    // Option 0 is "Off", so the sources start at 1 and option 5 is the last of the five. The
    // command that reports the choice is then sent by hand.
    selector->GetRegion()->SetSelection(5, false);
    selector->OnCommand(CSourceSelWnd::kOptionChosen);
    testsupport::Frame frame;
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_AUDIO_ZONECOMMAND, &frame));
    // The payload holds zone 1, source 15 and its kind 3103, followed by a zero.
    EXPECT_EQ(frame.payload, testsupport::Bytes(PayloadWriter().Int(1).Int(15).Int(3103).Int(0)));
    EXPECT_EQ(window->GetGateway().GetAudioSource(), 15);
    ASSERT_TRUE(SettleUntil([&] { return testsupport::ChildOf<CCustomLayoutPage>(p) != nullptr; }));
    EXPECT_STREQ(p->GetSourceName().GetAnsi(), "Showcase");

    selector->GetRegion()->SetSelection(0, false);
    selector->OnCommand(CSourceSelWnd::kOptionChosen);
    // "Off" travels as a source command, 5051 for zone 1, and not as a zone command with source
    // -1, so this wait is for a different message than the one above.
    ASSERT_TRUE(gateway.WaitForRequest(ZVM_AUDIO_SOURCECOMMAND, &frame));
    EXPECT_EQ(frame.payload, testsupport::Bytes(PayloadWriter().Int(1).Int(5051).Int(0).Int(0)));
    EXPECT_EQ(window->GetGateway().GetAudioSource(), -1);
    // The page is looked up again on each try, because the new state replaces it and a pointer
    // taken earlier could be stale.
    ASSERT_TRUE(SettleUntil([&] { return NoticeOf(testsupport::ChildOf<CAudioSourcePage>(p)) == "Zone Off"; }));
}

TEST_F(AudioTest, TheZonesPageWithTheLivingRoom) {
    ConnectToSampleHouse();
    CAudioZonesPage* p = OpenPage();
    // The picture is taken once a source page exists; before that, the area it fills would not
    // match the golden image.
    ASSERT_TRUE(SettleUntil([&] { return testsupport::ChildOf<CAudioSourcePage>(p) != nullptr; }));
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(window.get()), "audio_zones"));
}

}  // namespace
