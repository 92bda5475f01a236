/*
 * Loads and draws one picture of an album. Drawing starts the loading: when the needed surface is
 * missing, DrawImageMode sends a request and remembers the window it drew for. OnMessage later
 * decodes the answer into m_thumbnail or m_picture, as m_pending says, and tells that window if it
 * still exists and listens. An item waits for one image at a time and is registered with the
 * server only during the wait. The button modes draw the framed thumbnail onto a temporary surface
 * first and use that as the face of a button.
 */
#include "vistrel/media/pictures/pictureitem.h"

#include <algorithm>
#include <utility>

#include "core/messages/shellmessages.h"
#include "core/msgreader.h"
#include "gfx/colour.h"
#include "gfx/jpegdecode.h"
#include "gfx/picturelimits.h"
#include "gfx/skinservices.h"
#include "gfx/zvdc.h"
#include "platform/clock.h"
#include "vistrel/media/pictures/pictureitemlistener.h"
#include "widgets/buttons/iconbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/window/zvwindow.h"

namespace {

constexpr COLORREF kButtonGrey = 0x808080;

// Counts 2 bytes for each pixel, so an 80 x 60 surface is 9600 bytes; a missing surface counts 0.
// It uses GetWidth, whereas drawing uses GetRequestedWidth.
uint32_t SurfaceBytes(const CDibDC* surface) {
    if (!surface) return 0;
    auto* s = const_cast<CDibDC*>(surface);
    return 2u * static_cast<uint32_t>(s->GetWidth()) * static_cast<uint32_t>(s->GetHeight());
}

}  // namespace

CPictureItem::CPictureItem(CZVServer& server, CPictureFolder* folder, const CPictureRequest& request,
                           const CZVString& name, int index)
    : CSocketSink(server),
      m_folder(folder),
      m_request(request),
      m_index(index),
      m_name(name),
      m_pictureTick(platform::GetTickCount()) {}

CPictureItem::~CPictureItem() {
    // The item may be destroyed during a wait, and the server must not keep a pointer to it.
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
}

int CPictureItem::GetPending() const {
    // A request without an answer stops blocking after 30000 ms. m_pending itself is left alone
    // here; EndWait clears it.
    if (m_pending != kPictureNone && platform::TicksSince(m_requestTick) >= kAnswerWaitMs) return kPictureNone;
    return m_pending;
}

void CPictureItem::EndWait() {
    if (CZVServer* server = GetServer()) server->UnregisterSink(this);
    m_pending = kPictureNone;
}

void CPictureItem::Request(int width, int height, int kind) {
    // One wait blocks both kinds: a full picture is not asked for while the thumbnail is still
    // awaited. The caller has to ask again later, as each drawing without an image does.
    if (GetPending() != kPictureNone) return;
    CZVServer* server = GetServer();
    if (!server) return;
    // A request past its wait is given up before the next one goes out.
    EndWait();
    // The id is drawn now, while the item waits, so that a tree rebuilt
    // often never holds ids that live sinks or the reserved ids use.
    RenewId();
    server->RegisterSink(this);
    CZVMSG message(GetId(), static_cast<uint16_t>(m_request.messageId));
    // The order of these six values is the layout of the message. The folder's values are read
    // from the shared m_request at this moment.
    for (int32_t value : {static_cast<int32_t>(GetId()), width, height, m_request.folderId, m_index, m_request.flag})
        message.WriteInt(value);
    // The kind and the tick are set before Send, so the item is already in its waiting state when
    // the message goes out.
    m_pending = kind;
    m_requestTick = platform::GetTickCount();
    server->Send(&message);
}

std::unique_ptr<CDibDC> CPictureItem::Decode(int width, int height, const uint8_t* jpeg, size_t size) {
    // The size comes from the answer, so it is checked before it decides how much memory is
    // allocated.
    if (!WithinPictureLimits(width, height)) return nullptr;
    auto surface = std::make_unique<CDibDC>(width, height, 0, 0, false);
    // A surface without pixel memory is given up here, before the decoder would write to it.
    if (!surface->GetBits()) return nullptr;
    if (!DecodeJpeg(jpeg, size, surface->GetBits(), surface->GetWidth(), surface->GetHeight(), 1)) return nullptr;
    return surface;
}

void CPictureItem::OnMessage(CZVMSG* message) {
    if (message->GetId() != ZVM_PICTURES_PICTURE) return;
    message->ResetPosition();
    int32_t width = 0;
    int32_t height = 0;
    if (!CMsgReader(*message).Int(width).Int(height)) return;
    // m_pending is read directly and not through GetPending, so a late answer can still fill its
    // image if no newer request has replaced the wait. It must be copied before EndWait clears it.
    const int pending = m_pending;
    // Any answer ends the wait, whether or not it finds an image to fill.
    EndWait();
    // The answer does not say which kind it carries; the remembered kind decides. An image that is
    // already there is not replaced.
    const bool wantsPicture = pending == kPictureFull && !m_picture;
    const bool wantsThumbnail = pending == kPictureThumbnail && !m_thumbnail;
    if (!wantsPicture && !wantsThumbnail) return;
    // A failed decode keeps nothing, so the item may ask again.
    std::unique_ptr<CDibDC> surface =
        Decode(width, height, message->GetUnread(), static_cast<size_t>(message->GetRemaining()));
    if (!surface) return;
    if (wantsPicture) {
        m_picture = std::move(surface);
        m_pictureTick = platform::GetTickCount();
    } else {
        m_thumbnail = std::move(surface);
    }
    // m_owner is a window reference that may have lost its window, and the window may not be a
    // listener; in both cases nobody is told.
    if (auto* listener = dynamic_cast<CPictureItemListener*>(m_owner.Get())) listener->OnItemLoaded(this, wantsPicture);
}

void CPictureItem::EnsurePicture(int width, int height) {
    // A picture of another size has to go first, because the next line asks only when there is
    // none and OnMessage fills only an empty m_picture.
    if (m_picture && (m_picture->GetRequestedWidth() != width || m_picture->GetHeight() != height)) FreePicture();
    if (!m_picture) Request(width, height, kPictureFull);
}

uint32_t CPictureItem::GetPictureAge() const { return m_picture ? platform::TicksSince(m_pictureTick) : 0; }

bool CPictureItem::IsOlderThan(const CPictureItem* other) const {
    // Items without a full picture never win, so a search that starts from null ends on something
    // that can be freed, or on null.
    if (!m_picture) return false;
    if (!other) return true;
    return other->GetPictureAge() < GetPictureAge();
}

int CPictureItem::GetMemoryBytes() const {
    return static_cast<int>(SurfaceBytes(m_thumbnail.get()) + SurfaceBytes(m_picture.get()));
}

int CPictureItem::DrawItem(CZVWindow* owner, CZVDC* dc, CZVRect cell, CZVRect image, CZVRect caption, COLORREF frame,
                           int mode) {
    // The range test relies on the three button modes having consecutive values, 2 to 4.
    if (mode >= kDrawButton && mode <= kDrawButtonLight) return DrawButtonMode(owner, dc, cell, image, caption, mode);
    return DrawImageMode(owner, dc, image, caption, frame, mode);
}

int CPictureItem::DrawImageMode(CZVWindow* owner, CZVDC* dc, CZVRect image, CZVRect caption, COLORREF frame, int mode) {
    CDibDC* surface = mode == kDrawPicture ? m_picture.get() : m_thumbnail.get();
    // The picture may be smaller than its area, so the area around it is filled first.
    if (mode == kDrawPicture && surface) dc->FillRectRect(kPictureBackground, image, false);
    if (surface) {
        // Centres the surface in the area: a 60 wide thumbnail in an area 80 wide starts at
        // image.x + 40 - 30, 10 pixels in.
        const int x = image.x + image.w / 2 - surface->GetRequestedWidth() / 2;
        const int y = image.y + image.h / 2 - surface->GetHeight() / 2;
        dc->BitBlt(x, y, surface, 0, 0, surface->GetRequestedWidth(), surface->GetHeight());
        if (mode != kDrawPicture) {
            // From here image is the thumbnail's own rectangle, so the frame lies close around it
            // and the caption below wraps to its width.
            image = CZVRect(x, y, surface->GetRequestedWidth(), surface->GetHeight());
            dc->FrameRect(frame, image.x - 1, image.y - 1, image.w + 2, image.h + 2);
            // The frame takes the ring 1 pixel out, the highlight the rings at 2 and 3, which is
            // where kPictureFrameReach ends.
            if (m_highlighted)
                for (int out = 2; out <= kPictureFrameReach; ++out)
                    dc->FrameRect(m_highlightColor, image.x - out, image.y - out, image.w + 2 * out, image.h + 2 * out);
        }
    } else if (mode == kDrawPicture) {
        dc->FillRectRect(0, image, false);
        dc->SetColor(CSetServer::CurrentStyleColor(kClassPanel, 1));
        dc->SetFont(22, 0, 1);
        dc->DrawText("Loading Please Wait...", caption, kTextCentred);
    }
    if (mode != kDrawFramedBare && mode != kDrawPicture && caption.w > 0 && caption.h > 0) {
        dc->SetColor(CSetServer::CurrentStyleColor(kClassList, 1));
        dc->SetFont(12, 0, 1);
        int lines = 2;
        dc->DrawText(dc->WrapTextCopy(m_name, image.w, 8, &lines), caption, kTextCentred);
    }
    if (surface) return 1;
    // Reached only without a surface, so image still has the size the caller gave, and that is the
    // size asked for.
    Request(image.w, image.h, mode == kDrawPicture ? kPictureFull : kPictureThumbnail);
    // Set even when Request sent nothing because a wait was running, so the window that drew the
    // item last is the one told.
    m_owner = CWindowRef(owner);
    return 0;
}

int CPictureItem::DrawButtonMode(CZVWindow* owner, CZVDC* dc, CZVRect cell, CZVRect image, CZVRect caption, int mode) {
    int w = cell.w;
    int h = cell.h;
    COLORREF colour = owner->GetBackColor();
    // This button shrinks to the thumbnail once it is there; until then it has the cell's size.
    if (mode == kDrawThumbButton) {
        colour = kButtonGrey;
        if (m_thumbnail) {
            w = m_thumbnail->GetRequestedWidth();
            h = m_thumbnail->GetHeight();
        }
    }
    // An empty cell needs no surface and counts as drawn.
    if (w <= 0 || h <= 0) return 1;
    CDibDC face(w, h, 0, 0, false);
    face.FillRect(colour, 0, 0, w, h, false);
    // The face has its own origin at the cell's corner: an image at x 110 in a cell at x 100 is
    // drawn at 10.
    image.Offset(-cell.x, -cell.y);
    caption.Offset(-cell.x, -cell.y);
    int x = cell.x;
    int y = cell.y;
    if (mode == kDrawThumbButton) {
        // The thumbnail fills the whole face here. If it is missing, this call asks for it at the
        // size of the face, and the button is still drawn.
        DrawImageMode(owner, &face, CZVRect(0, 0, w, h), caption, kButtonGrey, kDrawFramed);
        x = cell.x + cell.w / 2 - w / 2;
        y = cell.y + cell.h / 2 - h / 2;
    } else {
        DrawImageMode(owner, &face, image, caption, owner->GetBackColor(), kDrawFramed);
    }
    const bool skinned = CSetServer::CurrentSkinsOn();
    // The button is given a pointer to face, which is declared earlier and so is destroyed after
    // it.
    CIconButton button(owner, CZVRect(0, 0, w, h), -1, 16, &face);
    const int grey = mode == kDrawButtonLight ? 200 : (IsLightColor(colour) ? 120 : 150);
    button.SetGreyLevel(static_cast<uint8_t>(grey));
    button.SetMargin(0);
    button.SetCornerRadius(0);
    // The bevel grows with the button: a width of 80 gives 10.
    button.SetBevel(w / 8);
    CDibDC* normal = button.GetNormalImage();
    if (!normal) return 1;
    // The skin drawing also takes the position in root coordinates, next to the one relative to
    // the window.
    if (skinned && mode != kDrawThumbButton)
        Skins().DrawWithSkin(dc, normal, owner->ToRootX(x), owner->ToRootY(y), x, y, w, h, 0);
    else
        Skins().DrawImage(dc, normal, x, y, w, h, 0);
    return 1;
}
