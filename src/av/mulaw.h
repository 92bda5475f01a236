#pragma once
// The G.711 codecs: mu-law both ways for the intercom and the gateway's
// streams, and the A-law decoder for sound clips.
#include <cstdint>

uint8_t EncodeMuLaw(int16_t sample);
int16_t DecodeMuLaw(uint8_t code);
int16_t DecodeALaw(uint8_t code);
