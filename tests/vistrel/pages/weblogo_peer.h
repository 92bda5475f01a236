#pragma once
// What the tests read of the web page's logo that its picture shows only while it turns: the
// radius of its ring and the colours of the marks that run round it.
#include <cstdint>
#include <vector>

#include "vistrel/pages/weblogownd.h"

struct CWebLogoWndTestPeer {
    static int Radius(const CWebLogoWnd& logo) { return logo.m_radius; }
    static const std::vector<uint16_t>& Colours(const CWebLogoWnd& logo) { return logo.m_colours; }
};
