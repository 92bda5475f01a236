/*
 * Asks for the scaled copy at each paint until GetScaled yields one; OnImageReady redraws so that
 * the next paint asks again. The copy then stays in m_scaled, which spares later paints the
 * scaling.
 */
#include "widgets/pictures/imagewnd.h"

#include "gfx/dibdc.h"
#include "widgets/fetch/zvimage.h"
#include "widgets/pictures/cachedimage.h"

CImageWnd::CImageWnd(CZVWindow* parent, const CControlFields& fields, const CZVString& pictureName)
    : CZVWindow(parent, fields.rect, fields.styleClass), m_picture(TakeCachedImage(pictureName, 0, 6, 0)) {}

CImageWnd::~CImageWnd() { ReleaseCachedImage(m_picture); }

void CImageWnd::OnPaint(CZVDC* dc) {
    CZVWindow::OnPaint(dc);
    if (!m_picture) return;
    if (!m_scaled) m_scaled = m_picture->GetScaled(this, m_width, m_height);
    if (!m_scaled) return;
    dc->TransparentBlt(0, 0, m_scaled.get(), 0, 0, m_width, m_height, 0);
}

int CImageWnd::OnImageReady(CDibDC* picture) {
    if (!CZVWindow::OnImageReady(picture)) return 0;
    Redraw();
    return 1;
}
