#pragma once
// CZVImage: one picture that the gateway sends by name, as a GIF, PNG or
// JPEG file inside its answer. The image is a receiver of its own: it asks at
// construction, the answer arrives through the connection manager's polls,
// and windows that asked meanwhile are called back once it is decoded. A
// caller that cannot wait for that may block for a bounded time instead.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/messages/coremessages.h"
#include "core/messages/toolkitmessages.h"
#include "core/typedlist.h"
#include "core/zvserver.h"
#include "gfx/colour.h"
#include "gfx/fetchedpicture.h"
#include "gfx/zvstring.h"

class CDibDC;
class CPaintWindow;

class CZVImage : public CSocketSink, public CFetchedPicture {
public:
    // Request kinds.
    enum { kTinted = 1, kBlended = 2, kPlain = 4, kSkin = 5, kSkin2 = 6 };
    // Answer types of the typed answers.
    enum { kTypeGif = 1, kTypeJpeg = 2, kTypePng = 5 };
    static constexpr uint32_t kFetchTimeout = 15000;

    // Registers with the manager and asks for the picture at once.
    CZVImage(CZVServer& server, const CZVString& name, COLORREF colour1, COLORREF colour2, int kind, int extraKey,
             int sentValue);
    ~CZVImage() override;

    // All six keys equal, the name without regard to case.
    int Matches(const CZVString& name, COLORREF colour1, COLORREF colour2, int kind, int extraKey, int sentValue) const;
    // The picture (enlarged to at least w x h when both are positive), or
    // null. With a waiter and no picture yet the waiter is called back once
    // it arrives; without one the call blocks for at most kFetchTimeout.
    // An enlargement replaces the picture: pointers handed out before die.
    CDibDC* GetDib(CPaintWindow* waiter, int w, int h) override;
    // The picture scaled smoothly to exactly w x h, or null (waiting as
    // GetDib does). Made once for each size and kept while the picture
    // stays, so that windows of one size share it; a holder keeps its copy
    // when the picture changes.
    std::shared_ptr<CDibDC> GetScaled(CPaintWindow* waiter, int w, int h);
    // Row length of the picture; 0 without one.
    int GetWidth() const override;

    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool connected) override;

    bool IsPending() const { return m_pending; }
    // Whether the picture is in, without asking or waiting for it.
    bool HasPicture() const { return m_image != nullptr; }
    // A GIF answer is decoded with transparency unless cleared before it arrives.
    void SetGifTransparency(bool on) { m_gifTransparency = on; }
    bool IsPurgeable() const { return m_purgeable; }
    void SetPurgeable(bool purgeable) { m_purgeable = purgeable; }

private:
    // 1 when the request went out (or the kind is unknown), 0 when it failed.
    int SendRequest();
    void EndRequest();
    // The picture of an answer, or null.
    std::unique_ptr<CDibDC> DecodeAnswer(CZVMSG* message) const;
    int TypeFromName() const;
    void NotifyWaiters();
    void EnlargeTo(int w, int h);
    // The picture becomes this one; its scaled copies go.
    void SetPicture(std::unique_ptr<CDibDC> picture);

    CZVString m_name;
    COLORREF m_colour1;
    COLORREF m_colour2;
    int m_kind;
    int m_sentValue;
    int m_extraKey;
    std::unique_ptr<CDibDC> m_image;
    struct Scaled {
        int w, h;
        std::shared_ptr<CDibDC> picture;
    };
    std::vector<Scaled> m_scaled;  // of m_image
    bool m_pending = true;
    bool m_gifTransparency = true;
    CTypedList<CPaintWindow> m_waiters;
    bool m_purgeable = false;
};

// Plain pictures of the server's gateway, GIFs without transparency, as the
// textures take them.
PictureFetch PlainPictures(CZVServer& server);
