/*
 * Holds one process-wide set of audio values; the setters store what they are given unchecked, and
 * ResetAudioValues restores the defaults.
 */
#include "vistrel/media/audio/audiovalues.h"

namespace {

struct AudioValues {
    int sourceId = -1;
    int kindWord = 0;
    int rememberedTab = 0;
};

AudioValues g_audio;

}  // namespace

int GetSelectedAudioItem() { return g_audio.sourceId; }
void SetSelectedAudioItem(int sourceId) { g_audio.sourceId = sourceId; }

int GetSourceKindWord() { return g_audio.kindWord; }
void SetSourceKindWord(int word) { g_audio.kindWord = word; }
int GetSourceType() { return g_audio.kindWord & 0xFFFF; }
// A kind word of 0x02000005 gives 0x02000000 here and 5 from GetSourceType.
int GetSourceFeatures() { return static_cast<int>(static_cast<uint32_t>(g_audio.kindWord) & kSourceFeatureMask); }

int GetRememberedAudioTab() { return g_audio.rememberedTab; }
void SetRememberedAudioTab(int position) { g_audio.rememberedTab = position; }

void ResetAudioValues() { g_audio = AudioValues{}; }
