// Arbitrary answers through the readers of gateway-defined pages: the
// control record, bounded into the page on every side, the bounded record
// count, and a whole list built into a window tree as a gateway panel builds
// it, every window of a size the owner holds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/zvoblist.h"
#include "fuzz/check.h"
#include "vistrel/shell/pagecontrol.h"

namespace {

using fuzzing::Check;

// A side of a read definition: a size of 0..kPageUnits, never negative, at -1 (a full-size
// control) up to where it ends on the page's last unit.
void CheckWithinPage(int at, int size) {
    Check(size >= 0 && size <= kPageUnits && at >= -1 && at + size <= kPageUnits - 1);
}

// Every window built lies within its owner's size: none with a negative size.
void CheckBuiltSizes(CWindowList& built, CZVWindow& owner) {
    for (int i = 0; i < built.GetCount(); ++i) {
        CZVWindow* window = built.GetAtIndex(i);
        Check(window->GetWidth() >= 0 && window->GetHeight() >= 0 && window->GetWidth() <= owner.GetWidth() &&
              window->GetHeight() <= owner.GetHeight());
    }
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
            CheckWithinPage(desc.GetX(), desc.GetWidth());
            CheckWithinPage(desc.GetY(), desc.GetHeight());
            desc.Overlaps(desc);
        }
    }

    CZVMSG panel(0, 0x25AC);
    Fill(panel, data, size);
    CZVWindow owner(nullptr, CZVRect(0, 0, 400, 300), 0);
    CWindowList built;
    BuildPageControls(&panel, &owner, &built, PageScaling::kEachValue, 0);
    Check(built.GetCount() <= static_cast<int>(size / CPageControlDesc::kMinWireSize));
    CheckBuiltSizes(built, owner);
    return 0;
}
