#pragma once
// Icons of buttons, list rows and tabs: vector drawings (filled shapes in
// abstract units, scaled to the box they are drawn into) or small GIF, JPEG
// or PNG pictures. They are built in (stock drawings) or described by the
// gateway on request by name. The icon cache shares every named icon and
// every gateway picture; widgets keep copies of a named icon that point back
// to the shared one, which asks the gateway once and fills the copies in
// when its answer arrives, and which keeps the copies' last renderings; an
// icon without a source keeps its own, until its shapes change.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/messages/toolkitmessages.h"
#include "core/typedlist.h"
#include "core/zvserver.h"
#include "gfx/colour.h"
#include "gfx/zvrect.h"
#include "gfx/zvstring.h"

class CDibDC;
class CPaintWindow;
class CZVDC;
class CZVImage;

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

// One filled shape of a vector icon, in icon units.
struct CIconShape {
    using enum iconwire::Shape;

    CZVRect rect;
    int type = kRect;
    int param = 0;        // thickness of a band, in icon units
    COLORREF colour = 0;  // 0 is a hole in the rendering

    // Draws the shape at (x, y) icon units, scaled, into the target.
    void Draw(CDibDC* target, int x, int y, float scale) const;
    std::unique_ptr<CIconShape> Clone() const { return std::make_unique<CIconShape>(*this); }
};

// One cached rendering of an icon and its keys.
class CIconImage {
public:
    CIconImage(int width, int height, COLORREF colour, COLORREF iconColour, unsigned flags,
               std::unique_ptr<CDibDC> image);
    virtual ~CIconImage();

    bool Matches(int w, int h, COLORREF c, COLORREF ic, unsigned f) const {
        return width == w && height == h && colour == c && iconColour == ic && flags == f;
    }

    int width;
    int height;
    COLORREF colour;
    COLORREF iconColour;
    unsigned flags;
    bool skins = false;  // drawn under the skins' style
    std::unique_ptr<CDibDC> image;
};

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

class CZVIcon : public CSocketSink {
public:
    enum State { kNotRequested = 0, kAsked = 1, kLoaded = 2, kFailed = 3 };
    enum Kind { kGif = 1, kJpeg = 2, kPng = 5, kVector = 6 };
    // Draw flags.
    enum : unsigned { kDisabled = 1, kNoCache = 2, kNoSmoothing = 4, kOpaque = 8 };
    static constexpr int kMaxRenderings = 10;
    static constexpr uint32_t kWaitTimeout = 5000;

    explicit CZVIcon(CZVServer& server);
    // Leaves its source's waiting list, and lets go of the copies still on
    // its own: they keep their data and draw on without a source.
    ~CZVIcon() override;

    void Load(const CZVString& name);
    // Asks the gateway once connected; a request that could not be sent
    // leaves the icon unrequested. A request the gateway leaves unanswered is
    // sent again by a later Draw: one kWaitTimeout after it, once the gateway
    // has been heard from since, else after CZVServer::kUnansweredPause.
    void Request();
    // Blocks until the answer is there (1), or 0 on a lost connection, a
    // failed poll (the icon asks again on reconnection) or after kWaitTimeout.
    int WaitLoaded();
    void SetSource(CZVIcon* source);
    CZVIcon* GetSource() const { return m_source; }
    void AddWaiter(CZVIcon* icon);
    void RemoveWaiter(CZVIcon* icon);
    int GetWaiterCount() const { return m_waiting.GetCount(); }
    void CopyFrom(CZVIcon* other);
    // A copy of the data, without a source; null without a server.
    std::unique_ptr<CZVIcon> Clone();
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
    int GetRenderingCount() const { return static_cast<int>(m_renderings.size()); }
    void RepaintOwner();

    void OnMessage(CZVMSG* message) override;
    // A request lost with the connection is sent again once it is back.
    void OnConnect(int connected) override;
    // Appends the kind and the shapes; always 1.
    int Write(CZVMSG* message) const;
    // Takes an answer to ZVM_IMAGE_GETICONQ. The shapes read before an early
    // end are kept.
    void ReadReply(CZVMSG* message);

    int GetState() const { return m_state; }
    const CZVString& GetName() const { return m_name; }
    int GetKind() const { return m_kind; }
    COLORREF GetColor() const { return m_colour; }
    int GetShapeCount() const { return static_cast<int>(m_shapes.size()); }
    const CIconShape& GetShape(int i) const { return *m_shapes[i]; }
    CDibDC* GetBitmap() const { return m_bitmap.get(); }
    CPaintWindow* GetOwner() const { return m_owner; }

private:
    void Unregister();
    // Asks again when the request went unanswered (see Request).
    void AskAgainIfUnanswered();
    void ReadShapes(CZVMSG* message, bool rawColours);
    void ReadBitmap(CZVMSG* message, int kind);
    void DrawVector(CZVDC* dc, COLORREF back, CZVRect box, unsigned flags, CZVRect bounds, float scale, int left,
                    int top, int A, int B);
    void DrawBitmap(CZVDC* dc, COLORREF back, unsigned flags, const uint8_t* tint, int left, int top, int A, int B);
    void DropOldestRendering();

    int m_state = kNotRequested;
    // When the request went out, and what the connection had received then.
    uint32_t m_askTick = 0;
    uint64_t m_receivedAtAsk = 0;
    CTypedList<CZVIcon> m_waiting;
    std::vector<std::unique_ptr<CIconShape>> m_shapes;
    CZVString m_name;
    int m_kind = kVector;
    COLORREF m_colour = static_cast<COLORREF>(-1);
    std::unique_ptr<CDibDC> m_bitmap;
    CPaintWindow* m_owner = nullptr;
    CZVIcon* m_source = nullptr;
    std::vector<std::unique_ptr<CIconImage>> m_renderings;  // oldest first
};

// The shared gateway pictures and named icons.
class CIconCache {
public:
    // The first cache made becomes the program's one (Instance).
    explicit CIconCache(CZVServer& server);
    virtual ~CIconCache();
    CIconCache(const CIconCache&) = delete;
    CIconCache& operator=(const CIconCache&) = delete;

    static CIconCache* Instance();

    // The picture with these keys, asked for when new. Each call makes the
    // caller a holder of the picture until it calls ReleaseImage.
    CZVImage* GetImage(const CZVString& name, COLORREF colour1, COLORREF colour2, int kind, int extraKey,
                       int sentValue);
    void ReleaseImage(CZVImage* image);
    int GetImageCount() const { return static_cast<int>(m_images.size()); }

    CZVIcon* GetIcon(const CZVString& name);
    CZVIcon* FindIcon(const CZVString& name) const;
    // Keeps the icon, unless one of its name is there.
    void AddIcon(std::unique_ptr<CZVIcon> icon);
    int HasIcon(CZVIcon* icon) const;
    int GetIconCount() const { return static_cast<int>(m_icons.size()); }
    // Whether a picture or an icon asked for is still on its way.
    bool IsLoading() const;

    // Forgets every picture and icon (pictures still held are freed by their
    // last holder's release).
    void Clear();
    // Frees the pictures marked purgeable that nobody holds.
    void PurgeImages();

private:
    struct ImageEntry {
        std::unique_ptr<CZVImage> image;
        int holders = 0;
    };

    static void DropUnheld(std::vector<ImageEntry>& entries, bool onlyPurgeable);

    CZVServer* m_server;
    std::vector<ImageEntry> m_images;
    std::vector<ImageEntry> m_released;  // cleared from the cache while still held
    std::vector<std::unique_ptr<CZVIcon>> m_icons;
};

// A copy of the program cache's icon of that name that draws the cached
// one's data (asked for when new); null without a cache.
std::unique_ptr<CZVIcon> CopyOfCachedIcon(const CZVString& name);
