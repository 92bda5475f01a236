/*
 * Drives a CSocketZV over a real loopback connection and checks how it connects, cuts the stream
 * into frames, closes, reads raw bytes and holds back output. The fixture's Peer opens a listener,
 * the socket connects to its port, and Accept then gives the descriptor through which a test
 * writes bytes or reads what the socket sent. The limit on silence is measured on a virtual clock,
 * so a test passes a minute without waiting for it. What crosses loopback arrives in its own time,
 * so the tests wait for it with a bound.
 */
#include "sentinax/model/socketzv.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/gateway_wire.h"
#include "support/loopback.h"
#include "support/virtual_clock.h"
#include "support/wait.h"

// The bytes the socket holds back for a later send, which nothing outside
// the socket sees until they arrive.
struct CSocketZVTestPeer {
    static size_t PendingOutput(const CSocketZV& socket) { return socket.m_output.size(); }
};

namespace {

using testsupport::Bytes;
using testsupport::EncodeFrame;
using testsupport::EncodeHeader;

// A listener on loopback; the peer end of the socket under test once accepted.
class Peer {
public:
    Peer() : m_listener(testsupport::ListenOnLoopback(&m_port)) {}
    ~Peer() {
        if (m_fd >= 0) close(m_fd);
        close(m_listener);
    }
    uint16_t Port() const { return m_port; }
    void Accept() {
        // A second Accept lets go of the earlier connection, so one Peer holds at most one.
        // AHandedOnHandleStaysOpen relies on this to move from the fixture's connection to its
        // own.
        if (m_fd >= 0) close(m_fd);
        m_fd = accept(m_listener, nullptr, nullptr);
    }
    int Fd() const { return m_fd; }
    void Write(const Bytes& bytes) const {
        // MSG_NOSIGNAL turns a send to a closed connection into an error this check reports;
        // without it SIGPIPE would end the whole test program.
        ASSERT_EQ(send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
    }
    void Close() {
        close(m_fd);
        // The reset keeps the destructor from closing the same number twice, when it may already
        // belong to another descriptor.
        m_fd = -1;
    }

private:
    // Must stay declared before m_listener: members are set up in this order, and the listener's
    // initializer writes the port here. The other way round, the 0 would overwrite it.
    uint16_t m_port = 0;
    int m_listener;
    int m_fd = -1;
};

const uint8_t kLoopbackAddress[4] = {127, 0, 0, 1};

// Calls Receive until it delivers; false once the connection closes or after the wait limit.
bool ReceiveWithin(CSocketZV& socket) {
    bool received = false;
    testsupport::WaitUntil([&] { return received || !socket.IsConnected(); },
                           [&] {
                               // Receive comes before the wait, so a frame already buffered is
                               // delivered even when no more data will come. The 5 only paces the
                               // polling.
                               received = socket.Receive();
                               if (!received) socket.WaitForData(5);
                               return true;
                           });
    return received;
}

TEST(CSocketZVConnect, ReportsInvalidAddressesAndRefusals) {
    // Three parts where an IPv4 address needs four.
    CSocketZV shortAddress("192.168.1", 80, 60000);
    EXPECT_FALSE(shortAddress.IsOk());
    EXPECT_EQ(shortAddress.GetError(), "Address invalid");

    testsupport::RefusingPort refusing;
    // This constructor takes the address as four bytes instead of text. The expected message
    // carries 10061, Winsock's number for a refused connection, whatever errno the platform itself
    // uses.
    CSocketZV refused(kLoopbackAddress, testsupport::PortOf(refusing.Address()), 60000);
    EXPECT_FALSE(refused.IsOk());
    EXPECT_FALSE(refused.IsConnected());
    EXPECT_EQ(refused.GetError(), "Error #10061 in connect(): Connection refused.");
}

class CSocketZVTest : public ::testing::Test {
protected:
    // The listener's backlog completes the connect before anyone accepts it, so one thread can
    // connect first and accept afterwards.
    CSocketZVTest() : socket("127.0.0.1", peer.Port(), 60000) { peer.Accept(); }

    // The order matters: the clock stands before the socket reads any time, and the peer has its
    // port before the socket connects to it.
    testsupport::VirtualClock clock;
    Peer peer;
    CSocketZV socket;
};

TEST_F(CSocketZVTest, DeliversFramesOneAtATime) {
    ASSERT_TRUE(socket.IsOk());
    const Bytes first = EncodeFrame({1, 0x1234, {1, 2, 3, 4}});
    const Bytes second = EncodeFrame({2, 0x5678, {}});
    // One write carries both frames, so the socket must cut them apart and keep the second for the
    // next Receive.
    peer.Write(testsupport::Join({first, second}));
    ASSERT_TRUE(ReceiveWithin(socket));
    EXPECT_EQ(Bytes(socket.GetMessage().begin(), socket.GetMessage().end()), first);
    peer.Close();  // the second frame is already here
    EXPECT_EQ(socket.Receive(), 1);
    EXPECT_EQ(Bytes(socket.GetMessage().begin(), socket.GetMessage().end()), second);
}

TEST_F(CSocketZVTest, AFrameInTwoPartsIsDeliveredWhateverTheGap) {
    const Bytes frame = EncodeFrame({0, 7, Bytes(40, 9)});
    // The payload alone is 40 bytes, so the first 20 cannot be a whole frame. Receive answers 0
    // and must keep them for the rest.
    peer.Write(Bytes(frame.begin(), frame.begin() + 20));
    ASSERT_TRUE(socket.WaitForData(1000));
    EXPECT_EQ(socket.Receive(), 0);
    EXPECT_TRUE(socket.IsConnected());
    clock.Advance(300);
    peer.Write(Bytes(frame.begin() + 20, frame.end()));
    ASSERT_TRUE(ReceiveWithin(socket));
    EXPECT_EQ(socket.GetMessage().size(), frame.size());
}

TEST_F(CSocketZVTest, TheLargestFrameIsDeliveredALargerOneCloses) {
    const Bytes largest = EncodeFrame({0, 1, Bytes(CSocketZV::kMaxPayload, 0x5A)});
    // The largest frame may exceed what the network buffers hold. Written from this thread, the
    // send could block with nobody reading, so the writer runs beside the reader.
    std::thread writer([&] { peer.Write(largest); });
    const bool received = ReceiveWithin(socket);
    // Joined before the assertion: leaving the test with a thread still joinable would terminate
    // the program.
    writer.join();
    ASSERT_TRUE(received);
    EXPECT_EQ(socket.GetMessage().size(), largest.size());

    // Only the header is sent. The length it announces is enough to close the connection, without
    // waiting for a payload.
    peer.Write(EncodeHeader(0, 1, CSocketZV::kMaxPayload + 1));
    EXPECT_FALSE(ReceiveWithin(socket));
    EXPECT_FALSE(socket.IsConnected());
}

TEST_F(CSocketZVTest, ANegativeLengthCloses) {
    peer.Write(EncodeHeader(0, 1, -8));
    EXPECT_FALSE(ReceiveWithin(socket));
    EXPECT_FALSE(socket.IsConnected());
}

TEST_F(CSocketZVTest, SilenceBeyondTheLimitCloses) {
    // Exactly 60000 is still within the limit the fixture set and 60001 is beyond it. The empty
    // Receive in between must not count as traffic, or the one further tick would not close.
    clock.Advance(60000);
    EXPECT_EQ(socket.Receive(), 0);
    EXPECT_TRUE(socket.IsConnected());
    clock.Advance(1);
    EXPECT_EQ(socket.Receive(), 0);
    EXPECT_FALSE(socket.IsConnected());
}

TEST_F(CSocketZVTest, APeerThatClosesIsNoticed) {
    peer.Close();
    EXPECT_FALSE(ReceiveWithin(socket));
    EXPECT_FALSE(socket.IsConnected());
}

TEST_F(CSocketZVTest, RawBytesAreTakenAsTheyCome) {
    // Zero asks for whatever has arrived, and any other count for exactly that many bytes or
    // nothing. Of the five bytes written, 8 gets none and leaves them in place, 2 takes the first
    // two, and 0 then takes the other three.
    EXPECT_EQ(socket.ReceiveRaw(0), 0);
    peer.Write({1, 2, 3, 4, 5});
    ASSERT_TRUE(socket.WaitForData(1000));
    EXPECT_EQ(socket.ReceiveRaw(8), 0);  // not that many yet
    EXPECT_EQ(socket.ReceiveRaw(2), 1);
    EXPECT_EQ(Bytes(socket.GetMessage().begin(), socket.GetMessage().end()), (Bytes{1, 2}));
    EXPECT_EQ(socket.ReceiveRaw(0), 1);
    EXPECT_EQ(Bytes(socket.GetMessage().begin(), socket.GetMessage().end()), (Bytes{3, 4, 5}));
}

// Sends until the network holds bytes back, then fills the held output to its limit. Each
// send first flushes a piece of what is held, which the network may take as its buffers
// drain, so the filling goes on until the held output stands at the limit.
void FillOutput(CSocketZV& socket) {
    const Bytes chunk(1000, 0x11);
    while (CSocketZVTestPeer::PendingOutput(socket) == 0)
        ASSERT_TRUE(socket.Send(static_cast<int32_t>(chunk.size()), chunk.data()));
    const Bytes fill(CSocketZV::kOutputSize, 0x22);
    // Asks for just the room that is left. If the send's own flush gets rid of some held bytes,
    // the total ends below the limit and another round tops it up.
    while (CSocketZVTestPeer::PendingOutput(socket) < CSocketZV::kOutputSize)
        ASSERT_TRUE(socket.Send(static_cast<int32_t>(CSocketZV::kOutputSize - CSocketZVTestPeer::PendingOutput(socket)),
                                fill.data()));
    ASSERT_EQ(CSocketZVTestPeer::PendingOutput(socket), CSocketZV::kOutputSize);
}

TEST_F(CSocketZVTest, OutputBeyondTheHeldLimitCloses) {
    FillOutput(socket);
    // The send's flush frees at most one piece, whatever the network takes, so one byte
    // more than a piece cannot fit.
    const Bytes beyond(CSocketZV::kFlushPiece + 1, 0x33);
    EXPECT_FALSE(socket.Send(static_cast<int32_t>(beyond.size()), beyond.data()));
    EXPECT_FALSE(socket.IsConnected());
}

TEST_F(CSocketZVTest, HeldOutputDrainsInPiecesAndKeepsItsOrder) {
    FillOutput(socket);
    uint8_t lastSeen = 0;
    const auto readPeer = [&] {
        uint8_t buffer[65536];
        // MSG_DONTWAIT ends the loop once nothing more has arrived. Only the last byte of each
        // read is kept, so lastSeen follows the end of the stream.
        for (ssize_t got; (got = recv(peer.Fd(), buffer, sizeof buffer, MSG_DONTWAIT)) > 0;) lastSeen = buffer[got - 1];
    };
    bool lastSent = false;
    const uint8_t last = 0x33;
    EXPECT_TRUE(testsupport::WaitUntil([&] { return CSocketZVTestPeer::PendingOutput(socket) == 0; },
                                       [&] {
                                           const size_t before = CSocketZVTestPeer::PendingOutput(socket);
                                           readPeer();
                                           socket.FlushOutput();
                                           // Both sizes are unsigned, so output that grew during a
                                           // flush would wrap to a huge difference and fail here
                                           // too.
                                           EXPECT_LE(before - CSocketZVTestPeer::PendingOutput(socket),
                                                     CSocketZV::kFlushPiece);
                                           // A send while output is held goes behind it.
                                           if (!lastSent && CSocketZVTestPeer::PendingOutput(socket) > 0 &&
                                               CSocketZVTestPeer::PendingOutput(socket) < CSocketZV::kOutputSize) {
                                               // Sent once, and only while some output is held but
                                               // not the full limit: with nothing held it would
                                               // prove no order, and at the limit it might find no
                                               // room. Its value differs from the 0x11 and 0x22 of
                                               // the filling, so the peer can tell it apart.
                                               EXPECT_TRUE(socket.Send(1, &last));
                                               lastSent = true;
                                           }
                                           return true;
                                       }));
    // Guards the test itself: had the output drained without the extra byte going in, the order
    // would not have been tested.
    EXPECT_TRUE(lastSent);
    // Sent is not yet arrived: the peer waits for the last byte, bounded.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return lastSeen == last; },
                                       [&] {
                                           pollfd readable{peer.Fd(), POLLIN, 0};
                                           poll(&readable, 1, 10);
                                           readPeer();
                                           return true;
                                       }));
}

TEST_F(CSocketZVTest, AHandedOnHandleStaysOpen) {
    int handle = -1;
    {
        CSocketZV handed("127.0.0.1", peer.Port(), 60000);
        peer.Accept();
        // From here the caller owns the descriptor. The socket reports itself unconnected, and its
        // destructor at the end of the block must leave the handle open.
        handle = handed.TakeHandle();
        EXPECT_FALSE(handed.IsConnected());
    }
    ASSERT_GE(handle, 0);
    EXPECT_EQ(send(handle, "x", 1, MSG_NOSIGNAL), 1);
    close(handle);
}

}  // namespace
