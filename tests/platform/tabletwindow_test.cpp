/*
 * Runs the two TabletWindow implementations through the same polling interface and compares the
 * events that come out with what was put in. The headless window takes its input from its own
 * queue calls and keeps the last frame as 16-bit pixels, so a presented surface can be compared
 * pixel by pixel. The SDL window gets raw events pushed on SDL's queue, and its tests check how
 * they are translated or dropped. Both rely on Drain to empty the queue, since an event left over
 * would upset the exact counts that follow.
 */
#include "platform/tablet/tabletwindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/sdl/sdlwindow.h"
#include "platform/tablet/headlesswindow.h"
#include "platform/tablet/keys.h"

namespace platform {
namespace {

// Polls until the window reports nothing more, so the queue is empty on return and the next call
// sees only what came since. The one event is reused as the output of each poll, and push_back
// copies it.
std::vector<WindowEvent> Drain(TabletWindow& window) {
    std::vector<WindowEvent> events;
    WindowEvent event;
    while (window.PollEvent(&event)) events.push_back(event);
    return events;
}

TEST(HeadlessWindow, DeliversQueuedEventsInOrderAndKeepsTheLastFrame) {
    HeadlessWindow window(4, 2);
    window.QueueMouse(kWmLButtonDown, 1, 1, MK_LBUTTON);
    window.QueueKey(VK_RETURN, '\r');
    auto events = Drain(window);
    // The mouse call queues one event and the key call three: press, character and release.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].message, kWmLButtonDown);
    EXPECT_EQ(events[0].keys, MK_LBUTTON);
    EXPECT_EQ(events[1].message, kWmKeyDown);
    EXPECT_EQ(events[2].message, kWmChar);
    EXPECT_EQ(events[2].code, '\r');
    EXPECT_EQ(events[3].message, kWmKeyUp);
    EXPECT_TRUE(events[3].flags & kKeyReleased);

    // A 3-wide surface with a stride of 5 lands in the top-left corner.
    const uint16_t pixels[] = {1, 2, 3, 99, 99, 4, 5, 6, 99, 99};
    // Row 1 starts at index 5, the stride, so it reads 4, 5, 6 and the 99s are never shown. Column
    // 3 lies outside the 3-wide surface and stays 0.
    window.Present(pixels, 3, 2, 5);
    EXPECT_EQ(window.GetFrame(), (std::vector<uint16_t>{1, 2, 3, 0, 4, 5, 6, 0}));
    EXPECT_EQ(window.GetFramesShown(), 1);
}

TEST(HeadlessWindow, APartialPresentChangesOnlyItsRectanglesClippedToTheSurface) {
    HeadlessWindow window(4, 3);
    const std::vector<uint16_t> first(12, 1);
    window.Present(first.data(), 4, 3, 4);
    const std::vector<uint16_t> second(12, 2);
    // Each rectangle is left, top, width, height. The first covers x 1 and 2 of row 0; the second
    // is clipped from 5 by 5 to the single pixel at (3, 2); the third has no width and changes
    // nothing.
    const ScreenRect rects[] = {{1, 0, 2, 1}, {3, 2, 5, 5}, {-1, -1, 0, 9}};
    window.PresentRects(second.data(), 4, 3, 4, rects);
    EXPECT_EQ(window.GetFrame(), (std::vector<uint16_t>{1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 2}));
    EXPECT_EQ(window.GetFramesShown(), 2);
    // The full frame counts 12 pixels, the clipped rectangles 2 + 1 + 0.
    EXPECT_EQ(window.GetPixelsShown(), 12u + 3u);
}

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Never a real display, even when the preset's environment is missing.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        WindowOptions options;
        options.width = 320;
        options.height = 240;
        m_window = OpenSdlWindow(options);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use m_window
        // without a check of their own.
        ASSERT_NE(m_window, nullptr);
        Drain(*m_window);  // the window's own start-up events
    }

    // SDL_PushEvent copies the event, so a caller may change and push the same variable again. It
    // returns 1 only when the event was queued; 0 means a filter dropped it.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    std::unique_ptr<TabletWindow> m_window;
};

TEST_F(SdlWindowTest, OpensAtTheGivenSizeAndShowsSurfaces) {
    EXPECT_EQ(m_window->GetWidth(), 320);
    EXPECT_EQ(m_window->GetHeight(), 240);
    std::vector<uint16_t> screen(320 * 240, 0xF800);
    m_window->Present(screen.data(), 320, 240, 320);
    // The stride stays 320 although only 100 pixels of each row are shown: it describes the
    // buffer, not the part presented.
    m_window->Present(screen.data(), 100, 50, 320);
    m_window->Present(nullptr, 320, 240, 320);  // nothing to show: ignored
    m_window->SetCursor(CursorShape::Wait);
    m_window->SetCursor(CursorShape::Hidden);
    m_window->SetCapture(true);
    m_window->SetCapture(false);
}

TEST_F(SdlWindowTest, MouseAndTouchBecomeLeftButtonEvents) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10;
    down.button.y = 20;
    Push(down);
    SDL_Event right = down;
    right.button.button = SDL_BUTTON_RIGHT;
    Push(right);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 11;
    motion.motion.y = 21;
    motion.motion.state = SDL_BUTTON_LMASK;
    Push(motion);
    // SDL marks the mouse events it makes out of touches with this id. The finger events already
    // report the touch, so passing these on as well would deliver it twice.
    SDL_Event synthetic = motion;
    synthetic.motion.which = SDL_TOUCH_MOUSEID;
    Push(synthetic);
    Push(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    Push(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));  // a second finger is ignored
    Push(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f));
    Push(Finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f));
    Push(Finger(SDL_FINGERUP, 7, 0.75f, 0.5f));

    auto events = Drain(*m_window);
    // Nine events went in. The right button, the synthetic motion and both events of finger 8 are
    // dropped, which leaves two from the mouse and three from finger 7.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].message, kWmLButtonDown);
    EXPECT_EQ(events[0].x, 10);
    EXPECT_EQ(events[0].y, 20);
    EXPECT_TRUE(events[0].keys & MK_LBUTTON);
    EXPECT_EQ(events[1].message, kWmMouseMove);
    EXPECT_TRUE(events[1].keys & MK_LBUTTON);
    EXPECT_EQ(events[2].message, kWmLButtonDown);
    // 0.5 of the width 320 is 160, and 0.25 of the height 240 is 60.
    EXPECT_EQ(events[2].x, 160);
    EXPECT_EQ(events[2].y, 60);
    EXPECT_EQ(events[3].message, kWmMouseMove);
    EXPECT_EQ(events[3].x, 240);
    EXPECT_EQ(events[3].y, 120);
    EXPECT_EQ(events[4].message, kWmLButtonUp);
    // The keys tell the state after the event, so the release no longer carries the button.
    EXPECT_FALSE(events[4].keys & MK_LBUTTON);
}

TEST_F(SdlWindowTest, KeysGiveVirtualKeysAndWindows1252Characters) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    Push(key);
    key.key.keysym.sym = SDLK_a;
    Push(key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "a\xE2\x82\xAC\xE4\xB8\x80", sizeof text.text.text);  // a, euro sign, a CJK sign
    Push(text);
    // The event still holds SDLK_a, so this is the release of A; backspace is never released here.
    key.type = SDL_KEYUP;
    Push(key);
    key.key.keysym.sym = SDLK_CAPSLOCK;  // no virtual key of ours
    Push(key);

    auto events = Drain(*m_window);
    // The CJK sign has no Windows-1252 byte and gives no event, so the text yields two characters.
    // The release of Caps Lock yields none.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].message, kWmKeyDown);
    EXPECT_EQ(events[0].code, VK_BACK);
    EXPECT_EQ(events[1].message, kWmChar);  // backspace has no text input of its own
    EXPECT_EQ(events[1].code, VK_BACK);
    // A letter's press gives only its virtual key, the capital; the character follows from the
    // text input, in the case typed.
    EXPECT_EQ(events[2].code, 'A');
    EXPECT_EQ(events[3].message, kWmChar);
    EXPECT_EQ(events[3].code, 'a');
    EXPECT_EQ(events[4].code, 0x80);  // the euro sign's Windows-1252 byte
    EXPECT_EQ(events[5].message, kWmKeyUp);
    EXPECT_EQ(events[5].code, 'A');
}

// SDL's text input drops control characters, so the window gives them itself:
// Ctrl+Q (17) is how the user ends the program.
TEST_F(SdlWindowTest, ControlWithALetterGivesItsControlCharacter) {
    struct Case {
        SDL_Keycode key;
        Uint16 modifiers;
        int character;  // 0: none
    };
    // The character is the letter's place in the alphabet: A gives 1, Q 17 and Z 26. Shift beside
    // Ctrl makes no difference.
    const Case cases[] = {
        {SDLK_q, KMOD_LCTRL, 17},
        {SDLK_a, KMOD_RCTRL, 1},
        {SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, 26},
        {SDLK_q, KMOD_NONE, 0},               // the letter itself comes as text input
        {SDLK_q, KMOD_LCTRL | KMOD_RALT, 0},  // AltGr: its character comes as text input
        {SDLK_1, KMOD_LCTRL, 0},              // no control character
        {SDLK_SPACE, KMOD_LCTRL, 0},
    };
    for (const Case& c : cases) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = c.key;
        key.key.keysym.mod = c.modifiers;
        Push(key);
        key.type = SDL_KEYUP;
        Push(key);
        // Drained in each round, so that one case's events are not counted in the next.
        const auto events = Drain(*m_window);
        std::vector<int> characters;
        for (const WindowEvent& event : events)
            if (event.message == kWmChar) characters.push_back(event.code);
        EXPECT_EQ(characters, c.character ? std::vector<int>{c.character} : std::vector<int>{}) << c.key;
        // Press and release, with the character between them if there is one. Being fatal, the
        // check also ensures that front and back have an event to return.
        ASSERT_EQ(events.size(), c.character ? 3u : 2u) << c.key;
        EXPECT_EQ(events.front().message, kWmKeyDown);
        EXPECT_EQ(events.back().message, kWmKeyUp);
    }
}

TEST_F(SdlWindowTest, QuitAsksToClose) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    auto events = Drain(*m_window);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].message, kWmClose);
}

}  // namespace
}  // namespace platform
