/*
 * Checks the records kept in the system configuration: addresses, components, cameras and devices.
 * Messages built by hand are read into a record, and what the record then writes is compared value
 * by value. For components and cameras the scripted link supplies the answers and keeps a copy of
 * each request, so a test calls Refresh or Store and then inspects the last one asked. Without a
 * queued answer the link returns null and the call fails. The address and device tests also show
 * that a read which fails leaves the earlier content in place.
 */
#include "core/syscomponent.h"
#include "core/addressrecord.h"
#include "core/devicerecord.h"
#include "core/videocamera.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/fake_link.h"

using ::testing::ElementsAre;

namespace {

TEST(AddressRecordTest, TextAndByteForms) {
    CAddressRecord address;
    auto bytes = MsgBuilder(1).Byte(192).Byte(168).Byte(1).Byte(20).Take();
    ASSERT_TRUE(address.ReadBytes(*bytes));
    EXPECT_EQ(address.ToText(), "192.168.1.20");

    CZVMSG out(0, 1);
    address.SetPort(80);
    ASSERT_TRUE(address.WriteBytes(out));
    // The byte form holds only the four parts. The int form with true adds the port as a fifth
    // value, and the copy must read both forms in the order they were written.
    ASSERT_TRUE(address.WriteInts(out, true));
    out.ResetPosition();
    CAddressRecord copy;
    ASSERT_TRUE(copy.ReadBytes(out));
    ASSERT_TRUE(copy.ReadInts(out, true));
    EXPECT_EQ(copy.ToText(), "192.168.1.20");
    EXPECT_EQ(copy.GetPort(), 80);

    // Each short is cut to its low byte: 0x10A gives 10 and 0xFF04 gives 4.
    auto shorts = MsgBuilder(1).Short(0x10A).Short(2).Short(3).Short(0xFF04).Take();
    ASSERT_TRUE(copy.ReadShorts(*shorts));
    EXPECT_EQ(copy.ToText(), "10.2.3.4");
    // The copy held port 80 before. The short form brings no port and sets it to 0.
    EXPECT_EQ(copy.GetPort(), 0);

    copy.Clear();
    EXPECT_EQ(copy.ToText(), "0.0.0.0");
}

TEST(AddressRecordTest, ReadsReportAMissingValueAndKeepTheRecord) {
    CAddressRecord address{10, 0, 0, 1, 8080};
    auto ints = MsgBuilder(1).Int(192).Int(168).Int(1).Int(20).Take();
    // With true a fifth int is needed for the port. Only four are there, so the read fails and not
    // even the four parts it could read are taken over.
    EXPECT_FALSE(address.ReadInts(*ints, true));
    EXPECT_EQ(address.ToText(), "10.0.0.1");
    EXPECT_EQ(address.GetPort(), 8080);

    // One value short of an address, and likewise for the shorts below. Parts must not be stored
    // one at a time as they are read, or the record would end up half changed.
    auto three = MsgBuilder(1).Byte(1).Byte(2).Byte(3).Take();
    EXPECT_FALSE(address.ReadBytes(*three));
    auto shorts = MsgBuilder(1).Short(1).Short(2).Short(3).Take();
    EXPECT_FALSE(address.ReadShorts(*shorts));
    EXPECT_EQ(address.ToText(), "10.0.0.1");

    // Ints are cut to their low byte, the port to 16 bits.
    auto wide = MsgBuilder(1).Int(0x1C0).Int(168).Int(1).Int(20).Int(0x10050).Take();
    // 0x1C0 keeps 0xC0, which is 192, and 0x10050 keeps 0x50, which is port 80.
    ASSERT_TRUE(address.ReadInts(*wide, true));
    EXPECT_EQ(address.ToText(), "192.168.1.20");
    EXPECT_EQ(address.GetPort(), 0x50);
}

// Makes the message a component or camera is constructed from, with a different number for most
// values so that a mix-up shows. Callers pass it as a temporary that is gone after the
// declaration, so a constructor has to copy what it needs.
std::unique_ptr<CZVMSG> Creating(int32_t kind) {
    // name, value B, id, value A, kind, value E, value F, value C
    return MsgBuilder(1).String("Gate").Int(2).Int(31).Int(3).Int(kind).Int(4).Int(5).Int(6).Take();
}

// What Store sent last: id, name, values B and D, then the ints by kind.
struct Stored {
    // The defaults are what a test sees when Store failed, so an id of 0 instead of 31 points to a
    // request that was not accepted.
    int32_t id = 0;
    std::string name;
    int32_t b = 0, d = 0;
    std::vector<int32_t> rest;
};

// Queues the acknowledgement first, since the component's Store fails without an answer, then
// takes the request apart from the copy the link kept. The fields common to the kinds are read by
// name; what follows depends on the kind and is gathered in rest until no int is left.
Stored Store(FakeLink& link, CSystemComponent& component) {
    link.Acknowledge(ZVM_SYSCONFIG_SETCOMPONENTQ);
    Stored stored;
    if (!component.Store()) return stored;
    CZVMSG& request = *link.asked.back().message;
    EXPECT_EQ(request.GetId(), ZVM_SYSCONFIG_SETCOMPONENTQ);
    EXPECT_TRUE(request.ReadInt(stored.id) && request.ReadString(stored.name) && request.ReadInt(stored.b) &&
                request.ReadInt(stored.d));
    int32_t v = 0;
    while (request.ReadInt(v)) stored.rest.push_back(v);
    return stored;
}

TEST(SystemComponentTest, ConstructorReadsTheCreatingMessage) {
    FakeLink link;
    CSystemComponent component(link, ZVVariant::Config, 3, *Creating(2));
    EXPECT_EQ(component.GetName(), "Gate");
    EXPECT_EQ(component.GetId(), 31);
    EXPECT_EQ(component.GetKind(), 2);
    EXPECT_EQ(component.GetType(), 3);
    const Stored network = Store(link, component);
    EXPECT_EQ(network.b, 2);
    // Kind 2 stores four address parts and a port. The 4 and 5 of the creating message do not turn
    // up here, as the address is only filled by a refresh.
    EXPECT_THAT(network.rest, ElementsAre(0, 0, 0, 0, 0));  // no address yet

    CSystemComponent plain(link, ZVVariant::Config, 3, *Creating(0));
    // Kind 0 sends values E and F from the creating message; value C, 6, is not among them.
    EXPECT_THAT(Store(link, plain).rest, ElementsAre(4, 5));
}

TEST(SystemComponentTest, RefreshReadsTheAnswerByKind) {
    FakeLink link;
    CSystemComponent network(link, ZVVariant::Config, 1, *Creating(2));
    // Nothing is queued yet, so the link answers null and the refresh reports failure.
    EXPECT_FALSE(network.Refresh());
    // Name, values B and D, then for kind 2 the four address parts and the port.
    link.Answer(ZVM_SYSCONFIG_GETCOMPONENTQ, MsgBuilder(ZVM_SYSCONFIG_GETCOMPONENTA)
                                                 .String("Camera NVR")
                                                 .Int(10)
                                                 .Int(11)
                                                 .Int(10)
                                                 .Int(1)
                                                 .Int(2)
                                                 .Int(3)
                                                 .Int(554)
                                                 .Take());
    ASSERT_TRUE(network.Refresh());
    // The request carries nothing but the component's id.
    EXPECT_THAT(IntsOf(*link.asked.back().message), ElementsAre(31));
    EXPECT_EQ(network.GetName(), "Camera NVR");
    // Values without a getter in use here are checked through what the component stores after the
    // refresh.
    const Stored address = Store(link, network);
    EXPECT_EQ(address.b, 10);
    EXPECT_EQ(address.d, 11);
    EXPECT_THAT(address.rest, ElementsAre(10, 1, 2, 3, 554));

    CSystemComponent plain(link, ZVVariant::Config, 1, *Creating(4));
    link.Answer(ZVM_SYSCONFIG_GETCOMPONENTQ,
                MsgBuilder(ZVM_SYSCONFIG_GETCOMPONENTA).String("Relay").Int(1).Int(2).Int(7).Int(8).Int(9).Take());
    ASSERT_TRUE(plain.Refresh());
    EXPECT_THAT(Store(link, plain).rest, ElementsAre(7, 8));  // value G is read, never stored

    // Kind 7 has nothing after value D.
    CSystemComponent other(link, ZVVariant::Config, 1, *Creating(7));
    // The answer ends after value D and must still count as complete for this kind, unlike the
    // short answer below.
    link.Answer(ZVM_SYSCONFIG_GETCOMPONENTQ,
                MsgBuilder(ZVM_SYSCONFIG_GETCOMPONENTA).String("Other").Int(1).Int(2).Take());
    ASSERT_TRUE(other.Refresh());
    const Stored nothingAfter = Store(link, other);
    EXPECT_EQ(nothingAfter.d, 2);
    EXPECT_TRUE(nothingAfter.rest.empty());

    // An answer cut short is no refresh.
    link.Answer(ZVM_SYSCONFIG_GETCOMPONENTQ,
                MsgBuilder(ZVM_SYSCONFIG_GETCOMPONENTA).String("Short").Int(1).Int(2).Int(3).Take());
    // Kind 4 needs values E, F and G after value D, but only E is present.
    EXPECT_FALSE(plain.Refresh());
}

TEST(SystemComponentTest, StoreWritesTheFieldsByKind) {
    FakeLink link;
    CSystemComponent network(link, ZVVariant::Config, 1, *Creating(2));
    link.Answer(ZVM_SYSCONFIG_GETCOMPONENTQ, MsgBuilder(ZVM_SYSCONFIG_GETCOMPONENTA)
                                                 .String("Gate")
                                                 .Int(2)
                                                 .Int(9)
                                                 .Int(192)
                                                 .Int(168)
                                                 .Int(0)
                                                 .Int(7)
                                                 .Int(8000)
                                                 .Take());
    ASSERT_TRUE(network.Refresh());
    // No acknowledgement is queued, so this fails. The link still records the request, which is
    // why the one inspected below is the last and not the first.
    EXPECT_FALSE(network.Store());
    link.Acknowledge(ZVM_SYSCONFIG_SETCOMPONENTQ);
    ASSERT_TRUE(network.Store());

    CZVMSG& request = *link.asked.back().message;
    EXPECT_EQ(request.GetId(), ZVM_SYSCONFIG_SETCOMPONENTQ);
    int32_t id = 0, b = 0, d = 0;
    std::string name;
    ASSERT_TRUE(request.ReadInt(id) && request.ReadString(name) && request.ReadInt(b) && request.ReadInt(d));
    EXPECT_EQ(id, 31);
    EXPECT_EQ(name, "Gate");
    EXPECT_EQ(b, 2);
    EXPECT_EQ(d, 9);
    CAddressRecord sent;
    // Reading the address back with the record's own int form shows that Store uses the same
    // layout, port last.
    ASSERT_TRUE(sent.ReadInts(request, true));
    EXPECT_EQ(sent.ToText(), "192.168.0.7");
    EXPECT_EQ(sent.GetPort(), 8000);
    // The read must fail: nothing may follow the port.
    EXPECT_FALSE(request.ReadInt(id));

    // Plain kinds send values E and F; value G is never stored.
    CSystemComponent plain(link, ZVVariant::Config, 1, *Creating(0));
    link.Acknowledge(ZVM_SYSCONFIG_SETCOMPONENTQ);
    ASSERT_TRUE(plain.Store());
    CZVMSG& second = *link.asked.back().message;
    // The component was never refreshed, so these values come from the creating message.
    ASSERT_TRUE(second.ReadInt(id) && second.ReadString(name) && second.ReadInt(b) && second.ReadInt(d));
    int32_t e = 0, f = 0;
    ASSERT_TRUE(second.ReadInt(e) && second.ReadInt(f));
    EXPECT_EQ(e, 4);
    EXPECT_EQ(f, 5);
    EXPECT_FALSE(second.ReadInt(e));
}

TEST(VideoCameraTest, RefreshAndStoreKeepTheWireOrder) {
    FakeLink link;
    CVideoCamera camera(link, ZVVariant::Config, *Creating(3));
    // The camera's type is 8 although value A in the creating message is 3.
    EXPECT_EQ(camera.GetType(), 8);
    // Stays 0 until a refresh brings the first int of the camera answer.
    EXPECT_EQ(camera.GetValue(), 0);

    MsgBuilder answer(ZVM_VIDEO_GETCAMERAA);
    answer.Int(5).String("Front").String("rtsp");
    // Ten distinct values, the first three out of order, so that two swapped fields cannot pass
    // unnoticed.
    for (int32_t v : {2, 3, 1, 4, 5, 6, 7, 8, 9, 10}) answer.Int(v * 100);
    link.Answer(ZVM_VIDEO_GETCAMERAQ, answer.Take());
    ASSERT_TRUE(camera.Refresh());
    EXPECT_EQ(camera.GetValue(), 5);
    EXPECT_EQ(camera.GetText2(), "rtsp");

    link.Acknowledge(ZVM_VIDEO_SETCAMERAQ);
    ASSERT_TRUE(camera.Store());
    CZVMSG& request = *link.asked.back().message;
    int32_t id = 0;
    std::string text1, text2;
    ASSERT_TRUE(request.ReadInt(id) && request.ReadString(text1) && request.ReadString(text2));
    // The stored request begins with the camera's id, where the answer had the value 5.
    EXPECT_EQ(id, 31);
    EXPECT_EQ(text1, "Front");
    EXPECT_EQ(text2, "rtsp");
    std::vector<int32_t> values;
    int32_t v = 0;
    while (request.ReadInt(v)) values.push_back(v);
    // The ints go back in exactly the order they came in.
    EXPECT_THAT(values, ElementsAre(200, 300, 100, 400, 500, 600, 700, 800, 900, 1000));

    // Both strings' worth of data is not there, nor are the ten ints, so the refresh must fail.
    link.Answer(ZVM_VIDEO_GETCAMERAQ, MsgBuilder(ZVM_VIDEO_GETCAMERAA).Int(5).String("x").Take());
    EXPECT_FALSE(camera.Refresh());
}

// Payload and string limits differ between the programs, so every request is
// built for the program that sends it.
TEST(SystemComponentTest, RequestsAreBuiltForTheirProgram) {
    for (ZVVariant variant : {ZVVariant::Tablet, ZVVariant::Config, ZVVariant::Monitor}) {
        FakeLink link;
        CSystemComponent component(link, variant, 1, *Creating(2));
        CVideoCamera camera(link, variant, *Creating(3));
        // No answers are queued, so these four calls fail and their results are ignored. The
        // requests are recorded all the same, and they are what is checked.
        component.Refresh();
        component.Store();
        camera.Refresh();
        camera.Store();
        // One request per call, in call order: a failed refresh neither repeats its request nor
        // keeps the following store from being sent.
        ASSERT_THAT(link.AskedIds(), ElementsAre(ZVM_SYSCONFIG_GETCOMPONENTQ, ZVM_SYSCONFIG_SETCOMPONENTQ,
                                                 ZVM_VIDEO_GETCAMERAQ, ZVM_VIDEO_SETCAMERAQ));
        for (const AskedRequest& request : link.asked)
            EXPECT_EQ(request.message->GetVariant(), variant) << request.message->GetId();
    }
}

TEST(DeviceRecordTest, RoundTripThroughAMessage) {
    CDeviceRecord device(12);
    EXPECT_EQ(device.GetName(), "New Device");
    const uint8_t bytes[] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(device.Append(bytes, 5));
    // Appends behind the first five bytes instead of replacing them, giving a length of 7.
    ASSERT_TRUE(device.Append(bytes, 2));
    EXPECT_EQ(device.GetLength(), 7);

    CZVMSG message(0, 1);
    ASSERT_TRUE(device.Write(message));
    // Id 4, name length 4, the 10 characters of the name padded to 12, data length 4, then the
    // data.
    EXPECT_EQ(message.GetLength(), 4 + 4 + 12 + 4 + 8);  // the data padded to 8
    message.ResetPosition();
    CDeviceRecord copy(0);
    ASSERT_TRUE(copy.Read(message));
    EXPECT_EQ(copy.GetId(), 12);
    EXPECT_EQ(copy.GetName(), "New Device");
    // The padding byte is skipped and does not count: the length stays 7 and not 8.
    EXPECT_EQ(copy.GetLength(), 7);
    EXPECT_THAT(std::vector<uint8_t>(copy.GetData().begin(), copy.GetData().begin() + 7),
                ElementsAre(1, 2, 3, 4, 5, 1, 2));
}

TEST(DeviceRecordTest, NothingGoesPastTheDataBlock) {
    CDeviceRecord device(1);
    std::vector<uint8_t> block(CDeviceRecord::kDataSize, 0xAB);
    ASSERT_TRUE(device.Append(block.data(), 1000));
    // 1000 + 25 is one more than the block of 1024 holds. The append is refused whole, so the
    // length stays 1000 and the next 24 bytes still fit exactly.
    EXPECT_FALSE(device.Append(block.data(), 25));
    EXPECT_EQ(device.GetLength(), 1000);
    ASSERT_TRUE(device.Append(block.data(), 24));
    EXPECT_EQ(device.GetLength(), CDeviceRecord::kDataSize);
    EXPECT_FALSE(device.Append(block.data(), 1));

    // A length beyond the block, with the bytes present, is refused whole.
    MsgBuilder big(1);
    // The announced length is 1025; the 1028 bytes that follow include its padding to a multiple
    // of 4. Missing data therefore cannot be the reason for the refusal.
    big.Int(2).String("Big").Int(CDeviceRecord::kDataSize + 1).Bytes(std::vector<uint8_t>(1028, 1));
    CDeviceRecord target(5);
    EXPECT_FALSE(target.Read(*big.Take()));
    // Id and name come before the bad length on the wire, yet the record must still hold its own.
    EXPECT_EQ(target.GetId(), 5);
    EXPECT_EQ(target.GetName(), "New Device");
    EXPECT_EQ(target.GetLength(), 0);

    // Reduced to 16 bits first: 0x10004 is a length of 4.
    MsgBuilder wrapped(1);
    wrapped.Int(2).String("Wrap").Int(0x10004).Bytes({9, 8, 7, 6});
    ASSERT_TRUE(target.Read(*wrapped.Take()));
    EXPECT_EQ(target.GetLength(), 4);
    EXPECT_EQ(target.GetData()[3], 6);

    MsgBuilder cut(1);
    // Announces 8 bytes and brings 3. The name from the earlier successful read has to survive
    // this failure.
    cut.Int(2).String("Cut").Int(8).Bytes({1, 2, 3});
    EXPECT_FALSE(target.Read(*cut.Take()));
    EXPECT_EQ(target.GetName(), "Wrap");
}

}  // namespace
