#pragma once
// CPictureItem: one picture of an album. It fetches its own thumbnail or full
// picture when first drawn, keeps the decoded surface and draws itself into a
// cell of a list.
#include <cstdint>
#include <memory>

#include "core/messages/mediamessages.h"
#include "core/zvserver.h"
#include "gfx/dibdc.h"
#include "gfx/zvrect.h"
#include "gfx/zvstring.h"
#include "widgets/window/zvwindow.h"

// The grey a picture is shown on, in the viewer and behind a picture of the folder.
inline constexpr COLORREF kPictureBackground = 0x323232;

class CPictureFolder;
class CZVDC;

// What the items of a folder name when they ask for their images: the message, the folder and a
// flag (a device's titles: the object and the group).
struct CPictureRequest {
    int32_t messageId = ZVM_PICTURES_GETTHUMBNAILQ;
    int32_t folderId = -1;
    int32_t flag = 0;
};

// The image kinds an item asks for.
enum : int { kPictureNone = 0, kPictureThumbnail = 1, kPictureFull = 2 };

// Drawing modes of CPictureItem::DrawItem.
enum : int {
    kDrawFramed = 0,       // framed thumbnail with its caption
    kDrawFramedBare = 1,   // framed thumbnail, no caption
    kDrawButton = 2,       // button of the cell's size
    kDrawThumbButton = 3,  // button of the thumbnail's size on grey
    kDrawButtonLight = 4,  // button of the cell's size, light face
    kDrawPicture = 5,      // the full picture
};

// How far the frame and the highlight of a framed thumbnail reach out of the picture.
inline constexpr int kPictureFrameReach = 3;

class CPictureItem : public CSocketSink {
public:
    static constexpr uint32_t kAnswerWaitMs = 30000;

    // An item of the folder, asking as `request` says (the folder's own record, which outlives it).
    CPictureItem(CZVServer& server, CPictureFolder* folder, const CPictureRequest& request, const CZVString& name,
                 int index);
    ~CPictureItem() override;

    // Asks for the image at that size, unless a request is still waited for.
    void Request(int width, int height, int kind);
    void OnMessage(CZVMSG* message) override;
    void EnsurePicture(int width, int height);
    void FreePicture() { m_picture.reset(); }
    uint32_t GetPictureAge() const;
    bool IsOlderThan(const CPictureItem* other) const;
    int GetMemoryBytes() const;
    void SetHighlight(bool on, COLORREF colour) {
        m_highlighted = on;
        m_highlightColor = colour;
    }
    COLORREF GetHighlightColor() const { return m_highlightColor; }
    // 1 when drawn whole; 0 when the image was missing and has been asked for.
    int DrawItem(CZVWindow* owner, CZVDC* dc, CZVRect cell, CZVRect image, CZVRect caption, COLORREF frame, int mode);

    CPictureFolder* GetFolder() const { return m_folder; }
    int GetIndex() const { return m_index; }
    CZVString GetName() const { return m_name; }
    CDibDC* GetPicture() const { return m_picture.get(); }
    // The kind asked for and still awaited; a request past its wait counts as ended.
    int GetPending() const;

private:
    friend struct CPictureItemTestPeer;

    int DrawImageMode(CZVWindow* owner, CZVDC* dc, CZVRect image, CZVRect caption, COLORREF frame, int mode);
    int DrawButtonMode(CZVWindow* owner, CZVDC* dc, CZVRect cell, CZVRect image, CZVRect caption, int mode);
    // Takes the JPEG into a new surface of the size the answer names; null
    // when the size is beyond the limits or the data does not decode.
    static std::unique_ptr<CDibDC> Decode(int width, int height, const uint8_t* jpeg, size_t size);
    void EndWait();

    CPictureFolder* m_folder;
    const CPictureRequest& m_request;
    int m_index;
    std::unique_ptr<CDibDC> m_thumbnail;
    std::unique_ptr<CDibDC> m_picture;
    CZVString m_name;
    // The view that asked for the picture: told when it comes, while it still stands.
    CWindowRef m_owner;
    int m_pending = kPictureNone;
    uint32_t m_pictureTick;
    uint32_t m_requestTick = 0;
    bool m_highlighted = false;
    COLORREF m_highlightColor = 0;
};
