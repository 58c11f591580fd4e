#pragma once
// Downloads the backgrounds of the sections ahead of the player in the background: once
// shortly after start and again on every 20th completed regular level; names the current
// section's background and loads a background sprite for the screens that show one. The
// first BACKGROUND_COUNT_IN_LOCAL section indexes have packaged backgrounds; the gameplay
// screen shows the downloaded one from there on.
//
// The level-completed event (GameManager.LevelCompleted) comes with the board, which installs
// its subscription in Services(); unset, only the start-up run happens. The current puzzle's
// level count and master flag (PuzzleMetaData) come through Services() too; unset, there is
// nothing to download ahead and the section is not the master section.
//
// Background keys: "city_{0}_section_{1}" with the 1-based city number and the 1-based
// section within the city (1 to 6), and "master_section" once the player has passed the last
// counted level.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/data/PuzzleType.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Lexora {

class RemoteBackgroundDownloadManager : public Engine::Behaviour {
public:
    static constexpr int CITY_COUNT_TO_BE_READY = 2;
    // (sic) the name the game has always used.
    static constexpr int FREQUECNY_CHECK_BY_LEVEL = 20;
    static inline int BACKGROUND_COUNT_IN_LOCAL = 3;

    static constexpr const char* kSectionKeyFormat = "city_{0}_section_{1}";
    static constexpr const char* kMasterSectionKey = "master_section";
    // Where the packaged backgrounds are: "Backgrounds/" + the section's key.
    static constexpr const char* kPackagedBackgroundFolder = "Backgrounds/";
    static constexpr float kStartDelaySeconds = 15;
    static constexpr int kDelayBetweenDownloadsMs = 10000;
    static constexpr const char* kDownloadLevelsLog = "Download levels between ";
    static constexpr const char* kDownloadFailedLog = "Dependency Download Failed!";
    static constexpr const char* kBackgroundErrorFormat = "SetGameplayBackgroundAsync Error --> {0}";

    // GameManager.LevelCompleted: subscribes a handler of (level, puzzle type) for as long as
    // the returned token lives.
    struct GameplayServices {
        std::function<Engine::EventToken(std::function<void(int, PuzzleType)>)> subscribeLevelCompleted;
        std::function<int()> allPuzzleCount;   // PuzzleMetaData.AllPuzzleCount
        std::function<bool()> isMasterPuzzle;  // PuzzleMetaData.IsMasterPuzzle
    };
    static GameplayServices& Services();

    // Handler of GameManager.LevelCompleted: a regular level whose event value is a multiple
    // of FREQUECNY_CHECK_BY_LEVEL starts the downloads ahead.
    void OnLevelCompleted(int levelNo, PuzzleType puzzleType);
    // Downloads the keys ahead one after another, 10 seconds apart.
    Engine::Task<void> DownloadLevels();
    // The keys to download ahead, in download order: the current section to the end of its
    // city, then the next CITY_COUNT_TO_BE_READY cities whole (none past the last counted one).
    std::vector<std::string> GetCityBackgroundImageNamesToDownload() const;

    // The key of the current section's background.
    static std::string GetSectionBackgroundImageName();
    // Downloads the key's data if needed (showing the waiting panel meanwhile), then loads its
    // sprite; nothing when the download failed or anything went wrong.
    static Engine::Task<std::optional<std::string>> GetGameplayBackgroundAsync(std::string backgroundName);

    // The key of a 0-based section index over the whole game.
    static std::string SectionBackgroundKey(int sectionIndex);
    // The packaged background sprite of a section index below BACKGROUND_COUNT_IN_LOCAL;
    // empty for the others.
    static std::string PackagedBackgroundSprite(int sectionIndex);
    // The sprite of a downloaded background the content cache holds; empty when it holds none.
    static std::string CachedBackgroundSprite(const std::string& backgroundName);

protected:
    void Start() override;

private:
    static Engine::Task<void> DownloadKeys(std::vector<std::string> keys);
    Engine::Routine StartSchedule();
    Engine::EventToken SubscribeLevelCompleted();

    Engine::EventToken levelCompleted_;
};

}  // namespace Lexora

// A component without fields or behaviour, kept where the scenes expect it.
class AddressablesDownloadManager : public Engine::Behaviour {};

// Makes the main scene's background-download object (with the empty download manager beside
// it). It reads the counters and the current puzzle only from 15 seconds after it starts.
Engine::GameObject* CreateRemoteBackgroundDownloadManager(Engine::GameObject* parent = nullptr);
