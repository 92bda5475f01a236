#pragma once
// CImageWnd: a window that shows a gateway picture scaled to its size.
#include <memory>

#include "widgets/window/controlfields.h"
#include "widgets/window/zvwindow.h"

class CZVImage;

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
