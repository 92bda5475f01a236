/*
 * Answers, for one tuner, which frequencies, keypad entries and display texts fit a band. The kind
 * word is reduced to three flags on construction, and the limits, steps and formats then follow
 * from those flags and the band passed in, so no call depends on an earlier one. Frequencies go in
 * and out in the variant's own unit: 101.1 MHz is 1011 on plain, 10110 on fine step and 101100
 * with sub-channels.
 */
#include "vistrel/media/tuner/tunerband.h"

#include "core/formatted.h"
#include "vistrel/media/audio/sourcepages.h"

// Fine step and artist track are page types and exclude each other, while the sub-channel is a
// feature bit that can accompany either. Where both apply, the limits and steps test fine step
// first.
CTunerVariant::CTunerVariant(int kindWord)
    : m_fineStep(SourcePageType(kindWord) == kTunerFineStep),
      m_artistTrack(SourcePageType(kindWord) == kTunerArtistTrack),
      m_subChannel((kindWord & kTunerSubChannel) != 0) {}

int CTunerVariant::GetMaxFrequency(int band) const {
    if (band == kBandAM) return kAmUpperEdge;
    if (m_fineStep) return kFineFmUpperEdge;
    return m_subChannel ? kSubChannelFmUpperEdge : kFmUpperEdge;
}

int CTunerVariant::GetMinFrequency(int band) const {
    if (band == kBandAM) return kAmLowerEdge;
    if (m_fineStep) return kFineFmLowerEdge;
    return m_subChannel ? kSubChannelFmLowerEdge : kFmLowerEdge;
}

int CTunerVariant::GetTuneStep(int band) const {
    if (band == kBandAM) return m_fineStep ? kFineAmStep : kAmStep;
    if (m_fineStep) return kFineFmStep;
    return m_subChannel ? kSubChannelFmStep : kFmStep;
}

// One digit entered means the second is being checked, with zeros in the open places. Plain FM 8
// then 7 is checked as 870, which the final minimum of 877 would refuse before the third digit
// could be typed.
int CTunerVariant::GetEntryMinimum(int band, int digits) const {
    if (band == kBandAM) return kAmLowerEdge;
    const bool second = digits == 1;
    if (m_fineStep) return second ? kFineFmSecondDigitMinimum : kFineFmLowerEdge;
    if (m_subChannel) return second ? kSubChannelSecondDigitMinimum : kSubChannelEntryMinimum;
    return second ? kFmSecondDigitMinimum : kFmLowerEdge;
}

int CTunerVariant::GetEntryMaximum(int band) const {
    if (band == kBandAM) return kAmEntryMaximum;
    if (m_fineStep) return kFineFmUpperEdge;
    return m_subChannel ? kSubChannelEntryMaximum : kFmUpperEdge;
}

// A leading 1 means 100 MHz or 1000 kHz and up, hence one digit more: 877 against 1079. The finer
// FM units add another.
int CTunerVariant::GetEntryLength(int band, int firstDigit) const {
    const int length = firstDigit == 1 ? 4 : 3;
    return band == kBandFM && (m_fineStep || m_subChannel) ? length + 1 : length;
}

bool CTunerVariant::CanStartEntry(int band, int digit) {
    if (band == kBandAM) return digit == 1 || (digit >= 5 && digit <= 9);
    if (band == kBandFM) return digit == 1 || digit == 8 || digit == 9;
    return false;
}

std::string CTunerVariant::GetBandUnit(int band) {
    if (band == kBandFM) return " MHz FM";
    if (band == kBandAM) return " kHz AM";
    return {};
}

std::string CTunerVariant::FormatFrequency(int band, int frequency, const std::string& stationName) const {
    const std::string unit = GetBandUnit(band);
    switch (band) {
    case kBandOff: return "Tuner Off";
    case kBandAM: return Formatted("%.0f %s", frequency * 0.1, unit.c_str());
    case kBandFM: break;
    default: return {};
    }
    if (m_fineStep) return Formatted("%.2f %s", frequency * 0.01, unit.c_str());
    if (!m_subChannel) return Formatted("%.1f %s", frequency * 0.1, unit.c_str());
    // With sub-channels the tens digit is the sub-channel and the digits above it the tenths of
    // a megahertz.
    const int tenths = frequency / 100;
    // For example, 101120 gives 1011 tenths, so 101.1 MHz, and sub-channel 2, shown as "101.1-2".
    // A station name takes the place of the unit.
    const double megahertz = tenths * 0.1;
    const int subChannel = (frequency / 10) % 10;
    if (stationName.empty())
        return subChannel == 0 ? Formatted("%.1f %s", megahertz, unit.c_str())
                               : Formatted("%.1f-%d %s", megahertz, subChannel, unit.c_str());
    return subChannel == 0 ? Formatted("%.1f   %s", megahertz, stationName.c_str())
                           : Formatted("%.1f-%d   %s", megahertz, subChannel, stationName.c_str());
}

std::string CTunerVariant::FormatEntry(int band, const int* digits, int count, int length) const {
    // Index of the digit the point follows. Plain FM with length 4 gives 2, so 1 and 0 show as
    // "10_._ MHz FM"; the -1 of AM matches no index.
    const int point = band == kBandFM ? length - (m_fineStep || m_subChannel ? 3 : 2) : -1;
    std::string text;
    for (int i = 0; i < length; ++i) {
        text += i < count ? static_cast<char>('0' + digits[i]) : '_';
        if (i == point) text += '.';
    }
    return text + GetBandUnit(band);
}
