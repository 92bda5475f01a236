/*
 * Fills one forecast day from a gateway message, the date first.
 */
#include "vistrel/media/weather/forecastday.h"

#include "core/msgreader.h"
#include "core/zvmsg.h"

int CForecastDay::Read(CZVMSG* message) {
    return message->ReadTime(date) && CMsgReader(*message).Int(high).Int(low).String(text);
}
