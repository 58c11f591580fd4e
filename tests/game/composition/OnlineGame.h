#pragma once
// The online side of a whole-game test: the game reads its service addresses once per
// process, so every such test of the binary shares one connectivity probe that answers and
// one fake game server (FakeTournamentSeason.h), and points the settings at them.

#include "tests/platform/net/LoopbackHttp.h"
#include "tests/support/FakeTournamentSeason.h"

#include <cstdlib>
#include <utility>

namespace CompositionTest {

inline void PointTheGameAtTheFakeServer() {
    static TestNet::LoopbackHttpServer* probe = [] {
        auto* server = new TestNet::LoopbackHttpServer();
        server->Answer(200);
        return server;
    }();
    TestSupport::FakeGameServer& fake = TestSupport::ProcessGameServer();
    for (auto [name, value] : {std::pair{"LEXORA_NTP_SERVER", "127.0.0.1"}, std::pair{"LEXORA_NTP_PORT", "9"},
                               std::pair{"LEXORA_IP_INFO_URL", "http://127.0.0.1:9/"}}) {
        ::setenv(name, value, 1);
    }
    ::setenv("LEXORA_CONNECTIVITY_URL", probe->Url().c_str(), 1);
    ::setenv("LEXORA_GAME_SERVER_URL", fake.Url().c_str(), 1);
    ::setenv("LEXORA_GAME_SERVER_KEY", fake.ServerKey().c_str(), 1);
}

}  // namespace CompositionTest
