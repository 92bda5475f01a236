#pragma once
// A list's colour as Qt takes it.
#include <QColor>

#include "sentinax/model/sortlist.h"

inline QColor ToQColor(ColorRef color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }
