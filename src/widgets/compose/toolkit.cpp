/*
 * Ties the drawing objects to one owner whose member order decides which of them may use which.
 */
#include "widgets/compose/toolkit.h"

#include "gfx/bitmapcache.h"
#include "gfx/fontserver.h"
#include "gfx/gdicache.h"
#include "gfx/speed.h"
#include "widgets/compose/toolkitservices.h"
#include "widgets/fetch/iconcache.h"
#include "widgets/style/setserver.h"

// The comma expression enumerates the fonts before the GDI cache is made. m_services takes
// *m_style, so m_style has to be declared before it.
CToolkit::CToolkit(CZVServer& server)
    : m_fonts(std::make_unique<CFontServer>()),
      m_gdi((m_fonts->EnumerateFonts(), std::make_unique<CGdiCache>())),
      m_style(std::make_unique<CSetServer>(server)),
      m_speed(std::make_unique<CSpeed>()),
      m_bitmaps(std::make_unique<CBitmapCache>()),
      m_icons(std::make_unique<CIconCache>(server)),
      m_services(std::make_unique<CToolkitServices>(server, *m_style)) {}

CToolkit::~CToolkit() = default;
