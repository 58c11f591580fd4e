// The race's and the avatar event's views in the whole game, at a phone and a tablet, upright
// and sideways: the side buttons at home, the join popup, the rank screen with a running match
// and with a won one (its prize), the info screen and the avatar event's popup. No two buttons
// a player can see overlap (the currency bar's included); each frame is kept under
// build/<dir>/artifacts/ for a person to look at.

#include "engine/async/Tasks.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/world2d/ParticleSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"
#include "game/competition/nest_quest/NestQuestController.h"
#include "game/competition/nest_quest/NestQuestRules.h"
#include "game/core/data/GameDataController.h"
#include "game/ads/core/MyAdManager.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/data/AvatarEventLocalInfoController.h"
#include "game/events/avatar_event/AvatarEventController.h"
#include "game/events/avatar_event/AvatarEventLocalInfoController.h"
#include "game/screens/avatar_event/AvatarEventButton.h"
#include "game/screens/avatar_event/AvatarEventPopUp.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/nest_quest/NestQuestEventButton.h"
#include "game/screens/nest_quest/NestQuestGiftScreenManager.h"
#include "game/screens/nest_quest/NestQuestInfoScreen.h"
#include "game/screens/nest_quest/NestQuestPlayer.h"
#include "game/screens/nest_quest/NestQuestPopUp.h"
#include "game/screens/nest_quest/NestQuestRankScreen.h"
#include "tests/support/Artifacts.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/ScreenshotFonts.h"
#include "tests/support/VisibleButtons.h"
#include "tests/game/screens/home/LateHomeGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

using AvatarEvent::AvatarEventController;
using LiveEvents::LiveEventState;
using Manager::MainScreenManager;

using HomeTest::Shape;
const Shape kShapes[] = {{720, 1280}, {1280, 720}, {1536, 2048}, {2048, 1536}};

template <typename T>
T* Layout(Manager::MenuType type) {
    auto& layouts = LayoutScreenManager::instance()->layouts;
    auto found = layouts.find(type);
    return found == layouts.end() ? nullptr : dynamic_cast<T*>(found->second.Get());
}

template <typename T>
T* Popup(Manager::MenuType type) {
    auto& popups = PopupScreenManager::instance()->popUps;
    auto found = popups.find(type);
    return found == popups.end() ? nullptr : dynamic_cast<T*>(found->second.Get());
}

class ViewsGame : public HomeTest::LateHomeGame {
protected:
    void Check(const std::string& name) {
        const Shape s = ScreenShape();
        const std::string file = name + "-" + std::to_string(s.width) + "x" + std::to_string(s.height);
        TestSupport::CheckLayoutAndKeepFrame(world, "race-" + file);
    }
    // The race as the service would have left it: a match of three with the player first.
    void SetRace(NestQuestStatus status, bool finished) {
        NestQuestController* race = NestQuestController::instance().Get();
        auto& details = race->NestQuestInfo.Details;
        auto range = std::make_shared<Tarvo::BTournamentApi::Model::DateRange>();
        // The race runs on the real clock: it started four hours ago and ends in eight.
        const Engine::DateTime now = Engine::DateTime::UtcNow();
        range->StartDate = now.AddHours(-4);
        range->EndDate = now.AddHours(8);
        details.Event = std::make_shared<RaceEventInfo>();
        details.Event->Active = true;
        details.Event->EventData = std::make_shared<Tarvo::BTournamentApi::Model::Event>();
        details.Event->EventData->DateRange = range;
        details.Match = std::make_shared<RaceMatch>();
        details.Match->Id = Backend::Client::Guid::NewGuid();
        details.Match->Status = finished ? RaceMatch::StatusEnum::FINISHED : RaceMatch::StatusEnum::STARTED;
        auto& ranks = details.MatchRankStatus;
        ranks.Clear();
        const std::string me = MatchRankStatus::OwnUserId();
        const struct {
            std::string id, name;
            int score, rank;
        } players[] = {{"rival-1", "<b>Mia</b>", 3, 2}, {me, "You", finished ? 5 : 4, 1}, {"rival-2", "Oskar", 1, 3}};
        for (const auto& p : players) {
            ranks.MatchUserInfos[p.id] = MatchUserInfo(p.id, p.score, p.rank);
            ranks.MatchUserInfos[p.id].DisplayName = p.name;
            ranks.ReportOrder.push_back(p.id);
        }
        ranks.Rank = 1;
        ranks.Score = finished ? 5 : 4;
        race->NestQuestInfo.Status = status;
        // A won match's prize is paid by the rank update that brought the fifth point.
        if (finished) race->GrantMatchPrize();
        // A match ends without a status broadcast (the Playing one would look the match up again).
        if (!finished) NestQuestController::StatusSet().Invoke(status);
    }
};

class RaceAndAvatarViews : public ViewsGame, public ::testing::WithParamInterface<Shape> {
protected:
    Shape ScreenShape() const override { return GetParam(); }
};

// The week's goal reached at a level end: its commit grants the week's avatar at once, and the
// popup then fills the slider and plays the grant it shows; a step of the popup that fails lets
// go of the input and closes the popup, and the avatar stays won.
class AvatarGrant : public ViewsGame {
protected:
    // The level end's commit of a level that brings the week from 55 to 62 of 60.
    void ReachTheGoal() {
        AvatarEventController* event = AvatarEventController::instance().Get();
        Engine::PlayerPrefs::SetInt(AvatarEvent::AvatarEventLocalInfoController::Avatar_EVENT_WHEN_POPUP_OPENED_COLLECTABLE_COUNT, 55);
        Engine::PlayerPrefs::SetInt(AvatarEvent::AvatarEventLocalInfoController::Avatar_EVENT_COLLECTABLE_COUNT, 55);
        event->TotalCollectableCount = 55;
        event->CollectableCountForInLevel = 7;
        ASSERT_TRUE(event->CommitLevelCollectables());
    }
    AvatarEvent::AvatarEventPopUp* Open() {
        Engine::Tasks::Forget(PopupScreenManager::instance()->OpenPopup(Manager::MenuType::AvatarEventPopUp));
        world.StepFor(0.3);
        return Popup<AvatarEvent::AvatarEventPopUp>(Manager::MenuType::AvatarEventPopUp);
    }
    static int Index() { return AvatarEventController::AvatarIndexOfWeek(53); }
    void TearDown() override {
        AvatarEvent::AvatarEventPopUp::GrantStepForTests() = {};
        ViewsGame::TearDown();
    }
};

TEST_F(AvatarGrant, TheGoalsCommitGrantsTheWeeksAvatarOnceAndThePopupShowsIt) {
    ASSERT_EQ(AvatarEventController::instance()->state, LiveEventState::Playing);
    ReachTheGoal();
    EXPECT_TRUE(AvatarEvent::AvatarEventLocalInfoController::IsAvatarCollected(Index())) << "won before any popup shows it";
    // The popup: the slider from 55/60 to 60/60, the photo, the popup gone; nothing more is won.
    AvatarEvent::AvatarEventPopUp* popup = Open();
    ASSERT_NE(popup, nullptr);
    world.StepFor(2.2);
    EXPECT_EQ(popup->sliderController->collectableCountInFillAreaText->GetText(), "60/60");
    ASSERT_TRUE(world.StepUntil([&] { return !popup->IsShown(); }, 60 * 20));
    world.StepFor(1.0);
    EXPECT_EQ(AvatarEvent::AvatarEventLocalInfoController::GetCollectedAvatarIndexes(), std::vector<int>{Index()});
    EXPECT_FALSE(Manager::InputHolds::Current()->IsHeld(Manager::HoldTarget::Screen));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AvatarEvent::AvatarEventLocalInfoController::Avatar_EVENT_WHEN_POPUP_OPENED_COLLECTABLE_COUNT, 0), 62);
    // The week's avatar is won: the event steps aside for the rest of its window.
    EXPECT_EQ(AvatarEventController::instance()->state, LiveEventState::DontShow);
}

TEST_F(AvatarGrant, APopupStepThatFailsFreesTheInputAndLosesNothing) {
    ASSERT_EQ(AvatarEventController::instance()->state, LiveEventState::Playing);
    ReachTheGoal();
    AvatarEvent::AvatarEventPopUp::GrantStepForTests() = [] { throw std::runtime_error("no picture"); };
    AvatarEvent::AvatarEventPopUp* popup = Open();
    ASSERT_NE(popup, nullptr);
    world.StepFor(1.0);
    EXPECT_TRUE(popup->IsInputHeld()) << "the slider runs with the input held";
    world.StepFor(4.0);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(popup->IsInputHeld());
    EXPECT_FALSE(Manager::InputHolds::Current()->IsHeld(Manager::HoldTarget::Screen));
    EXPECT_EQ(AvatarEvent::AvatarEventLocalInfoController::GetCollectedAvatarIndexes(), std::vector<int>{Index()});
    EXPECT_EQ(AvatarEventController::instance()->state, LiveEventState::DontShow);
}

// A match won at home opens its rank screen, whose close button and back key stay live while the
// birds fly; closing it then, at once or with the back key, forgets the match and leaves its
// prize paid, once.
class RaceRankClose : public ViewsGame {
protected:
    Shape ScreenShape() const override { return {720, 1280}; }
};

TEST_F(RaceRankClose, AWonMatchsRankScreenClosedWhileItsBirdsFlyHasPaidThePrizeOnce) {
    world.StepFor(1.5);
    NestQuestController* race = NestQuestController::instance().Get();
    auto* data = GameDataController::instance().Get();
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "the back key" : "the close button");
        SetRace(NestQuestStatus::Playing, false);
        world.StepFor(0.5);
        const std::string matchId = race->NestQuestInfo.Details.Match->Id.ToString();
        const int before = data->CoinCredit;
        // The fifth point comes with the ranks, and the match ends at home.
        auto& ranks = race->NestQuestInfo.Details.MatchRankStatus;
        ranks.MatchUserInfos[MatchRankStatus::OwnUserId()].Score = 5;
        ranks.Score = 5;
        NestQuestController::MatchFinished().Invoke(MatchFinishedReason::ReachedScore);
        ASSERT_TRUE(world.StepUntil([] {
            auto* shown = Layout<NestQuest::NestQuestRankScreen>(Manager::MenuType::NestQuestRankScreen);
            return shown && shown->IsShown();
        }, 300));
        auto* rank = Layout<NestQuest::NestQuestRankScreen>(Manager::MenuType::NestQuestRankScreen);
        world.StepFor(backKey ? 0.4 : 0.1);
        ASSERT_FALSE(rank->giftManager->IsShown()) << "the birds are still flying";
        if (backKey) {
            Manager::UIManager::instance()->OnBackPressed();
        } else {
            rank->closeButton->Press();
        }
        ASSERT_TRUE(world.StepUntil([&] { return !rank->IsShown(); }, 300));
        world.StepFor(1.0);
        EXPECT_EQ(NestQuest::NestQuestLocalDataController::GetMatchId(), "") << "the finished match is forgotten";
        EXPECT_TRUE(NestQuest::NestQuestRules::IsPaid(matchId));
        EXPECT_EQ(data->CoinCredit, before + 300);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0), before + 300);
    }
}

TEST_P(RaceAndAvatarViews, ButtonsPopupsAndScreensStayOnTheScreenWithoutOverlaps) {
    // Home: both side buttons in their column.
    SetRace(NestQuestStatus::Playing, false);
    AvatarEventController::instance()->CheckEvent();
    world.StepFor(1.5);
    ASSERT_EQ(AvatarEventController::instance()->state, LiveEventState::Playing);
    auto* race = NestQuest::NestQuestEventButton::Current();
    ASSERT_TRUE(race && race->IsShownInColumn());
    // "#1" with the "#" in the rank style: smaller than the number.
    const Engine::ParsedText rankShown = Engine::RichText::Parse(race->rankText->GetText());
    ASSERT_EQ(Engine::RichText::StripTags(race->rankText->GetText()), "#1");
    EXPECT_LT(rankShown.elements[0].size.Resolve(40), rankShown.elements[1].size.Resolve(40));
    EXPECT_TRUE(rankShown.elements[0].color.has_value());
    EXPECT_NEAR(race->sliderImage->fillAmount, 0.74f, 1e-5);
    Check("home");

    // The join popup of a race that can be joined.
    SetRace(NestQuestStatus::New, false);
    world.StepFor(0.5);
    Engine::Tasks::Forget(PopupScreenManager::instance()->OpenPopup(Manager::MenuType::NestQuestPopUp));
    world.StepFor(1.5);
    auto* join = Popup<NestQuest::NestQuestPopUp>(Manager::MenuType::NestQuestPopUp);
    ASSERT_TRUE(join && join->IsShown());
    EXPECT_EQ(join->buttonText->GetText(), "Start");
    Check("join");
    join->closeButton->Press();
    world.StepFor(1.5);

    // The rank screen of a running race, from the race button.
    SetRace(NestQuestStatus::Playing, false);
    world.StepFor(0.5);
    race->eventButton->Press();
    world.StepFor(6.0);
    auto* rank = Layout<NestQuest::NestQuestRankScreen>(Manager::MenuType::NestQuestRankScreen);
    ASSERT_TRUE(rank && rank->IsShown());
    EXPECT_FALSE(rank->giftManager->IsShown());
    EXPECT_EQ(rank->players[1]->ShownName(), "<b>Mia</b>");
    EXPECT_FALSE(ScreenManager::ButtonsScreenManager::instance()->AreShopButtonsShown()) << "the track takes the whole screen";
    EXPECT_FALSE(MyAdManager::IsBannerViewVisible());
    Check("rank");

    // Its info screen.
    rank->infoButton->Press();
    world.StepFor(3.0);
    auto* info = Layout<NestQuestInfoScreen>(Manager::MenuType::NestQuestInfoScreen);
    ASSERT_TRUE(info && info->IsShown());
    EXPECT_TRUE(info->closeButton->gameObject()->ActiveInHierarchy());
    Check("info");
    info->closeButton->Press();
    world.StepFor(1.0);
    rank->closeButton->Press();
    world.StepFor(1.5);
    EXPECT_TRUE(ScreenManager::ButtonsScreenManager::instance()->AreShopButtonsShown()) << "back with the screen's close";

    // A won race: the prize over the track.
    SetRace(NestQuestStatus::Playing, true);
    world.StepFor(0.5);
    race->eventButton->Press();
    world.StepFor(9.0);
    ASSERT_TRUE(rank->giftManager->IsShown());
    EXPECT_EQ(rank->giftManager->Rank(), 1);
    Check("rank-prize");
    rank->giftManager->collectButton->Press();
    world.StepFor(1.0);
    rank->closeButton->Press();
    world.StepFor(1.5);

    // The avatar event's popup, from its button.
    auto* avatar = AvatarEvent::AvatarEventButton::Current();
    ASSERT_NE(avatar, nullptr);
    avatar->mainScreenButton->Press();
    world.StepFor(3.0);
    auto* popup = Popup<AvatarEvent::AvatarEventPopUp>(Manager::MenuType::AvatarEventPopUp);
    ASSERT_TRUE(popup && popup->IsShown());
    EXPECT_EQ(popup->sliderController->collectableCountInFillAreaText->GetText(), "42/60");
    Check("avatar");
}

// The rank screen's effects as they play, at a phone and a tablet: the birds flap on their way
// and settle in the nest; a won match's egg rocks, opens with a burst and a sound, and the coins
// leave for the bar with the collect's sound. The back key is held from the prize's showing to
// its collect and free again after; the frames mid-effect are kept.
class RaceEffects : public ViewsGame, public ::testing::WithParamInterface<Shape> {
protected:
    Shape ScreenShape() const override { return GetParam(); }
    static int Plays(const std::string& clip) {
        const auto& history = Engine::AudioEngine::Instance().History();
        return static_cast<int>(std::count_if(history.begin(), history.end(),
                                              [&](const Engine::PlayRecord& r) { return r.clip.find(clip) != std::string::npos; }));
    }
    bool BackKeyHeld() { return Manager::InputHolds::Current()->IsHeld(Manager::HoldTarget::BackKey); }
    // The frame alone, for a moment when the prize layer fades out over the screen's buttons.
    void KeepFrame(const std::string& name) {
        const Shape shape = ScreenShape();
        Engine::SoftwareRenderer software;
        TestSupport::ScreenshotFonts fonts;
        Engine::FrameRenderer renderer(software, fonts.Library());
        world.Step();
        (void)renderer.SaveFrame(
            (TestSupport::Artifacts() / ("race-" + name + "-" + std::to_string(shape.width) + "x" + std::to_string(shape.height) + ".png"))
                .string());
    }
};

TEST_P(RaceEffects, BirdsFlapAndSettleAndTheEggOpensWithABurst) {
    using Bird = NestQuest::NestQuestBirdController;
    SetRace(NestQuestStatus::Playing, false);
    world.StepFor(1.0);
    auto* race = NestQuest::NestQuestEventButton::Current();
    ASSERT_NE(race, nullptr);
    race->eventButton->Press();
    auto* rank = static_cast<NestQuest::NestQuestRankScreen*>(nullptr);
    ASSERT_TRUE(world.StepUntil([&] {
        rank = Layout<NestQuest::NestQuestRankScreen>(Manager::MenuType::NestQuestRankScreen);
        return rank && rank->players[1]->birdController->animation == Bird::Animation::Fly;
    }, 300));
    // Mia's bird flies from 0 to 3: its wing beats while it goes.
    Bird* mia = rank->players[1]->birdController.Get();
    float lowest = 90, highest = -90;
    for (int i = 0; i < 12; ++i) {
        world.Step(1.0 / 60);
        lowest = std::min(lowest, mia->wing->localRotationZ);
        highest = std::max(highest, mia->wing->localRotationZ);
    }
    EXPECT_GT(highest - lowest, 20) << "the wing flaps";
    Check("rank-birds-flying");
    world.StepFor(5.0);
    EXPECT_EQ(mia->animation, Bird::Animation::Idle) << "short of the nest: idle on its branch";
    EXPECT_FALSE(BackKeyHeld()) << "a running race's screen leaves the back key free";
    // The info screen over the track stops the beats; back on the track the birds bob again.
    rank->infoButton->Press();
    world.StepFor(3.0);
    Layout<NestQuestInfoScreen>(Manager::MenuType::NestQuestInfoScreen)->closeButton->Press();
    world.StepFor(1.0);
    float low = 100, high = -100;
    for (int i = 0; i < 40; ++i) {
        world.Step(1.0 / 60);
        low = std::min(low, mia->body->AnchoredPosition().y);
        high = std::max(high, mia->body->AnchoredPosition().y);
    }
    EXPECT_GT(high - low, 2) << "idle bobs";
    rank->closeButton->Press();
    world.StepFor(1.5);

    // Won: the player's bird goes from 4 to 5 and lands; the gold egg opens.
    SetRace(NestQuestStatus::Playing, true);
    world.StepFor(0.5);
    Engine::AudioEngine::Instance().ClearHistory();
    race->eventButton->Press();
    Bird* mine = rank->players[0]->birdController.Get();
    ASSERT_TRUE(world.StepUntil([&] { return mine->animation == Bird::Animation::Landing; }, 600));
    ASSERT_TRUE(world.StepUntil([&] { return mine->animation == Bird::Animation::LandingIdle; }, 120));
    NestQuest::NestQuestGiftEgg* egg = rank->giftManager->egg.Get();
    ASSERT_NE(egg, nullptr);
    ASSERT_TRUE(world.StepUntil([&] { return rank->giftManager->IsShown(); }, 120));
    EXPECT_EQ(egg->Skin(), NestQuest::NestQuestGiftEgg::skinGold);
    EXPECT_EQ(egg->Current(), NestQuest::NestQuestGiftEgg::Animation::Idle);
    EXPECT_TRUE(BackKeyHeld());
    Engine::ParticleSystem* burst = egg->uiParticle.Get();
    ASSERT_TRUE(world.StepUntil([&] { return burst->particleCount() > 0; }, 300));
    EXPECT_EQ(egg->Current(), NestQuest::NestQuestGiftEgg::Animation::Opening);
    EXPECT_GT(Plays(NestQuest::NestQuestGiftScreenManager::kOpenSound), 0);
    world.StepFor(0.15);
    const auto* lid = static_cast<Engine::RectTransform*>(egg->top->transform());
    EXPECT_GT(lid->AnchoredPosition().y, egg->topRest.y + 100) << "the top is off";
    Check("rank-prize-opening");
    ASSERT_TRUE(world.StepUntil([&] { return rank->giftManager->collectButton->gameObject()->ActiveInHierarchy(); }, 300));
    EXPECT_EQ(egg->Current(), NestQuest::NestQuestGiftEgg::Animation::OpeningIdle);
    const int collects = Plays(NestQuest::NestQuestGiftScreenManager::kCollectSound);
    rank->giftManager->collectButton->Press();
    EXPECT_EQ(Plays(NestQuest::NestQuestGiftScreenManager::kCollectSound), collects + 1);
    world.StepFor(0.3);
    KeepFrame("rank-prize-coins-flying");
    world.StepFor(1.5);
    EXPECT_FALSE(BackKeyHeld()) << "free once the prize is collected";
    EXPECT_FALSE(Manager::InputHolds::Current()->IsHeld(Manager::HoldTarget::Screen));
    rank->closeButton->Press();
    world.StepFor(1.5);
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, RaceEffects, ::testing::Values(Shape{720, 1280}, Shape{1536, 2048}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

INSTANTIATE_TEST_SUITE_P(FourShapes, RaceAndAvatarViews, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
