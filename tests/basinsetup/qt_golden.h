#pragma once
// Qt windows compared with their reviewed pictures (tests/support/golden.h), as they painted
// themselves with the pinned look of the test application, and checked for children squeezed below their
// minimum size.
#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QLayout>
#include <QWidget>

#include <string>

#include "basinsetup/qt_application.h"
#include "support/golden.h"
#include "support/painted_window.h"

namespace bstest {

// The window as it shows, without a focused control, in RGB565: as the window painted it once
// the event loop ran.
inline testsupport::Image565 GrabImage(QWidget& window) {
    testsupport::ShowAndLetPaint(window);
    if (QWidget* focused = window.focusWidget()) focused->clearFocus();
    QApplication::processEvents();
    return testsupport::ToImage565(testsupport::PaintedImage(window));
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
