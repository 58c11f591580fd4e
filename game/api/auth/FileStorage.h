#pragma once
// The account files' store: plain file names joined to one directory, the application's
// private data folder. Files are written whole (a new file renamed over the old one) and
// readable by the user alone, since the token file holds the account's credentials.

#include "game/api/auth/Logger.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace AuthClient {

class FileStorage {
public:
    // A directory that is none, empty or blank: ArgumentException "Data directory cannot be
    // null or empty." ("dataDirectory"); one that does not exist: DirectoryNotFoundException.
    FileStorage(std::string dataDirectory, std::shared_ptr<TarvoApiClient::ILogger> logger);

    // The whole text, or empty text when the file is missing or unreadable (logged).
    std::string ReadData(const std::string& fileName) const;
    // Creates or replaces the file; throws on failure.
    void WriteData(const std::string& fileName, const std::string& data) const;
    // Deletes the file when it exists; a failure is logged.
    void DeleteFile(const std::string& fileName) const;
    // Copies one file onto another, replacing it; throws when the source is missing.
    void Copy(const std::string& sourceName, const std::string& targetName) const;

    const std::string& DataDirectory() const { return _dataDirectory; }

private:
    std::string PathOf(const std::string& fileName) const;

    std::string _dataDirectory;
    std::shared_ptr<TarvoApiClient::ILogger> _logger;
};

class DirectoryNotFoundException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace AuthClient
