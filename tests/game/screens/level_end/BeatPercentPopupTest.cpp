// The beat-percent popup: the band a play time falls in, the levels it covers, how often it
// comes within a run and across runs, the percentage text in the language's culture, and
// the popup's wait in the level end.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/system/CultureInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameDataController.h"
#include "game/screens/level_end/BeatPercentUserMotivationController.h"

#include <gtest/gtest.h>

namespace {

using Popup = BeatPercentUserMotivationController;

class BeatPercentPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::DeleteAll();
        data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        AddBeatPercentUserMotivationController(Engine::GameObject::Create("BeatPercentUserMotivationController"));
        popup = Popup::instance().Get();
        world.StepFrames(1);
    }
    // A level completed in `seconds`, as the level timer reports it while the counter still
    // holds the completed level's index.
    bool Complete(int levelIndex, float seconds) {
        data->HighestPuzzleIndex = levelIndex;
        popup->OnLevelStarted(levelIndex, PuzzleType::RegularPuzzle);
        popup->OnLevelDurationCalculated(levelIndex, seconds);
        return popup->isRandomValueSet;
    }

    Engine::World world;
    Engine::ScopedLogCapture log;
    GameDataController* data = nullptr;
    Popup* popup = nullptr;
};

TEST_F(BeatPercentPopupTest, ThePlayTimeAgainstTheAverageChoosesTheBand) {
    struct Case {
        int levelIndex;
        float seconds;
        float low, high;  // -1 -1: no popup
        const char* warning;
    };
    // Level 5 (index 4) averages 45 s, level 100 (index 99) 394 s.
    const Case cases[] = {
        {4, 45, 89, 91, nullptr},           // the average: p = 0
        {4, 49.4f, 89, 91, nullptr},        // just under 10 % slower
        {4, 54, -1, -1, "Can not find matching range for percentage difference: 4 - 54."},  // 20 % slower
        {4, 43, 91, 93, nullptr},           // about -4 %
        {4, 40, 95, 97, nullptr},           // about -11 %: the band -20..-10
        {4, 0, 98, 99.8f, nullptr},         // p = -100
        {99, 394, 89, 91, nullptr},         // level 100
        {100, 10, -1, -1, "Invalid level number."},
        {3, 10, -1, -1, "Not enabled for level levelNo: 3 and start level: 4."},
        {-1, 10, -1, -1, "Invalid level number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levelIndex << " in " << c.seconds << " s");
        for (int draw = 0; draw < 20; ++draw) {
            const float v = popup->GenerateRandomValueForLevel(c.levelIndex, c.seconds);
            if (c.low < 0) {
                EXPECT_EQ(v, -1);
            } else {
                EXPECT_GE(v, c.low);
                EXPECT_LE(v, c.high);
            }
        }
        if (c.warning) {
            EXPECT_TRUE(log.Contains(c.warning)) << c.warning;
        }
    }
    // The band edges: the lower one belongs to the band, the upper one to the next.
    const std::pair<float, float> edges[] = {{10, -1}, {0, 89}, {-5, 91}, {-10, 93}, {-20, 95}, {-30, 97}, {-100, 98}, {-100.5f, -1}};
    for (const auto& [p, minRand] : edges) {
        std::optional<PercentageRange> band = popup->GetMatchingPercentageRange(p);
        EXPECT_EQ(band ? band->MinRand : -1, minRand) << p;
    }
    EXPECT_FLOAT_EQ(Popup::CalculatePercentageDifference(55, 50), 10);
    EXPECT_FLOAT_EQ(Popup::CalculatePercentageDifference(5, 0), 0);
    EXPECT_TRUE(log.Contains("Average level duration is zero for level: 5 - 0."));
}

TEST_F(BeatPercentPopupTest, TheFirstEligibleLevelOfARunShowsThenEveryFourthLevel) {
    struct Step {
        int levelIndex;
        bool due;
    };
    // A fresh install (nothing stored); every level played at its average.
    const Step run[] = {{3, false}, {4, true}, {5, false}, {7, false}, {8, true}, {9, false}, {12, true}, {14, false}};
    for (const Step& s : run) {
        SCOPED_TRACE(s.levelIndex);
        EXPECT_EQ(Complete(s.levelIndex, popup->AverageLevelDurations[static_cast<size_t>(s.levelIndex)]), s.due);
    }
    EXPECT_EQ(Popup::GetLastShowedPopupLevel(), 12);
    // A level much too slow decides nothing and keeps the stored level.
    EXPECT_FALSE(Complete(16, 1000));
    EXPECT_EQ(Popup::GetLastShowedPopupLevel(), 12);
    // A new run shows on its first eligible level even when it is close to the stored one;
    // after that the stored level counts again.
    popup->thisSessionFirstShow = false;
    auto average = [&](int i) { return popup->AverageLevelDurations[static_cast<size_t>(i)]; };
    EXPECT_TRUE(Complete(13, average(13)));
    EXPECT_FALSE(Complete(14, average(14)));
    EXPECT_TRUE(Complete(17, average(17)));
    // A counter below the stored level (another language's progress) also counts by distance.
    EXPECT_TRUE(Complete(10, average(10)));
    // The next level start forgets the decision.
    popup->OnLevelStarted(11, PuzzleType::RegularPuzzle);
    EXPECT_FALSE(popup->isRandomValueSet);
    EXPECT_EQ(popup->randomValue, -1);
}

TEST_F(BeatPercentPopupTest, ThePercentageFollowsTheLanguagesCultureWithoutOrdinarySpaces) {
    EXPECT_EQ(Popup::PercentText(92.5f, Engine::CultureInfo::Get("en-US")), "92.50%");
    EXPECT_EQ(Popup::PercentText(92.5f, Engine::CultureInfo::Get("tr-TR")), "%92,50");
    EXPECT_EQ(Popup::PercentText(99.8f, Engine::CultureInfo::Get("de-DE")), "99,80\u00a0%");  // a no-break space stays
    EXPECT_EQ(Popup::PercentText(89, Engine::CultureInfo::Invariant()), "89.00%");            // " %" loses its space
}

TEST_F(BeatPercentPopupTest, TheLevelEndWaitsForTheShowAndNotWhenNoneIsDue) {
    Engine::Task<void> none = popup->AnimatePopUpAsync();
    EXPECT_TRUE(none.IsCompleted());

    ASSERT_TRUE(Complete(4, 45));
    Engine::Task<void> shown = popup->AnimatePopUpAsync();
    EXPECT_FALSE(shown.IsCompleted());
    ASSERT_TRUE(world.StepUntil([&] { return shown.IsCompleted(); }, 600));
    // The badge is up with the share; Hide fades it out.
    EXPECT_NE(popup->text->GetText().find(Popup::PercentText(popup->randomValue, Engine::CultureInfo::Invariant()).substr(0, 2)),
              std::string::npos);
    EXPECT_FLOAT_EQ(popup->text->color.a, 1);
    EXPECT_TRUE(popup->controllers.empty());
    popup->Hide();
    world.StepFor(0.5);
    EXPECT_FLOAT_EQ(popup->text->color.a, 0);
    EXPECT_FLOAT_EQ(popup->glow->color.a, 0);
}

}  // namespace
