#pragma once
// The game's time server, IP look-up and connectivity probe pointed at a closed loopback port,
// for tests that build the whole game, over whatever the run set (the test programs' main sets
// the same for every address the run leaves unset).

#include <cstdlib>
#include <utility>

namespace TestSupport {

inline void KeepNetworkServicesOnTheMachine() {
    for (auto [name, value] : {std::pair{"LEXORA_NTP_SERVER", "127.0.0.1"}, std::pair{"LEXORA_NTP_PORT", "9"},
                               std::pair{"LEXORA_IP_INFO_URL", "http://127.0.0.1:9/"},
                               std::pair{"LEXORA_CONNECTIVITY_URL", "http://127.0.0.1:9/"}}) {
        ::setenv(name, value, 1);
    }
}

}  // namespace TestSupport
