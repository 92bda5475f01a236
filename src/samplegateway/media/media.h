#pragma once
// The sample house's sounds: every clip the tablet asks for by name is a
// RIFF WAV file made in code: a click for the button sounds, two tones for
// the connection sounds, a short tone for any other name. The clips are
// 16-bit mono at 11025 samples a second, "connect.wav" with a LIST chunk
// before its samples, and "disconnect.wav" is 8 kHz G.711 mu-law, as common
// encoders write them.
#include <cstdint>
#include <string_view>
#include <vector>

#include "samplegateway/common/wire.h"

namespace samplegateway {

class Gateway;

constexpr int kClipRate = 11025;
constexpr int kMuLawClipRate = 8000;

struct Tone {
    double hertz;
    int milliseconds;
};

// Appends the tone at the rate, faded in and out so that it does not click.
void AppendTone(std::vector<int16_t>& samples, Tone tone, int rate = kClipRate);
// The WAV file served for the clip's name.
Bytes ClipFile(std::string_view name);

void ServeMedia(Gateway& gateway);

}  // namespace samplegateway
