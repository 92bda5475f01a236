/*
 * Leads a client to the alert settings and serves them: EmailLocator gives the settings server's
 * address over HTTP, and AlertSettings reads and writes the settings in the live house. Both of
 * its requests start with an adapter name, which IsOurs compares with the one the house holds at
 * that moment. A write is tried on a copy of the house, which replaces the original only when all
 * settings were accepted; a refused write gets no answer.
 */
#include "samplegateway/common/emailservices.h"

#include <array>
#include <string>
#include <vector>

#include "core/messages/setupmessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/livehouse.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"

namespace samplegateway {
namespace {

constexpr size_t kMaxText = 255;
constexpr size_t kMaxRecipients = 100;
constexpr std::array<const char*, 4> kAlerts = {"email_alert1", "email_alert2", "email_alert3", "email_alert4"};

// The alert settings of a write: enabled, then when it is not 0 the password, the four alerts,
// the recipients, address, city and ZIP; false when one is missing or too long.
bool TakeAlerts(PayloadReader& in, House& house) {
    int32_t enabled = 0;
    if (!in.Int(&enabled)) return false;
    // Switching alerts off reads no further and leaves the stored password, recipients and other
    // settings as they were.
    if (enabled == 0) return house.Set("email_enabled", int64_t{0});
    std::string password, address, city, zip;
    std::array<int32_t, kAlerts.size()> alerts{};
    int32_t count = 0;
    if (!in.String(&password)) return false;
    for (int32_t& alert : alerts)
        if (!in.Int(&alert)) return false;
    // Checked before the loop so that the list cannot outgrow the limit: 100 recipients pass, 101
    // are refused.
    if (!in.Int(&count) || count < 0 || static_cast<size_t>(count) > kMaxRecipients) return false;
    std::vector<std::vector<Value>> recipients;
    for (int32_t i = 0; i < count; ++i) {
        std::string recipient;
        if (!in.String(&recipient) || recipient.size() > kMaxText) return false;
        // Each recipient is a row of its own with a single value.
        recipients.push_back({recipient});
    }
    if (!in.String(&address) || !in.String(&city) || !in.String(&zip)) return false;
    for (const std::string* text : {&password, &address, &city, &zip})
        if (text->size() > kMaxText) return false;
    // The chain stops at the first setting the house refuses, when earlier ones are already set.
    // The caller must therefore pass a house it can throw away.
    bool taken = house.Set("email_enabled", int64_t{1}) && house.Set("email_password", password) &&
                 house.SetList("email_recipients", recipients) && house.Set("email_address", address) &&
                 house.Set("email_city", city) && house.Set("email_zip", zip);
    // Once taken is false, the remaining alerts are not set and the result stays false.
    for (size_t i = 0; i < kAlerts.size(); ++i) taken = taken && house.Set(kAlerts[i], int64_t{alerts[i]});
    return taken;
}

class AlertSettings {
public:
    explicit AlertSettings(std::shared_ptr<LiveHouse> house) : m_house(std::move(house)) {}

    // {adapter name}: the house's adapter has the settings; another has alerts off.
    std::vector<Frame> Read(const Frame& request) {
        PayloadReader in(request.payload);
        std::string adapter;
        if (!in.String(&adapter)) return {};
        // The lone 0 stands where the enabled number goes. Unlike this read, a write for another
        // adapter is not answered at all.
        if (!IsOurs(adapter)) return {{request.sender, ZVM_EMAIL_GETALERTSA, PayloadWriter().Int(0)}};
        // The adapter name has been dealt with by now, so the house gets the query with an empty
        // payload and the original sender, to whom its answer is addressed.
        return m_house->Look([&](const House& h) { return h.Respond({request.sender, ZVM_EMAIL_GETALERTSQ, {}}); });
    }
    // {adapter name, settings}: answered when they are kept.
    std::vector<Frame> Write(const Frame& request) {
        PayloadReader in(request.payload);
        std::string adapter;
        if (!in.String(&adapter) || !IsOurs(adapter)) return {};
        // All of them or none.
        const bool taken = m_house->Change([&](House& h) {
            // The reader already stands behind the adapter name, so TakeAlerts starts at the
            // enabled number. Moving the copy back last is what keeps a half-applied write out of
            // the house.
            House changed = h;
            if (!TakeAlerts(in, changed)) return false;
            h = std::move(changed);
            return true;
        });
        if (!taken) return {};
        return {{request.sender, ZVM_EMAIL_SETALERTSA, {}}};
    }

private:
    // Its Look has ended before Read or Write turns to the house again, so the calls are not
    // nested. A house without an adapter name matches no request.
    bool IsOurs(const std::string& adapter) const {
        const std::optional<Value> name = m_house->Look([](const House& h) { return h.Get("adapter_name"); });
        return name && *name == Value(adapter);
    }

    std::shared_ptr<LiveHouse> m_house;
};

}  // namespace

EmailLocator::EmailLocator(uint16_t port, uint16_t settingsPort)
    : m_settingsPort(settingsPort), m_service(port, [this](int client) { Answer(client); }) {}

// Reads the request, then names the settings server.
void EmailLocator::Answer(int client) const {
    // What the request says does not matter, only that it could be read. The reply has no
    // Content-Length, so its body ends where the connection closes.
    std::string head, body;
    if (ReadHttpRequest(client, &head, &body))
        SendText(client, "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n127.0.0.1:" +
                             std::to_string(m_settingsPort) + "\r\n\r\n");
}

void ServeEmailSettings(Gateway& settings, const std::shared_ptr<LiveHouse>& house) {
    const Served<AlertSettings> table[] = {
        {ZVM_EMAIL_GETALERTSQ, &AlertSettings::Read},
        {ZVM_EMAIL_SETALERTSQ, &AlertSettings::Write},
    };
    ServeTable(settings, std::make_shared<AlertSettings>(house), table);
}

}  // namespace samplegateway
