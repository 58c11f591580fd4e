// The boosters' first-use tutorials in the whole game at a phone's and a tablet's shape: the
// overlay's arrow points at its button from the moment it shows until the player closes it,
// and the button is back in its own place afterwards for the rest of the level, also when the
// level's free parachutes slide the gameplay buttons away and back while the tutorial shows.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/board/boosters/MultipleRandomBooster.h"
#include "game/board/boosters/PickupBooster.h"
#include "game/board/boosters/ShuffleBooster.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/level/GameManager.h"
#include "game/composition/GameScenes.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/screens/tutorial/TutorialScreenManager.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/composition/StartGame.h"
#include "tests/game/composition/SeenScreens.h"
#include "tests/support/Offline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

using Engine::PlayerPrefs;
using ScreenManager::TutorialScreenManager;

struct Shape {
    int width;
    int height;
    const char* name;
};
constexpr Shape kShapes[] = {{720, 1280, "phone"}, {1536, 2048, "tablet"}};

struct Case {
    const char* name;
    const char* tutorialKey;
    std::function<int()> level;  // the completed levels at which the tutorial is due
    std::function<Engine::RectTransform*()> button;
};

Engine::Vector2 Centre(Engine::RectTransform* rect) {
    const auto c = rect->GetWorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

class TutorialArrowsInTheGameTest : public CompositionTest::RestartableGameTest {
protected:
    // The arrow's tip (the point it is placed at, at the gap from the button) beside the
    // button's near edge and within its height.
    static ::testing::AssertionResult PointsAt(TutorialScreenManager* overlay, Engine::RectTransform* button) {
        Engine::RectTransform* arrow = overlay->ShownArrow();
        if (!arrow || !arrow->gameObject()->ActiveInHierarchy()) return ::testing::AssertionFailure() << "no arrow shows";
        const Engine::Vector3 tip = arrow->transform()->Position();
        const auto c = button->GetWorldCorners();
        const bool fromLeft = arrow == overlay->arrowRight.Get();
        const float edge = fromLeft ? c[0].x : c[2].x;
        const float height = c[1].y - c[0].y;
        // The gap and the arrow's nudge, at most a third of the button's height each.
        const float reach = height * 0.7f;
        const float away = fromLeft ? edge - tip.x : tip.x - edge;
        if (away < 0 || away > reach || tip.y < c[0].y || tip.y > c[1].y) {
            return ::testing::AssertionFailure() << "the arrow's tip (" << tip.x << ", " << tip.y << ") is not beside the button ("
                                                 << c[0].x << ".." << c[2].x << ", " << c[0].y << ".." << c[1].y << ")";
        }
        return ::testing::AssertionSuccess();
    }

    void Tap(Engine::Vector2 at) { CompositionTest::Tap(*world, at, 2); }

    // How opaque the button is drawn: its own fades and its containers'.
    static float Opacity(Engine::RectTransform* button) {
        float alpha = 1;
        for (Engine::Transform* t = button->transform(); t; t = t->Parent()) {
            if (auto* group = t->gameObject()->GetComponent<Engine::CanvasGroup>()) {
                if (group == TutorialScreenManager::instance()->canvasGroup.Get()) break;
                alpha *= group->alpha;
            }
        }
        return alpha;
    }

    // `freeParachutes` drop at the level's start, sliding the gameplay buttons away and back
    // while the tutorial shows; the first ones explain themselves first on their own panel.
    void Play(const Case& c, const Shape& shape, int freeParachutes, bool firstParachutes, bool fromHome) {
        SCOPED_TRACE(std::string(c.name) + " at the " + shape.name + "'s shape, " + std::to_string(freeParachutes) +
                     (firstParachutes ? " first" : "") + " free parachutes, from " + (fromHome ? "home" : "the level before"));
        Engine::Screen::SetSize(shape.width, shape.height);
        world.reset();
        world = std::make_unique<Engine::World>();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString(LanguageDetectController::GAME_LANGUAGE_SET_KEY, "en");
        CompositionTest::StoreOneTimeScreensSeen();
        PlayerPrefs::SetInt(c.tutorialKey, 0);
        PlayerPrefs::SetInt(Booster::MultipleRandomBooster::kFreeCountKey, freeParachutes);
        if (firstParachutes) PlayerPrefs::SetInt(Booster::MultipleRandomBooster::kTutorialKey, 0);
        // From home's play button, or from the level before, played to its end and left with Next.
        PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, fromHome ? c.level() : c.level() - 1);
        PlayerPrefs::SaveAndWait();
        ASSERT_TRUE(CompositionTest::StartTheMainScene(*world, 1));
        world->Step();
        int started = 0;
        Engine::EventToken token = Manager::GameManager::LevelStarted().Subscribe([&](int, PuzzleType) { ++started; });
        auto* player = Engine::GameObject::Find(Board::AutoPlayer::kObjectName)->GetComponent<Board::AutoPlayer>();
        player->quitWhenDone = false;
        // Where the button belongs, read before any level.
        Engine::RectTransform* button = c.button();
        ASSERT_NE(button, nullptr);
        Engine::Transform* container = button->transform()->Parent();
        const float placeY = button->AnchoredPosition().y;
        ASSERT_TRUE(world->StepUntil([&] { return started == (fromHome ? 1 : 2); }, 60 * 240)) << "the level of the tutorial starts";
        player->SetEnabled(false);
        TutorialScreenManager* overlay = TutorialScreenManager::instance().Get();
        ASSERT_NE(overlay, nullptr);
        ASSERT_NE(container, overlay->safeArea.Get());

        // Whenever the arrow shows, it points at its button and the button is there to see.
        ASSERT_TRUE(world->StepUntil([&] { return overlay->IsOpen(); }, 60 * 20)) << "the tutorial opens";
        int pointing = 0;
        for (int frame = 0; frame < 60 * 6; ++frame) {
            Engine::RectTransform* arrow = overlay->ShownArrow();
            if (arrow && arrow->gameObject()->ActiveInHierarchy()) {
                ++pointing;
                ASSERT_TRUE(PointsAt(overlay, button)) << "frame " << frame << " of the tutorial";
                ASSERT_GT(Opacity(button), 0.99f) << "the arrow points at a hidden button at frame " << frame;
            }
            world->Step();
        }
        EXPECT_GT(pointing, 60) << "the arrow showed";
        Tap(Centre(static_cast<Engine::RectTransform*>(overlay->closeButton->transform())));
        ASSERT_TRUE(world->StepUntil([&] { return !overlay->IsOpen(); }, 60 * 5));
        if (firstParachutes && fromHome) {
            // The parachutes' explanation has waited for its turn; closed, they drop.
            ASSERT_TRUE(world->StepUntil([&] { return overlay->IsOpen(); }, 60 * 5)) << "the parachutes explain themselves";
            world->StepFor(1.5);
            Tap(Centre(static_cast<Engine::RectTransform*>(overlay->closeButton->transform())));
            ASSERT_TRUE(world->StepUntil([&] { return !overlay->IsOpen(); }, 60 * 5));
        }
        world->StepFor(6);
        // Back in its own container, at its own height, on the screen, for the rest of the level.
        EXPECT_EQ(button->transform()->Parent(), container);
        EXPECT_NEAR(button->AnchoredPosition().y, placeY, 0.5f);
        const auto corners = button->GetWorldCorners();
        EXPECT_GE(corners[0].x, -1);
        EXPECT_LE(corners[2].x, shape.width + 1);
        EXPECT_GT(Opacity(button), 0.99f);
    }

    Engine::ScopedLogCapture log;
};

TEST_F(TutorialArrowsInTheGameTest, TheArrowPointsAtItsButtonWhileItShowsAndTheButtonGoesBackToItsPlace) {
    const Case cases[] = {
        {"the hammer's tutorial", Booster::PickupBooster::kTutorialKey,
         [] { return Lexora::FirebaseRemoteConfigController::pick_up_booster_first_appear_level().Value(); },
         [] { return Booster::PickupBooster::instance()->parts.rectTransform.Get(); }},
        {"the shuffle's tutorial", Booster::ShuffleBooster::kTutorialKey,
         [] { return Lexora::FirebaseRemoteConfigController::shuffle_booster_first_appear_level().Value(); },
         [] { return static_cast<Engine::RectTransform*>(Booster::ShuffleBooster::instance()->transform()); }},
    };
    for (const Case& c : cases) {
        for (const Shape& shape : kShapes) {
            for (bool fromHome : {true, false}) {
                for (auto [chutes, first] : {std::pair{0, false}, std::pair{2, false}, std::pair{2, true}}) {
                    ASSERT_NO_FATAL_FAILURE(Play(c, shape, chutes, first, fromHome));
                }
            }
        }
    }
}

}  // namespace
