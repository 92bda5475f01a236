// The tablet's window on SDL2: a window surface that the RGB565 screen is
// blitted onto, and SDL's events turned into the window events of keys.h.
#include <SDL.h>

#include <cstdio>
#include <deque>
#include <vector>

#include "platform/cp1252.h"
#include "platform/sdl/sdlwindow.h"
#include "platform/sdl/sdlx11.h"
#include "platform/tablet/keys.h"

namespace platform {
namespace {

// Gives 0 for a key outside the mapping, which Translate takes as no key event at all. Letters
// come out as capitals whatever Shift says: SDLK_c gives 'A' + 2, which is 'C'.
int VirtualKeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
    // SDL numbers keypad 1 to 9 in a row and puts 0 after 9, so 0 has its own case below.
    // SDLK_KP_3 gives VK_NUMPAD0 + 1 + 2.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VK_NUMPAD0 + 1 + (key - SDLK_KP_1);
    switch (key) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    default: return 0;
    }
}

// The characters SDL's text input never reports, being control characters:
// Backspace, Tab, Return and Escape, and a letter pressed with Ctrl (Ctrl+A
// is 1 up to Ctrl+Z, 26). Ctrl with Alt is left alone: that is AltGr on many
// layouts, whose characters do come as text.
int ControlCharacterOf(int virtualKey, Uint16 modifiers) {
    // The codes of these four keys equal their control characters, so the code itself is the
    // answer, with or without modifiers.
    switch (virtualKey) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE: return virtualKey;
    default: break;
    }
    const bool controlOnly = (modifiers & KMOD_CTRL) && !(modifiers & KMOD_ALT);
    if (controlOnly && virtualKey >= 'A' && virtualKey <= 'Z') return virtualKey - 'A' + 1;
    return 0;
}

// SDL is asked for the modifiers held at the time of translation. The button comes from the
// caller, because a finger leaves no trace in SDL's mouse state.
int KeyStateOf(bool leftDown) {
    const SDL_Keymod mod = SDL_GetModState();
    int keys = leftDown ? MK_LBUTTON : 0;
    if (mod & KMOD_SHIFT) keys |= MK_SHIFT;
    if (mod & KMOD_CTRL) keys |= MK_CONTROL;
    return keys;
}

// Decodes UTF-8 text into UTF-16; a malformed sequence becomes U+FFFD.
std::u16string Utf16Of(const char* text) {
    std::u16string out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        uint32_t c = *p++;
        // The lead byte tells how many continuation bytes follow, and the mask below keeps its
        // payload bits. For E2 82 AC, more is 2 and c goes from 0x02 through 0x82 to 0x20AC.
        int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // A continuation byte with no lead before it: -1 skips the loop and gives U+FFFD for this
        // one byte.
        if (c >= 0x80 && c < 0xC0) more = -1;
        c &= more == 3 ? 0x07 : more == 2 ? 0x0F : more == 1 ? 0x1F : 0x7F;
        for (int i = 0; i < more; ++i, ++p) {
            // The offending byte is not consumed, so decoding resumes with it. The closing NUL
            // also fails this test, which keeps a cut-off sequence from running past the end of
            // the text.
            if ((*p & 0xC0) != 0x80) {
                more = -1;
                break;
            }
            c = (c << 6) | (*p & 0x3F);
        }
        if (more < 0 || c > 0x10FFFF) c = 0xFFFD;
        if (c >= 0x10000) {
            // Beyond 16 bits the character needs a surrogate pair: U+1F600 leaves 0xF600, whose
            // upper bits give 0xD83D and lower ten bits 0xDE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

class SdlWindow : public TabletWindow {
public:
    // Cursors and window go before the video subsystem they belong to. The checks let this also
    // clean up after an Open that failed halfway.
    ~SdlWindow() override {
        for (SDL_Cursor* cursor : m_cursors)
            if (cursor) SDL_FreeCursor(cursor);
        if (m_window) SDL_DestroyWindow(m_window);
        if (m_initialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Open(const WindowOptions& options) {
        // One pointer: a touch must not arrive a second time as a mouse event.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // The screen is drawn in memory and copied to the window as it is: a
        // texture framebuffer would load a GL stack (software GL on a panel
        // without a GPU) only to copy it again. The environment can still ask
        // for one.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "The window cannot open: %s\n", SDL_GetError());
            return false;
        }
        // Set before the window is created, so that the destructor gives back the subsystem even
        // when creation fails.
        m_initialised = true;
        Uint32 flags = options.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
        m_window =
            SDL_CreateWindow(options.title.c_str(), options.place.x.value_or(SDL_WINDOWPOS_CENTERED),
                             options.place.y.value_or(SDL_WINDOWPOS_CENTERED), options.width, options.height, flags);
        if (!m_window) {
            std::fprintf(stderr, "The window cannot open: %s\n", SDL_GetError());
            return false;
        }
        // Printable characters reach Translate as SDL_TEXTINPUT events, which SDL sends while text
        // input is on.
        SDL_StartTextInput();
        m_inputHandle = InputHandleOf(m_window);
        return true;
    }

    int GetWidth() const override { return Size().first; }
    int GetHeight() const override { return Size().second; }

    void PresentRects(const uint16_t* pixels, int width, int height, int stride,
                      std::span<const ScreenRect> rects) override {
        // The stride counts pixels, not bytes, and may exceed the width when rows are padded.
        if (!pixels || width <= 0 || height <= 0 || stride < width) return;
        // Fetched anew for each present, since SDL invalidates the window's surface when the
        // window is resized.
        SDL_Surface* target = SDL_GetWindowSurface(m_window);
        // The surface borrows the caller's pixels without copying; the blits only read them, hence
        // the const_cast. SDL wants the pitch in bytes: a stride of 800 pixels becomes 1600.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint16_t*>(pixels), width, height, 16,
                                                                 stride * 2, SDL_PIXELFORMAT_RGB565);
        if (target && source) {
            m_changed.clear();
            for (const ScreenRect& given : rects) {
                const ScreenRect rect = ClipToSurface(given, width, height);
                if (rect.w <= 0) continue;
                SDL_Rect area{rect.x, rect.y, rect.w, rect.h};
                // SDL_BlitSurface writes the clipped destination back into this copy, so m_changed
                // receives the area drawn on the window, which may be smaller than the one asked
                // for.
                SDL_Rect onWindow = area;
                SDL_BlitSurface(source, &area, target, &onWindow);
                m_changed.push_back(onWindow);
            }
            // One update covers the rectangles of this present together, after the last blit.
            if (!m_changed.empty())
                SDL_UpdateWindowSurfaceRects(m_window, m_changed.data(), static_cast<int>(m_changed.size()));
        }
        if (source) SDL_FreeSurface(source);
    }

    // Never waits. An SDL event may translate to no window event or to several, so SDL is drained
    // until the queue holds something, and the rest stays for later calls.
    bool PollEvent(WindowEvent* event) override {
        SDL_Event raw;
        while (m_pending.empty() && SDL_PollEvent(&raw)) Translate(raw);
        if (m_pending.empty()) return false;
        *event = m_pending.front();
        m_pending.pop_front();
        return true;
    }

    // Pulls events as PollEvent does but leaves them queued. An SDL event that translates to
    // nothing therefore does not count as input.
    bool HasPendingInput() override {
        SDL_Event raw;
        while (m_pending.empty() && SDL_PollEvent(&raw)) Translate(raw);
        return !m_pending.empty();
    }

    int GetInputHandle() const override { return m_inputHandle; }

    // Empties SDL's queue even when m_pending already holds events, so that a press waiting behind
    // them is in the queue TakePress searches.
    bool TakePendingPress() override {
        SDL_Event raw;
        while (SDL_PollEvent(&raw)) Translate(raw);
        return TakePress(m_pending);
    }

    void SetCursor(CursorShape shape) override {
        if (shape == CursorShape::Hidden) {
            SDL_ShowCursor(SDL_DISABLE);
            return;
        }
        const int index = static_cast<int>(shape);
        // A system cursor is made when its shape is first asked for and kept until the destructor.
        // If SDL cannot make it, the current one stays.
        if (!m_cursors[index]) {
            // Indexed by the value of CursorShape, so the order must follow that enum, with an
            // entry for each shape before Hidden.
            static constexpr SDL_SystemCursor kSystem[] = {SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_WAIT,
                                                           SDL_SYSTEM_CURSOR_HAND, SDL_SYSTEM_CURSOR_SIZEWE,
                                                           SDL_SYSTEM_CURSOR_IBEAM};
            m_cursors[index] = SDL_CreateSystemCursor(kSystem[index]);
        }
        if (m_cursors[index]) SDL_SetCursor(m_cursors[index]);
        SDL_ShowCursor(SDL_ENABLE);
    }

    void SetCapture(bool captured) override { SDL_CaptureMouse(captured ? SDL_TRUE : SDL_FALSE); }
    void Raise() override { SDL_RaiseWindow(m_window); }
    bool HasFocus() const override { return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_INPUT_FOCUS) != 0; }
    void SetTitle(const std::string& title) override { SDL_SetWindowTitle(m_window, title.c_str()); }

private:
    // The X server's connection brings every event of an X11 window; the
    // dummy and offscreen drivers have no input but what the program queues.
    static int InputHandleOf(SDL_Window* window) {
        // The driver is checked first, so that having no input is told apart from having input but
        // no descriptor to watch.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && (SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0)) return kNoInputSource;
        const int connection = X11ConnectionOf(window);
        return connection >= 0 ? connection : kInputUnwatchable;
    }

    std::pair<int, int> Size() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        return {w, h};
    }

    void Mouse(int message, int x, int y, bool leftDown) {
        WindowEvent event;
        event.message = message;
        event.x = x;
        event.y = y;
        event.keys = KeyStateOf(leftDown);
        m_pending.push_back(event);
    }

    void Key(int message, int code, uint32_t flags) {
        WindowEvent event;
        event.message = message;
        event.code = code;
        event.flags = flags;
        m_pending.push_back(event);
    }

    // One finger acts as the left button. While it is down, other fingers are ignored, and their
    // moves and lifts are dropped by the id check.
    void Touch(const SDL_TouchFingerEvent& finger, int message) {
        if (message == kWmLButtonDown) {
            if (m_fingerDown) return;
            m_fingerDown = true;
            m_finger = finger.fingerId;
        } else if (!m_fingerDown || finger.fingerId != m_finger) {
            return;
        }
        if (message == kWmLButtonUp) m_fingerDown = false;
        // SDL gives finger positions as fractions of the window: x of 0.5 in a window 800 wide
        // becomes 400.
        const auto [w, h] = Size();
        Mouse(message, static_cast<int>(finger.x * static_cast<float>(w)),
              static_cast<int>(finger.y * static_cast<float>(h)), message != kWmLButtonUp);
    }

    void Translate(const SDL_Event& raw) {
        switch (raw.type) {
        case SDL_QUIT: Key(kWmClose, 0, 0); break;
        case SDL_WINDOWEVENT:
            // SDL does not keep the picture across a resize, so both events ask for a repaint.
            if (raw.window.event == SDL_WINDOWEVENT_EXPOSED || raw.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                Key(kWmPaint, 0, 0);
            break;
        case SDL_MOUSEMOTION:
            if (raw.motion.which != SDL_TOUCH_MOUSEID)
                Mouse(kWmMouseMove, raw.motion.x, raw.motion.y, (raw.motion.state & SDL_BUTTON_LMASK) != 0);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (raw.button.which != SDL_TOUCH_MOUSEID && raw.button.button == SDL_BUTTON_LEFT) {
                const bool down = raw.type == SDL_MOUSEBUTTONDOWN;
                Mouse(down ? kWmLButtonDown : kWmLButtonUp, raw.button.x, raw.button.y, down);
            }
            break;
        case SDL_FINGERDOWN: Touch(raw.tfinger, kWmLButtonDown); break;
        case SDL_FINGERMOTION: Touch(raw.tfinger, kWmMouseMove); break;
        case SDL_FINGERUP: Touch(raw.tfinger, kWmLButtonUp); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int vk = VirtualKeyOf(raw.key.keysym.sym);
            // A key without a code can still produce its character, which arrives separately as
            // SDL_TEXTINPUT.
            if (!vk) break;
            if (raw.type == SDL_KEYUP) {
                Key(kWmKeyUp, vk, 1 | kKeyWasDown | kKeyReleased);
                break;
            }
            const uint32_t flags = 1 | (raw.key.repeat ? static_cast<uint32_t>(kKeyWasDown) : 0u);
            Key(kWmKeyDown, vk, flags);
            // The character follows its key-down in the queue. Printable ones are left to
            // SDL_TEXTINPUT, or they would be queued twice.
            if (int control = ControlCharacterOf(vk, raw.key.keysym.mod)) Key(kWmChar, control, flags);
            break;
        }
        case SDL_TEXTINPUT:
            // One text event can carry several characters, and each becomes its own kWmChar. A
            // unit that Utf16CharToCp1252 refuses is dropped.
            for (char16_t unit : Utf16Of(raw.text.text)) {
                uint8_t byte = 0;
                if (Utf16CharToCp1252(unit, &byte)) Key(kWmChar, byte, 1);
            }
            break;
        default: break;
        }
    }

    bool m_initialised = false;
    SDL_Window* m_window = nullptr;
    // Hidden is the array's size, so it must stay the last shape; SetCursor returns before
    // indexing with it.
    SDL_Cursor* m_cursors[static_cast<int>(CursorShape::Hidden)] = {};
    std::deque<WindowEvent> m_pending;
    std::vector<SDL_Rect> m_changed;  // the rectangles of the present under way
    int m_inputHandle = kInputUnwatchable;
    bool m_fingerDown = false;
    // Meaningful only while m_fingerDown is set.
    SDL_FingerID m_finger = 0;
};

}  // namespace

// SDL counts the starts of a subsystem, so a window opened and closed meanwhile leaves video
// running until this object goes.
SdlVideo::SdlVideo() : m_up(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}

SdlVideo::~SdlVideo() {
    if (m_up) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlVideo::GetDesktopSize(int* width, int* height) const {
    SDL_DisplayMode mode;
    // Display 0 is the one asked; on failure the caller's width and height stay untouched.
    if (!m_up || SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
    *width = mode.w;
    *height = mode.h;
    return true;
}

std::unique_ptr<TabletWindow> OpenSdlWindow(const WindowOptions& options) {
    auto window = std::make_unique<SdlWindow>();
    // Returning null destroys the half-opened window, whose destructor releases what Open had
    // obtained.
    if (!window->Open(options)) return nullptr;
    return window;
}

}  // namespace platform
