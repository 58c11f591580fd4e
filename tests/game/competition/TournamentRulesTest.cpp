// The tournament's rules that need no server: its wire forms, prizes, crowns, seasons and
// countdown steps.

#include "game/competition/CrownSpriteHolder.h"
#include "game/competition/TournamentController.h"
#include "game/competition/TournamentPrizeController.h"
#include "game/competition/TournamentRecords.h"
#include "game/core/time/NtpDateTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <string>

using namespace Tournament;

TEST(TournamentRecords, StatusAnswersReadMembersInAnyCaseAndLeaveMissingOnesAtDefaults) {
    // The input mixes lower and upper case, an unknown member and an absent remaining time. The
    // unknown member is skipped without an error and the absent one reads as 0.
    auto info = ParseTournamentInfo(R"({"tournamentstatus":2,"DETAILS":{"rank":4,"previousRank":9,"Unknown":1,
        "playedTournamentResultStorageKey":"k","Tournament":{"endactive":1767225600,"ID":"season-1"}}})");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->TournamentStatus, TournamentStatus::Playing);
    EXPECT_EQ(info->Details.Rank, 4);
    EXPECT_EQ(info->Details.PreviousRank, 9);
    EXPECT_EQ(info->Details.RemainingTimeForNextTournament, 0);
    EXPECT_EQ(info->Details.PlayedTournamentResultStorageKey, "k");
    EXPECT_EQ(info->Details.Tournament.EndActive, 1767225600);
    EXPECT_EQ(info->Details.Tournament.Id, "season-1");
    // The status is accepted by name as well as by number, and an empty Tournament object is
    // enough for the answer to parse.
    EXPECT_EQ(ParseTournamentInfo(R"({"TournamentStatus":"New","Details":{"Tournament":{}}})")->TournamentStatus,
              TournamentStatus::New);
    // A JSON null is a readable answer that holds nothing, so it gives an empty result, while the
    // malformed texts below throw.
    EXPECT_FALSE(ParseTournamentInfo("null"));
    // The first two texts lack Details or the Tournament inside it. The third has both but carries
    // the status 9. The last two are an array and no JSON at all.
    for (const char* bad : {R"({"TournamentStatus":3})", R"({"TournamentStatus":3,"Details":{}})", R"({"TournamentStatus":9,"Details":{"Tournament":{}}})",
                            "[1]", "not json"}) {
        EXPECT_THROW(ParseTournamentInfo(bad), std::runtime_error) << bad;
    }

    EXPECT_EQ(ParsePostScoreAnswer(R"({"Rank":7})"), 7);
    // An answer without a rank reads as rank 0, while null gives no value at all, so a caller has
    // to check for a value before using the rank.
    EXPECT_EQ(ParsePostScoreAnswer(R"({})"), 0);
    EXPECT_FALSE(ParsePostScoreAnswer("null"));

    auto prizes = ParsePrizeTable(R"({"rank1":{"CrownPoint":100,"Coin":1000},"rank2":{"coin":5}})");
    EXPECT_EQ(prizes["rank1"].CrownPoint, 100);
    EXPECT_EQ(prizes["rank2"].Coin, 5);
    EXPECT_EQ(prizes["rank2"].CrownPoint, 0);

    TournamentData data;
    data.tournamentScore = 11;
    data.metadata = TournamentMetadata{3, 40, "Ann"};
    // The whole text is compared, so the spelling, the case and the order of the members all
    // belong to the wire form, with the score ahead of the metadata.
    EXPECT_EQ(data.ToJson(), R"({"tournamentScore":11,"metadata":{"avatarIndex":3,"crownPoint":40,"displayName":"Ann"}})");
}

TEST(TournamentPrizes, CoinsScaleToTheEconomyWithHalvesToEven) {
    struct Case {
        int coins;
        bool economy;
        int base;
        int video;
        int paid;
    };
    // The amount paid is coins * video / base, rounded with halves to even: 250 * 25 / 100 = 62.5
    // gives 62, and 150 * 25 / 100 = 37.5 gives 38. With the economy off, or with a base of 0 that
    // could not be divided by, the coins pass through unchanged.
    for (Case c : {Case{1000, true, 100, 25, 250}, Case{250, true, 100, 25, 62}, Case{150, true, 100, 25, 38},
                   Case{100, true, 100, 25, 25}, Case{500, true, 100, 25, 125}, Case{150, false, 100, 25, 150},
                   Case{150, true, 0, 25, 150}, Case{0, true, 100, 25, 0}}) {
        EXPECT_EQ(TournamentPrizeController::ScaleCoins(c.coins, c.economy, c.base, c.video), c.paid)
            << c.coins << " base " << c.base;
    }
}

TEST(TournamentPrizes, TheBuiltInTableAnswersUntilTheServerTableIsLoaded) {
    Engine::World world;
    auto* prizes = Engine::GameObject::Create("TournamentPrizeController")->AddComponent<TournamentPrizeController>();
    EXPECT_EQ(prizes->defaultTournamentPrizes.size(), 50u);
    EXPECT_EQ(prizes->GetPrizeByRank(1).CrownPoint, 100);
    EXPECT_EQ(prizes->GetPrizeByRank(7).CrownPoint, 40);
    EXPECT_EQ(prizes->GetPrizeByRank(26).Coin, 0);
    // Rank 51 lies just past the 50 built-in entries and gets an empty prize instead of an error.
    EXPECT_EQ(prizes->GetPrizeByRank(51).CrownPoint, 0);
    // Both maps get the same contents here, so the checks below do not tell which of them is read.
    // Once ready is set, the built-in table no longer fills gaps: rank 7 drops from 40 crown
    // points to 0.
    prizes->tournamentPrizes = {{"rank1", {5, 6}}};
    prizes->economyAppliedTournamentPrizes = prizes->tournamentPrizes;
    prizes->ready = true;
    EXPECT_EQ(prizes->GetPrizeByRank(1).Coin, 6);
    EXPECT_EQ(prizes->GetPrizeByRank(7).CrownPoint, 0);  // the server's table has no rank 7
}

TEST(CrownMilestones, IndexesAndPictureNames) {
    const std::vector<int>& points = CrownSpriteHolder::DefaultCrownPoints();
    struct Case {
        int total;
        int index;
    };
    // The index is that of the last milestone reached. The first one is 20, so 19 gives -1 and 20
    // gives 0; 59 stays at 0 and 60 moves on to 1. Index 14 is the last, so 800 stays there
    // instead of running past the end.
    for (Case c : {Case{0, -1}, Case{19, -1}, Case{20, 0}, Case{59, 0}, Case{60, 1}, Case{500, 12}, Case{599, 12},
                   Case{600, 13}, Case{700, 14}, Case{800, 14}}) {
        EXPECT_EQ(CrownSpriteHolder::CalculateCrownIndex(c.total, points), c.index) << c.total;
    }
    // Picture names count from one while indexes count from zero, so index 14 names picture 15.
    EXPECT_EQ(CrownSpriteHolder::ScrollCrownSpriteName(TournamentSeason::Fall, 14), "Fall_Scroll_15");
    EXPECT_EQ(CrownSpriteHolder::ProfileCrownSpriteName(TournamentSeason::Winter, 4), "Winter_Profile_5");
}

// Every season has a picture of its own for every milestone in both styles; an index below the
// first milestone or past the pictures shipped gives nothing, which the callers hide.
TEST(CrownMilestones, EachSeasonShipsAPictureForEveryMilestoneInBothStyles) {
    Engine::World world;
    Engine::ScopedLogCapture log;
    const size_t milestones = CrownSpriteHolder::DefaultCrownPoints().size();
    // A set keeps equal texts once, so its final size shows whether two pictures share their
    // contents.
    std::set<std::string> contents;
    for (TournamentSeason season : {TournamentSeason::Winter, TournamentSeason::Spring, TournamentSeason::Summer, TournamentSeason::Fall}) {
        for (int index = 0; index < static_cast<int>(milestones); ++index) {
            const std::optional<std::string> profile = CrownSpriteHolder::ProfileCrownSprite(season, index);
            const std::optional<std::string> scroll = CrownSpriteHolder::GetScrollCrownSpriteByCrownPoint(season, index);
            // This has to stop the test on a failure, because both optionals are dereferenced
            // right below.
            ASSERT_TRUE(profile && scroll) << ToString(season) << " " << index;
            EXPECT_EQ(*profile, "Crowns/" + CrownSpriteHolder::ProfileCrownSpriteName(season, index) + ".svg");
            EXPECT_EQ(*scroll, "Crowns/" + CrownSpriteHolder::ScrollCrownSpriteName(season, index) + ".svg");
            for (const std::string& sprite : {*profile, *scroll}) {
                const std::optional<std::string> text = Engine::Resources::LoadText(sprite);
                ASSERT_TRUE(text) << sprite;
                EXPECT_NE(text->find("<svg"), std::string::npos) << sprite;
                contents.insert(*text);
            }
        }
    }
    // Four seasons, 15 milestones and two styles make 120 texts; a single picture copied under
    // another name would leave 119.
    EXPECT_EQ(contents.size(), 4 * milestones * 2) << "no two pictures alike";
    EXPECT_TRUE(log.Contains("Fall_Scroll_15" + std::string(CrownSpriteHolder::kLoadingLogSuffix)));
    // These are the nearest indexes outside the range on either side. The upper one is 15, which
    // is why the log below names picture 16.
    for (int index : {-1, static_cast<int>(milestones)}) {
        EXPECT_FALSE(CrownSpriteHolder::ProfileCrownSprite(TournamentSeason::Summer, index)) << index;
        EXPECT_FALSE(CrownSpriteHolder::GetScrollCrownSpriteByCrownPoint(TournamentSeason::Summer, index)) << index;
    }
    EXPECT_TRUE(log.Contains("Summer_Profile_16"));
    // Without a tournament controller, the controller's default season.
    EXPECT_EQ(CrownSpriteHolder::GetProfileCrownSpriteByCrownPoint(2), CrownSpriteHolder::ProfileCrownSprite(CrownSpriteHolder::kDefaultSeason, 2));
    EXPECT_EQ(CrownSpriteHolder::ProfileCrownSprites().size(), milestones);
}

TEST(TournamentSeasons, AreCalendarQuartersUpToTheirLastInstant) {
    Engine::World world;
    auto* controller = Engine::GameObject::Create("TournamentController")->AddComponent<TournamentController>();
    struct Case {
        int month, day, hour, minute, second;
        int season;
    };
    // Each quarter is tried at its first and its last second: 31 March 23:59:59 still belongs to
    // season 0, and midnight on 1 April already to season 1.
    for (Case c : {Case{1, 1, 0, 0, 0, 0}, Case{3, 31, 23, 59, 59, 0}, Case{4, 1, 0, 0, 0, 1}, Case{6, 30, 23, 59, 59, 1},
                   Case{7, 1, 0, 0, 0, 2}, Case{9, 30, 23, 59, 59, 2}, Case{10, 1, 0, 0, 0, 3}, Case{12, 31, 23, 59, 59, 3}}) {
        Engine::DateTime at(2026, c.month, c.day, c.hour, c.minute, c.second, 0, Engine::DateTimeKind::Local);
        EXPECT_EQ(controller->SeasonIndexOf(at), c.season) << c.month << "-" << c.day;
    }
    controller->Season = TournamentSeason::Fall;
    // The range follows from the Season set above, whatever the day the test runs on.
    EXPECT_EQ(controller->GetTournamentDateRange(), "01 Oct - 31 Dec");
}

TEST(TournamentCountdown, StepsAMinuteApartUntilTheLastHourAndFormatsTheWaitForTheNextSeason) {
    struct Case {
        double minutes;
        double step;
    };
    // The limit belongs to the last hour: 61 minutes still step by 60 seconds, while exactly 60
    // minutes already step by one.
    for (Case c : {Case{90, 60}, Case{61, 60}, Case{60, 1}, Case{59, 1}, Case{0.5, 1}}) {
        EXPECT_EQ(TournamentController::StepSeconds(Engine::TimeSpan::FromMinutes(c.minutes)), c.step) << c.minutes;
    }
    Engine::World world;
    auto* controller = Engine::GameObject::Create("TournamentController")->AddComponent<TournamentController>();
    controller->NextTournamentDate = Engine::DateTime(2026, 3, 5, 14, 30, 0, 0, Engine::DateTimeKind::Local);
    std::string far = controller->CountdownText(TournamentStatus::None, Engine::TimeSpan::FromHours(26));
    // With more than a day to wait, the text shows the fixed NextTournamentDate rather than the 26
    // hours passed in.
    EXPECT_EQ(far, "long_format5 Mar 14:30");
    // "long_format" is 11 characters long and the date follows it without a separator, so cutting
    // at 11 leaves just the date.
    EXPECT_EQ(far.substr(11), "5 Mar 14:30");
    // Under a day the text is made from the span passed in, and the date set above plays no part.
    EXPECT_EQ(controller->CountdownText(TournamentStatus::None, Engine::TimeSpan::FromHours(23)), "23h 0m");
    EXPECT_EQ(controller->CountdownText(TournamentStatus::Playing, Engine::TimeSpan::FromMinutes(5)), "05:00");
    // In the New status the text is empty even though time is left.
    EXPECT_EQ(controller->CountdownText(TournamentStatus::New, Engine::TimeSpan::FromMinutes(5)), "");
}

TEST(TournamentCrowns, CrownPointsStayWithinTheMilestones) {
    Engine::World world;
    auto* controller = Engine::GameObject::Create("TournamentController")->AddComponent<TournamentController>();
    controller->CrownPoint = 20;
    // 20 - 50 would be -30 and is held at 0. The 900 added next is held at 700, the top milestone.
    controller->AddCrownPoint(-50);
    EXPECT_EQ(controller->CrownPoint, 0);
    controller->AddCrownPoint(900);
    EXPECT_EQ(controller->CrownPoint, 700);
}

// The countdowns to the end of the running tournament and to the next one run between UTC
// instants: in every zone, across both daylight-saving changes, they show the real time left.
TEST(TournamentCountdown, TheTimeLeftIsTheSameInEveryZoneAcrossTheDaylightSavingChanges) {
    struct Change {
        const char* name;
        Engine::DateTime utcNow;
    };
    // Just before the changes of 2026 in Europe (29 March, 25 October, 01:00 UTC) and in New
    // York (8 March 07:00 UTC, 1 November 06:00 UTC).
    const Change changes[] = {
        {"Europe, spring", Engine::DateTime(2026, 3, 28, 23, 30, 0, 0, Engine::DateTimeKind::Utc)},
        {"Europe, autumn", Engine::DateTime(2026, 10, 25, 0, 30, 0, 0, Engine::DateTimeKind::Utc)},
        {"New York, spring", Engine::DateTime(2026, 3, 8, 5, 30, 0, 0, Engine::DateTimeKind::Utc)},
        {"New York, autumn", Engine::DateTime(2026, 11, 1, 5, 30, 0, 0, Engine::DateTimeKind::Utc)},
    };
    const char* saved = std::getenv("TZ");
    // The text is copied before the first setenv, which may overwrite or invalidate what getenv
    // returned. Afterwards the pointer serves only to tell whether TZ was set at all.
    const std::string savedZone = saved ? saved : "";
    for (const char* zone : {"Europe/Berlin", "America/New_York"}) {
        setenv("TZ", zone, 1);
        // The C library reads TZ again here; without this call, local time conversions could go on
        // using the previous zone.
        tzset();
        // Every change is tried in both zones, so each zone also runs through the changes that are
        // not its own.
        for (const Change& c : changes) {
            SCOPED_TRACE(std::string(zone) + ", " + c.name);
            Engine::DateTime now = c.utcNow;
            Engine::World world;
            // The source captures now by reference, so assigning to now further down moves the
            // clock that the controller reads.
            NtpDateTime::SetUtcSourceForTests([&now] { return now; });
            auto* controller = Engine::GameObject::Create("TournamentController")->AddComponent<TournamentController>();
            controller->TournamentInfo.TournamentStatus = TournamentStatus::Playing;
            controller->TournamentInfo.Details.Tournament.EndActive =
                static_cast<int>(now.AddHours(22).AddMinutes(30).ToUnixSeconds());
            // This wait spans the clock change. Subtracting local clock times would be an hour off
            // in the zone that changes; the difference of UTC instants stays at 22h 30m.
            EXPECT_EQ(controller->GetRemainingTime(), "22h 30m");
            now = now.AddHours(3);  // past the change
            EXPECT_EQ(controller->GetRemainingTime(), "19h 30m");

            controller->TournamentInfo.TournamentStatus = TournamentStatus::None;
            // The clock already stands three hours past the start, so the next tournament lies 23
            // hours after the start. Moving the clock back below makes the wait span the change
            // again, and it stays under a day, so the text shows hours and not a date.
            controller->NextTournamentUtc = now.AddHours(20);
            controller->NextTournamentDate = controller->NextTournamentUtc.ToLocalTime();
            now = now.AddHours(-3);
            EXPECT_EQ(controller->GetRemainingTime(), "23h 0m");
        }
    }
    // The zone is process-wide and would leak into later tests. A TZ that was not set is removed
    // rather than set to an empty text, because the two do not mean the same.
    if (saved) setenv("TZ", savedZone.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

// A prize pays its coins, plus 10 coins per crown point once the total with the prize is at
// the top milestone (700 by default), whatever part of the points still fitted under it.
TEST(TournamentPrizes, CrownPointsAtTheTopMilestonePayTenCoinsEach) {
    struct Case {
        int coin, crownPoint, before, paid;
    };
    const Case cases[] = {
        {500, 80, 0, 500},         // far below the top
        {500, 80, 619, 500},       // ends at 699
        {500, 80, 620, 500 + 800}, // reaches 700 exactly
        {500, 80, 650, 500 + 800}, // passes it
        {500, 80, 700, 500 + 800}, // already there
        {1000, 0, 700, 1000},      // no crown points, nothing more
        {0, 0, 700, 0},
    };
    for (const Case& c : cases) {
        Tournament::Prize prize;
        prize.Coin = c.coin;
        prize.CrownPoint = c.crownPoint;
        // The second argument is the total before the prize. With 619 before, 619 + 80 = 699 pays
        // 500; passing the raised 699 instead would make 779 and pay 500 + 80 * 10 = 1300.
        EXPECT_EQ(Tournament::TournamentController::CoinsPaid(prize, c.before, 700), c.paid) << c.before;
    }
}
