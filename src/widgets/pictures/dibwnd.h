#pragma once
// CDibWnd: a window that shows a gateway picture. It keeps its own surface
// into which the picture is copied once it arrives; held for two seconds it
// shows the credits picture over the whole screen until the next touch.
#include <cstdint>
#include <memory>

#include "widgets/window/zvwindow.h"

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
