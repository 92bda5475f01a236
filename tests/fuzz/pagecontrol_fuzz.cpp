// Arbitrary answers through the readers of gateway-defined pages: the
// control record, the bounded record count, and a whole list built into a
// window tree as a gateway panel builds it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/zvoblist.h"
#include "vistrel/shell/pagecontrol.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

void Fill(CZVMSG& message, const uint8_t* data, size_t size) {
    message.WriteBytes(data, static_cast<int32_t>(size));
    message.ResetPosition();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CZVMSG records(0, 0x2596);
    Fill(records, data, size);
    if (const std::optional<CBoundCount> count = ReadControlCount(&records)) {
        Check(count->count >= 0 && count->count <= static_cast<int>(size / CPageControlDesc::kMinWireSize));
        for (int i = 0; i < count->count; ++i) {
            CPageControlDesc desc;
            if (!desc.Read(&records)) break;
            Check(desc.GetX() >= -1 && desc.GetY() >= -1 && desc.GetWidth() <= kPageUnits &&
                  desc.GetHeight() <= kPageUnits);
            desc.Overlaps(desc);
        }
    }

    CZVMSG panel(0, 0x25AC);
    Fill(panel, data, size);
    CZVWindow owner(nullptr, CZVRect(0, 0, 400, 300), 0);
    CWindowList built;
    BuildPageControls(&panel, &owner, &built, PageScaling::kEachValue, 0);
    Check(built.GetCount() <= static_cast<int>(size / CPageControlDesc::kMinWireSize));
    return 0;
}
