#include "game/backend/client/RequestOptions.h"

#include <fstream>
#include <sstream>

namespace Backend::Client {

std::optional<FileParameter> FileParameter::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    FileParameter file(bytes.str());
    file.Name = path;
    return file;
}

}  // namespace Backend::Client
