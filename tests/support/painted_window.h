#pragma once
// The picture of a Qt window as its program painted it: read back from where the painting went
// (the offscreen platform's backing store of the window, or the X server on xcb), never painted
// anew for the picture, as QWidget::grab() would.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>

#include "support/png_image.h"

namespace testsupport {

// What the shown window holds now. Call it once the program's event loop has run since the
// window changed, or from inside the program's own code where it keeps its loop waiting.
inline QImage PaintedImage(QWidget& window) {
    QScreen* screen = window.screen();
    if (!screen || !window.windowHandle()) return QImage();
    return screen->grabWindow(window.winId()).toImage();
}

// Shows the window and runs the event loop until it is exposed and what was posted to it
// (the paint among it) has been handled.
inline bool ShowAndLetPaint(QWidget& window) {
    window.show();
    const bool exposed = QTest::qWaitForWindowExposed(&window);
    QApplication::processEvents();
    return exposed;
}

inline Image565 ToImage565(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB16);
    Image565 out;
    out.width = image.width();
    out.height = image.height();
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        const auto* row = reinterpret_cast<const uint16_t*>(image.constScanLine(y));
        std::copy(row, row + out.width, out.pixels.begin() + static_cast<ptrdiff_t>(y) * out.width);
    }
    return out;
}

}  // namespace testsupport
