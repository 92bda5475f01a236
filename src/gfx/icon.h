#pragma once
// Icons of buttons, list rows and tabs: vector drawings (filled shapes in
// abstract units, scaled to the box they are drawn into) or small GIF, JPEG
// or PNG pictures. They are built in (stock drawings) or filled in later by
// a subclass that fetches them by name. Copies of such an icon point back to
// the shared one (their source), which asks once, fills the copies in when
// its data arrives and keeps the copies' last renderings; an icon without a
// source keeps its own, until its shapes change.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/colour.h"
#include "gfx/iconshape.h"
#include "gfx/zvrect.h"
#include "gfx/zvstring.h"

class CDibDC;
class CIconImage;
class CPaintWindow;
class CZVDC;

// A vector icon is scaled to fit its box less this many pixels across and down.
inline constexpr int kIconBoxMargin = 2;
// The soft edge that smoothing draws around a vector icon's shapes, beyond the shapes.
inline constexpr int kIconHalo = 1;

// What an icon asks of the window tree, which lives further up. The toolkit
// installs its object; until then nothing is repainted.
class CIconHost {
public:
    virtual ~CIconHost() = default;
    // The icon that the window drew while it was loading has arrived: the
    // window draws it now. The window may have been deleted since: it must be
    // looked for in the tree, never reached through itself.
    virtual void RepaintOwner(CPaintWindow* /*owner*/) {}
};

CIconHost& IconHost();
// Installs the host (null restores the default); returns the previous one.
CIconHost* InstallIconHost(CIconHost* host);

// The built-in vector icons (CZVIcon::MakeStock), by the kind number that the
// pages and the gateway's layouts give for a button's icon.
enum StockIcon : int {
    kStockPlay = 1,         // a triangle pointing right
    kStockStop = 2,         // a square
    kStockPause = 3,        // two bars
    kStockRight = 4,        // the arrow right, drawn as kStockPlay
    kStockLeft = 5,         // a triangle pointing left
    kStockUp = 6,           // a triangle pointing up
    kStockDown = 7,         // a triangle pointing down
    kStockFastForward = 8,  // two triangles right
    kStockRewind = 9,       // two triangles left
    kStockNext = 10,        // two triangles right and a bar
    kStockPrevious = 11,    // a bar and two triangles left
    kStockRecord = 12,      // a disc
    kStockPower = 13,       // a ring broken by a stroke
    kStockEject = 14,       // a triangle up over a bar
    kStockTop = 15,         // a bar over a triangle up
    kStockBottom = 16,      // a triangle down over a bar
    kStockUpDown = 17,      // triangles up and down
    kStockLeftRight = 18,   // triangles left and right
    kStockPlus = 19,        // a plus
    kStockMinus = 20,       // a minus
    kStockCheck = 21,       // a tick
};

class CZVIcon {
public:
    enum State { kNotRequested = 0, kAsked = 1, kLoaded = 2, kFailed = 3 };
    enum Kind { kGif = 1, kJpeg = 2, kPng = 5, kVector = 6 };
    // Draw flags.
    enum : unsigned { kDisabled = 1, kNoCache = 2, kNoSmoothing = 4, kOpaque = 8 };
    static constexpr int kMaxRenderings = 10;

    CZVIcon();
    // Leaves its source's waiting list, and lets go of the copies still on
    // its own: they keep their data and draw on without a source.
    virtual ~CZVIcon();
    CZVIcon(const CZVIcon&) = delete;
    CZVIcon& operator=(const CZVIcon&) = delete;

    // Asks for the icon's data where a subclass fetches it by name; an icon
    // drawn here has its data already, and asks nothing.
    virtual void Request() {}
    // 1 once the data is in (waiting for it where a subclass fetches it).
    virtual int WaitLoaded();
    void SetSource(CZVIcon* source);
    CZVIcon* GetSource() const { return m_source; }
    void AddWaiter(CZVIcon* icon);
    void RemoveWaiter(CZVIcon* icon);
    virtual void CopyFrom(CZVIcon* other);
    // A copy of the data, without a source, of the icon's own kind; null
    // when one cannot be made.
    virtual std::unique_ptr<CZVIcon> Clone();
    void MakeStock(int type, COLORREF colour);
    void SetColor(COLORREF colour);
    void AddToColors(int r, int g, int b);
    void AddShape(std::unique_ptr<CIconShape> shape);
    void AddShapeFields(CZVRect rect, int type, int param, COLORREF colour);
    void ClearShapes();
    CZVRect GetBounds() const;
    void DrawShapes(CDibDC* target, const COLORREF* override, int x, int y, float scale) const;
    // Copies src's pixels other than key to dst (or the tint where one is
    // given); a negative x or y moves the start in src instead.
    static void BlitMasked(CDibDC* dst, CDibDC* src, const COLORREF* tint, int x, int y, uint16_t key);
    // tint: three bytes r, g, b added to the icon, or null.
    void Draw(CPaintWindow* owner, CZVDC* dc, COLORREF back, CZVRect box, unsigned flags, const uint8_t* tint);

    CDibDC* FindImage(int w, int h, COLORREF colour, COLORREF iconColour, unsigned flags) const;
    // Keeps the surface itself.
    void AddImage(std::unique_ptr<CDibDC> image, int w, int h, COLORREF colour, COLORREF iconColour, unsigned flags);
    // Keeps a copy, unless an entry with these keys is there.
    void AddImageCopy(CDibDC* image, int w, int h, COLORREF colour, COLORREF iconColour, unsigned flags);
    void RepaintOwner();

    int GetState() const { return m_state; }
    const CZVString& GetName() const { return m_name; }
    int GetKind() const { return m_kind; }
    int GetShapeCount() const { return static_cast<int>(m_shapes.size()); }
    const CIconShape& GetShape(int i) const { return *m_shapes[i]; }

protected:
    void SetState(int state) { m_state = state; }
    void SetName(const CZVString& name) { m_name = name; }
    // Becomes a vector icon with no shapes.
    void ClearToVector();
    // Becomes a picture icon of that kind (kGif, kJpeg or kPng) from the
    // file's bytes; no file, or one that does not decode, leaves it without
    // a picture.
    void DecodePicture(int kind, const uint8_t* file, size_t size);
    // Hands the data to every copy that waits on this icon; each leaves the
    // list before it repaints, so a repaint that deletes copies is sound.
    void FillCopies();
    // Asks again where a request went unanswered too long.
    virtual void AskAgainIfUnanswered() {}

private:
    friend struct CZVIconTestPeer;

    void DrawVector(CZVDC* dc, COLORREF back, CZVRect box, unsigned flags, CZVRect bounds, float scale, int left,
                    int top, int A, int B);
    void DrawBitmap(CZVDC* dc, COLORREF back, unsigned flags, const uint8_t* tint, int left, int top, int A, int B);
    void DropOldestRendering();

    int m_state = kNotRequested;
    std::vector<CZVIcon*> m_waiting;
    std::vector<std::unique_ptr<CIconShape>> m_shapes;
    CZVString m_name;
    int m_kind = kVector;
    COLORREF m_colour = static_cast<COLORREF>(-1);
    std::unique_ptr<CDibDC> m_bitmap;
    CPaintWindow* m_owner = nullptr;
    CZVIcon* m_source = nullptr;
    std::vector<std::unique_ptr<CIconImage>> m_renderings;  // oldest first
};
