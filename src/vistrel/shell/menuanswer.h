#pragma once
#include <string>
#include <vector>

class CZVMSG;

// The gateway's menu answer, read in full or not at all.
struct CMenuAnswer {
    static constexpr int kMaxCount = 100;
    static constexpr int kMaxType = 14;
    enum Result { kRead, kEmpty, kTooMany, kBroken };

    // kEmpty for no answer or a count of 0 or less; kTooMany above
    // kMaxCount; kBroken for a missing field or a type outside 0..kMaxType.
    Result Read(CZVMSG* answer);

    std::vector<int> types;
    std::vector<std::string> captions;
};
