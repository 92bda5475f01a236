/*
 * Checks the lines of the alarm mail, its map link, who receives it, and UrlEncode. The fixture
 * fills one system record; Compose runs ComposeAlarmMail on it and returns the lines, which the
 * tests compare whole or by index. The sending tests go through SendAlarmNotifications with a
 * queue that keeps the messages in memory. Report date and time follow the virtual clock, so the
 * expected text holds until a test moves that clock.
 */
#include "sentinax/model/alarmmail.h"
#include "sentinax/record_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/settings.h"
#include "sentinax/model/mailqueue.h"
#include "sentinax/model/system.h"
#include "sentinax/model/systemcolumns.h"
#include "support/temp_dir.h"
#include "support/virtual_clock.h"

namespace {

// A system list of five columns; each cell names its column and the system.
class FakeColumns : public CSystemColumns {
public:
    int GetColumnCount() const override { return 5; }
    std::string GetLongTitle(int column) const override {
        // The second title has 25 characters and the fourth 28, both past the 24 to which the mail
        // pads its titles. They must come out uncut, with the tab straight after them.
        static const char* const kTitles[] = {"Customer Name", "Protocol Adapter Serial #", "Adapter Version",
                                              "A Title Longer Than 24 Chars", "Status"};
        return kTitles[column];
    }
    // The column number in the cell shows which column a mail line was taken from, so a swapped or
    // skipped column is visible in the expected text. Column 2 of the fixture's system reads "c2
    // 01-23-45".
    std::string GetCellText(const CSystem& system, int column) const override {
        return "c" + std::to_string(column) + " " + system.GetAdapterSerial();
    }
};

// Takes ownership of each queued message and sends nothing, so a test can look at the messages in
// the order they were queued. An empty defaultRecipient stands for no default being set.
class FakeQueue : public CMailQueue {
public:
    void Queue(std::unique_ptr<CEmailMessage> message) override { queued.push_back(std::move(message)); }
    std::string GetDefaultRecipient() const override { return defaultRecipient; }

    std::string defaultRecipient;
    std::vector<std::unique_ptr<CEmailMessage>> queued;
};

class AlarmMailTest : public ::testing::Test {
protected:
    void SetUp() override {
        EditRecord(system, [&](CSystemRecord& record) {
            record.name = "Smith";
            // The serial is the part after "Brenvik: ", so the cells end in 01-23-45.
            record.adapterName = "Brenvik: 01-23-45";
            record.address = "Elm Rd.";
            record.city = "Dover";
            record.zip = "DE";
            record.phone = "555";
            record.notifyChlorinator = 0;
            record.locationKnown = 1;
            // Coordinates are whole numbers in ten-thousandths of a degree, and a positive
            // longitude means west. 391580 becomes 39.1580 in the link, and 755240 becomes
            // -75.5240 with the sign turned.
            record.latitude = 391580;   // north
            record.longitude = 755240;  // west
        });
    }

    // The recipient given here does not appear among the lines. Each call builds a new message, so
    // a test can change the record, the clock or the setting and compose again.
    std::vector<std::string> Compose() {
        CEmailMessage message("x@example.com");
        system.ComposeAlarmMail(message, columns);
        return message.GetLines();
    }

    testsupport::VirtualClock clock;  // 1 January 2010, 0:00
    // Must stay ahead of the two environment entries below: members are initialised in the order
    // they are declared, and both read this folder's path.
    testsupport::TempDir dir;
    testsupport::ScopedEnv data{"ZAVORO_DATA_DIR", dir.Path().c_str()};
    testsupport::ScopedEnv config{"ZAVORO_CONFIG_DIR", dir.Path().c_str()};
    FakeColumns columns;
    CSystem system;
};

TEST_F(AlarmMailTest, ComposesTheReportLines) {
    system.AddAlarm(7, 9);
    system.AddAlarm(1, 0);  // a warning: not listed
    system.AddAlarm(2, 0);
    // Column 0 is missing from the column block because the customer's name already stands above,
    // and column 2 comes before column 1. Each alarm is followed by a blank line and the section
    // closes with one more, which is why two blank lines precede the map text.
    const std::vector<std::string> expected = {
        "Report Date:              \t1/1/2010",
        "Report Time:              \t12:00:00 AM",
        "",
        "Customer Name:          \tSmith",
        "Address:                \tElm Rd.",
        "City:                   \tDover",
        "ZIP:                    \tDE",
        "Phone:                  \t555",
        "",
        "Adapter Version         \tc2 01-23-45",
        "Protocol Adapter Serial #\tc1 01-23-45",
        "A Title Longer Than 24 Chars\tc3 01-23-45",
        "Status                  \tc4 01-23-45",
        "",
        "Alarm Details:",
        // One line of the mail, split for width.
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
        "Vortana Pump #5: Communications Lost - Marquel is unable to communicate with the pump.  "
        "Check the communication cable.",
        "",
        "Freeze Mode - Air Temperature at or below 36F",
        "",
        "",
        "Click here for a map to customer:",
        "",
        "https://www.openstreetmap.org/?mlat=39.1580&mlon=-75.5240",
        "",
    };
    EXPECT_EQ(Compose(), expected);
}

TEST_F(AlarmMailTest, WithoutAlarmsThereIsNoAlarmSection) {
    system.AddAlarm(1, 3);  // a warning only
    clock.SetLocalTime({.year = 2011, .month = 12, .day = 24, .hour = 13, .minute = 5, .second = 9});
    const std::vector<std::string> lines = Compose();
    EXPECT_EQ(lines[0], "Report Date:              \t12/24/2011");
    EXPECT_EQ(lines[1], "Report Time:              \t1:05:09 PM");
    // Two report lines, five customer lines, four columns, the map text, the link and five blank
    // lines make 18. The alarm section of the previous test adds six to that.
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[12], "Status                  \tc4 01-23-45");
    EXPECT_EQ(lines[13], "");
    EXPECT_EQ(lines[14], "Click here for a map to customer:");
}

// The map link is the "MapLink" setting filled in; a link that needs the
// location says so instead of pointing at the wrong place while none is known.
TEST_F(AlarmMailTest, TheMapLinkFollowsTheSetting) {
    // The order of the cases matters: a setting once written stays for the later rounds, so the
    // two without one must come first. The {address} case needs no location and therefore gives a
    // link even when none is known.
    struct Case {
        const char* setting;  // null: none stored
        bool located;
        std::string link;
    } cases[] = {
        {nullptr, true, "https://www.openstreetmap.org/?mlat=39.1580&mlon=-75.5240"},
        {nullptr, false, "(location not known yet)"},
        {"https://maps.example.org/?q={address}", false, "https://maps.example.org/?q=Elm%20Rd.%20Dover%20DE"},
        {"geo:{lat},{lon}", true, "geo:39.1580,-75.5240"},
        {"geo:{lat},{lon}", false, "(location not known yet)"},
    };
    for (const Case& c : cases) {
        if (c.setting) {
            ASSERT_TRUE(platform::WriteSettingString("Email", "MapLink", c.setting));
        }
        EditRecord(system, [&](CSystemRecord& record) { record.locationKnown = c.located; });
        const std::vector<std::string> lines = Compose();
        ASSERT_GE(lines.size(), 2u);
        // The link is the last line but one, since a blank line ends the mail. Counting from the
        // end keeps this independent of the sections above it.
        EXPECT_EQ(lines[lines.size() - 2], c.link) << (c.setting ? c.setting : "default");
    }
}

// Twelve is the hour where a 12-hour clock is easily wrong: noon must stay 12 and turn PM, while
// midnight, hour 0, is shown as 12 AM in the first test.
TEST_F(AlarmMailTest, NoonIsPm) {
    clock.SetLocalTime({.year = 2010, .month = 1, .day = 1, .hour = 12});
    EXPECT_EQ(Compose()[1], "Report Time:              \t12:00:00 PM");
}

TEST_F(AlarmMailTest, OneMailPerRecipientThenTheDefault) {
    // The record's own includeDefaultEmail is left as a new system has it, and the third mail
    // expected below shows that this includes the default recipient.
    EditRecord(system, [&](CSystemRecord& record) { record.emailList = {"a@x.com", "b@x.com"}; });
    FakeQueue queue;
    queue.defaultRecipient = "office@x.com";
    system.SendAlarmNotifications(queue, columns);
    ASSERT_EQ(queue.queued.size(), 3u);
    const char* const recipients[] = {"a@x.com", "b@x.com", "office@x.com"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(queue.queued[i]->GetRecipient(), recipients[i]);
        // The subject is a header of its own, apart from the report lines.
        EXPECT_EQ(queue.queued[i]->GetHeaders(),
                  std::vector<std::string>{"Subject: Brenvik System Alarm Notification"});
        // Composing again gives equal lines because the virtual clock has not moved since the
        // mails were queued.
        EXPECT_EQ(queue.queued[i]->GetLines(), Compose());
    }
}

TEST_F(AlarmMailTest, DefaultRecipientOnlyWhenIncludedAndKnown) {
    struct Case {
        int32_t include;
        const char* defaultRecipient;
        size_t mails;
    };
    // The system's own recipient accounts for one mail in each case. The default adds a second
    // only when it is both included and not empty, so either condition failing alone leaves the
    // count at 1.
    for (const Case& c : {Case{1, "", 1}, Case{0, "office@x.com", 1}, Case{1, "office@x.com", 2}}) {
        EditRecord(system, [&](CSystemRecord& record) {
            record.emailList = {"a@x.com"};
            record.includeDefaultEmail = c.include;
        });
        FakeQueue queue;
        queue.defaultRecipient = c.defaultRecipient;
        system.SendAlarmNotifications(queue, columns);
        EXPECT_EQ(queue.queued.size(), c.mails) << c.include << c.defaultRecipient;
    }
}

TEST(UrlEncode, KeepsLettersDigitsSlashAndDot) {
    struct Case {
        const char* text;
        bool plus;
        const char* encoded;
    };
    // Escapes are made per byte with two upper-case hex digits: 0xE9 gives %E9, and 0x01 keeps its
    // leading zero as %01. Bytes above 0x7F must be handled as unsigned values for this. The flag
    // changes just the space, from %20 to +, while the hyphen and the underscore are escaped too.
    const Case cases[] = {
        {"Elm Rd. Dover DE", false, "Elm%20Rd.%20Dover%20DE"},
        {"Elm Rd. Dover DE", true, "Elm+Rd.+Dover+DE"},
        {"a/b.c-d_e&f", false, "a/b.c%2Dd%5Fe%26f"},
        {"Z\xE9\x80\x01", true, "Z%E9%80%01"},
        {"", false, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlEncode(c.text, c.plus), c.encoded) << c.text;
}

TEST(UrlEncode, StopsNearFiveHundredCharacters) {
    EXPECT_EQ(UrlEncode(std::string(600, 'a'), false).size(), 500u);
    // The limit is tested before a character is added, so an escape is never cut in half. One
    // letter and 166 escapes make 1 + 3 * 166 = 499, still below 500, so one more escape goes in
    // and the result is 502.
    EXPECT_EQ(UrlEncode("a" + std::string(599, '#'), false).size(), 502u);
    EXPECT_EQ(UrlEncode(std::string(600, ' '), true).size(), 500u);
}

}  // namespace
