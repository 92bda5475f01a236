#pragma once
// Whether the tree of windows is being painted to show one window in place (RepaintInPlace): the
// window base asks it as it paints, the repaint in place sets it while it paints the tree.
class CZVWindow;

// Whether the tree is being painted to show a window in place: a window painted then is painted
// only for what it shows there, and takes the paint for no repaint of its own.
bool IsRepaintingInPlace();
// Whether the tree is being painted to show `window` in place. Only its texts are told cut then:
// those of the windows around it are cut by the edge of its rectangle, not on the screen.
bool IsShownInPlace(const CZVWindow& window);

// Marks the tree as painted to show a window in place while it lives: `shown` is the window when
// the whole of its place is painted, null when only a part of it is.
class CInPlacePaint {
public:
    explicit CInPlacePaint(const CZVWindow* shown);
    ~CInPlacePaint();
    CInPlacePaint(const CInPlacePaint&) = delete;
    CInPlacePaint& operator=(const CInPlacePaint&) = delete;
};
