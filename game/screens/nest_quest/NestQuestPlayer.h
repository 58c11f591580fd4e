#pragma once
// One row of the race track on the rank screen: the player's name plate, a medal with the rank
// and a bird that flies along the row from the score shown last time to the current one and
// lands in the nest at 5.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/competition/nest_quest/NestQuestRecords.h"

#include <string>
#include <vector>

namespace NestQuest {

// The bird of one row, with its score badge and its places along the row (0..5, the nest last).
// Its animations are beats of a vector picture: idle bobs, fly flaps the wing, landing
// squashes once into the nest, landing idle breathes there.
class NestQuestBirdController : public Engine::Behaviour {
public:
    enum class Animation { Idle, Fly, Landing, LandingIdle };
    static constexpr const char* idleAnimation = "idle";
    static constexpr const char* flyAnimation = "fly";
    static constexpr const char* landingAnimation = "landing";
    static constexpr const char* landingIdleAnimation = "landing_idle";
    static const char* NameOf(Animation a);

    Engine::Ref<Engine::RectTransform> bird;
    Engine::Ref<Engine::RectTransform> body;  // the picture the beats move, inside `bird`
    Engine::Ref<Engine::RectTransform> wing;
    Engine::Ref<Engine::RectTransform> badge;
    Engine::Ref<Engine::Text> badgeText;
    std::vector<Engine::Vector2> places;  // anchored positions for the scores 0..5
    int preScore = 0;
    int score = 0;
    Animation animation = Animation::Idle;

    void Init(int pre, int now);
    Engine::Task<void> ShowAsync();
    Engine::Task<void> AppearAsync();
    Engine::Task<void> GoWithNewScoreAsync();
    Engine::Task<void> LandAsync();
    void AnimationIdle();
    void AnimationFly();
    void AnimationLanding();
    void AnimationLandingIdle();
    Engine::Vector2 PlaceOf(int value) const;

protected:
    // A screen over the track stops the beats; they start again as the track comes back.
    void OnEnable() override;
    void OnDisable() override;

private:
    // Sets the animation and starts its beat on the picture (looping, but landing).
    void Play(Animation a);
    void StopBeats();
    bool played_ = false;
};

class NestQuestPlayer : public Engine::Behaviour {
public:
    Engine::Ref<Engine::RectTransform> namePlate;
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Image> medal;
    Engine::Ref<Engine::Text> medalText;
    Engine::Ref<Engine::Image> rowBackground;
    Engine::Ref<NestQuestBirdController> birdController;
    Engine::Vector2 showPos;
    Engine::Vector2 hidePos;

    MatchUserInfo info;
    int preScore = 0;
    bool isYou = false;
    bool placeholder = false;

    // Shows the player's name as plain text: a rich-text tag in a name is drawn as written.
    void Init(const MatchUserInfo& info, int preScore, bool you, bool placeholder);
    Engine::Task<void> ShowName();
    Engine::Task<void> ShowAsync();
    // The name as the row draws it.
    std::string ShownName() const;
};

}  // namespace NestQuest
