#include "vistrel/shell/menuanswer.h"

#include <cstdint>
#include <utility>

#include "core/zvmsg.h"

CMenuAnswer::Result CMenuAnswer::Read(CZVMSG* answer) {
    types.clear();
    captions.clear();
    int32_t unused = 0, count = 0;
    if (!answer) return kEmpty;
    answer->ResetPosition();
    if (!answer->ReadInt(unused) || !answer->ReadInt(count) || count <= 0) return kEmpty;
    if (count > kMaxCount) return kTooMany;
    for (int i = 0; i < count; ++i) {
        int32_t type = 0;
        std::string caption;
        // The menu keeps a row of icons for each type: a negative type would index before
        // them as surely as a large one past them.
        if (!answer->ReadInt(type) || !answer->ReadString(caption) || type < 0 || type > kMaxType) {
            types.clear();
            captions.clear();
            return kBroken;
        }
        types.push_back(type);
        captions.push_back(std::move(caption));
    }
    return kRead;
}
