#pragma once
// The process-wide font owner: the installed families, the chosen face (kept
// in the settings), one plain font per pixel height and one smoothed font.
// Fonts are shared handles: a drawing context keeps the font it selected
// alive even when the server flushes its cache.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/zvstring.h"
#include "platform/fonts/font.h"

using FontHandle = std::shared_ptr<const platform::Font>;

struct CFontFamily {
    CZVString name;
    std::vector<platform::FontStyle> styles;
    int fontType = 4;  // scalable outlines
};

class CFontServer {
public:
    static constexpr int kMinHeight = 11;
    static constexpr int kMaxHeight = 39;
    // An upright caption runs along the short side of a narrow entry, where a word of five letters
    // is longer than the plain font's smallest height draws it: its font goes smaller.
    static constexpr int kMinUprightHeight = 9;

    CFontServer();
    virtual ~CFontServer();
    CFontServer(const CFontServer&) = delete;
    CFontServer& operator=(const CFontServer&) = delete;

    // The process-wide instance, null when none exists.
    static CFontServer* Get();

    void EnumerateFonts();
    const std::vector<CFontFamily>& GetFamilies() const { return m_families; }

    FontHandle GetFont(int height);
    // The plain font of the height, down to kMinUprightHeight: for captions drawn upright.
    FontHandle GetUprightFont(int height);
    FontHandle GetSmoothFont(int height);
    // The request every font is based on: face, weight and slant of the first
    // style of the chosen family.
    platform::FontRequest GetLogFont();
    CZVString GetFaceName() const { return m_face; }
    bool HasFace();
    void SetFaceName(const CZVString& face, bool persist);
    void FlushFonts();
    // How many times the fonts were flushed: a font taken before the last flush (another face, or
    // bold text turned on or off) draws what the server no longer gives.
    int GetFlushCount() const { return m_flushes; }

private:
    const CFontFamily* FindFamily();
    FontHandle MakeFont(int height, int weight, bool smooth);
    // The cached plain font of a height within the array.
    FontHandle PlainFont(int height);

    std::vector<CFontFamily> m_families;
    std::array<FontHandle, 40> m_fonts;
    FontHandle m_smoothFont;
    int m_smoothHeight = 0;
    int m_flushes = 0;
    CZVString m_face;
    std::optional<std::string> m_resolvedFace;       // the installed family of m_face, once asked
    std::optional<platform::FontRequest> m_logFont;  // GetLogFont's request, once a family gave it
};
