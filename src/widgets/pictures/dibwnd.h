#pragma once
// Windows that show a gateway picture. CDibWnd keeps its own surface into
// which the picture is copied once it arrives; held for two seconds it shows
// the credits picture over the whole screen until the next touch.
// CImagePagerWnd adds a bar of Prev, Del and Next buttons, shown on a touch,
// that page through pictures the gateway holds. CImageWnd shows a picture
// scaled to its size.
#include <cstdint>
#include <memory>

#include "core/messages/toolkitmessages.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/window/controlfields.h"

class CZVImage;

class CDibWnd : public CZVWindow {
public:
    static constexpr uint32_t kCreditsHold = 2000;
    static constexpr uint32_t kCreditsShown = 600000;

    CDibWnd(CZVWindow* parent, CZVRect rect, int styleClass);
    ~CDibWnd() override;

    void OnPaint(CZVDC* dc) override;
    int OnLButtonDown(int x, int y, int keys) override;
    int OnLButtonUp(int x, int y, int keys) override;
    int OnImageReady(CDibDC* picture) override;
    std::optional<CZVRect> GetOpaqueRect() override;
    // Awaits the gateway's picture of that name.
    virtual void SetImageName(const CZVString& name);

    void FillSurface(COLORREF colour);
    CDibDC* GetSurface() const { return m_surface.get(); }
    void SetFitToPicture(bool on) { m_fitToPicture = on; }
    bool IsWaiting() const { return m_waiting; }

private:
    // With fit to picture, a surface of the picture's size and the window
    // resized to it; true when the surface was replaced.
    bool FitTo(CDibDC* picture);
    // Copies the picture into the surface at y, lays the skin over a
    // textured window, and lets the picture go.
    void TakePicture(CDibDC* picture, int x, int y);
    // The credits picture over the screen until the next touch.
    int ShowCredits();

    std::unique_ptr<CDibDC> m_surface;
    COLORREF m_keyColor = 0;
    bool m_transparent = false;
    bool m_fitToPicture = false;
    CZVImage* m_picture = nullptr;
    bool m_waiting = true;
    bool m_pressed = false;
    uint32_t m_pressTick;
};

// Makes the buttons that lie over a picture (the pager's bar, the idle
// screen's slides): the piece of the picture at (pictureX, pictureY) of the
// button's size is what the button covers. The media pages install their own
// thumb buttons, which show that piece through their faces; the default makes
// plain bevelled buttons.
using ThumbButtonFactory = std::unique_ptr<CZV3DButton> (*)(CZVWindow* parent, CZVRect rect, int commandId,
                                                            int styleClass, CZVDC* picture, int pictureX, int pictureY);
ThumbButtonFactory SetThumbButtonFactory(ThumbButtonFactory factory);
// A thumb button of the factory in use over the picture's piece at (pictureX, pictureY).
std::unique_ptr<CZV3DButton> MakeThumbButton(CZVWindow* parent, CZVRect rect, int commandId, int styleClass,
                                             CZVDC* picture, int pictureX, int pictureY);

class CImagePagerWnd : public CDibWnd {
public:
    enum : int { kPrevId = 1000, kDeleteId = 1001, kNextId = 1002 };
    static constexpr uint32_t kBarShown = 5000;

    CImagePagerWnd(CZVWindow* parent, CZVRect rect, int styleClass, int margin, int itemId);

    int OnLButtonDown(int x, int y, int keys) override;
    int OnLButtonUp(int x, int y, int keys) override;
    int OnCommand(int id) override;
    void OnTimer() override;

    bool IsBarShown() const { return m_barShown; }
    CZV3DButton* GetBarButton(int i) const { return m_buttons[i]; }

private:
    void ShowBar();
    void HideBar();

    bool m_pagerPressed = false;
    bool m_barShown = false;
    int m_margin;
    int m_itemId;
    CZV3DButton* m_buttons[3] = {};
    uint32_t m_shownTick = 0;
};

class CImageWnd : public CZVWindow {
public:
    // Factory types 113 and 114.
    CImageWnd(CZVWindow* parent, const CControlFields& fields, const CZVString& pictureName);
    ~CImageWnd() override;

    void OnPaint(CZVDC* dc) override;
    int OnImageReady(CDibDC* picture) override;

private:
    CZVImage* m_picture = nullptr;
    std::shared_ptr<CDibDC> m_scaled;  // the picture's copy at the window's size
};
