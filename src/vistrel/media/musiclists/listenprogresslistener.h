#pragma once
// CListenProgressListener: told by the page that plays a station's preview
// how far it got.
#include <string>

#include "gfx/colour.h"

class CListenProgressListener {
public:
    virtual ~CListenProgressListener() = default;
    virtual void OnListenText(const std::string& text) = 0;
    virtual void ShowListenProgress(int level, const std::string& text, COLORREF fill) = 0;
};
