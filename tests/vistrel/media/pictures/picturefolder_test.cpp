// The album tree: folder records as the gateway sends them, and the picture
// items' requests, answers, memory and age.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/messages/shellmessages.h"
#include "gfx/picture_files.h"
#include "samplegateway/common/payloadreader.h"
#include "support/gateway_tree.h"
#include "support/wait.h"
#include "vistrel/media/pictures/picture_fixture.h"
#include "vistrel/media/pictures/picturefolder.h"

// The folder's id as read from its record, which its items name only once they ask for a picture.
struct CPictureFolderTestPeer {
    static int32_t FolderId(const CPictureFolder& folder) { return folder.m_request.folderId; }
};

namespace {

using picturetest::Album;
using picturetest::Answer;
using picturetest::FlatJpeg;
using picturetest::WriteAlbum;

// Runs folders and items against a connected gateway. Requests travel asynchronously, so a test
// that counts them calls Flush first and then ItemRequests, which leaves the markers out.
class PictureTree : public widgettest::GatewayTree {
protected:
    void SetUp() override { Connect(); }

    // Reads a record built by write; message length and folder are the test's.
    int ReadInto(CPictureFolder& folder, const std::function<void(CZVMSG&)>& write) {
        CZVMSG message(0, ZVM_PICTURES_GETSUMMARYA);
        write(message);
        // Writing leaves the position behind the last field; Read has to begin at the first.
        message.ResetPosition();
        return folder.Read(&message);
    }
    int RequestsOf(uint16_t id) const { return static_cast<int>(gateway.RequestsOf(id).size()); }
    // Sends a marker through another item and waits until the gateway saw it,
    // so that every earlier send has arrived too.
    void Flush() {
        // A new item for each flush, because the marker is never answered and an item still
        // waiting would not send again. Its own folder keeps it out of the counts, indexes and
        // bytes of root.
        CPictureItem* marker = markerFolder.AddPicture("marker");
        marker->Request(1, 1, kPictureThumbnail);
        // Markers add up over a test: the second Flush waits until two of them have been seen, so
        // the first one's frame cannot satisfy it.
        const int wanted = ++markers;
        ASSERT_TRUE(testsupport::WaitUntil([&] {
            int seen = 0;
            for (const testsupport::Frame& frame : gateway.RequestsOf(ZVM_PICTURES_GETTHUMBNAILQ)) {
                testsupport::PayloadReader reader(frame.payload);
                int32_t sink = 0, w = 0;
                // The payload starts with the sender's id and the width, and width 1 marks a
                // marker. A test must therefore not ask for a thumbnail one pixel wide itself, or
                // Flush could return too early.
                if (reader.Int(&sink) && reader.Int(&w) && w == 1) ++seen;
            }
            return seen >= wanted;
        }));
    }
    // Markers use the same message as real requests, so they are taken off: with five requests
    // seen after one Flush, the items sent four.
    int ItemRequests() { return RequestsOf(ZVM_PICTURES_GETTHUMBNAILQ) - markers; }

    CPictureFolder root{server};
    CPictureFolder markerFolder{server};
    int markers = 0;
};

// One record and what must remain of it. The field whole is the value Read returns, 1 for a
// complete record and 0 for one that broke off; the others describe the folder afterwards,
// including what was read before the break.
struct RecordCase {
    const char* what;
    std::function<void(CZVMSG&)> write;
    int whole;
    int32_t id;
    const char* name;
    int pictures;
    int subAlbums;
};

TEST_F(PictureTree, FolderRecordsAreReadUpToTheFirstFieldThatFails) {
    const Album holidays{3, "Holidays", {}, {{4, "Summer", {"a", "b"}, {}}, {5, "Winter", {"c"}, {}}}};
    const RecordCase cases[] = {
        {"empty album",
         [](CZVMSG& m) {
             WriteAlbum(m, {7, "Empty", {}, {}});
         },
         1, 7, "Empty", 0, 0},
        {"cut after the name",
         [](CZVMSG& m) {
             m.WriteInt(9);
             m.WriteString("Cut");
         },
         0, 9, "Cut", 0, 0},
        {"nested", [&](CZVMSG& m) { WriteAlbum(m, holidays); }, 1, 3, "Holidays", 0, 2},
        {"negative counts",
         [](CZVMSG& m) {
             m.WriteInt(1);
             m.WriteString("Minus");
             // A negative count adds nothing and makes the record fail, yet the id and name read
             // before it stay.
             m.WriteInt(-5);
             m.WriteInt(-1);
         },
         0, 1, "Minus", 0, 0},
        {"count far beyond the message",
         [](CZVMSG& m) {
             m.WriteInt(2);
             m.WriteString("Huge");
             // Claims 2147483647 names while one follows. That one becomes a picture and the next
             // read fails, so reading ends with the data and not with the count.
             m.WriteInt(0x7FFFFFFF);
             m.WriteString("only");
         },
         0, 2, "Huge", 1, 0},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, since Read appends to what a folder already holds.
        CPictureFolder folder(server);
        EXPECT_EQ(ReadInto(folder, c.write), c.whole);
        EXPECT_EQ(CPictureFolderTestPeer::FolderId(folder), c.id);
        EXPECT_STREQ(folder.GetName().GetAnsi(), c.name);
        EXPECT_EQ(folder.GetPictureCount(), c.pictures);
        EXPECT_EQ(folder.GetSubFolderCount(), c.subAlbums);
    }
}

TEST_F(PictureTree, ANestedRecordBuildsTheTreeAndASecondReadAppends) {
    const Album holidays{3, "Holidays", {"x"}, {{4, "Summer", {"a", "b"}, {}}, {5, "Winter", {"c"}, {}}}};
    ASSERT_EQ(ReadInto(root, [&](CZVMSG& m) { WriteAlbum(m, holidays); }), 1);
    ASSERT_EQ(ReadInto(root, [&](CZVMSG& m) { WriteAlbum(m, holidays); }), 1);
    EXPECT_EQ(root.GetPictureCount(), 2);
    ASSERT_EQ(root.GetSubFolderCount(), 4);
    // Both reads bring Summer and Winter, so the subfolders are Summer, Winter, Summer, Winter,
    // and index 2 is the Summer of the second read.
    CPictureFolder* summer = root.GetSubFolder(2);
    EXPECT_STREQ(summer->GetName().GetAnsi(), "Summer");
    EXPECT_EQ(summer->GetParent(), &root);
    EXPECT_EQ(summer->GetPicture(1)->GetIndex(), 1);
    EXPECT_STREQ(summer->GetPicture(1)->GetName().GetAnsi(), "b");
    // Numbering goes on across reads: the second "x" has index 1, not 0 again.
    EXPECT_EQ(root.GetPicture(1)->GetIndex(), 1);
    EXPECT_EQ(root.GetPicture(-1), nullptr);
    EXPECT_EQ(root.GetPicture(2), nullptr);
    EXPECT_EQ(root.IndexOf(root.GetPicture(1)), 1);
    // The item comes first in its own folder, but root does not hold it, so the answer is -1
    // rather than its position there.
    EXPECT_EQ(root.IndexOf(summer->GetPicture(0)), -1);
}

TEST_F(PictureTree, NestingDeeperThanSixteenIsRefused) {
    auto nested = [](int levels) {
        Album album{0, "level", {}, {}};
        // Builds from the inside out, each round wrapping the album so far in a new parent.
        // nested(16) is thus a top album with 16 levels below it, the deepest that is accepted.
        for (int i = 1; i <= levels; ++i) album = Album{i, "level", {"p"}, {album}};
        return album;
    };
    CPictureFolder allowed(server);
    EXPECT_EQ(ReadInto(allowed, [&](CZVMSG& m) { WriteAlbum(m, nested(CPictureFolder::kMaxDepth)); }), 1);
    CPictureFolder refused(server);
    EXPECT_EQ(ReadInto(refused, [&](CZVMSG& m) { WriteAlbum(m, nested(CPictureFolder::kMaxDepth + 1)); }), 0);
    int depth = 0;
    // Follows the first subfolder down and counts the steps. The refused record leaves its 16
    // permitted levels in place; just the one beyond them is missing.
    for (CPictureFolder* folder = &refused; folder->GetSubFolderCount(); folder = folder->GetSubFolder(0)) ++depth;
    EXPECT_EQ(depth, CPictureFolder::kMaxDepth);
}

TEST_F(PictureTree, AnItemAsksOnceAtATimeWithAnIdDrawnWhenItRegisters) {
    // A folder its owner fills (a device's titles) asks with the message and flag it was given.
    CPictureFolder filled(server, -1, ZVM_PICTURES_GETTHUMBNAILQ, 3);
    CPictureItem* item = filled.AddPicture("one");
    // Creating an item does not register it; that happens when it asks for a picture.
    EXPECT_FALSE(server.IsRegistered(item));
    // Ids handed out meanwhile do not matter: the item draws a fresh one.
    const uint16_t built = item->GetId();
    for (int i = 0; i < 5; ++i) server.NextQueryId();
    item->Request(80, 60, kPictureThumbnail);
    EXPECT_TRUE(server.IsRegistered(item));
    EXPECT_NE(item->GetId(), built);
    const testsupport::Frame request = NextRequest(ZVM_PICTURES_GETTHUMBNAILQ);
    EXPECT_EQ(request.sender, item->GetId());
    testsupport::PayloadReader reader(request.payload);
    std::vector<int32_t> values;
    // Reads until no integer is left, so a surplus field would fail the comparison too. The
    // expected -1 and 3 are the values handed to the folder's constructor.
    for (int32_t v; reader.Int(&v);) values.push_back(v);
    EXPECT_EQ(values, (std::vector<int32_t>{item->GetId(), 80, 60, -1, 0, 3}));

    // Comes while the thumbnail is still awaited, so it is dropped, not queued: one request is
    // sent and the pending kind stays the thumbnail. Without the Flush, a second request that was
    // merely late would go unnoticed.
    item->Request(800, 600, kPictureFull);
    Flush();
    EXPECT_EQ(ItemRequests(), 1);
    EXPECT_EQ(item->GetPending(), kPictureThumbnail);

    Answer(item, 80, 60, FlatJpeg(80, 60));
    EXPECT_FALSE(server.IsRegistered(item));
    EXPECT_EQ(item->GetPending(), kPictureNone);
    // The thumbnail is kept at the size answered.
    EXPECT_EQ(item->GetMemoryBytes(), 2 * 80 * 60);
}

TEST_F(PictureTree, AnyAnswerEndsTheWaitAndAnUnansweredRequestEndsAfterThirtySeconds) {
    CPictureItem* item = root.AddPicture("one");
    item->Request(80, 60, kPictureThumbnail);
    Answer(item, 80, 60, FlatJpeg(80, 60));
    // A thumbnail that is already there: the answer is dropped, the wait ends.
    item->Request(80, 60, kPictureThumbnail);
    Answer(item, 80, 60, FlatJpeg(80, 60));
    EXPECT_EQ(item->GetPending(), kPictureNone);
    EXPECT_FALSE(server.IsRegistered(item));

    item->Request(640, 480, kPictureFull);
    // Stops one millisecond short of the limit, where the item must still wait; the next
    // millisecond ends the wait exactly at kAnswerWaitMs.
    harness.Clock().Advance(CPictureItem::kAnswerWaitMs - 1);
    EXPECT_EQ(item->GetPending(), kPictureFull);
    harness.Clock().Advance(1);
    EXPECT_EQ(item->GetPending(), kPictureNone);
    item->Request(640, 480, kPictureFull);
    Flush();
    // Two thumbnails, the full picture that got no answer and the full picture asked for after the
    // wait ended.
    EXPECT_EQ(ItemRequests(), 4);
    EXPECT_TRUE(server.IsRegistered(item));
}

TEST_F(PictureTree, AnswersThatDoNotDecodeOrClaimHugeSizesLeaveNothingAndMayBeAskedAgain) {
    CPictureItem* item = root.AddPicture("one");
    const struct {
        const char* what;
        int32_t w, h;
        std::vector<uint8_t> jpeg;
    } cases[] = {
        {"not a JPEG", 16, 16, {1, 2, 3, 4}},
        {"no JPEG at all", 16, 16, {}},
        {"size past the limits", 100000, 100000, FlatJpeg(16, 16)},
        {"negative size", -16, 16, FlatJpeg(16, 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same item serves all cases, so each request also shows that the failure before it
        // left the item free to ask. In the last two cases the JPEG itself is whole and the size
        // claimed beside it is what is wrong.
        item->Request(16, 16, kPictureFull);
        Answer(item, c.w, c.h, c.jpeg);
        EXPECT_EQ(item->GetPicture(), nullptr);
        EXPECT_EQ(item->GetPending(), kPictureNone);
        EXPECT_FALSE(server.IsRegistered(item));
    }
    item->Request(16, 16, kPictureFull);
    Answer(item, 16, 16, FlatJpeg(16, 16));
    EXPECT_NE(item->GetPicture(), nullptr);
}

TEST_F(PictureTree, EnsurePictureKeepsTheSameSizeAndAsksAgainForAnother) {
    CPictureItem* item = root.AddPicture("one");
    item->EnsurePicture(33, 20);
    Answer(item, 33, 20, FlatJpeg(33, 20));
    ASSERT_NE(item->GetPicture(), nullptr);
    // Odd widths count their row length.
    EXPECT_EQ(item->GetMemoryBytes(), 2 * 34 * 20);
    item->EnsurePicture(33, 20);
    EXPECT_NE(item->GetPicture(), nullptr);
    EXPECT_EQ(item->GetPending(), kPictureNone);
    // Another size drops the old picture at once, before the new one arrives, so a caller must
    // expect null in between.
    item->EnsurePicture(64, 48);
    EXPECT_EQ(item->GetPicture(), nullptr);
    EXPECT_EQ(item->GetPending(), kPictureFull);
    Flush();
    // One request for 33 x 20 and one for 64 x 48; the repeated call for the same size sent
    // nothing.
    EXPECT_EQ(ItemRequests(), 2);
}

TEST_F(PictureTree, TheOldestLoadedPictureIsFoundAcrossTheTree) {
    ASSERT_EQ(ReadInto(root, [](CZVMSG& m) { WriteAlbum(m, {1, "Root", {"a", "b"}, {{2, "Sub", {"c"}, {}}}}); }), 1);
    CPictureItem* a = root.GetPicture(0);
    CPictureItem* b = root.GetPicture(1);
    CPictureItem* c = root.GetSubFolder(0)->GetPicture(0);
    EXPECT_EQ(root.FindOldestPicture(nullptr), nullptr);
    // The argument is the best candidate so far: with nothing loaded in the tree it comes back
    // unchanged, even though a holds no picture itself.
    EXPECT_EQ(root.FindOldestPicture(a), a);
    // Loads b before a without moving the clock. Their ages are equal, so finding a below shows
    // that the order in the tree decides, not the order of loading.
    for (CPictureItem* item : {b, a}) {
        item->EnsurePicture(16, 16);
        Answer(item, 16, 16, FlatJpeg(16, 16));
    }
    // Equal ages: the first met wins.
    EXPECT_EQ(root.FindOldestPicture(nullptr), a);
    harness.Clock().Advance(100);
    c->EnsurePicture(16, 16);
    Answer(c, 16, 16, FlatJpeg(16, 16));
    harness.Clock().Advance(100);
    EXPECT_EQ(root.FindOldestPicture(nullptr), a);
    a->FreePicture();
    EXPECT_EQ(root.FindOldestPicture(nullptr), b);
    // A 16 x 16 picture takes 2 * 16 * 16 = 512 bytes. Three were loaded and a was freed, which
    // leaves 1024 for b and the subfolder's c.
    EXPECT_EQ(root.GetTotalBytes(), 3u * 2 * 16 * 16 - 2 * 16 * 16);
    root.FreeAllPictures();
    EXPECT_EQ(root.FindOldestPicture(nullptr), nullptr);
    EXPECT_EQ(root.GetTotalBytes(), 0u);
}

}  // namespace
