#pragma once
// For the Qt programs' tests: keys and clicks as a person gives them, on the shown top-level
// window that holds the control, delivered through the window system's path (QWindow), so that
// the window's focus, default button, modality and enabled state decide what they reach.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QPoint>
#include <QPointer>
#include <QRadioButton>
#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace testsupport {

// The button of the window that shows the text (its shortcut mark left out), or null.
inline QAbstractButton* ButtonNamed(const QWidget& window, const QString& text) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->text().remove('&') == text) return button;
    return nullptr;
}

// Where a person clicks the control: a check box or radio button on its box and text, which
// take the click where a wide row leaves room to their right; anything else in its middle.
inline QPoint MiddleOf(const QWidget& control) {
    if (qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control))
        return QPoint(std::min(control.sizeHint().width(), control.width()) / 2, control.height() / 2);
    return control.rect().center();
}

// Clicks the point of the control (where MiddleOf says when none is given) on its top-level
// window.
inline void ClickOn(QWidget& control, QPoint at = {-1, -1}, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* window = control.window();
    const QPoint point = at.x() < 0 ? MiddleOf(control) : at;
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, modifiers, control.mapTo(window, point));
}

inline void DoubleClickOn(QWidget& control, QPoint at = {-1, -1}) {
    QWidget* window = control.window();
    const QPoint point = at.x() < 0 ? MiddleOf(control) : at;
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, control.mapTo(window, point));
}

// Clicks (or double-clicks) the middle of a row of a list, scrolled into view first as a
// person scrolls to it.
inline void ClickRow(QAbstractItemView& list, int row, Qt::KeyboardModifiers modifiers = {}) {
    const QModelIndex index = list.model()->index(row, 0);
    list.scrollTo(index);
    ClickOn(*list.viewport(), list.visualRect(index).center(), modifiers);
}
inline void DoubleClickRow(QAbstractItemView& list, int row) {
    const QModelIndex index = list.model()->index(row, 0);
    list.scrollTo(index);
    DoubleClickOn(*list.viewport(), list.visualRect(index).center());
}

// The key pressed on the top-level window of the widget: it goes to the focused control.
inline void PressOn(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(widget.window()->windowHandle(), key, modifiers);
}

// A key held down as the window system reports it: its press on the window that has the focus,
// then, once the press has done what it does (a dialog it ends is gone), each repeat as a release
// and a press marked as repeats, on the window that has the focus by then, and the release there.
inline void PressHeld(QWindow& pressedOn, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::simulateEvent(&pressedOn, true, key, modifiers, QString(), false);
}
inline void RepeatAndRelease(QWidget& focused, Qt::Key key, int repeats, Qt::KeyboardModifiers modifiers = {}) {
    const QPointer<QWidget> window(focused.window());  // a repeat it takes may close it
    for (int repeat = 0; repeat < repeats && window; ++repeat) {
        QTest::simulateEvent(window->windowHandle(), false, key, modifiers, QString(), true);
        if (window) QTest::simulateEvent(window->windowHandle(), true, key, modifiers, QString(), true);
    }
    if (window) QTest::simulateEvent(window->windowHandle(), false, key, modifiers, QString(), false);
}

// Types the text, one key a character, on the top-level window of the widget.
inline void TypeOn(QWidget& widget, const QString& text) {
    for (const QChar c : text) QTest::keyClick(widget.window()->windowHandle(), c.toLatin1());
}

// Picks the item of the box as a person does: a click opens the box's list, a click on the item
// picks it. False when the list did not open or holds no such item.
inline bool PickFromCombo(QComboBox& box, const QString& text) {
    ClickOn(box);
    QWidget* popup = box.view()->window();
    const int row = box.findText(text);
    if (row < 0 || !QTest::qWaitForWindowExposed(popup)) return false;
    const QModelIndex index = box.model()->index(row, 0);
    box.view()->scrollTo(index);
    QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {},
                      box.view()->viewport()->mapTo(popup, box.view()->visualRect(index).center()));
    return true;
}

}  // namespace testsupport
