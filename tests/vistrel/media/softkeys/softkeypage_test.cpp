// The soft-key page: the cable box's keys from the sample house, the key
// codes with the list and page last reported, short answers and "PAGE".
#include <gtest/gtest.h>

#include <algorithm>

#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/media/softkeys.h"
#include "support/golden.h"
#include "support/window_search.h"
#include "vistrel/media/audio/sourceradiownd.h"
#include "vistrel/media/audio/sourceselwnd.h"
#include "vistrel/media/audio_fixture.h"
#include "vistrel/media/softkeys/softkeypage.h"
#include "widgets/regions/rregionradio.h"
#include "widgets/text/zvlabel.h"

namespace {

using audiotest::AudioTest;
using testsupport::Bytes;
using testsupport::PayloadWriter;

constexpr int kCableBoxOption = 4;  // after "Off", the music server, the tuner and the satellite

std::string SoftKeyText(CZVWindow* w) { return w->GetText().GetAnsi(); }

// The page's texts as they lie on the screen: the title on top, then the captions row by row (the
// left one of a row beside keys 6 to 10, the right one beside keys 1 to 5), the page number last.
std::vector<CZVLabel*> ScreenLabels(CZVWindow* page) {
    std::vector<CZVLabel*> labels = testsupport::FindWindows<CZVLabel>(page);
    std::sort(labels.begin(), labels.end(), [](CZVLabel* a, CZVLabel* b) {
        return std::pair(a->GetRootArea().y, a->GetRootArea().x) < std::pair(b->GetRootArea().y, b->GetRootArea().x);
    });
    return labels;
}
std::string Title(CZVWindow* page) { return SoftKeyText(ScreenLabels(page).at(0)); }
// The caption beside key `key` (0 for the first).
std::string Caption(CZVWindow* page, int key) {
    const int rows = CSoftKeyPage::kKeyCount / 2;
    const size_t index = key < rows ? 2 + 2 * key : 1 + 2 * (key - rows);
    return SoftKeyText(ScreenLabels(page).at(index));
}
std::string PageNumber(CZVWindow* page) { return SoftKeyText(ScreenLabels(page).back()); }

// A soft-key answer with the title, list, page and captions.
std::unique_ptr<CZVMSG> KeysAnswer(int32_t list, int32_t page, std::initializer_list<const char*> captions) {
    auto message = std::make_unique<CZVMSG>(0, ZVM_AUDIO_GETSOFTKEYSA);
    message->WriteString(std::string("Box"));
    message->WriteInt(list);
    message->WriteInt(page);
    for (const char* caption : captions) message->WriteString(std::string(caption));
    message->ResetPosition();
    return message;
}

class SoftKeyTest : public AudioTest {
protected:
    // A page of its own, with no zones page over it.
    CSoftKeyPage* MakePage() {
        Connect();
        return Place(new CSoftKeyPage(window.get(), nullptr, CZVRect(0, 0, 560, 420), 0, "Box"));
    }
    // The payload of the last request of the id, once the gateway has seen `count` of them.
    Bytes Last(uint16_t id, size_t count) {
        Bytes payload;
        EXPECT_TRUE(PollUntil([&] {
            const std::vector<Bytes> seen = gateway.PayloadsOf(id);
            if (!seen.empty()) payload = seen.back();
            return seen.size() == count;
        }));
        return payload;
    }
};

TEST_F(SoftKeyTest, TheCableBoxShowsItsKeysAndPagesThroughThem) {
    RegisterSoftKeyPage();
    ConnectToSampleHouse();
    CAudioZonesPage* zones = OpenPage();
    auto* selector = dynamic_cast<CSourceRadioWnd*>(testsupport::ChildOf<CSourceSelWnd>(zones));
    ASSERT_NE(selector, nullptr);
    selector->GetRegion()->SetSelection(kCableBoxOption, false);
    selector->OnCommand(CSourceSelWnd::kOptionChosen);
    CSoftKeyPage* keys = nullptr;
    ASSERT_TRUE(SettleUntil([&] {
        keys = testsupport::ChildOf<CSoftKeyPage>(zones);
        return keys && Caption(keys, 0) == "Guide";
    }));
    EXPECT_EQ(Title(keys), "Cable Box");
    EXPECT_EQ(PageNumber(keys), "Page 1");
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(keys), "softkeys_cable_box"));

    keys->OnCommand(CSoftKeyPage::kFirstKey + 9);
    EXPECT_EQ(Last(ZVM_AUDIO_SOURCECOMMAND, 1),
              Bytes(PayloadWriter().Int(1).Int(5029).Int(samplegateway::kCableBoxKeyList).Int(0)));

    // The last page names three keys; the others show no caption.
    keys->OnCommand(CSoftKeyPage::kPageButton);
    ASSERT_TRUE(SettleUntil([&] { return Caption(keys, 0) == "Red"; }));
    keys->OnCommand(CSoftKeyPage::kPageButton);
    ASSERT_TRUE(SettleUntil([&] { return Caption(keys, 0) == "Pay Per View"; }));
    EXPECT_EQ(Caption(keys, 2), "Reset");
    EXPECT_EQ(Caption(keys, 3), "");
    EXPECT_EQ(Caption(keys, 9), "");
    EXPECT_EQ(PageNumber(keys), "Page 3");
}

TEST_F(SoftKeyTest, KeysSendTheirCodesWithTheListAndPageLastReported) {
    CSoftKeyPage* keys = MakePage();
    EXPECT_EQ(Last(ZVM_AUDIO_GETSOFTKEYSQ, 1), Bytes(PayloadWriter().Int(-1).Int(5038).Int(0)));
    keys->OnSourceMessage(KeysAnswer(12, 1, {"A"}).get(), false);
    const struct {
        int id;
        int code;
    } cases[] = {{1001, 5020}, {1005, 5024}, {1010, 5029}, {1015, 5034}, {1016, 5035}};
    size_t sent = 0;
    for (const auto& c : cases) {
        keys->OnCommand(c.id);
        EXPECT_EQ(Last(ZVM_AUDIO_SOURCECOMMAND, ++sent), Bytes(PayloadWriter().Int(-1).Int(c.code).Int(12).Int(1)))
            << c.id;
    }
    // "PAGE" moves the page the keys send at once, and sends no key itself.
    keys->OnCommand(CSoftKeyPage::kPageButton);
    EXPECT_EQ(Last(ZVM_AUDIO_GETSOFTKEYSQ, 2), Bytes(PayloadWriter().Int(-1).Int(12).Int(2)));
    keys->OnCommand(1001);
    EXPECT_EQ(Last(ZVM_AUDIO_SOURCECOMMAND, sent + 1), Bytes(PayloadWriter().Int(-1).Int(5020).Int(12).Int(2)));
}

TEST_F(SoftKeyTest, AShortAnswerLeavesTheKeysItDoesNotNameWithoutCaption) {
    CSoftKeyPage* keys = MakePage();
    keys->OnSourceMessage(KeysAnswer(12, 1, {"Help", "Settings", "Search", "Guide", "Info"}).get(), false);
    EXPECT_EQ(Caption(keys, 4), "Info");
    keys->OnSourceMessage(KeysAnswer(12, 2, {"One", "Two", "Three"}).get(), false);
    EXPECT_EQ(Title(keys), "Box");
    EXPECT_EQ(Caption(keys, 2), "Three");
    for (int key = 3; key < CSoftKeyPage::kKeyCount; ++key) EXPECT_EQ(Caption(keys, key), "") << key;
    EXPECT_EQ(PageNumber(keys), "Page 3");
    // An unnamed key still sends its code.
    keys->OnCommand(1010);
    EXPECT_EQ(Last(ZVM_AUDIO_SOURCECOMMAND, 1), Bytes(PayloadWriter().Int(-1).Int(5029).Int(12).Int(2)));

    keys->OnCommand(CSoftKeyPage::kPageButton);
    EXPECT_EQ(Last(ZVM_AUDIO_GETSOFTKEYSQ, 2), Bytes(PayloadWriter().Int(-1).Int(12).Int(3)));
    keys->OnSourceMessage(KeysAnswer(12, 3, {}).get(), false);
    EXPECT_EQ(PageNumber(keys), "Page 4");

    // Without its page number the answer changes nothing.
    auto cut = std::make_unique<CZVMSG>(0, ZVM_AUDIO_GETSOFTKEYSA);
    cut->WriteString(std::string("Other"));
    cut->WriteInt(13);
    cut->ResetPosition();
    keys->OnSourceMessage(cut.get(), false);
    EXPECT_EQ(Title(keys), "Box");
    // The keys still send the list and page last reported.
    keys->OnCommand(1001);
    EXPECT_EQ(Last(ZVM_AUDIO_SOURCECOMMAND, 2), Bytes(PayloadWriter().Int(-1).Int(5020).Int(12).Int(3)));

    // A new source in the zone asks for the first page of the first list again.
    keys->OnSourceMessage(audiotest::ZoneState(14, 3102, 0).get(), false);
    EXPECT_EQ(Last(ZVM_AUDIO_GETSOFTKEYSQ, 3), Bytes(PayloadWriter().Int(-1).Int(5038).Int(0)));
}

}  // namespace
