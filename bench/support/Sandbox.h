#pragma once
// A scratch data folder and closed loopback ports for the network services, for a benchmark
// that runs the whole game: nothing leaves the machine and no player's saved state is touched.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Bench {

struct Sandbox {
    std::filesystem::path data;
    explicit Sandbox(const std::string& prefix) {
        data = std::filesystem::temp_directory_path() / (prefix + std::to_string(getpid()));
        std::filesystem::create_directories(data);
        ::setenv("LEXORA_DATA_DIR", data.c_str(), 1);
        for (auto [name, value] : {std::pair{"LEXORA_NTP_SERVER", "127.0.0.1"}, std::pair{"LEXORA_NTP_PORT", "9"},
                                   std::pair{"LEXORA_IP_INFO_URL", "http://127.0.0.1:9/"},
                                   std::pair{"LEXORA_CONNECTIVITY_URL", "http://127.0.0.1:9/"},
                                   std::pair{"LEXORA_BACKEND_URL", "http://127.0.0.1:9/"},
                                   std::pair{"LEXORA_GAME_SERVER_URL", "http://127.0.0.1:9/"}}) {
            ::setenv(name, value, 1);
        }
    }
    ~Sandbox() {
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;
};

}  // namespace Bench
