#pragma once
// CZVWindow: the base of every widget and page. The whole interface is one
// tree of these over the tablet's single native window: geometry relative to
// the parent, owned children painted and offered input in list order,
// colours, caption and shape from the style object, painting that a window
// marks (Redraw) and the root's paint step does once per main-loop pass,
// with a background that skips what the descendants cover, commands that
// bubble up to the root, and an idle walk that drives timers.
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/typedlist.h"
#include "gfx/colour.h"
#include "gfx/enclosingdc.h"
#include "gfx/paintwindow.h"
#include "gfx/zvdc.h"
#include "gfx/zvrect.h"
#include "gfx/zvstring.h"
#include "widgets/window/highlightglow.h"
#include "widgets/window/highlightrun.h"
#include "widgets/window/repaintmark.h"
#include "widgets/window/windowtimer.h"

class CDibDC;
class CWindowHost;
class CWindowRoot;
struct CStyleTables;
namespace platform {
class TabletWindow;
}

// The id that carries no command.
inline constexpr int kNoCommand = 0x7FFF;

// What a window's idle step (CZVWindow::OnIdle) did.
enum class IdleResult {
    kNothing,     // no work: the main loop may rest
    kWorked,      // work done: the main loop runs another pass at once
    kWindowGone,  // the step destroyed the window: nothing of it may be touched, and the walk of
                  // its parent's children ends here
};

// kWorked when the step did work, kNothing when it did not.
constexpr IdleResult IdleResultFor(bool worked) { return worked ? IdleResult::kWorked : IdleResult::kNothing; }

// The answer of two steps taken together: a window gone in either wins over work done in either.
constexpr IdleResult CombineIdle(IdleResult a, IdleResult b) {
    if (a == IdleResult::kWindowGone || b == IdleResult::kWindowGone) return IdleResult::kWindowGone;
    return IdleResultFor(a == IdleResult::kWorked || b == IdleResult::kWorked);
}

// Bits of a window's flag word (SetFlag, HasFlag). Every window starts framed;
// the label and the button read the bits that concern their text.
enum WindowFlag : int {
    kFlagBold = 0x1,              // the caption in the bold face
    kFlagFramed = 0x2,            // a bevelled frame around the label
    kFlagWrap = 0x4,              // the text wrapped to the width, left-aligned
    kFlagUprightClockwise = 0x8,  // the button's caption stands upright, turned clockwise
    kFlagMultiLine = 0x10,        // the text holds a line break
};

// The highlight's light blue, and the dark red that replaces it on faces
// near that blue.
inline constexpr COLORREF kHighlightColor = 0xFF9696;
inline constexpr COLORREF kHighlightOnBlue = 0x320000;

// |r1 - r2| + |g1 - g2| + |b1 - b2| < 256.
bool IsNearColor(COLORREF a, COLORREF b);

struct ZVPoint {
    int x = 0;
    int y = 0;
};

class CZVWindow;
using CWindowList = CTypedList<CZVWindow>;

// What a walk over a window's children knows of a child while it calls out into the tree: a call
// may destroy any window or take it off its parent's children, the walking window and the child
// next in turn included, so the walk asks this instead of the window itself.
struct CWindowPresence {
    bool alive = true;
    // The window among whose children the window is listed; null while it is listed nowhere.
    const CZVWindow* listedIn = nullptr;
};

// A child as a walk that started holds it: the window, valid only while its presence says it is
// still listed among the walking window's children.
struct CChildHandle {
    CZVWindow* window;
    std::shared_ptr<const CWindowPresence> presence;
};

// CZVWindow::AddChild<T> for a child whose constructor takes its parent as
// the parent's own class: AddChildTo<T>(*this, args…) from within that class.
template <class T, class Parent, class... Args>
T& AddChildTo(Parent& parent, Args&&... args) {
    auto* child = new T(&parent, std::forward<Args>(args)...);
    parent.AddChild(child);
    return *child;
}

class CZVWindow : public CPaintWindow {
public:
    CZVWindow(CZVWindow* parent, CZVRect rect, int styleClass);
    // Deletes the subtree, the highlight's glow, and the scroll bar made for
    // this window; leaves the parent's list.
    ~CZVWindow() override;
    CZVWindow(const CZVWindow&) = delete;
    CZVWindow& operator=(const CZVWindow&) = delete;

    // ---- geometry
    virtual void GetClientRect(CZVRect* out);
    virtual void GetContentRect(CZVRect* out);
    virtual void GetInnerRect(CZVRect* out);
    virtual CZVWindow* GetOpaqueAncestor();
    // The visible area of w in root coordinates; 0 when nothing clips it.
    virtual int GetClipRect(CZVWindow* w, CZVRect* out);
    virtual CZVWindow* GetPage();
    virtual void SetCacheKey(const void* key) { m_cacheKey = key; }
    virtual int GetX() { return m_x; }
    virtual int GetRight() { return m_x + m_width - 1; }
    virtual int GetY() { return m_y; }
    virtual int GetBottom() { return m_y + m_height - 1; }
    virtual int GetWidth() { return m_width; }
    virtual int GetHeight() { return m_height; }

    // ---- colours, caption, flags
    virtual void BroadcastFaceColor(COLORREF colour);
    virtual void OnFaceColorChanged(COLORREF) {}
    virtual void SetFaceColor(COLORREF colour) { m_faceColor = colour; }
    virtual COLORREF GetFaceColor() const { return m_faceColor; }
    virtual int GetTexture() { return m_texture; }
    // The font the window draws its text in: what its text is measured in to fit it.
    virtual FontKind GetTextFont() const { return kFontPlain; }
    // "\n" written as backslash and n becomes a line break; with redraw the window is marked for
    // repaint.
    virtual void SetText(CZVString text, bool redraw);
    virtual void SetFlag(WindowFlag flag, bool on);
    virtual platform::TabletWindow* GetHwnd() { return m_hwnd; }
    virtual bool IsEnabled() { return m_enabled; }
    virtual int GetPanelDepth(int add);
    virtual bool IsOnBaseSurface() { return GetPanelDepth(0) == 0; }
    virtual void Enable(bool enable, bool redraw);
    virtual void SetRect(CZVRect rect);
    virtual void AddChild(CZVWindow* child);
    // Makes a T with this window as its parent (the arguments follow the
    // parent), appends it to the children with AddChild and returns it; the
    // window owns it from then on.
    template <class T, class... Args>
    T& AddChild(Args&&... args) {
        return AddChildTo<T>(*this, std::forward<Args>(args)...);
    }
    // Appends a child that was made with this window as its parent but readied before it joins
    // (a picture decoded first) and returns it; the window owns it from then on.
    template <class T>
    T& AddChild(std::unique_ptr<T> child) {
        T& added = *child;
        AddChild(static_cast<CZVWindow*>(child.release()));
        return added;
    }
    virtual void SetColors(COLORREF face, COLORREF back);
    virtual void SetShape(int radius, int bevel, int margin);
    virtual void Show(bool show, bool force);
    virtual bool IsShown() { return m_shown; }
    // Root coordinates, edges included.
    virtual int HitTest(int x, int y);

    // ---- painting
    // Marks the window for repaint: the root's paint step at the end of the main loop's pass shows
    // it as a whole repaint of the tree draws it there (RepaintInPlace), what its paint leaves
    // uncovered showing what lies beneath it. While the root keeps the window from painting (the
    // idle screen, a modal view) or it is hidden, the mark stays for a later step. A window outside
    // a root's tree has no screen to be shown on and is not marked.
    void Redraw();
    // Marks a part of the window (its own coordinates) for repaint as Redraw() marks the whole: the
    // paint step shows the rectangle that holds every part marked since the last, or the whole
    // window once that is marked. An empty part marks nothing.
    void Redraw(const CZVRect& part);
    // Whether the window is marked for repaint and not yet shown since.
    bool IsRepaintOwed() const { return m_repaintMark.IsMarked(); }
    // The part of the window (its own coordinates) marked for repaint; none while the whole window
    // is marked, or none is.
    const std::optional<CZVRect>& GetRepaintPart() const { return m_repaintMark.Part(); }
    // Takes the mark off: a repaint in the same paint step has shown the window.
    void DropRepaintMark() { m_repaintMark.Drop(); }
    // Whether the window is shown (itself, whatever its ancestors) in a root's tree, which has a
    // screen to show it on.
    bool IsShownInRootTree();
    // The root rectangle that a paint of the window's tree draws in: the window's own, and where a
    // shown child reaches past it (a page's tab row runs on under the menu's bevel) as far as the
    // window lets the child show, the child's.
    CZVRect GetPaintedReach();
    // Whether a paint into `dc` shows nothing of the window: the context's clip misses all that
    // the window's tree draws (a repaint in place of a window elsewhere on the screen).
    bool IsClippedAwayIn(CZVDC* dc);
    // Whether a paint into `dc` draws all of the window's own area: the context's clip, if it has
    // one, holds it (a repaint in place of a part of the window does not).
    bool IsPaintedWholeIn(CZVDC* dc);
    // Whether a paint fills the window's own background before its face, or keeps what lies
    // beneath it (a parent that paints the background itself, a layer drawn over a picture).
    enum class Backdrop { kFill, kKeep };
    virtual void Paint(CZVDC* dc, Backdrop backdrop);
    virtual void OnPaint(CZVDC*) { m_paintedOnce = true; }
    virtual void DrawBackground(CZVDC* dc);
    // The parts of the window's area, `width` wide, that no shown descendant covers completely:
    // what a fill of its background still shows once the children are painted.
    std::vector<CZVRect> UncoveredRegions(int width);
    virtual int PaintChildBackground(CZVDC*, CZVWindow*, int, int, int, int) { return 0; }
    virtual void DrawBackgroundRect(CZVDC* dc, int x, int y, int w, int h, CZVWindow* owner);
    virtual void FillBackColor(CZVDC* dc, int x, int y, int w, int h) { FillColor(dc, m_backColor, x, y, w, h); }
    virtual void FillFaceColor(CZVDC* dc, int x, int y, int w, int h) { FillColor(dc, m_faceColor, x, y, w, h); }
    virtual void FillColor(CZVDC* dc, COLORREF colour, int x, int y, int w, int h);

    // ---- input (root coordinates); non-zero = handled
    virtual int OnMouseMove(int x, int y, int keys);
    virtual int OnLButtonDown(int x, int y, int keys);
    virtual int OnLButtonUp(int x, int y, int keys);
    // The window a press at (x, y) comes to along the walk that offers it: the children in the
    // order a press is offered to them, skipping those it skips (a hidden window and what it holds,
    // a window no longer listed), and the deepest window holding the point answers; null when none.
    CZVWindow* InputWindowAt(int x, int y);
    virtual void OnScrollFade(bool /*fadeIn*/) {}
    // The scroll bar that scrolls the window moved to `position`.
    virtual void OnScroll(int /*position*/) {}
    virtual void SetTexture(bool texture);
    // A gateway image the window waited for has arrived; 0 stops the notices.
    virtual int OnImageReady(CDibDC*) { return m_shown && m_paintedOnce; }
    virtual int OnChildCommand(int, int) { return 0; }
    virtual int OnCommand(int id);
    virtual void OnTimer() {}
    // Whether the main loop is to wake for this window's timer. A timer whose
    // tick has nothing to do at the moment says no: it then ticks on the next
    // pass that comes for another reason.
    virtual bool TimerNeedsWake() { return true; }
    // One idle step of the window and then of its children, each child's timer first. `busy`: the
    // pass has already done work, which the answer then keeps.
    virtual IdleResult OnIdle(bool busy);
    virtual void OnChar(int, int) {}
    virtual void OnKeyDown(int, int) {}
    virtual void OnKeyUp(int, int) {}
    virtual void FlushImageCache();
    virtual void OnShow(bool) {}
    virtual void OnSuspend();
    virtual void OnResume();
    // The context that this window or one above it lends for the drawing of w, a window below
    // it; null when none does.
    virtual std::unique_ptr<CEnclosingDC> GetEnclosingDC(CZVWindow* w);
    // The scroll bar for this window, made by the factory that the scroll-bar
    // code installs (SetScrollBarFactory); null without one.
    virtual std::unique_ptr<CZVWindow> CreateScrollBar(CZVWindow* parent, CZVRect rect);
    // The rectangle (own coordinates) that the window covers completely.
    virtual std::optional<CZVRect> GetOpaqueRect() { return std::nullopt; }
    virtual CZVWindow* FindSameLook(CZVWindow* w);
    virtual CZVWindow* IsSameLook(CZVWindow*) { return nullptr; }

    // ---- highlight: a glow over the window that fades in the idle walk, drawn by the window's paint
    // Adds the highlight as it shows now (the glow at its level, or the flash) over the window and
    // its children just painted on `dc`, whose origin is the window's.
    virtual void DrawHighlight(CZVDC* dc);
    // Starts the glow at its full level, or the flash where the style does not animate; the paint
    // step shows it.
    virtual void StartHighlight();
    virtual COLORREF GetHighlightColor() { return kHighlightColor; }
    // Deletes the glow and ends the flash: the window's paint adds nothing more, and the window is
    // marked when it showed some. A running fade's steps go on, showing nothing.
    virtual void ReleaseHighlight();
    // Ends the highlight at once; the paint step shows the window without it. False for a hidden
    // window, whose idle walk ends it.
    virtual bool StopHighlight();
    // The glow of the installed factory; null without one.
    virtual std::unique_ptr<CHighlightGlow> CreateHighlightGlow();
    virtual void DrawHighlightShape(COLORREF colour, CDibDC* dib);
    // Whether the highlight runs: its steps go on in the idle walk until it ends.
    bool IsHighlightRunning() const { return m_highlight.IsRunning(); }

    // ---- CPaintWindow: what a drawing context made for this window asks
    int ToRootX(int x) override;
    int ToRootY(int y) override;
    bool HasParent() override { return m_parent != nullptr; }
    std::unique_ptr<CEnclosingDC> GetEnclosingDC() override {
        return m_parent ? m_parent->GetEnclosingDC(this) : nullptr;
    }
    bool GetClipRect(CZVRect* rootRect) override { return GetClipRect(this, rootRect) != 0; }
    CZVRect GetRootArea() override { return CZVRect(ToRootX(0), ToRootY(0), m_width, m_height); }

    // ---- non-virtual
    platform::TabletWindow* GetRootHwnd();
    CZVWindow* GetParent() const { return m_parent; }
    // The host of the tree the window stands in, asked of the tree's root; null for a window
    // outside a host's tree (not yet or no longer under it).
    CWindowHost* GetHost();
    // Whether the root of the window's tree keeps the window from taking input: the idle screen is
    // up, a modal view is open, or an overlay is open and the window is not on it. A window outside
    // a root's tree takes none.
    bool IsInputBlockedInTree();
    // Whether the root of the window's tree keeps input from every window but an open overlay's: the
    // idle screen, a modal view or an overlay covers the tree. Never for a window outside a root's
    // tree, which nothing covers.
    bool IsTreeCovered();
    // Moves the parent link only; the parents' child lists are the caller's.
    void SetParent(CZVWindow* parent) { m_parent = parent; }
    // Moves the window within its parent, keeping its size.
    void MoveBy(int dx, int dy) {
        m_x += dx;
        m_y += dy;
    }
    CZVWindow* GetParentOpaqueAncestor() { return m_parent ? m_parent->GetOpaqueAncestor() : nullptr; }
    // The colour that shows where the window's shape leaves its rectangle bare (rounded or bevelled
    // corners, the ends of a bar, the ground around a caption): the face of the nearest window above
    // it that paints its face opaque under it (an opaque window, or a see-through one whose opaque
    // rectangle holds the window's), which a see-through parent does not; the window's own back
    // colour when none does.
    COLORREF GetColorBehind() const;
    bool IsDescendant(CZVWindow* w) const;
    void AddChildFirst(CZVWindow* child);
    // As AddChild<T>, but puts the child first in the children: painted
    // first (beneath the others) and offered input first.
    template <class T, class... Args>
    T& AddChildFirst(Args&&... args) {
        auto* child = new T(this, std::forward<Args>(args)...);
        AddChildFirst(child);
        return *child;
    }
    // As AddChild(std::unique_ptr<T>), but puts the child first in the children.
    template <class T>
    T& AddChildFirst(std::unique_ptr<T> child) {
        T& added = *child;
        AddChildFirst(static_cast<CZVWindow*>(child.release()));
        return added;
    }
    int RemoveChild(CZVWindow* child);
    // Takes a child this window owns (one among its children, with this window as its parent) off
    // the children and hands it over, still with this window as its parent; null for any other
    // window, one of another parent or one made with this parent but not among the children.
    std::unique_ptr<CZVWindow> TakeChild(CZVWindow& child);
    // Destroys a child this window owns (one among its children, as for TakeChild) with its own children.
    // Returns 0, destroying nothing, for a null window, one of another parent or one made with this parent
    // but not among the children, which its holder owns. `DestroyChild(std::exchange(m_child, nullptr))`
    // forgets the pointer in the same step.
    int DestroyChild(CZVWindow* child);
    void DeleteChildren();
    const CWindowList& GetChildren() const { return m_children; }
    // Calls call(child) for each window among the children when the walk starts, in their order,
    // and for none that has left them (destroyed, taken or removed) by its turn; one added meanwhile
    // waits for the next walk. A call may change the tree at will. The walk ends when a call that
    // answers a bool answers true, or when a call destroys this window; the result is false in that
    // last case, when nothing of this window may be touched any more.
    template <class Call>
    bool WalkChildren(Call call);
    static CZVWindow* FindContainer(CZVWindow* found, CZVRect* rect, const CWindowList* windows);
    CZVWindow* EnsureScrollBar(CZVDC* dc, bool show);
    CZVWindow* GetScrollBar() const { return m_scrollBar; }
    // Paints the scroll bar, when there is one. The bar stands beside the window, outside the area
    // that the screen shows of a context made for the window: for the screen it is marked for
    // repaint, into a surface it is painted through `dc`, whose origin is the window's again after.
    void PaintScrollBar(CZVDC* dc);
    void RemoveScrollBar();
    int GetScrollBarWidth() const { return m_scrollBarWidth; }

    void SetTextColor(COLORREF colour) { m_textColor = colour; }
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF GetBackColor() const { return m_backColor; }
    void SetBackColor(COLORREF colour) { m_backColor = colour; }
    CZVString GetText() const { return m_text; }
    void SetTextChanged(bool changed) { m_textChanged = changed; }
    int GetFontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }
    int GetTextFormat() const { return m_textFormat; }
    void SetTextFormat(int format) { m_textFormat = format; }
    // A kept-hidden window ignores every show that is not forced.
    void SetKeepHidden(bool on) { m_keepHidden = on; }
    bool HasFlag(WindowFlag flag) const { return (m_flags & flag) != 0; }
    // The timer ticks (OnTimer) on the first idle pass more than ms after its last tick, or after
    // the window was made when it has not ticked yet.
    void SetTimer(int ms) { m_timer.SetInterval(static_cast<uint32_t>(ms)); }
    void KillTimer() { m_timer.Stop(); }
    int GetStyleClass() const { return m_styleClass; }
    int GetCornerRadius() const { return m_radius; }
    void SetCornerRadius(int radius) { m_radius = radius; }
    int GetSpacing() const { return m_spacing; }
    void SetSpacing(int spacing) { m_spacing = spacing; }
    int GetBevel() const { return m_bevel >= 0 && m_bevel <= 254 ? m_bevel : 0; }
    void SetBevel(int bevel) { m_bevel = bevel; }
    int GetMargin() const { return m_margin >= 0 && m_margin <= 254 ? m_margin : 0; }
    void SetMargin(int margin) { m_margin = margin; }
    int GetBevelType() const { return m_bevelType; }
    void SetBevelType(int type) { m_bevelType = type; }
    bool IsPaintedOnce() const { return m_paintedOnce; }
    void MakeRound();
    void ClampShape();
    // Takes from the tables the size, shape, font size, text format and colours of the window's
    // style class (class 0 for one outside them); a size of -1 is the class's, or the parent's.
    void ApplyStyle(const CStyleTables& tables);
    void ToLocal(ZVPoint* out, int x, int y);
    void SendCommandToTree(int id);
    // Marks the child's rectangle, with its scroll bar's, for repaint: a child that goes leaves
    // what the tree shows there.
    void EraseChildArea(CZVWindow* child);

    // The rectangles that w and its shown descendants cover completely, in
    // w's coordinates moved by (dx, dy).
    static void CollectOpaqueRects(CZVWindow* w, int dx, int dy, std::vector<CZVRect>& holes);

protected:
    // The text changed since its caption was last laid out: a button lays it out again.
    bool IsTextChanged() const { return m_textChanged; }
    // The text itself, for a subclass that paints it on every repaint without a copy.
    const CZVString& Text() const { return m_text; }
    // The host that the window is as the root of its tree; none.
    virtual CWindowHost* AsHost() { return nullptr; }
    // The root that the window is as the top of its tree; none.
    virtual CWindowRoot* AsRoot() { return nullptr; }
    // The context to paint with: `dc`, or when it is null one of this
    // window's own, made in `own`, which lives as long as the painting.
    CZVDC* PaintContext(CZVDC* dc, std::unique_ptr<CZVDC>* own);
    // The glow's level (percent) that the window's paint adds now; 0 while none shows.
    int GetHighlightLevel() const { return m_highlight.Level(); }
    // Whether the highlight has a glow to show: a fade runs whose glow was made and not released.
    bool HasHighlightGlow() const { return m_highlight.Glow() != nullptr; }
    // Whether the highlight is a fade with a level still to show before its end.
    bool HighlightHasLevelsLeft() const { return m_highlight.HasLevelsLeft(); }
    // The timer ticks `ms` after now, and every `ms` after that, whenever it last ticked.
    void RestartTimer(int ms);

    // Fills through the style object's skin picture where the style asks for
    // it; false when the plain fill should be used.
    bool FillFromSkin(CZVDC* dc, COLORREF colour, int x, int y, int w, int h, int level);

    // ---- look, set by a subclass as it builds itself or changes its state:
    // plain assignments, with no repaint, no notice and nothing for children.
    //
    // TakeParentFace: the parent's face becomes the window's face and back
    // colour (0 for both without a parent).
    void TakeParentFace();
    void SetOpaque(bool opaque) { m_opaque = opaque; }
    void SetRaisedLevel(int level) { m_raisedLevel = level; }
    void SetScrollBarWidth(int width) { m_scrollBarWidth = width; }
    // The window's own texture flag; its children keep theirs.
    void SetOwnTexture(bool texture) { m_texture = texture; }
    // The texture this window was given, whatever a subclass's GetTexture makes of it.
    bool GetOwnTexture() const { return m_texture; }
    void SetShownState(bool shown) { m_shown = shown; }
    void SetEnabledState(bool enabled) { m_enabled = enabled; }
    void SetRepaintOnEnable(bool on) { m_repaintOnEnable = on; }
    void MarkPainted() { m_paintedOnce = true; }
    // The text as given: no line-break conversion and no repaint.
    void AssignText(const CZVString& text) { m_text = text; }
    // The same, marked as changed for the next paint.
    void ChangeText(const CZVString& text) {
        m_text = text;
        m_textChanged = true;
    }
    // The bevel and margin as stored, 255 (unset) and out-of-range values
    // included.
    int GetStoredBevel() const { return m_bevel; }
    int GetStoredMargin() const { return m_margin; }
    const void* GetCacheKey() const { return m_cacheKey; }

    platform::TabletWindow* m_hwnd = nullptr;
    CZVWindow* m_parent;
    bool m_nativeRoot = false;
    CWindowList m_children;
    int m_x;
    int m_y;
    int m_width;
    int m_height;
    CZVWindow* m_scrollBar = nullptr;

private:
    friend struct CZVWindowTestPeer;
    // The root's check of a window's paint finds the root through the window's tree.
    friend class CWindowRoot;
    friend class CWindowRef;

    // One step of a running highlight in the idle walk; true when it did work.
    bool StepHighlight();
    // The flash over the window just painted on `dc`.
    void DrawFlash(CZVDC* dc);
    // Adds the running highlight over the window just painted on `dc` (DrawHighlight), and has the
    // loop wake for its next step.
    void PaintHighlight(CZVDC* dc);

    // Splits the regions until no hole shares more than an edge with any of them.
    static void SubtractHoles(std::vector<CZVRect>& regions, const std::vector<CZVRect>& holes);
    // Paints the children; with `reaching`, a root rectangle, only those that draw within it.
    void PaintChildren(CZVDC* dc, const CZVRect* reaching = nullptr);
    // Whether the window, shown, or one of its children draws within the root rectangle `clip`.
    bool ReachesInto(const CZVRect& clip);
    // GetPaintedReach of the window standing at (rootX, rootY) on the root.
    CZVRect PaintedReachAt(int rootX, int rootY);
    // The root of the tree the window stands in; null for a window outside a root's tree.
    CWindowRoot* TreeRoot();
    // Marks the part, or the whole window without one, for repaint.
    void MarkPart(const std::optional<CZVRect>& part);
    // The children as a walk that calls out into them holds them when it starts.
    std::vector<CChildHandle> HoldChildren() const;
    // Whether the held child is still among the children.
    bool StillListed(const CChildHandle& child) const { return child.presence->listedIn == this; }
    // Notes the child as listed among the children (this window) or among none (null).
    static void NoteListedIn(CZVWindow& child, const CZVWindow* list) { child.m_presence->listedIn = list; }
    // The list a window taken off another one stays in: its parent's, while the parent still
    // lists it among its children; else none.
    static const CZVWindow* ListHolding(const CZVWindow& child);
    // The window whose scroll bar this is (null for every other window).
    CZVWindow* m_scrollTarget = nullptr;
    const std::shared_ptr<CWindowPresence> m_presence = std::make_shared<CWindowPresence>();

    // ---- look: subclasses go through the accessors
    bool m_enabled = true;
    int m_styleClass;
    bool m_shown;
    bool m_keepHidden = false;
    bool m_opaque = true;
    int m_scrollBarWidth;
    bool m_texture;
    int m_raisedLevel = 0;
    COLORREF m_faceColor = 0;
    COLORREF m_textColor = 0;
    COLORREF m_backColor;
    CZVString m_text;
    int m_fontSize = 10;
    int m_textFormat = kTextLeftCentred;
    bool m_textChanged = true;
    int m_flags = kFlagFramed;
    int m_radius = 0;
    int m_spacing = 0;
    int m_bevel = 0;
    int m_margin = 0;
    int m_bevelType = 0;
    const void* m_cacheKey = nullptr;
    bool m_paintedOnce = false;
    bool m_repaintOnEnable = false;
    CRepaintMark m_repaintMark;
    CWindowTimer m_timer;
    CHighlightRun m_highlight;
};

// While one lives, a paint of the tree adds no highlight: for a picture of the tree kept on the
// screen past the end of any highlight in it (what an overlay shows darkened beneath it).
class CPaintWithoutHighlights {
public:
    CPaintWithoutHighlights();
    ~CPaintWithoutHighlights();
    CPaintWithoutHighlights(const CPaintWithoutHighlights&) = delete;
    CPaintWithoutHighlights& operator=(const CPaintWithoutHighlights&) = delete;
    // Whether one lives.
    static bool Active() { return s_depth > 0; }

private:
    static int s_depth;
};

// A hold on a window that may go before its holder (a model item that an answer reaches after the
// view that asked for it was closed): the window while it lives, else null.
class CWindowRef {
public:
    CWindowRef() = default;
    explicit CWindowRef(CZVWindow* window) : m_window(window), m_presence(window ? window->m_presence : nullptr) {}
    CZVWindow* Get() const { return m_presence && m_presence->alive ? m_window : nullptr; }

private:
    CZVWindow* m_window = nullptr;
    std::shared_ptr<const CWindowPresence> m_presence;
};

template <class Call>
bool CZVWindow::WalkChildren(Call call) {
    const std::shared_ptr<const CWindowPresence> self = m_presence;
    for (const CChildHandle& child : HoldChildren()) {
        if (!StillListed(child)) continue;
        bool ends = false;
        if constexpr (std::is_void_v<std::invoke_result_t<Call&, CZVWindow*>>)
            call(child.window);
        else
            ends = call(child.window);
        if (!self->alive) return false;
        if (ends) break;
    }
    return true;
}

// Calls call(child) for each window of a child list, in order.
template <typename Call>
void ForEachChild(const CWindowList& children, Call call) {
    for (CZVWindow* child : children) call(child);
}

// Makes the scroll bar of `target`, a child of `parent` at `rect`.
using ScrollBarFactory = std::unique_ptr<CZVWindow> (*)(CZVWindow* parent, CZVWindow* target, CZVRect rect);
// Installs the factory (null removes it); returns the previous one.
ScrollBarFactory SetScrollBarFactory(ScrollBarFactory factory);

// Makes the glow of `window`'s highlight.
using HighlightGlowFactory = std::unique_ptr<CHighlightGlow> (*)(CZVWindow* window);
// Installs the factory (null removes it); returns the previous one.
HighlightGlowFactory SetHighlightGlowFactory(HighlightGlowFactory factory);
