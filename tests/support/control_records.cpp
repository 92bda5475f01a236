/*
 * Builds the payloads of control and section lists, each an int count followed by its records. The
 * order of the writes is the format itself, so it must stay in step with what the reader expects.
 */
#include "support/control_records.h"
#include "samplegateway/common/payloadwriter.h"

namespace testsupport {

ControlRecord ControlAt(int32_t type, int32_t x, int32_t y, int32_t width, int32_t height) {
    ControlRecord record;
    record.type = type;
    record.x = x;
    record.y = y;
    record.width = width;
    record.height = height;
    return record;
}

void WriteControl(PayloadWriter& out, const ControlRecord& r) {
    out.Int(r.type).Int(r.id).String(r.text).Int(r.x).Int(r.y).Int(r.width).Int(r.height);
    // Text colour goes before face colour.
    for (const Rgb& colour : {r.textColor, r.faceColor}) out.Int(colour.red).Int(colour.green).Int(colour.blue);
    // The cast keeps the bit pattern, so an attribute of -1 is written as 255.
    for (int8_t attribute : r.attributes) out.Byte(static_cast<uint8_t>(attribute));
    // These zeros keep the second text and the value at their place in the record.
    for (int i = 0; i < 4; ++i) out.Byte(0);
    out.String(r.text2).Int(r.value);
}

Bytes ControlList(const std::vector<ControlRecord>& records) {
    PayloadWriter out;
    out.Int(static_cast<int32_t>(records.size()));
    for (const ControlRecord& record : records) WriteControl(out, record);
    return out;
}

Bytes SectionList(const std::vector<SectionRecord>& sections) {
    PayloadWriter out;
    out.Int(static_cast<int32_t>(sections.size()));
    for (const SectionRecord& s : sections)
        out.Int(s.top).Int(s.bottom).Int(s.colour.red).Int(s.colour.green).Int(s.colour.blue);
    return out;
}

}  // namespace testsupport
