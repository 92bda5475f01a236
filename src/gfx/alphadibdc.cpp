/*
 * Copies, scales and draws a picture through its alpha plane. Each operation first flushes
 * deferred text, and drawing blends directly into another CDibDC or, for other targets, through a
 * temporary copy of the background.
 */
#include "gfx/alphadibdc.h"

CAlphaDibDC::CAlphaDibDC(int width, int height, int deviceX, int deviceY)
    : CDibDC(width, height, deviceX, deviceY, false) {
    EnsureAlpha();
}

std::unique_ptr<CDibDC> CAlphaDibDC::Clone() {
    FlushDeferredText();
    auto copy = std::make_unique<CAlphaDibDC>(m_target.width, m_target.height, m_deviceX, m_deviceY);
    CopyPictureInto(copy.get());
    copy->m_alpha = m_alpha;
    copy->spreadColours = spreadColours;
    return copy;
}

std::unique_ptr<CDibDC> CAlphaDibDC::Scale(int w, int h, bool /*smooth*/) {
    if (w <= 0 || h <= 0 || !m_target.pixels) return nullptr;
    FlushDeferredText();
    auto out = std::make_unique<CAlphaDibDC>(w, h, m_deviceX, m_deviceY);
    ScaleBilinear(out.get(), true, spreadColours);
    return out;
}

// The size and colour key are ignored: the whole picture is drawn at its own size.
void CAlphaDibDC::DrawTransparentTo(CZVDC* dst, int x, int y, int /*w*/, int /*h*/, uint16_t /*key565*/) {
    AlphaBltTo(dst, x, y, 0, 0, m_target.width, m_target.height);
}

void CAlphaDibDC::AlphaBltTo(CZVDC* dst, int x, int y, int sx, int sy, int w, int h) {
    if (!dst) return;
    FlushDeferredText();
    if (auto* surface = dynamic_cast<CDibDC*>(dst)) {
        surface->AlphaBlt(this, x, y, sx, sy, w, h);
        return;
    }
    if (w <= 0 || h <= 0) return;
    // The blend needs the pixels beneath, so they are captured, blended at the temporary's origin
    // and written back to the same place.
    CDibDC under(w, h, 0, 0, false);
    dst->CaptureRectTo(&under, x, y, 0, 0, w, h);
    under.AlphaBlt(this, 0, 0, sx, sy, w, h);
    dst->BitBlt(x, y, &under, 0, 0, w, h);
}
