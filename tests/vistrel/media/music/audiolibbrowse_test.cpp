// The browse window of a media server against the sample house: entry flags
// and their row buttons, wrapped plain rows, one cover request per cover row
// with the cover's size taken from its own header, the search pop-up, the
// header path rounded at its outer ends, and one level up through the header.
#include "vistrel/media/music/audiolibbrowsewnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "core/messages/shellmessages.h"
#include "gfx/dibdc.h"
#include "platform/tablet/headlesswindow.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/slides.h"
#include "samplegateway/media/musicserver.h"
#include "support/golden.h"
#include "support/listwnd_peer.h"
#include "support/mainwnd_peer.h"
#include "support/presented_frame.h"
#include "vistrel/media/audio_fixture.h"
#include "vistrel/media/music/audiolibsearchbox.h"
#include "vistrel/media/music/cover_rows.h"
#include "vistrel/media/music/coverartlist.h"
#include "vistrel/media/music_fixture.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/text/zvedit.h"

namespace {

using musictest::Message;
using samplegateway::PayloadWriter;

class Browse : public audiotest::AudioTest {
protected:
    void SetUp() override {
        ConnectToSampleHouse();
        m_browse = Place(
            new CAudioLibBrowseWnd(window.get(), CZVRect(100, 50, 600, 500), server, samplegateway::kMediaServerId));
        ASSERT_TRUE(SettleUntil([this] { return List()->GetCount() > 0; }));
    }
    CCoverArtList* List() const { return m_browse->GetList(); }
    // A level of count header buttons (nodes 10 up) and the entries {id, flags, text}.
    static std::unique_ptr<CZVMSG> Level(int count, const std::vector<std::pair<int32_t, int32_t>>& entries = {}) {
        PayloadWriter out;
        out.Int(0).Int(count);
        for (int i = 0; i < count; ++i) out.Int(10 + i).String("Level " + std::to_string(i));
        out.Int(static_cast<int32_t>(entries.size()));
        for (const auto& [id, flags] : entries) out.Int(id).Int(flags).String("Entry " + std::to_string(id));
        return Message(ZVM_MESSAGES_GETNEWCOUNTA, out);
    }
    // A touch on the k-th row button from the right of the selected row.
    void TouchRowButton(CCoverArtList* list, int k) {
        CZVRect row;
        list->GetItemRect(&row, list->GetSelected());
        const int x =
            list->ToRootX(row.x + row.w - 1 - CCoverArtList::kButtonWidth * k - CCoverArtList::kButtonWidth / 2);
        const int y = list->ToRootY(row.y + row.h / 2);
        clock.Advance(1000);
        list->OnLButtonDown(x, y, 0);
        list->OnLButtonUp(x, y, 0);
    }
    // Opens the row by its "Go" and waits for the level.
    void Open(int row, int headers) {
        List()->SelectIndex(row, false);
        m_browse->OnCommand(CAudioLibBrowseWnd::kGoCommand);
        ASSERT_TRUE(SettleUntil([&] { return m_browse->GetHeaderCount() == headers && List()->GetCount() > 0; }));
    }
    // The browse requests' {node, entry, action} and texts.
    std::vector<std::vector<int32_t>> Requests(std::vector<std::string>* texts = nullptr) const {
        std::vector<std::vector<int32_t>> out;
        for (const auto& frame : gateway.RequestsOf(ZVM_AUDIO_GETCOVERARTQ)) {
            samplegateway::PayloadReader in(frame.payload);
            int32_t v[4] = {};
            for (int32_t& value : v) in.Int(&value);
            std::string text;
            in.String(&text);
            // Cover requests are not browses.
            if (v[3] == kCoverAction) continue;
            out.push_back({v[1], v[2], v[3]});
            if (texts) texts->push_back(text);
        }
        return out;
    }
    size_t CoverRequests() const {
        size_t n = 0;
        for (const auto& frame : gateway.RequestsOf(ZVM_AUDIO_GETCOVERARTQ)) {
            samplegateway::PayloadReader in(frame.payload);
            int32_t v[4] = {};
            for (int32_t& value : v) in.Int(&value);
            n += v[3] == kCoverAction;
        }
        return n;
    }

    CAudioLibBrowseWnd* m_browse = nullptr;
};

TEST(CoverArtItemFlags, ButtonsFollowTheFlags) {
    const struct {
        int flags;
        int row;
    } cases[] = {{0x02, 0x06}, {0x0A, 0x08}, {0x01, 0x01}, {0x13, 0x17}, {0x1F, 0x08}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(CCoverArtItem::RowFlags(c.flags), c.row) << c.flags;
}

// Records the commands of the row buttons instead of acting on them.
class CommandRecordingBrowse : public CAudioLibBrowseWnd {
public:
    using CAudioLibBrowseWnd::CAudioLibBrowseWnd;
    int OnCommand(int id) override {
        if (id >= kGoCommand && id <= kSearchCommand) commands.push_back(id);
        return 1;
    }
    std::vector<int> commands;
};

TEST_F(Browse, EachRowOffersTheButtonsOfItsFlagsGoRightmost) {
    using B = CAudioLibBrowseWnd;
    const struct {
        int32_t flags;
        std::vector<int> rightToLeft;
    } cases[] = {{kEntryCoverRow | kEntryPlayable, {B::kPlayCommand, B::kAddCommand}},
                 {kEntryPlayable | (1 << 16), {B::kPlayCommand, B::kAddCommand}},
                 {kEntryCanOpen, {B::kGoCommand}},
                 {kEntrySearchable | kEntryPlayable, {B::kSearchCommand}},
                 {kEntryCanOpen | kEntryPlayable, {B::kGoCommand, B::kPlayCommand, B::kAddCommand}}};
    auto* browse = Place(new CommandRecordingBrowse(window.get(), CZVRect(100, 50, 600, 500), server, 5));
    ASSERT_TRUE(Settle());
    std::vector<std::pair<int32_t, int32_t>> entries;
    for (const auto& c : cases) entries.emplace_back(static_cast<int32_t>(entries.size()) + 1, c.flags);
    browse->OnMessage(Level(1, entries).get());
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].flags);
        browse->GetList()->SelectIndex(static_cast<int>(i), false);
        browse->commands.clear();
        // One cell more than there are buttons: it sends nothing.
        for (size_t k = 0; k <= cases[i].rightToLeft.size(); ++k)
            TouchRowButton(browse->GetList(), static_cast<int>(k));
        EXPECT_EQ(browse->commands, cases[i].rightToLeft);
    }
    Drop(browse);
}

TEST_F(Browse, TheRootLevelAndItsRows) {
    EXPECT_EQ(m_browse->GetHeaderCount(), 1);
    ASSERT_EQ(List()->GetCount(), 3);
    EXPECT_EQ(musictest::CoverRow(*List(), 0)->GetFlags(), kEntryCanOpen);
    EXPECT_EQ(musictest::CoverRow(*List(), 1)->GetFlags(), kEntryCanOpen);
    EXPECT_EQ(musictest::CoverRow(*List(), 2)->GetFlags(), kEntrySearchable);
}

TEST_F(Browse, MusicListsTheAlbumsAsCoverRowsWithTwoIndentedTracksEach) {
    Open(0, 2);
    ASSERT_EQ(List()->GetCount(), 3 * samplegateway::kMediaServerAlbums);
    for (int i = 0; i < List()->GetCount(); ++i) {
        SCOPED_TRACE(i);
        const CCoverArtItem* row = musictest::CoverRow(*List(), i);
        const bool album = i % 3 == 0;
        EXPECT_EQ(row->GetFlags(), kEntryPlayable | kEntryCanAdd | (album ? kEntryCoverRow : 0));
        EXPECT_EQ(row->GetIndent(), album ? 0 : 1);
    }
}

// Whether the face shows the header behind it at (x, y).
bool ShowsBackground(CZV3DButton* button, int x, int y) {
    return *button->GetNormalImage()->GetPixelAddress(x, y) == ToRgb565(button->GetBackColor());
}

TEST_F(Browse, TheHeaderPathIsRoundedOnlyAtItsOuterEnds) {
    // The rounded ends of the buttons from left to right: 'L' left, 'R' right, 'B' both, '-' none.
    const struct {
        int count;
        const char* ends;
    } cases[] = {{1, "B"}, {2, "LR"}, {3, "L-R"}, {5, "L---R"}};
    // 3 pixels in from both sides lies outside the arc of a rounded end (its radius is half the
    // height) but inside the bevelled corner of a square one.
    constexpr int kIn = 3;
    for (const auto& c : cases) {
        m_browse->OnMessage(Level(c.count).get());
        ASSERT_EQ(m_browse->GetHeaderCount(), c.count);
        for (int i = 0; i < c.count; ++i) {
            SCOPED_TRACE(testing::Message() << "button " << i << " of " << c.count);
            CZV3DButton* button = audiotest::HeaderButtonOf(m_browse, i);
            const int right = button->GetWidth() - 1 - kIn, bottom = button->GetHeight() - 1 - kIn;
            const bool roundLeft = c.ends[i] == 'L' || c.ends[i] == 'B';
            const bool roundRight = c.ends[i] == 'R' || c.ends[i] == 'B';
            EXPECT_EQ(ShowsBackground(button, kIn, kIn), roundLeft);
            EXPECT_EQ(ShowsBackground(button, kIn, bottom), roundLeft);
            EXPECT_EQ(ShowsBackground(button, right, kIn), roundRight);
            EXPECT_EQ(ShowsBackground(button, right, bottom), roundRight);
            // The current level, the last, in the highlight colours.
            EXPECT_EQ(button->GetFaceColor() == CSetServer::Get()->GetSelectionColor(), i == c.count - 1);
        }
    }
}

TEST_F(Browse, APlainRowSpansTheLinesItNeedsAndCannotBeSelected) {
    Open(1, 2);
    CCoverArtItem* row = musictest::CoverRow(*List(), 0);
    EXPECT_GE(row->GetSpan(), 2);
    EXPECT_EQ(List()->GetItemHeight(0, row), row->GetSpan() * List()->GetRowHeight());
    EXPECT_FALSE(List()->IsSelectable(row));
}

TEST_F(Browse, CoverRowsAskOnceWhenDrawnAndDecodeAtIdle) {
    Open(0, 2);
    List()->Redraw();
    ASSERT_TRUE(Settle());
    const size_t asked = CoverRequests();
    EXPECT_GT(asked, 0u);
    EXPECT_LT(asked, static_cast<size_t>(samplegateway::kMediaServerAlbums));
    ASSERT_TRUE(SettleUntil([&] { return musictest::CoverRow(*List(), 0)->GetDecoded() != nullptr; }));
    List()->Redraw();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(CoverRequests(), asked);
    EXPECT_EQ(List()->GetReservedWidth(musictest::CoverRow(*List(), 0)), CCoverArtList::kCoverRowHeight);
}

TEST_F(Browse, CoverRowsWithTheirPicturesAndASelectedTrack) {
    Open(0, 2);
    List()->SelectIndex(1, false);
    PictureOf(m_browse);
    // The covers in view arrive and are decoded on the idle passes that follow.
    ASSERT_TRUE(SettleUntil([&] {
        const int last = std::min(CListWndTestPeer::LastVisibleItem(*List()), List()->GetCount() - 1);
        for (int i = CListWndTestPeer::FirstVisibleItem(*List()); i <= last; ++i)
            if ((musictest::CoverRow(*List(), i)->GetFlags() & kEntryCoverRow) &&
                !musictest::CoverRow(*List(), i)->GetDecoded())
                return false;
        return true;
    }));
    EXPECT_TRUE(testsupport::MatchesGolden(PictureOf(m_browse), "music_cover_browser"));
}

TEST_F(Browse, ACoverIsRefusedUnlessItsHeaderAndCountAgree) {
    Open(0, 2);
    const testsupport::Bytes jpeg = samplegateway::EncodeJpeg(20, 10, testsupport::Bytes(600, 128));
    const auto answer = [&](int32_t count, int32_t w, int32_t h) {
        return Message(ZVM_MESSAGES_GETNEWCOUNTA,
                       PayloadWriter().Int(count).Int(w).Int(h).Raw(jpeg.data(), jpeg.size()));
    };
    const struct {
        int32_t count, w, h;
        bool decoded;
    } cases[] = {{static_cast<int32_t>(jpeg.size()), 20, 10, true},
                 {static_cast<int32_t>(jpeg.size()), 400, 400, false},
                 {static_cast<int32_t>(jpeg.size()) + 1000, 20, 10, false},
                 {-5, 20, 10, false}};
    // Album rows below the view: the list never drew them, so no cover of their own was asked for,
    // and only the answer given decides.
    int row = CListWndTestPeer::LastVisibleItem(*List()) + 1;
    row += (3 - row % 3) % 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        CCoverArtItem* item = musictest::CoverRow(*List(), row);
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(item->GetDecoded(), nullptr);
        row += 3;
        item->OnMessage(answer(c.count, c.w, c.h).get());
        item->DecodePending();
        EXPECT_EQ(item->GetDecoded() != nullptr, c.decoded);
    }
}

// A cover of odd width is decoded into an image whose rows are one pixel longer: each row of
// the cover stays under the one above it.
TEST_F(Browse, ACoverOfOddWidthKeepsItsRowsUpright) {
    Open(0, 2);
    constexpr int kWidth = 21, kHeight = 16, kWhite = 8;
    testsupport::Bytes rgb;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) rgb.insert(rgb.end(), 3, x < kWhite ? 255 : 0);
    const testsupport::Bytes jpeg = samplegateway::EncodeJpeg(kWidth, kHeight, rgb);
    CCoverArtItem* item = musictest::CoverRow(*List(), 3);
    item->OnMessage(Message(ZVM_MESSAGES_GETNEWCOUNTA, PayloadWriter()
                                                           .Int(static_cast<int32_t>(jpeg.size()))
                                                           .Int(kWidth)
                                                           .Int(kHeight)
                                                           .Raw(jpeg.data(), jpeg.size()))
                        .get());
    item->DecodePending();
    CDibDC* cover = item->GetDecoded();
    ASSERT_NE(cover, nullptr);
    for (int y = 0; y < kHeight; ++y) {
        EXPECT_EQ(*cover->GetPixelAddress(kWhite / 2, y), 0xFFFF) << y;
        EXPECT_EQ(*cover->GetPixelAddress(kWidth - 4, y), 0) << y;
    }
}

TEST_F(Browse, EnterInTheSearchBoxSearchesWithItsText) {
    platform::HeadlessWindow& screen = largerScreen ? *largerScreen : native;
    window->PaintAll();
    List()->SelectIndex(2, false);
    m_browse->OnCommand(CAudioLibBrowseWnd::kSearchCommand);
    auto* box = dynamic_cast<CAudioLibSearchBox*>(window->GetOverlayWindow());
    ASSERT_NE(box, nullptr);
    box->GetEdit()->SetText("glass", false);
    // Enter: "Go" on the next idle pass; the overlay closes and the box goes later.
    box->OnCommand(CAudioLibSearchBox::kEditCommand);
    ASSERT_TRUE(SettleUntil([&] { return m_browse->GetHeaderCount() == 2 && !CMainWndTestPeer::Overlay(*window); }));
    // The box has gone from the screen too.
    window->PaintAndPresent();
    const testsupport::Image565 shown = testsupport::PresentedFrame(screen);
    window->PaintAll();
    EXPECT_TRUE(testsupport::PresentedIsRepaint(shown, testsupport::PresentedFrame(screen), "music_search_box_gone"));
    std::vector<std::string> texts;
    const auto requests = Requests(&texts);
    EXPECT_EQ(requests.back(), (std::vector<int32_t>{0, 3, kOpenAction}));
    EXPECT_EQ(texts.back(), "glass");
    EXPECT_EQ(m_browse->GetCurrentNode(), 3);
    ASSERT_GT(List()->GetCount(), 0);
    EXPECT_NE(std::string(musictest::CoverRow(*List(), 0)->GetText().GetAnsi()).find("Glass"), std::string::npos);
}

// The search box as the screen shows it once open: the magnifier in the left square of "Go", the
// caption beside it, never over it.
TEST_F(Browse, TheSearchBoxShowsGoBesideItsMagnifier) {
    List()->SelectIndex(2, false);
    m_browse->OnCommand(CAudioLibBrowseWnd::kSearchCommand);
    auto* box = dynamic_cast<CAudioLibSearchBox*>(window->GetOverlayWindow());
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(testsupport::MatchesGolden(ShownOf(box), "music_search_box"));
}

TEST_F(Browse, UpBrowsesTheNodeBeforeTheLast) {
    Open(0, 2);
    Open(0, 3);
    const std::string before = audiotest::HeaderButtonOf(m_browse, 1)->GetText().GetAnsi();
    m_browse->OnCommand(CAudioLibBrowseWnd::kUpCommand);
    ASSERT_TRUE(SettleUntil([&] { return m_browse->GetHeaderCount() == 2 && List()->GetCount() > 0; }));
    // The path now ends at what was its second step.
    EXPECT_EQ(audiotest::HeaderButtonOf(m_browse, 1)->GetText().GetAnsi(), before);
    EXPECT_EQ(audiotest::HeaderButtonOf(m_browse, 2), nullptr);
    EXPECT_EQ(Requests().back(), (std::vector<int32_t>{1, 0, kOpenAction}));
}

}  // namespace
