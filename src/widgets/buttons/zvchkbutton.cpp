#include "widgets/buttons/zvchkbutton.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "gfx/dibdc.h"
#include "platform/clock.h"
#include "platform/report.h"
#include "platform/wake.h"
#include "widgets/buttons/buttonface.h"
#include "widgets/style/setserver.h"
#include "widgets/window/windowhost.h"

CZVCheckButton::CZVCheckButton(CZVWindow* parent, CZVRect rect, int clickId, int styleClass)
    : CZV3DButton(parent, rect, clickId, styleClass), m_animationTick(platform::GetTickCount()) {
    m_styleBits &= ~k3DSkinned;
    CSetServer* style = CSetServer::Get();
    m_checkedColor = style ? style->GetSelectionColor() : kDefaultSelectionColor;
    if (IsBlack565(GetTextColor())) SetTextColor(kNearBlack);
}

CZVCheckButton::~CZVCheckButton() {
    // The base destructor sees only its own FreeImages.
    CZVCheckButton::FreeImages();
}

void CZVCheckButton::DeleteRenderings() {
    m_uncheckedRendering.reset();
    m_checkedRendering.reset();
}

void CZVCheckButton::FreeImages() {
    CZV3DButton::FreeImages();
    m_checkedImage.reset();
    m_unskinnedChecked.reset();
    DeleteRenderings();
}

void CZVCheckButton::OnFaceColorChanged(COLORREF colour) {
    SetColors(colour, GetCornerRadius() <= 0 ? GetColorBehind() : colour);
    m_checkedColor = ScaleColor(1.5, colour);
}

void CZVCheckButton::Enable(bool enable, bool redraw) {
    if (enable != IsEnabled()) DeleteRenderings();
    CZV3DButton::Enable(enable, redraw);
}

// The caption of a checked button lies on its checked colour, which a caller may have set to any
// colour (a pool light's blue): the selection's text colour where it reads there, else one that does.
COLORREF CZVCheckButton::GetPressedTextColor() {
    CSetServer* style = CSetServer::Get();
    return OpaqueScreenColor(ReadableTextColor(style ? style->GetSelectionTextColor() : 0, m_checkedColor));
}

void CZVCheckButton::CopyLookFrom(CZV3DButton* other) {
    CZV3DButton::CopyLookFrom(other);
    DeleteRenderings();
}

void CZVCheckButton::FlushImageCache() {
    CZV3DButton::FlushImageCache();
    if (!CSetServer::CurrentSkinsOn()) return;
    if (m_styleBits & k3DBaseSurface)
        m_checkedImage.reset();
    else
        m_checkedStale = m_checkedImage != nullptr;
}

// ---- faces

void CZVCheckButton::RenderCheckedFace() {
    if (m_lookSource && m_lookSource->AsCheckButton()) return;
    m_checkedImage = RenderShape(m_checkedColor, false);
    if (!m_checkedImage) return;
    if (m_styleBits & k3DKeepUnskinned) m_unskinnedChecked = m_checkedImage->Clone();
    ApplySkin(m_checkedImage.get());
    if (IsSkinned() && m_shapeKind == -1) ClearCorners(m_checkedImage.get());
}

CDibDC* CZVCheckButton::GetCheckedImage() {
    if (m_lookSource) {
        CZVCheckButton* source = m_lookSource->AsCheckButton();
        const bool ownCopy = GetTexture() || (CSetServer::CurrentSkinsOn() && GetMargin() > 0);
        if (source && !ownCopy) return source->GetCheckedImage();
        if (source && !m_checkedImage) {
            if (CDibDC* from = source->GetCheckedImageOrDefault()) {
                m_checkedImage = from->Clone();
                ApplySkin(m_checkedImage.get());
            }
            return m_checkedImage.get();
        }
    }
    if (!m_checkedImage) {
        RenderCheckedFace();
    } else if (m_checkedStale) {
        if (m_unskinnedChecked) {
            m_checkedImage->BitBlt(0, 0, m_unskinnedChecked.get(), 0, 0, m_width, m_height);
            ApplySkin(m_checkedImage.get());
        } else {
            RenderCheckedFace();
        }
    }
    m_checkedStale = false;
    return m_checkedImage.get();
}

CDibDC* CZVCheckButton::GetCheckedImageOrDefault() {
    if (m_lookSource)
        if (CZVCheckButton* source = m_lookSource->AsCheckButton()) return source->GetCheckedImageOrDefault();
    if (!m_unskinnedChecked && !m_checkedImage) RenderCheckedFace();
    return m_unskinnedChecked ? m_unskinnedChecked.get() : GetCheckedImage();
}

void CZVCheckButton::DrawFace(CZVDC* dc, bool pressed) {
    if (pressed || !m_checked) {
        CZV3DButton::DrawFace(dc, pressed);
        return;
    }
    if (m_lookFlags & kLookNoFace) return;
    CDibDC* image = GetCheckedImage();
    if (!image) {
        ReportAssert("zvchkbutton", 577, AssertReach::kGateway);
        return;
    }
    if (m_icon && !dc->IsPixelSurface()) {
        std::unique_ptr<CDibDC> copy(image->Clone());
        DrawIcon(copy.get(), m_checkedColor);
        DrawFaceImage(dc, copy.get());
        return;
    }
    DrawFaceImage(dc, image);
}

// ---- painting

void CZVCheckButton::PaintNow(CZVDC* dc, bool fingerPressed) {
    const bool pressed = m_held || fingerPressed;
    DrawFace(dc, pressed);
    DrawCaption(dc, m_checked || fingerPressed);
    if (dc->IsPixelSurface())
        DrawIcon(dc, fingerPressed ? GetPressedColor() : m_checked ? m_checkedColor : GetFaceColor());
}

void CZVCheckButton::PaintSettled(CZVDC* dc, bool fingerPressed) {
    const CWindowHost* host = GetHost();
    if (host && host->IsBlendedDrawing() && !dc->IsPixelSurface() && m_width > 0 && m_height > 0) {
        CDibDC layer(m_width, m_height, 0, 0, true);
        layer.FillRect(0, 0, 0, m_width, m_height, false);
        PaintNow(&layer, fingerPressed);
        dc->TransparentBlt(0, 0, &layer, 0, 0, m_width, m_height, 0);
        return;
    }
    PaintNow(dc, fingerPressed);
}

void CZVCheckButton::PaintFadeLevel(CZVDC* dc) {
    std::unique_ptr<CDibDC> mix(Rendering(false)->Clone());
    mix->BlendAll(Rendering(true), 0, 0, m_level);
    dc->TransparentBlt(0, 0, mix.get(), 0, 0, m_width, m_height, 0);
}

void CZVCheckButton::OnPaint(CZVDC* dc) {
    // The check button draws its own faces in place of the 3D button's.
    CZVWindow::OnPaint(dc);  // NOLINT(bugprone-parent-virtual-call)
    // While a change fades, every paint shows the blend of the two looks at the level it has come to.
    if (m_direction != 0 && m_width > 0 && m_height > 0)
        PaintFadeLevel(dc);
    else
        PaintSettled(dc, IsPressShown());
}

// ---- checking

void CZVCheckButton::SetCheck(bool checked, bool redraw) {
    const bool animate = (CSetServer::CurrentFlags() & kStyleAnimate) &&
                         !((CSetServer::CurrentFlags() & kStyleClickFlash) && HasHighlightGlow());
    m_checked = checked;
    // A button not yet on the screen shows its state with its first paint: nothing to animate. One
    // left unmarked shows it with its next paint, but a fade it was drawing ends at once.
    if (!IsShown() || !redraw || !IsPaintedOnce()) {
        const bool fading = m_direction != 0;
        ShowStateWhole();
        if (fading && IsShown()) Redraw();
        return;
    }
    const int direction = m_checked ? 1 : -1;
    if (m_level == EndLevel()) {
        // The screen shows this look already, or a fade away from it has not left it yet.
        if (m_direction != 0) {
            ShowStateWhole();
            Redraw();
        }
        return;
    }
    if (!animate) {
        ShowStateWhole();
        Redraw();
        return;
    }
    // A fade starts, or turns back, from the look the screen shows now.
    if (m_direction == direction) return;
    m_direction = direction;
    m_fadeFrom = m_level;
    m_animationTick = platform::GetTickCount();
}

void CZVCheckButton::ShowStateWhole() {
    m_direction = 0;
    m_level = EndLevel();
}

CDibDC* CZVCheckButton::Rendering(bool checked) {
    std::unique_ptr<CDibDC>& rendering = checked ? m_checkedRendering : m_uncheckedRendering;
    if (rendering) return rendering.get();
    rendering = std::make_unique<CDibDC>(m_width, m_height, 0, 0, true);
    rendering->FillRect(IsSkinned() ? 0 : GetBackColor(), 0, 0, m_width, m_height, false);
    const bool keep = m_checked;
    m_checked = checked;
    PaintSettled(rendering.get(), false);
    m_checked = keep;
    return rendering.get();
}

int CZVCheckButton::AnimationStep() {
    if (!IsShown() || !m_direction || m_width <= 0 || m_height <= 0) return 0;
    const int e = static_cast<int>(std::min<uint32_t>(platform::TicksSince(m_animationTick), kAnimationMs));
    const int target = std::clamp(m_fadeFrom + m_direction * (kLevels * e / kAnimationMs), 0, kLevels);
    if (target == m_level) {
        // No level is due yet: the loop rests only until the next one is, not until some input.
        const int steps = std::abs(m_level - m_fadeFrom) + 1;
        platform::WakeAt(m_animationTick + static_cast<uint32_t>((steps * kAnimationMs + kLevels - 1) / kLevels),
                         "check button faded");
        return 0;
    }
    m_level = target;
    // At the state's own level the change ends on the button's settled look.
    if (m_level == EndLevel()) m_direction = 0;
    Redraw();
    return 1;
}

IdleResult CZVCheckButton::OnIdle(bool busy) {
    const IdleResult result = CZV3DButton::OnIdle(busy);
    if (result == IdleResult::kWindowGone) return result;
    return AnimationStep() ? IdleResult::kWorked : result;
}

// ---- touch

int CZVCheckButton::OnLButtonDown(int x, int y, int keys) {
    if (m_held || m_locked) return 0;
    return CZV3DButton::OnLButtonDown(x, y, keys);
}

int CZVCheckButton::OnLButtonUp(int x, int y, int keys) {
    if (m_held || !m_pressed) {
        // Held while the finger was down: the press ends without a command,
        // and the capture goes with it.
        if (m_pressed) DropPress();
        return 0;
    }
    if (IsEnabled() && HitTest(x, y)) {
        if (!(m_staysChecked && m_checked)) {
            ReleaseHighlight();
            m_checked = !m_checked;
        }
        // The state shows whole with the released face, even on a button that shows no presses.
        ShowStateWhole();
        if (IsShown()) Redraw();
    }
    return CZV3DButton::OnLButtonUp(x, y, keys);
}

// ---- blink

void CZVCheckButton::SetBlink(bool on) {
    if (on == m_blinking) return;
    m_blinking = on;
    if (on) {
        m_blinkPhase = true;
        SetTimer(kBlinkMs);
    } else {
        KillTimer();
    }
}

void CZVCheckButton::OnTimer() {
    if (!m_blinking) {
        CZV3DButton::OnTimer();
        return;
    }
    if (HighlightHasLevelsLeft()) return;
    SetCheck(m_blinkPhase, true);
    m_blinkPhase = !m_blinkPhase;
}
