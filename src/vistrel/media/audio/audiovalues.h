#pragma once
// The audio values the whole program shares, whichever page is open: the
// source chosen in the zone the tablet is bound to, the kind word of the
// source page shown and the zone tab to reopen. They outlive the audio zones
// page. The zone itself is bound on the gateway's face (CGatewayFace), where
// the pages read it.
#include <cstdint>

// The source chosen in the current zone; -1 for none.
int GetSelectedAudioItem();
void SetSelectedAudioItem(int sourceId);

// The kind word: its low half is the source page type, its high half the
// library feature bits.
inline constexpr uint32_t kSourceFeatureMask = 0xFFFF0000u;
int GetSourceKindWord();
void SetSourceKindWord(int word);
int GetSourceType();
int GetSourceFeatures();

// The position of the zone tab to reopen, counted among the tabs.
int GetRememberedAudioTab();
void SetRememberedAudioTab(int position);

// Back to the values at start (for tests).
void ResetAudioValues();
