#pragma once
// Control definitions as the tablet builds them: its own reader takes them
// from a page message whose records the sample gateway's payload writer made.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/messages/shellmessages.h"
#include "core/zvmsg.h"
#include "gfx/colour.h"
#include "support/control_records.h"
#include "vistrel/shell/pagecontrol.h"

namespace testsupport {

// The answer to a page's control request carrying the payload, positioned at
// its start as the tablet receives it.
inline std::unique_ptr<CZVMSG> PayloadMessage(const Bytes& payload) {
    auto message = std::make_unique<CZVMSG>(0, ZVM_LAYOUT_GETCONTROLSA);
    if (!payload.empty()) message->WriteBytes(payload.data(), static_cast<int32_t>(payload.size()));
    message->ResetPosition();
    return message;
}

// A page message: the count, then the records.
inline std::unique_ptr<CZVMSG> PageMessage(const std::vector<ControlRecord>& records) {
    return PayloadMessage(ControlList(records));
}

// The one definition of a page message that holds only the record, read as
// the tablet reads a page: the count, then the record.
inline CPageControlDesc ReadControl(const ControlRecord& record) {
    const std::unique_ptr<CZVMSG> message = PageMessage({record});
    const std::optional<CBoundCount> count = ReadControlCount(message.get());
    CPageControlDesc desc;
    EXPECT_TRUE(count && count->count == 1 && desc.Read(message.get()));
    return desc;
}

// The colour as a record carries it.
constexpr Rgb RgbOf(COLORREF colour) { return {ColorRed(colour), ColorGreen(colour), ColorBlue(colour)}; }

}  // namespace testsupport
