#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "net/Message.h"
#include "play/RoomLink.h"

namespace testsupport {

// The relay and the other devices of a room, in memory: every message the client sends is kept
// (and handed to `onSend`, where a test answers as the relay would), and the test queues what
// the relay says. Pings are answered at once unless `answerPings` is off.
class FakeRoomLink : public play::RoomLink {
  public:
    State GetState() const override { return state; }
    std::string_view CloseText() const override { return closeText; }
    void Send(const net::Message& message) override {
        if (state == State::Closed) return;
        sent.push_back(message);
        if (message.type == net::MessageType::Ping && answerPings) {
            net::Message pong = message;
            pong.type = net::MessageType::Pong;
            toClient.push_back(pong);
        }
        if (onSend) onSend(message);
    }
    bool Poll(net::Message& out) override {
        if (toClient.empty()) return false;
        out = toClient.front();
        toClient.pop_front();
        return true;
    }
    void Close() override {
        state = State::Closed;
        closeText = "this client left the room";
        leftRoom = true;
    }

    // The messages of one type the client sent.
    std::vector<net::Message> Sent(net::MessageType type) const {
        std::vector<net::Message> out;
        for (const net::Message& m : sent)
            if (m.type == type) out.push_back(m);
        return out;
    }

    static net::Message Welcome(bool created, int seat, int players) {
        net::Message m;
        m.type = created ? net::MessageType::RoomCreated : net::MessageType::Joined;
        if (created) m.code = {'2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E'};
        m.seat = static_cast<std::uint8_t>(seat);
        m.players = static_cast<std::uint8_t>(players);
        return m;
    }
    static net::Message Start(int players) {
        net::Message m;
        m.type = net::MessageType::Start;
        m.players = static_cast<std::uint8_t>(players);
        return m;
    }
    static net::Message Input(int seat, std::uint32_t frame, net::SeatInput input = {}) {
        net::Message m;
        m.type = net::MessageType::Input;
        m.seat = static_cast<std::uint8_t>(seat);
        m.frame = frame;
        m.input = input;
        return m;
    }
    static net::Message Replaced(int seat, std::uint32_t frame) {
        net::Message m;
        m.type = net::MessageType::SeatReplaced;
        m.seat = static_cast<std::uint8_t>(seat);
        m.frame = frame;
        return m;
    }
    static net::Message Ending(net::MessageType type, net::Reason reason) {
        net::Message m;
        m.type = type;
        m.reason = reason;
        return m;
    }

    State state = State::Open;
    std::string closeText;
    bool answerPings = true;
    bool leftRoom = false;
    std::deque<net::Message> toClient;
    std::vector<net::Message> sent;
    std::function<void(const net::Message&)> onSend;
};

}  // namespace testsupport
