#pragma once
// Keeps a local copy of the section backgrounds of the coming cities: when the game starts it
// lists the sections from the current one up to the configured city whose pictures are not on
// the device yet, and downloads them one after another through the content downloads, each
// asked for at most twice, 5 seconds apart, with a pause after every file. A file that failed
// twice is listed again at the next start, since it is still missing; one that is on the
// device is never fetched again.
//
// Keys: "city_{0}_section_{1}" with the 1-based city number and the 1-based section within
// the city, the same keys the gameplay background loads by.

#include "engine/core/EngineFwd.h"
#include "engine/core/Routine.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <string>
#include <vector>

class RemoteImageDownloadController : public SingletonBehaviour<RemoteImageDownloadController> {
public:
    static constexpr const char* kFileNameFormat = "city_{0}_section_{1}";
    static constexpr const char* kStartingListLog = "Starting new download list";
    static constexpr const char* kListLengthLog = "has {0} images to download from new server";
    static constexpr const char* kStartingDownloadsLog = "Starting new images to download";
    static constexpr const char* kAllDoneLog = "All images done...";
    static constexpr const char* kDownloadedLog = "File {0} successfully downloaded tryCount:{1}";
    static constexpr const char* kDownloadErrorLog = "File {0} error downloading {1} error:{2} tryCount:{3}";
    static constexpr int kMaxTries = 2;
    static constexpr float kRetryDelaySeconds = 5;
    static constexpr float kPauseAfterEachFile = 5;

    // The last city (1-based) whose pictures are fetched.
    int newBackgroundCityCount = 3;
    int lastCityCount = 0;
    std::vector<std::string> cityBackgroundImageNamesToDownload;
    float durationBetweenFileDownloads = 0.1f;
    // (sic) the name the game has always used.
    bool AllImagesDownlaoded = false;

    // Whether the key's picture is on the device.
    static bool HasSectionImage(const std::string& fileName);
    bool HasSectionImage() const;
    static std::string GetSectionBackgroundImageName(int cityIndex, int sectionIndex);
    // The current section's key (1-based numbers).
    std::string GetSectionBackgroundImageName() const;

    // The keys missing from startCity/startSection (1-based) up to endCity, in fetch order.
    static std::vector<std::string> MissingImages(int startCity, int startSection, int endCity);

    // Fetches one key; a failure is retried once, 5 seconds later.
    Engine::Routine DownloadFile(std::string remoteFileName, std::string localFileName, int tryCount);

protected:
    void Start() override;

private:
    Engine::Routine Run();
    Engine::Routine ListImages();
    Engine::Routine DownloadImages();
};

void AddRemoteImageDownloadController(Engine::GameObject* object);
