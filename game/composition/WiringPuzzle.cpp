// The puzzle's hooks: the section backgrounds' download reads the level supply's count.

#include "game/composition/Wiring.h"

#include "game/core/media/RemoteBackgroundDownloadManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"

namespace Game {

void WirePuzzle() {
    auto& backgrounds = Lexora::RemoteBackgroundDownloadManager::Services();
    backgrounds.allPuzzleCount = [] { return PuzzleMetaData::instance()->AllPuzzleCount; };
    backgrounds.isMasterPuzzle = [] { return PuzzleMetaData::instance()->IsMasterPuzzle(); };
}

}  // namespace Game
