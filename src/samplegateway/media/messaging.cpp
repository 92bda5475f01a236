/*
 * Keeps the sample message boxes in memory and answers requests to list, open, read, mark, delete
 * and add messages. ServeMessaging maps each message type to a method of one MessagingService,
 * whose mutex guards the boxes and the check counter. Messages are stored oldest first, but
 * requests name them by row with the newest at 0, and AtRow turns one into the other. SetState and
 * CheckNow change a box and return a list-changed frame for every sink; CheckNow adds frames for
 * the box's subscribers. The subscriptions are held outside the service and passed in.
 */
#include "samplegateway/media/messaging.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/slides.h"
#include "samplegateway/common/times.h"

namespace samplegateway {

namespace {

constexpr int32_t kEmailBox = 3;
constexpr int32_t kFamilyBox = 4;
constexpr int32_t kIntercomPanel = 6;
constexpr int32_t kPanelKind = 64;
constexpr int32_t kBoxKind = 3;
constexpr int32_t kTextPart = 1;
constexpr int32_t kJpegPart = 3;
constexpr int32_t kAttachmentPart = 4;
constexpr char kNewMessageIcon[] = "MAIN\\INTERNET";

struct Message {
    int32_t state;  // 0 unread, 1 read
    CZVTime received;
    std::string from;
    std::string subject;
    std::vector<std::string> lines;
    bool picture = false;
};

struct Box {
    std::string title;
    std::vector<Message> messages;  // oldest first, as the answer sends them
};

std::map<int32_t, Box> SampleBoxes() {
    Box email{"Household Email", {}};
    const char* const senders[] = {"Pool Service", "Garden Centre", "Ann Lee",       "Energy Company",
                                   "School",       "Bob Marsh",     "Holiday Homes", "Ann Lee"};
    const char* const subjects[] = {"Chlorine delivery", "Spring bulbs are in", "Dinner on Friday",
                                    "Your monthly bill", "Term dates",          "Borrowed ladder",
                                    "Your booking",      "Photos from the lake"};
    // The first five are read and the last three unread; the last two, at 6 and 7, carry a
    // picture.
    for (int i = 0; i < 8; ++i) {
        Message m{i < 5 ? 1 : 0, SampleMonthTime(1 + i, 8 + i, 5 * i), senders[i], subjects[i], {}, false};
        m.lines = {std::string("Hello,"), std::string("This is about: ") + subjects[i] + ".",
                   "Kind regards, " + m.from};
        m.picture = i == 6 || i == 7;
        email.messages.push_back(m);
    }
    Box family{"Family board", {}};
    family.messages.push_back(
        {1, SampleMonthTime(9, 18, 0), "Mum", "Dinner", {"Dinner is at seven.", "Bring the salad."}, false});
    family.messages.push_back(
        {0, SampleMonthTime(10, 7, 45), "Sam", "Lift", {"Can someone take me to practice at 4?"}, false});
    return {{kEmailBox, email}, {kFamilyBox, family}};
}

// Sends the messages in stored order, so the last entry is the one that requests call row 0.
Bytes ListAnswer(const Box& box) {
    PayloadWriter out;
    out.Int(static_cast<int32_t>(box.messages.size()));
    for (const Message& m : box.messages) {
        out.Int(m.state);
        WriteTime(out, m.received);
        out.String(m.from).String(m.subject);
    }
    return out;
}

Bytes Body(const Message& m) {
    PayloadWriter out;
    // The number of parts comes first and must match the parts written below. The text part gives
    // its length in lines, the two others theirs in bytes.
    out.Int(m.picture ? 3 : 1);
    out.Int(kTextPart).Int(static_cast<int32_t>(m.lines.size()));
    for (const std::string& line : m.lines) out.String(line);
    if (m.picture) {
        const Bytes jpeg = SlidePicture(2, 160, 100);
        out.Int(kJpegPart).Int(static_cast<int32_t>(jpeg.size())).Raw(jpeg.data(), jpeg.size());
        const Bytes attachment(64, 0x2A);
        out.Int(kAttachmentPart).Int(static_cast<int32_t>(attachment.size())).Raw(attachment.data(), attachment.size());
    }
    return out;
}

// The message shown at row (0 at the top, the newest); null for none.
Message* AtRow(Box& box, int32_t row) {
    // With eight messages row 0 is index 7 and row 7 is index 0. The pointer goes into the box's
    // vector, so it must be used under the lock and before a message is added or removed.
    const auto n = static_cast<int32_t>(box.messages.size());
    if (row < 0 || row >= n) return nullptr;
    return &box.messages[static_cast<size_t>(n - 1 - row)];
}

Frame ListChanged(int32_t box) { return {kEverySink, ZVM_UI_LISTCHANGED, PayloadWriter().Int(box)}; }

// The message boxes, what their messages are, and the sinks told of new messages.
class MessagingService {
public:
    explicit MessagingService(std::shared_ptr<Subscriptions> subscribers) : m_subscribers(std::move(subscribers)) {}

    std::vector<Frame> Summary(const Frame& request) {
        PayloadWriter out;
        // The count of the four sources that follow; a source added here must raise it. Only the
        // Email and Family ids have a box in m_boxes.
        out.Int(4);
        out.Int(0).Int(0).String("Voice Mail");
        out.Int(kEmailBox).Int(kBoxKind).String("Email");
        out.Int(kFamilyBox).Int(kBoxKind).String("Family");
        out.Int(kIntercomPanel).Int(kPanelKind).String("Intercom");
        return {{request.sender, ZVM_MESSAGES_GETSUMMARYA, out}};
    }
    // {source, 1}: the sink hears of the source's new messages.
    std::vector<Frame> Subscribe(const Frame& request) {
        int32_t source = 0;
        // Nothing is answered now; CheckNow later asks for the sinks of a box. A payload without a
        // source is ignored.
        if (PayloadReader(request.payload).Int(&source)) m_subscribers->Subscribe(SinkOf(request), source);
        return {};
    }
    std::vector<Frame> List(const Frame& request) {
        int32_t id = 0;
        PayloadReader(request.payload).Int(&id);
        std::lock_guard lock(m_mutex);
        const auto box = m_boxes.find(id);
        // A source with no box is answered with a count of zero, so the request still gets an
        // answer.
        return {{request.sender, ZVM_MESSAGES_GETLISTA,
                 box == m_boxes.end() ? Bytes(PayloadWriter().Int(0)) : ListAnswer(box->second)}};
    }
    std::vector<Frame> OpenViewer(const Frame& request) {
        int32_t id = 0;
        PayloadReader(request.payload).Int(&id);
        std::lock_guard lock(m_mutex);
        const auto box = m_boxes.find(id);
        const std::string title = box == m_boxes.end() ? "Messages" : box->second.title;
        return {{request.sender, ZVM_MESSAGES_OPENVIEWERA, PayloadWriter().Int(id).String(title)}};
    }
    std::vector<Frame> OneMessage(const Frame& request) {
        int32_t id = 0, row = -1;
        PayloadReader in(request.payload);
        in.Int(&id);
        in.Int(&row);
        std::lock_guard lock(m_mutex);
        const auto box = m_boxes.find(id);
        const Message* m = box == m_boxes.end() ? nullptr : AtRow(box->second, row);
        // Zero stands where Body writes its number of parts, so an unknown box or row reads as a
        // message without parts. Sending the body does not mark the message as read; that takes a
        // SetState.
        return {{request.sender, ZVM_MESSAGES_GETMESSAGEA, m ? Body(*m) : Bytes(PayloadWriter().Int(0))}};
    }
    std::vector<Frame> SetState(const Frame& request) {
        int32_t id = 0, row = -1, wanted = 0;
        PayloadReader in(request.payload);
        // All three values must be present: the default of wanted would otherwise mark the message
        // unread.
        if (!in.Int(&id) || !in.Int(&row) || !in.Int(&wanted)) return {};
        std::lock_guard lock(m_mutex);
        const auto box = m_boxes.find(id);
        Message* m = box == m_boxes.end() ? nullptr : AtRow(box->second, row);
        if (!m) return {};
        // 2 removes the message, 1 marks it read and any other value marks it unread. The distance
        // from the vector's start is the index to erase, 7 for row 0 of eight messages. The erase
        // leaves m invalid, so it is not used again, and the rows of older messages drop by one.
        if (wanted == 2)
            box->second.messages.erase(box->second.messages.begin() + (m - box->second.messages.data()));
        else
            m->state = wanted == 1 ? 1 : 0;
        return {ListChanged(id)};
    }
    std::vector<Frame> CheckNow(const Frame& request) {
        int32_t id = 0;
        PayloadReader(request.payload).Int(&id);
        std::lock_guard lock(m_mutex);
        const auto box = m_boxes.find(id);
        if (box == m_boxes.end()) return {};
        // One counter serves both boxes, so a check in each brings New message 1 and New message
        // 2. The remainder keeps the third time value between 0 and 59.
        const int n = ++m_checks;
        box->second.messages.push_back({0,
                                        SampleMonthTime(20, 9, n % 60),
                                        "Sample Gateway",
                                        "New message " + std::to_string(n),
                                        {"A new message arrived when you checked."},
                                        false});
        // The new message is last in the vector and so becomes row 0. Every sink is told that the
        // list changed; only subscribers of this box get the icon frame after it.
        std::vector<Frame> frames = {ListChanged(id)};
        for (const ClientSink& sink : m_subscribers->SinksOf(id))
            frames.push_back(
                ToSink(sink, ZVM_MESSAGES_SUBSCRIBEA, PayloadWriter().Int(id).Int(1).String(kNewMessageIcon)));
        return frames;
    }

private:
    std::mutex m_mutex;
    // Built anew with each service, so deletions and read marks last only as long as it does.
    std::map<int32_t, Box> m_boxes = SampleBoxes();
    const std::shared_ptr<Subscriptions> m_subscribers;
    int m_checks = 0;
};

}  // namespace

void ServeMessaging(Gateway& gateway, const std::shared_ptr<Subscriptions>& subscribers) {
    const Served<MessagingService> table[] = {
        {ZVM_MESSAGES_GETSUMMARYQ, &MessagingService::Summary},
        {ZVM_MESSAGES_SUBSCRIBEQ, &MessagingService::Subscribe},
        {ZVM_MESSAGES_GETLISTQ, &MessagingService::List},
        {ZVM_MESSAGES_OPENVIEWERQ, &MessagingService::OpenViewer},
        {ZVM_MESSAGES_GETMESSAGEQ, &MessagingService::OneMessage},
        {ZVM_MESSAGES_SETSTATE, &MessagingService::SetState},
        {ZVM_MESSAGES_CHECKNOW, &MessagingService::CheckNow},
    };
    ServeTable(gateway, std::make_shared<MessagingService>(subscribers), table);
    ForgetClosed(gateway, subscribers);
}

}  // namespace samplegateway
