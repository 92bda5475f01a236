/*
 * Writes the alarm mail of a system and queues a separate message for each recipient.
 * SendAlarmNotifications copies the recipients under the system's lock and has ComposeAlarmMail
 * fill each message. That method reads the record under the same lock, then asks the list's
 * columns for their cells without it. The map link at the end comes from a pattern that
 * FormatMapLink fills in.
 */
#include "sentinax/model/alarmmail.h"

#include <utility>

#include "core/formatted.h"
#include "core/zvtime.h"
#include "platform/settings.h"
#include "sentinax/model/mailqueue.h"
#include "sentinax/model/system.h"
#include "sentinax/model/systemcolumns.h"

namespace {

constexpr size_t kTitleWidth = 24;

// The columns after the customer name, with the second and third exchanged.
int MailColumn(int index) {
    if (index == 1) return 2;
    if (index == 2) return 1;
    return index;
}

void ReplaceAll(std::string& text, const std::string& name, const std::string& value) {
    // The search goes on behind the inserted value, so a value that contains the name itself
    // cannot make the loop run forever.
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
        text.replace(at, name.size(), value);
}

std::string MapLinkPattern() {
    std::string pattern;
    if (!platform::ReadSettingString("Email", "MapLink", pattern) || pattern.empty()) pattern = kDefaultMapLink;
    return pattern;
}

}  // namespace

std::string FormatMapLink(const std::string& pattern, const CMapPlace& place) {
    // A pattern that uses just "{address}" gives a link even while the location is unknown.
    const bool needsLocation = pattern.find("{lat}") != std::string::npos || pattern.find("{lon}") != std::string::npos;
    if (needsLocation && !place.located) return kNoMapLinkText;
    std::string link = pattern;
    ReplaceAll(link, "{lat}", Formatted("%.4f", place.latitude));
    ReplaceAll(link, "{lon}", Formatted("%.4f", place.longitude));
    // Blanks become "%20" here, which holds in any part of a link, while '+' means a blank just in
    // a query.
    ReplaceAll(link, "{address}", UrlEncode(place.address, false));
    return link;
}

std::string UrlEncode(const std::string& text, bool spacesAsPlus) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // Tested before each character, so a "%XX" is not cut in half. The text can therefore end
        // at 502 characters: 499 plus three.
        if (out.size() >= kUrlEncodeLimit) break;
        // The unsigned value keeps the table index within 0 to 15 for bytes from 0x80 up; 0xE4
        // gives "%E4".
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                          (byte >= '0' && byte <= '9') || byte == '/' || byte == '.';
        if (kept) {
            out += c;
        } else if (byte == ' ' && spacesAsPlus) {
            out += '+';
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

void CSystem::ComposeAlarmMail(CEmailMessage& message, const CSystemColumns& columns) const {
    const CZVTime now;
    message.AddLine(Formatted("Report Date:              \t%d/%d/%d", now.GetMonth(), now.GetDay(), now.GetYear()));
    message.AddLine(Formatted("Report Time:              \t%d:%02d:%02d %s", now.GetHour12(), now.GetMinute(),
                              now.GetSecond(), now.GetHour() >= 12 ? "PM" : "AM"));
    message.AddLine("");

    std::vector<CSystemError> mailed;
    CMapPlace place;
    {
        CGuardLock lock(m_lock);
        message.AddLine(Formatted("Customer Name:          \t%s", m_record.name.c_str()));
        message.AddLine(Formatted("Address:                \t%s", m_record.address.c_str()));
        message.AddLine(Formatted("City:                   \t%s", m_record.city.c_str()));
        message.AddLine(Formatted("ZIP:                    \t%s", m_record.zip.c_str()));
        message.AddLine(Formatted("Phone:                  \t%s", m_record.phone.c_str()));
        message.AddLine("");
        // The alarms and the place are copied because they are written further down, after the
        // lock has been let go.
        mailed = m_record.alarms;
        // The gateway keeps ten-thousandths of a degree, west positive.
        place = CMapPlace{m_record.address + " " + m_record.city + " " + m_record.zip, m_record.locationKnown != 0,
                          m_record.latitude / 10000.0, -m_record.longitude / 10000.0};
    }

    // The cells are the list's own texts; it reads the system as it likes.
    const int count = columns.GetColumnCount();
    for (int i = 1; i < count; ++i) {
        // With two columns the exchange would ask for column 2, which does not exist. With five,
        // the mail shows columns 2, 1, 3, 4.
        const int column = count > 2 ? MailColumn(i) : i;
        std::string title = columns.GetLongTitle(column);
        // Short titles are padded so that the tabs line up; a longer title stays whole.
        if (title.size() < kTitleWidth) title.resize(kTitleWidth, ' ');
        message.AddLine(title + "\t" + columns.GetCellText(*this, column));
    }

    if (!mailed.empty()) {
        message.AddLine("");
        message.AddLine("Alarm Details:");
        for (const CSystemError& entry : mailed) {
            message.AddLine(entry.GetDescription());
            message.AddLine("");
        }
    }

    message.AddLine("");
    message.AddLine("Click here for a map to customer:");
    message.AddLine("");
    // A stored latitude of 520000 and longitude of -134000 appear as 52.0000 and 13.4000.
    message.AddLine(FormatMapLink(MapLinkPattern(), place));
    message.AddLine("");
}

void CSystem::SendAlarmNotifications(CMailQueue& queue, const CSystemColumns& columns) const {
    std::vector<std::string> recipients;
    bool includeDefault = false;
    {
        CGuardLock lock(m_lock);
        recipients = m_record.emailList;
        includeDefault = m_record.includeDefaultEmail != 0;
    }
    const std::string fallback = queue.GetDefaultRecipient();
    // The default recipient is added to the system's own list without a look for duplicates. With
    // neither, nothing is queued.
    if (includeDefault && !fallback.empty()) recipients.push_back(fallback);
    for (const std::string& recipient : recipients) {
        // The queue takes ownership of the message, so each recipient needs a new one.
        auto message = std::make_unique<CEmailMessage>(recipient);
        message->AddHeader(kAlarmMailSubject);
        ComposeAlarmMail(*message, columns);
        queue.Queue(std::move(message));
    }
}
