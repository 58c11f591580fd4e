/*
 * Keeps named files in one directory and handles each as a whole text. Reading and deleting accept
 * a missing file and log failures instead of throwing them, while writing and copying throw.
 * Copying ends in the same write path, which fills a temporary neighbour and renames it into
 * place. That neighbour's name is fixed for each target, so two writes of one name must not
 * overlap.
 */
#include "game/api/auth/FileStorage.h"

#include "engine/core/Strings.h"
#include "game/backend/client/Errors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace AuthClient {
namespace {

// Empty text counts as blank, since the loop finds nothing to reject. The characters are unsigned
// because std::isspace is undefined for negative values.
bool IsBlank(const std::string& text) {
    for (unsigned char c : text) {
        if (!std::isspace(c)) return false;
    }
    return true;
}

std::string ErrnoText() { return std::strerror(errno); }

}  // namespace

FileStorage::FileStorage(std::string dataDirectory, std::shared_ptr<TarvoApiClient::ILogger> logger)
    : _dataDirectory(std::move(dataDirectory)), _logger(std::move(logger)) {
    if (IsBlank(_dataDirectory))
        throw Backend::Client::ArgumentException("Data directory cannot be null or empty.", "dataDirectory");
    // With an error code the test does not throw; a path that cannot be examined gets the same
    // exception as a missing one.
    std::error_code error;
    if (!std::filesystem::is_directory(_dataDirectory, error))
        throw DirectoryNotFoundException("The specified data directory does not exist: " + _dataDirectory);
}

std::string FileStorage::PathOf(const std::string& fileName) const {
    // An absolute name would replace the directory here, so callers must pass plain names.
    return (std::filesystem::path(_dataDirectory) / fileName).string();
}

std::string FileStorage::ReadData(const std::string& fileName) const {
    std::string path = PathOf(fileName);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        _logger->LogError("Error reading file " + fileName + ": " + ErrnoText());
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        _logger->LogError("Error reading file " + fileName + ": read failed");
        return {};
    }
    return text.str();
}

void FileStorage::WriteData(const std::string& fileName, const std::string& data) const {
    std::string path = PathOf(fileName);
    std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("Cannot write " + fileName + ": " + ErrnoText());
    // An existing temporary file keeps its mode through O_CREAT; make it the user's alone.
    ::fchmod(fd, 0600);
    size_t written = 0;
    // One call may take only part of the data: if it accepts 60 of 100 bytes, the next starts at
    // offset 60 with the other 40.
    while (written < data.size()) {
        ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Taken before the clean-up calls, which may overwrite errno.
            std::string reason = ErrnoText();
            ::close(fd);
            ::unlink(temporary.c_str());
            throw std::runtime_error("Cannot write " + fileName + ": " + reason);
        }
        written += static_cast<size_t>(n);
    }
    // The bytes must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || ::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string reason = ErrnoText();
        ::unlink(temporary.c_str());
        throw std::runtime_error("Cannot write " + fileName + ": " + reason);
    }
}

void FileStorage::DeleteFile(const std::string& fileName) const {
    std::string path = PathOf(fileName);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return;
    // False without an error means the file vanished after the check above, which is the wanted
    // result.
    if (!std::filesystem::remove(path, error) && error)
        _logger->LogError("Error deleting file " + fileName + ": " + error.message());
}

void FileStorage::Copy(const std::string& sourceName, const std::string& targetName) const {
    std::string source = PathOf(sourceName);
    std::error_code error;
    if (!std::filesystem::exists(source, error))
        throw std::runtime_error("Could not find file '" + source + "'.");
    std::ifstream in(source, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A source that could not be opened ends here, before the target is touched.
    if (!in && !in.eof()) throw std::runtime_error("Cannot read " + sourceName);
    WriteData(targetName, text.str());
}

}  // namespace AuthClient
