/*
 * Serves one media device over the gateway: its information and menu, a scrolling list of
 * chapters, and repeated notices to registered controls. A request goes through the table in
 * ServeMediaDevices to MediaDevicesService, which passes it on to the one MediaDevices object;
 * answers go back as frames. The pacer calls Step on that same object, so a mutex guards the
 * sinks, the list's top and the notice times. Registering only stores a sink; the notices come
 * from later steps.
 */
#include "samplegateway/media/mediadevices.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/messages/mediamessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/house.h"
#include "samplegateway/common/pacer.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"

namespace samplegateway {
namespace {

constexpr int32_t kInformationForm = 0;
constexpr const char* kMediaRoomLines[] = {"Media Room", "Blu-ray Player", "Ocean Voyage", "Chapter 3 of 12"};
constexpr const char* kMediaRoomNotice = "Playing";

Bytes Information(bool withNotice) {
    PayloadWriter out;
    out.Int(kInformationForm);
    for (const char* line : kMediaRoomLines) out.String(line);
    out.Int(withNotice ? 1 : 0).String(withNotice ? kMediaRoomNotice : "");
    return out;
}

// Empty when the payload is too short for two integers; the callers then drop the request. Bytes
// after the second are not looked at.
std::optional<std::pair<int32_t, int32_t>> TwoInts(const Frame& request) {
    PayloadReader in(request.payload);
    int32_t first = 0, second = 0;
    if (!in.Int(&first) || !in.Int(&second)) return std::nullopt;
    return std::make_pair(first, second);
}

std::optional<int32_t> OneInt(const Frame& request) {
    PayloadReader in(request.payload);
    int32_t value = 0;
    if (!in.Int(&value)) return std::nullopt;
    return value;
}

class MediaDevices {
public:
    MediaDevices(Gateway& gateway, const House& house) : gateway_(gateway), house_(house) {}

    void Register(const Frame& request, bool add) {
        const auto ints = TwoInts(request);
        if (!ints || ints->first != kMediaRoomDevice) return;
        std::lock_guard lock(mutex_);
        // The set keeps one entry for equal sinks, so registering twice does not double the
        // notices. Unregistering builds the sink from the same two values and does nothing when it
        // is not in the set.
        const ClientSink sink = SinkOf(request, ints->second);
        if (add)
            sinks_.insert(sink);
        else
            sinks_.erase(sink);
    }
    void Closed(ConnectionId connection) {
        std::lock_guard lock(mutex_);
        std::erase_if(sinks_, [connection](const ClientSink& sink) { return sink.connection == connection; });
    }

    // The information, then the house's menu of the device.
    std::vector<Frame> SourceInfo(const Frame& request) const {
        // An empty optional differs from any number, so a payload too short for the device id is
        // turned away by the same test.
        if (OneInt(request) != kMediaRoomDevice) return {};
        std::vector<Frame> answers{{request.sender, ZVM_MEDIA_GETSOURCEINFOA, Information(false)}};
        for (Frame& menu : house_.Respond(request)) answers.push_back(std::move(menu));
        return answers;
    }

    // {device}: the rows from the list's top.
    std::vector<Frame> List(const Frame& request) {
        if (OneInt(request) != kMediaRoomDevice) return {};
        std::lock_guard lock(mutex_);
        return {{request.sender, ZVM_MEDIA_GETLISTA, Rows()}};
    }

    // {device, top}: the list's new top and its rows.
    std::vector<Frame> MoveList(const Frame& request) {
        const auto ints = TwoInts(request);
        if (!ints || ints->first != kMediaRoomDevice) return {};
        std::lock_guard lock(mutex_);
        // The top belongs to the device, not to the control that moved it, so the next List from
        // another control starts there too. Clamping leaves at least one row to show: 100 becomes
        // 39 and -5 becomes 0.
        top_ = std::clamp(ints->second, 0, kDeviceListRows - 1);
        return {{request.sender, ZVM_MEDIA_GETLISTA, Rows()}};
    }

    // The notices go out while a control is registered; with none, the pacer need not wake for
    // them, and the times that passed with none are let go.
    Pacer::Due Step(uint32_t now_ms) {
        std::vector<Frame> notices;
        Pacer::Due next;
        {
            std::lock_guard lock(mutex_);
            if (!next_ms_) next_ms_ = now_ms + kDeviceNoticeMs;
            // The value from the step before decides whether a due time is sent. A control that
            // registered since then, perhaps long after the stored time passed, does not set off a
            // notice for that old time.
            const bool registered = registered_;
            registered_ = !sinks_.empty();
            // The signed difference keeps the test right when the 32-bit clock wraps: at now_ms
            // 0xFFFFFFF0 with the next time at 0x10 it is -32, so the notice is not yet due.
            if (static_cast<int32_t>(now_ms - *next_ms_) >= 0) {
                if (registered) {
                    *next_ms_ += kDeviceNoticeMs;
                    for (const ClientSink& sink : sinks_)
                        notices.push_back(ToSink(sink, ZVM_MEDIA_GETSOURCEINFOA, Information(true)));
                } else {
                    next_ms_ = NextOnGrid(*next_ms_, kDeviceNoticeMs, now_ms);
                }
            }
            if (registered_) next = next_ms_;
        }
        // Sent after the lock is released, so mutex_ is not held during the gateway's work and a
        // call from there into Closed would not wait on this step.
        if (!notices.empty()) gateway_.PushFrames(notices);
        return next;
    }

private:
    Bytes Rows() const {
        PayloadWriter out;
        out.Int(kDeviceListRows).Int(top_).Int(0);
        // Near the end fewer rows follow: from top 37 the end is min(43, 40), which gives Chapter
        // 38 to Chapter 40.
        const int32_t end = std::min(top_ + kDeviceListRowsPerAnswer, kDeviceListRows);
        for (int32_t row = top_; row < end; ++row) out.String("Chapter " + std::to_string(row + 1));
        return out;
    }

    Gateway& gateway_;
    // A copy, unlike gateway_, which is a reference and must outlive this object.
    const House house_;
    mutable std::mutex mutex_;
    std::set<ClientSink> sinks_;
    int32_t top_ = 0;
    std::optional<uint32_t> next_ms_;  // from the first step
    bool registered_ = false;          // a control was at the last step
};

// The media devices' requests, read and answered by the devices.
class MediaDevicesService {
public:
    explicit MediaDevicesService(std::shared_ptr<MediaDevices> devices) : m_devices(std::move(devices)) {}

    std::vector<Frame> RegisterSource(const Frame& request) {
        m_devices->Register(request, true);
        return {};
    }
    std::vector<Frame> UnregisterSource(const Frame& request) {
        m_devices->Register(request, false);
        return {};
    }
    std::vector<Frame> SourceInfo(const Frame& request) { return m_devices->SourceInfo(request); }
    std::vector<Frame> List(const Frame& request) { return m_devices->List(request); }
    std::vector<Frame> MoveList(const Frame& request) { return m_devices->MoveList(request); }
    std::vector<Frame> SelectListItem(const Frame&) { return {}; }

private:
    const std::shared_ptr<MediaDevices> m_devices;
};

}  // namespace

void ServeMediaDevices(Gateway& gateway, const House& house, Pacer& pacer) {
    auto devices = std::make_shared<MediaDevices>(gateway, house);
    pacer.Add("the media devices", [devices](uint32_t now_ms) { return devices->Step(now_ms); });
    ForgetClosed(gateway, devices);
    const Served<MediaDevicesService> table[] = {
        {ZVM_MEDIA_REGISTERSOURCE, &MediaDevicesService::RegisterSource},
        {ZVM_MEDIA_UNREGISTERSOURCE, &MediaDevicesService::UnregisterSource},
        {ZVM_MEDIA_GETSOURCEINFOQ, &MediaDevicesService::SourceInfo},
        {ZVM_MEDIA_GETLISTQ, &MediaDevicesService::List},
        {ZVM_MEDIA_SETLISTPOSITION, &MediaDevicesService::MoveList},
        {ZVM_MEDIA_SELECTLISTITEM, &MediaDevicesService::SelectListItem},
    };
    ServeTable(gateway, std::make_shared<MediaDevicesService>(devices), table);
}

}  // namespace samplegateway
