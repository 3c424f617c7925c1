/*
 * Joins the page to a room's game: requests from the menu or a room link become a relay path and a
 * link handed to the room, which runs the game itself. Poll and PlayDueFrames drive that room and
 * watch for changes. Each change the page should show ends in TellPage, which sends the whole
 * state as JSON, so the page needs no earlier message to understand a later one.
 */
#include "app/web/OnlinePlay.h"

#include <emscripten/emscripten.h>

#include <array>
#include <memory>
#include <string>

#include "app/web/BrowserRoomLink.h"
#include "app/web/GameParts.h"
#include "engine/core/Digest.h"
#include "game/ui/JoinPanelUI.h"
#include "game/ui/LevelSelectUI.h"
#include "game/ui/SettingsPanelUI.h"
#include "net/Message.h"
#include "play/Bot.h"
#include "play/GameScenes.h"
#include "play/LockstepSession.h"

namespace web {

namespace {

// Tells the page what to show over the game (shell/index.html).
EM_JS(void, PageOnlineChanged, (const char* state), {
    if (Module.onOnline) Module.onOnline(JSON.parse(UTF8ToString(state)));
});

// The room code of the page's link ("/room/CODE"), or "" for a page opened otherwise.
EM_JS(void, PageRoomCode, (char* out, int size), {
    var parts = location.pathname.split("/");
    var room = parts.length >= 3 && parts[parts.length - 2] == "room";
    stringToUTF8(room ? parts[parts.length - 1] : "", out, size);
});

// No current level select counts as closed.
bool LevelSelectOpen() {
    const Stovenic::UI::LevelSelectUI* select = Stovenic::UI::LevelSelectUI::Current();
    return select && select->IsOpen();
}

}  // namespace

OnlinePlay::OnlinePlay(engine::World& world, engine::SteppedClock& clock, const GameParts& parts,
                       play::Seats& seats, play::StickFeed& stick)
    : parts_(parts), room_(world, clock, seats, stick) {}

void OnlinePlay::Create(int players) {
    if (room_.Busy()) return;
    // Unlike the silent return for a busy room, a bad count is recorded as a failure and shown on
    // the page.
    if (players < play::RoomGame::kFewestPlayers || players > play::kMostRoomPlayers) {
        room_.Fail("A room is for 2 to 4 players.");
        TellPage();
        return;
    }
    // For 3 players the path is "/new?players=3"; the code stays empty because this asks for a new
    // room.
    Connect("/new?players=" + std::to_string(players), "");
}

bool OnlinePlay::Join(std::string_view code) {
    if (!net::IsRoomCode(code) || room_.Busy()) return false;
    std::string path = "/";
    Connect(path.append(code), code);
    return true;
}

void OnlinePlay::JoinByPageLink() {
    // Zero-filled, and the copy is bounded by the size passed: a longer link text is cut to 63
    // bytes plus the terminator.
    std::array<char, 64> code{};
    PageRoomCode(code.data(), static_cast<int>(code.size()));
    if (code[0] == '\0') return;
    if (!Join(code.data())) {
        room_.Fail("That link does not name a room.");
        TellPage();
    }
}

void OnlinePlay::Connect(std::string_view path, std::string_view code) {
    auto link = std::make_unique<BrowserRoomLink>();
    link->Open(path);
    // The room owns the link from here on, so it is opened first.
    room_.Connect(std::move(link), code);
    TellPage();
}

void OnlinePlay::Leave() {
    if (room_.GetPhase() == Phase::Idle) return;
    room_.Leave();
    TellPage();
}

void OnlinePlay::Poll() {
    if (room_.Poll()) TellPage();
    // The menu can change without any news from the relay, so it is compared each poll and the
    // page is told only when the answer flips. The field is set before TellPage because State
    // reports the field, not a fresh check.
    if (const bool free = MenuFree(); free != menuFree_) {
        menuFree_ = free;
        TellPage();
    }
}

void OnlinePlay::PlayDueFrames() {
    // The phase is compared around the call, so a game that ends while frames are played reaches
    // the page at once.
    const Phase before = room_.GetPhase();
    room_.PlayDueFrames();
    if (room_.GetPhase() != before) TellPage();
}

bool OnlinePlay::MenuFree() const {
    return !room_.Busy() && parts_.InitialMenuOpen() && !Stovenic::UI::JoinPanelUI::IsOpen() &&
           !Stovenic::UI::SettingsPanelUI::IsOpen() && !LevelSelectOpen();
}

nlohmann::ordered_json OnlinePlay::State() const {
    nlohmann::ordered_json j;
    j["phase"] = play::RoomGame::PhaseName(room_.GetPhase());
    j["menu"] = menuFree_;
    j["places"] = play::kMostRoomPlayers;
    j["code"] = room_.Code();
    j["seat"] = room_.LocalSeat();
    const int players = room_.Players();
    j["players"] = players;
    nlohmann::ordered_json places = nlohmann::ordered_json::array();
    // Seats count from 1 but the array from 0: three players with seat 2 empty give [true, false,
    // true].
    for (int seat = 1; seat <= players; ++seat) places.push_back(room_.Taken(seat));
    j["taken"] = places;
    j["failure"] = room_.Failure();
    j["result"] = room_.Result();
    // These fields exist only while a lockstep game runs, so a reader must accept their absence.
    if (const play::LockstepSession* session = room_.Session(); session && room_.Lockstep()) {
        j["frame"] = session->FramesPlayed();
        j["delay"] = session->Delay();
        j["hashFrame"] = session->LastHashFrame();
        j["hash"] = engine::Digest::Hex(session->LastHash());
        nlohmann::ordered_json replaced = nlohmann::ordered_json::array();
        for (int seat = 1; seat <= players; ++seat)
            if (session->IsReplaced(seat)) replaced.push_back(seat);
        j["replaced"] = replaced;
    }
    return j;
}

// The temporary string lives until the call returns, and the page's side copies it out before
// then.
void OnlinePlay::TellPage() const { PageOnlineChanged(State().dump().c_str()); }

}  // namespace web
