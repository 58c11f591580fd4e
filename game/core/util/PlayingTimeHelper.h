#pragma once
// The new-user flag and the play time accumulated over runs. A player counts as new when the
// flag was stored at a start with no completed level; one who had completed a level before the
// flag was ever stored counts as not new.

#include "engine/core/WorldLocal.h"
#include "game/core/startup/SingletonBehaviour.h"

class PlayingTimeHelper : public SingletonBehaviour<PlayingTimeHelper> {
public:
    static constexpr const char* kPlayTimeKey = "com.tarvo.playtime";
    static constexpr const char* kIsNewUserKey = "com.tarvo.isNewUser";

    // The stored seconds of earlier runs plus the whole seconds of game time of this run.
    static int CalculatePlayTime();
    static void SavePlayTime();
    // True for a player who is not new; for a new one, once the play time exceeds `minute`
    // minutes.
    static bool IsTimeUp(int minute);
    static bool IsNewUser() { return *s_isNewUser; }

protected:
    void Start() override;
    // The store is not saved here; a run that ends without this call adds nothing.
    void OnApplicationQuit() override { SavePlayTime(); }

private:
    static inline Engine::WorldLocal<bool> s_isNewUser;  // decided once per run
};
