/*
 * Tests the client's WebSocket link in two parts: how a URL is split into host, port and path, and
 * what the link reports when nothing answers. The first part runs a table through the static
 * parser and opens no connection. The second makes a real link to a loopback port and waits on it
 * until its state is Closed. Without STOVENIC_NET_CLIENT none of this is compiled.
 */
#ifdef STOVENIC_NET_CLIENT
#include <gtest/gtest.h>

#include "net/client/WebSocketLink.h"

namespace {

using net::WebSocketLink;

TEST(WebSocketLink, ReadsOnlyAWebSocketAddressWithAHostAndAPort) {
    const struct {
        const char* url;
        const char* host;  // nullptr: refused
        const char* port;
        const char* path;
    } cases[] = {
        {"ws://127.0.0.1:8080/new", "127.0.0.1", "8080", "/new"},
        {"ws://kitchen.lan/ABC", "kitchen.lan", "80", "/ABC"},
        {"ws://[::1]:9000/room/X", "::1", "9000", "/room/X"},
        {"ws://host:1", "host", "1", "/"},
        {"wss://host:1/new", nullptr, nullptr, nullptr},
        {"http://host:1/new", nullptr, nullptr, nullptr},
        {"ws://host:0/new", nullptr, nullptr, nullptr},
        {"ws://host:65536/new", nullptr, nullptr, nullptr},
        {"ws://host:8x/new", nullptr, nullptr, nullptr},
        {"ws://:80/new", nullptr, nullptr, nullptr},
        {"ws://[::1/new", nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        WebSocketLink::Address address;
        std::string why;
        const bool ok = WebSocketLink::ParseUrl(c.url, address, why);
        // Asserted, not expected: a refused row has null in every other column, and comparing a
        // string with a null pointer below would be undefined.
        ASSERT_EQ(ok, c.host != nullptr) << c.url << ": " << why;
        if (!ok) {
            EXPECT_NE(why.find(c.url), std::string::npos) << why;
            continue;
        }
        EXPECT_EQ(address.host, c.host) << c.url;
        EXPECT_EQ(address.port, c.port) << c.url;
        EXPECT_EQ(address.path, c.path) << c.url;
    }
}

TEST(WebSocketLink, APortNobodyListensOnClosesTheLinkSayingSo) {
    // A port of 127.0.0.1 taken for a moment and let go: nothing listens there now.
    boost::asio::io_context io;
    // Port 0 lets the system pick a free port. Its number has to be read before the close, while
    // the acceptor still has a local endpoint.
    boost::asio::ip::tcp::acceptor probe(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    const std::string port = std::to_string(probe.local_endpoint().port());
    probe.close();
    WebSocketLink link({"127.0.0.1", port, "/new"});
    // The count bounds the loop, so a link that stays open fails the assertion below instead of
    // looping forever.
    for (int i = 0; i < 100 && link.GetState() != play::RoomLink::State::Closed; ++i)
        link.Wait(0.05);
    ASSERT_EQ(link.GetState(), play::RoomLink::State::Closed);
    EXPECT_NE(link.CloseText().find("cannot connect to 127.0.0.1:" + port), std::string::npos)
        << link.CloseText();
    net::Message message;
    EXPECT_FALSE(link.Poll(message));
}

}  // namespace
#endif
