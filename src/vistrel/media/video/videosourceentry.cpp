/*
 * Reads the gateway's source list record by record into entries, and turns a source's video flags
 * and the picture width into a quality index.
 */
#include "vistrel/media/video/videosourceentry.h"

#include <utility>

#include "core/msgreader.h"
#include "core/zvmsg.h"

namespace {

constexpr int kMinSourceBytes = 16;  // id, an empty name, two flag words

}  // namespace

int ReadVideoSources(CZVMSG& message, std::vector<CVideoSourceEntry>* out) {
    out->clear();
    int32_t count = 0;
    if (!message.ReadInt(count)) return 0;
    return ReadRecords(message, count, kMinSourceBytes, [&](int32_t) {
        CVideoSourceEntry entry;
        if (!CMsgReader(message).Int(entry.sourceId).String(entry.name).Int(entry.controlFlags).Int(entry.videoFlags))
            return false;
        out->push_back(std::move(entry));
        return true;
    });
}

int VideoQualityIndex(int32_t videoFlags, int pictureWidth) {
    // Width decides before the fixed flags: 321 gives 2, 320 gives 1 and 240 gives 0. Below, Low
    // wins when Low and Med are both set, and neither gives 2.
    if (videoFlags & kVideoQualityByWidth) return pictureWidth > 320 ? 2 : pictureWidth > 240 ? 1 : 0;
    if (videoFlags & kVideoQualityLow) return 0;
    if (videoFlags & kVideoQualityMed) return 1;
    return 2;
}
