#pragma once
// The source page factory of the audio zones page: the low half of a zone
// state's kind word picks the page that shows the source. The pages of
// later libraries (music, tuner, stations, soft keys) register rows; a type
// without a row, or whose page could not be made, gets the plain page.
#include <span>

#include "vistrel/media/audio/auddatalist.h"
#include "vistrel/pages/audiosourcepage.h"

class CAudioZonesPage;

// The page types of the music source page: a music server and an internet radio.
inline constexpr int kMusicServerType = 3000;
inline constexpr int kInternetRadioType = 3001;
// Page types (the kind word's low half) the factory itself knows.
enum : int {
    kSourceWaiting = 3002,
    kSourceSoftKeys = 3102,
    kSourceCustomLayout = 3103,
};
// The kind word of a zone with no source.
inline constexpr int kNoSourceKind = -1;

// What a source page is made from.
struct CSourcePageArgs {
    CZVWindow* parent;
    CAudioSourceOwner* owner;
    CAudioZonesPage* zones;  // the same page, for the pages that browse its libraries
    CZVRect rect;
    int styleClass;
    int kindWord;
    int subId;  // the layout of a custom layout page
    const CAudDataList& path;
};

// A maker adds the page it makes to the parent's children; null when it makes none.
using SourcePageMaker = CAudioSourcePage* (*)(const CSourcePageArgs& args);

struct CSourcePageRow {
    int type;
    SourcePageMaker make;
};

// Adds rows; a row for a type already registered replaces it.
void RegisterSourcePages(std::span<const CSourcePageRow> rows);
// The page for the kind word, added to the parent's children.
CAudioSourcePage& AddSourcePage(const CSourcePageArgs& args);

// The kind word's low half: the page type.
inline int SourcePageType(int kindWord) { return kindWord & 0xFFFF; }
// Two kind words show the same page: equal, or both music (3000, 3001) with
// the same feature bits.
bool IsSameSourceType(int a, int b);
