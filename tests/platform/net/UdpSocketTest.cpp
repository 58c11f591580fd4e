/*
 * Exercises UDP sockets and address lookup on the loopback interface alone. A socket is opened,
 * then bound or connected, and after that it sends and receives. Failures come back as values:
 * sends return false, receives carry a status, and lookups carry an error text. Waiting receives
 * take a limit in milliseconds, while TryReceive returns at once.
 */
#include "platform/net/UdpSocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

using namespace Platform::Net;

namespace {
// The first part of the address is the highest byte: 0x7F is 127, and the rest spells 0.0.1.
constexpr Ipv4Address kLoopback{0x7F000001};
}

TEST(UdpSocket, ResolvesDottedAddressesAndRejectsEmptyOnes) {
    ResolveResult ok = ResolveIpv4("127.0.0.1");
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    ASSERT_FALSE(ok.addresses.empty());
    EXPECT_EQ(ok.addresses.front(), kLoopback);
    EXPECT_EQ(ok.addresses.front().ToString(), "127.0.0.1");

    EXPECT_FALSE(ResolveIpv4("").error.empty());
}

TEST(UdpSocket, ExchangesDatagramsOverLoopback) {
    UdpSocket server;
    ASSERT_TRUE(server.Open());
    // Port 0 lets the system pick a free one, so parallel runs do not collide; LocalPort then
    // tells which it was.
    ASSERT_TRUE(server.Bind(kLoopback, 0));
    uint16_t port = server.LocalPort();
    ASSERT_NE(port, 0);

    UdpSocket client;
    ASSERT_TRUE(client.Open());
    // Connecting a UDP socket only fixes its peer. Nothing is sent, so the server has nothing to
    // accept.
    ASSERT_TRUE(client.Connect(kLoopback, port));
    char nothing[8];
    EXPECT_EQ(client.TryReceive(nothing, sizeof nothing).status, ReceiveStatus::WouldBlock);
    ASSERT_TRUE(client.Send("ping", 4));

    char buffer[16] = {};
    Ipv4Address from;
    uint16_t fromPort = 0;
    // The client never bound a port itself, so the server learns where to answer from the sender
    // address filled in here.
    ReceiveResult got = server.ReceiveFrom(buffer, sizeof buffer, 2000, from, fromPort);
    ASSERT_EQ(got.status, ReceiveStatus::Received) << got.error;
    // Built from the received size, since a datagram carries no terminating zero.
    EXPECT_EQ(std::string(buffer, got.size), "ping");
    EXPECT_EQ(from, kLoopback);
    ASSERT_TRUE(server.SendTo("pong!", 5, from, fromPort));

    // Loopback delivery is done once SendTo returns, so a receive that never waits sees it.
    char reply[16] = {};
    ReceiveResult answer = client.TryReceive(reply, sizeof reply);
    ASSERT_EQ(answer.status, ReceiveStatus::Received);
    EXPECT_EQ(std::string(reply, answer.size), "pong!");
}

TEST(UdpSocket, ReceiveEndsAtItsTimeOutOrWhenClosed) {
    UdpSocket socket;
    ASSERT_TRUE(socket.Open());
    ASSERT_TRUE(socket.Bind(kLoopback, 0));
    char buffer[8];
    EXPECT_EQ(socket.Receive(buffer, sizeof buffer, 20).status, ReceiveStatus::TimedOut);

    // Close may run before Receive starts or while it waits; both orders must give Closed. A Close
    // that failed to wake the wait would show as TimedOut after ten seconds.
    std::thread closer([&] { socket.Close(); });
    ReceiveResult closed = socket.Receive(buffer, sizeof buffer, 10000);
    closer.join();
    EXPECT_EQ(closed.status, ReceiveStatus::Closed);
    EXPECT_FALSE(socket.IsOpen());
    EXPECT_EQ(socket.TryReceive(buffer, sizeof buffer).status, ReceiveStatus::Closed);
}

TEST(UdpSocket, UnopenedSocketReportsErrorsWithoutCrashing) {
    UdpSocket socket;
    EXPECT_FALSE(socket.Send("x", 1));
    EXPECT_FALSE(socket.LastError().empty());
    EXPECT_FALSE(socket.Connect(kLoopback, 9));
    char buffer[4];
    EXPECT_EQ(socket.Receive(buffer, sizeof buffer, 0).status, ReceiveStatus::Closed);
    // Closing a socket that was never opened must do no harm.
    socket.Close();
}
