/*
 * Lays out a keypad whose captions come from the gateway and turns its buttons into source
 * commands. The constructor builds the widgets and asks for the first key page; the answer arrives
 * through OnSourceMessage, and TakeKeys stores its list id and page and fills in the labels.
 * SendKey sends that stored pair with each key code, since a code alone doesn't say which caption
 * was pressed. A zone change starts again from the first list and page.
 */
#include "vistrel/media/softkeys/softkeypage.h"

#include <string>

#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "core/zvmsg.h"
#include "gfx/colour.h"
#include "gfx/zvdc.h"
#include "vistrel/media/audio/audiozonespage.h"
#include "vistrel/media/audio/sourcepages.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/regions/rregion.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/gateway.h"
#include "widgets/window/styleclass.h"

namespace {

// "PAGE" counts no further than the page numbers the wire can carry.
constexpr int kLastPage = 0x7FFFFFFF;
constexpr int kPanelRadius = 40;
constexpr int kPanelBevel = 20;
constexpr double kKeypadAspect = 1.3;
// The reciprocal of kKeypadAspect, 1 / 1.3; the two must change together.
constexpr double kKeypadHeightPerWidth = 0.7692308;
constexpr int kKeypadMargin = 40;
constexpr int kTitleBand = 55;
constexpr int kButtonBand = 45;
constexpr int kKeyAreaGap = 4;
constexpr double kKeyAreaWidth = 0.77;
// Five rows of keys and a sixth for the page number.
constexpr int kKeyRows = 6;
constexpr int kKeyTopInset = 7;
constexpr int kInnerGap = 10;
constexpr double kInnerPanelShade = 1.2;
constexpr int kTitleFont = 18;
constexpr int kCaptionFont = 14;
constexpr const char* kPlaceholders[CSoftKeyPage::kKeyCount] = {"TEST1", "TEST2", "TEST3", "TEST4", "TEST5",
                                                                "TEST6", "TEST7", "TEST8", "TEST9", "TEST0"};

// The keypad's area: centred in the content, 1.3 times as wide as high.
CZVRect KeypadRect(const CZVRect& content) {
    // The tighter side sets the size, less the margin, and the other side follows from the aspect.
    // Content of 600 by 400 has a ratio of 1.5, so the height leads: 360 high, 468 wide, placed 66
    // in and 20 down. Content of 400 by 400 is too narrow, so the width leads: 360 wide and 276
    // high.
    int width = 0;
    int height = 0;
    if (content.h > 0 && static_cast<double>(content.w) / content.h < kKeypadAspect) {
        width = content.w - kKeypadMargin;
        height = static_cast<int>(width * kKeypadHeightPerWidth);
    } else {
        height = content.h - kKeypadMargin;
        width = static_cast<int>(height * kKeypadAspect);
    }
    return {content.x + (content.w - width) / 2, content.y + (content.h - height) / 2, width, height};
}

// A rounded panel a little lighter than the page's panel.
CRRegion* AddInnerPanel(CZVWindow* parent, CZVRect rect, COLORREF outerFace) {
    auto& panel = parent->AddChild<CRRegion>(rect, parent->GetStyleClass());
    panel.SetFaceColor(ScaleColor(kInnerPanelShade, outerFace));
    return &panel;
}

CAudioSourcePage* MakeSoftKeyPage(const CSourcePageArgs& a) {
    // Only a zones page can give the source's name; for another kind of owner the cast yields
    // null.
    auto* zones = dynamic_cast<CAudioZonesPage*>(a.owner);
    return &a.parent->AddChild<CSoftKeyPage>(a.owner, a.rect, a.styleClass,
                                             zones ? zones->GetSourceName() : CZVString(""));
}

}  // namespace

CSoftKeyPage::CSoftKeyPage(CZVWindow* parent, CAudioSourceOwner* owner, CZVRect rect, int styleClass,
                           const CZVString& sourceName)
    : CAudioSourcePage(parent, owner, rect, styleClass) {
    Build(sourceName);
    // Asked after Build, because TakeKeys writes to the labels without checking that they exist.
    RequestKeys(kFirstList, 0);
}

void CSoftKeyPage::Build(const CZVString& sourceName) {
    CZVRect page;
    GetClientRect(&page);
    auto& outer = AddChild<CRRegion>(CZVRect(5, 5, page.w - 9, page.h - 9), GetStyleClass());
    outer.SetShape(kPanelRadius, kPanelBevel, 0);
    CZVRect content;
    outer.GetContentRectWide(&content);
    const CZVRect pad = KeypadRect(content);

    // The key area, centred across the keypad.
    const int keysWidth = static_cast<int>(kKeyAreaWidth * pad.w);
    CZVRect keys{pad.x + (pad.w - keysWidth) / 2, pad.y + kTitleBand + kKeyAreaGap, keysWidth,
                 pad.h - kTitleBand - kKeyAreaGap - kButtonBand};
    // For a keypad of 468 by 360 at (66, 20), the key area is 360 by 256 at (120, 79). The step is
    // then 256 / 6 = 42, and a key is 32 high and 48 wide.
    const int step = keys.h / kKeyRows;
    const int keyHeight = step - kInnerGap;
    const int keyWidth = keyHeight * 3 / 2;
    const int rows = kKeyCount / 2;
    // Every key takes its look from the first, the round one.
    CZV3DButton* firstKey = nullptr;
    // Keys 0 to 4 run down the right side and 5 to 9 down the left, so key 7 is the third on the
    // left. The caption loop below must use the same split, or captions land beside the wrong
    // keys.
    for (int i = 0; i < kKeyCount; ++i) {
        const int row = i % rows;
        const int x = i < rows ? keys.x + keys.w - keyWidth : keys.x;
        CZVRect key{x, keys.y + kKeyTopInset + row * step, keyWidth, keyHeight};
        CZV3DButton* button = Add3DButton(&outer, key, kFirstKey + i, kClassLargeButton, " ", firstKey);
        if (i == 0) {
            button->MakeRound();
            firstKey = button;
        }
    }

    const COLORREF face = outer.GetFaceColor();
    // The space between the two key columns: with an area 360 wide and keys of 48, 360 - 2 * 58 =
    // 244.
    CZVRect middle{keys.x + keyWidth + kInnerGap, keys.y, keys.w - 2 * (keyWidth + kInnerGap), keys.h};
    CRRegion* captions = AddInnerPanel(&outer, middle, face);
    CZVRect inside;
    captions->GetInsetRect(&inside);
    const CZVRect left = inside.Column(0, 2, kInnerGap);
    const CZVRect right = inside.Column(1, 2, kInnerGap);
    for (int i = 0; i < kKeyCount; ++i) {
        const int row = i % rows;
        const CZVRect& column = i < rows ? right : left;
        // Beside its key: the key rows are measured from the key area's top.
        CZVRect line{column.x, keys.y - middle.y + kKeyTopInset + row * step, column.w, keyHeight};
        // The placeholder shows until the first answer replaces it.
        CZVLabel* caption = AddLabel(captions, line, kPlaceholders[i], kCaptionFont);
        // Each caption is aligned towards the side its key is on.
        caption->SetTextFormat(i < rows ? kTextRightCentred : kTextLeftCentred);
        m_captions[static_cast<size_t>(i)] = caption;
    }
    // Row 5, the one below the last key, across both caption columns.
    CZVRect pageLine{inside.x, keys.y - middle.y + kKeyTopInset + rows * step, inside.w, keyHeight};
    m_pageLabel = AddLabel(captions, pageLine, "Page 0", kCaptionFont);
    m_pageLabel->SetTextFormat(kTextCentred);

    CRRegion* titlePanel = AddInnerPanel(&outer, CZVRect(keys.x, pad.y, keys.w, kTitleBand), face);
    CZVRect titleArea;
    titlePanel->GetInsetRect(&titleArea);
    m_title = AddLabel(titlePanel, titleArea, sourceName, kTitleFont);
    m_title->SetTextFormat(kTextCentred);

    // Ends at the keypad's bottom edge and starts 5 below the key area, half the inner gap.
    const CZVRect band{keys.x, pad.y + pad.h - kButtonBand + kInnerGap / 2, keys.w, kButtonBand - kInnerGap / 2};
    Add3DButton(&outer, band.Column(0, 3, kInnerGap), kPageButton, kClassLargeButton, "PAGE", nullptr);
    Add3DButton(&outer, band.Column(1, 3, kInnerGap), kChannelUp, kClassLargeButton, "CH +", nullptr);
    Add3DButton(&outer, band.Column(2, 3, kInnerGap), kChannelDown, kClassLargeButton, "CH -", nullptr);
}

// Pages count from 0 here and in the message; only the label counts from 1. The owner's sink id
// goes along, as the page has none of its own here.
void CSoftKeyPage::RequestKeys(int listId, int page) {
    GetGateway().Send(ZVM_AUDIO_GETSOFTKEYSQ, {GetZone(), listId, page}, static_cast<uint16_t>(GetOwnerSinkId()));
}

void CSoftKeyPage::SendKey(int code) {
    GetGateway().Send(ZVM_AUDIO_SOURCECOMMAND, {GetZone(), code, m_listId, m_page},
                      static_cast<uint16_t>(GetOwnerSinkId()));
}

int CSoftKeyPage::OnCommand(int id) {
    if (id >= kFirstKey && id < kFirstKey + kKeyCount) {
        // Button ids map to key codes in order: 1001 gives 5020 and 1004 gives 5023.
        SendKey(kFirstKeyCode + id - kFirstKey);
    } else if (id == kChannelUp) {
        SendKey(kChannelUpCode);
    } else if (id == kChannelDown) {
        SendKey(kChannelDownCode);
    } else if (id == kPageButton) {
        // Moves on without waiting for the answer, so two quick presses ask for pages 1 and 2.
        // TakeKeys then stores the page the answer names, which leaves it to the gateway to go
        // back to an earlier one.
        if (m_page < kLastPage) ++m_page;
        RequestKeys(m_listId, m_page);
    }
    return 1;
}

void CSoftKeyPage::OnSourceMessage(CZVMSG* message, bool visible) {
    if (message->GetId() == ZVM_AUDIO_ZONECHANGED) {
        // The list and page of the old zone mean nothing for the new one; the captions stay until
        // the answer comes.
        RequestKeys(kFirstList, 0);
    } else if (message->GetId() == ZVM_AUDIO_GETSOFTKEYSA) {
        message->ResetPosition();
        TakeKeys(message, visible);
    }
}

void CSoftKeyPage::TakeKeys(CZVMSG* message, bool redraw) {
    std::string title;
    int32_t listId = 0;
    int32_t page = 0;
    // Read into locals first, so an answer cut within these three fields changes neither the
    // labels nor the stored list and page.
    if (!CMsgReader(*message).String(title).Int(listId).Int(page)) return;
    m_title->SetText(title.c_str(), redraw);
    m_listId = listId;
    m_page = page;
    ShowPageNumber(redraw);
    // A key the answer does not name has no caption on this page; it keeps its code.
    bool named = true;
    for (CZVLabel* caption : m_captions) {
        std::string text;
        // After the first failed read nothing more is read: an answer with 3 captions fills the
        // first three labels and blanks the other seven.
        named = named && message->ReadString(text);
        caption->SetText(named ? text.c_str() : "", redraw);
    }
}

void CSoftKeyPage::ShowPageNumber(bool redraw) {
    CZVString text;
    // Widened before adding 1, since page 0x7FFFFFFF would overflow an int.
    text.Format("Page %lld", static_cast<long long>(m_page) + 1);
    m_pageLabel->SetText(text, redraw);
}

// Ties the source type to MakeSoftKeyPage; the table is static, so it outlives this call.
void RegisterSoftKeyPage() {
    static constexpr CSourcePageRow kRows[] = {{kSourceSoftKeys, MakeSoftKeyPage}};
    RegisterSourcePages(kRows);
}
