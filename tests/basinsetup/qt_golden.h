#pragma once
// Qt windows compared with their reviewed pictures (tests/support/golden.h), drawn with the
// pinned look of the test application, and checked for children squeezed below their
// minimum size.
#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QLayout>
#include <QWidget>

#include <string>

#include "basinsetup/qt_application.h"
#include "support/golden.h"

namespace bstest {

// The window as it shows, without a focused control, in RGB565.
inline testsupport::Image565 GrabImage(QWidget& window) {
    window.show();
    QApplication::processEvents();
    if (QWidget* focused = window.focusWidget()) focused->clearFocus();
    QApplication::processEvents();
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB16);
    testsupport::Image565 out;
    out.width = image.width();
    out.height = image.height();
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        const auto* row = reinterpret_cast<const uint16_t*>(image.constScanLine(y));
        std::copy(row, row + out.width, out.pixels.begin() + static_cast<ptrdiff_t>(y) * out.width);
    }
    return out;
}

// Every shown child is at least as large as its minimum size hint: nothing is cut.
inline ::testing::AssertionResult NoChildSqueezed(const QWidget& window) {
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        // The parts of Qt's compound controls (headers, a spin box's editor) are sized by them.
        if (!child->isVisibleTo(&window) || child->isWindow() || child->inherits("QHeaderView") ||
            child->objectName().startsWith("qt_"))
            continue;
        const QSize least = child->minimumSizeHint();
        if (child->width() < least.width() || child->height() < least.height())
            return ::testing::AssertionFailure()
                   << child->metaObject()->className() << " \"" << child->objectName().toStdString() << "\" is "
                   << child->width() << "x" << child->height() << ", below its minimum " << least.width() << "x"
                   << least.height();
    }
    return ::testing::AssertionSuccess();
}

// The window's picture matches the reviewed one, and nothing in it is squeezed.
inline void ExpectGolden(QWidget& window, const std::string& name) {
    const testsupport::Image565 image = GrabImage(window);
    EXPECT_TRUE(testsupport::MatchesGolden(image, name));
    EXPECT_TRUE(NoChildSqueezed(window)) << name;
    window.hide();
}

}  // namespace bstest
