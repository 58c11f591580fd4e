// The timed offers' one life cycle over every family's parameter row: the recurring and the date
// window on their boundaries, the stored end time's one text form (and the older culture forms
// it still reads), a restart inside a window, a purchase that ends the window early (granted with
// its store order, whether or not a view is live), the countdown's expiry and the in-gameplay
// cadence.

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/grants/Grants.h"
#include "game/core/time/NtpDateTime.h"
#include "game/shop/IapCatalog.h"
#include "game/shop/offers/OfferArt.h"
#include "game/shop/offers/OfferWindow.h"
#include "game/shop/offers/TimedOfferController.h"
#include "tests/game/shop/ShopTestRig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using Engine::DateTime;
using Engine::PlayerPrefs;
using Offers::FamilyId;
using Offers::OfferWindow;
using Offers::TimedOfferController;
using Offers::WindowDecision;

const DateTime kNow{2026, 12, 20, 10, 0, 0};

TEST(OfferWindowRecurring, EveryRecurringFamilyOpensWaitsAndResumesOnItsBoundaries) {
    Engine::World world;  // the remote values
    for (const Offers::OfferFamily& family : Offers::Families()) {
        if (family.kind != Offers::WindowKind::Recurring) continue;
        SCOPED_TRACE(family.name);
        Offers::RecurringRow row = family.recurring();
        // Switched on in this local copy, so the boundaries are checked even for a family whose
        // remote values turn it off.
        row.enabled = true;
        const int level = row.startLevel;
        // The latest end that allows a new window at kNow. With an interval of one hour it is
        // 09:00: an end at 09:00 starts a window at 10:00, an end at 09:01 still waits.
        const DateTime ended = kNow.AddHours(-row.intervalHours);
        // MinValue as the end means that nothing is stored. The start level itself is enough, one
        // level less hides the offer, and a window resumes while its end is still ahead of now, be
        // it by one second.
        struct Case {
            const char* what;
            int levels;
            bool bought;
            DateTime end;
            DateTime now;
            WindowDecision expected;
        } cases[] = {
            {"first check, nothing stored", level, false, DateTime::MinValue(), kNow, WindowDecision::Start},
            {"one level short", level - 1, false, DateTime::MinValue(), kNow, WindowDecision::Hidden},
            {"bought", level + 5, true, DateTime::MinValue(), kNow, WindowDecision::Hidden},
            {"a restart inside the window", level, false, kNow.AddSeconds(1), kNow, WindowDecision::Resume},
            {"at its end", level, false, kNow, kNow, row.intervalHours == 0 ? WindowDecision::Start : WindowDecision::Wait},
            {"a minute short of the interval", level, false, ended.AddMinutes(1), kNow, WindowDecision::Wait},
            {"the interval passed", level, false, ended, kNow, WindowDecision::Start},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(OfferWindow::DecideRecurring(row, c.levels, c.bought, c.end, c.now), c.expected);
        }
        row.enabled = false;
        // The same inputs as the first case, which gave Start, so the switch alone makes the
        // difference.
        EXPECT_EQ(OfferWindow::DecideRecurring(row, level, false, DateTime::MinValue(), kNow), WindowDecision::Hidden);
        // The new end is counted from the moment of opening: with three hours, a window opened at
        // 10:00 ends at 13:00. The row is switched off here, and NewEnd does not look at that.
        EXPECT_EQ(OfferWindow::NewEnd(row, kNow), kNow.AddHours(row.durationHours));
    }
}

TEST(OfferWindowDate, TheWindowIsOpenStrictlyBetweenItsStartAndItsEnd) {
    Engine::World world;  // the remote values
    const Offers::DateRow easter = Offers::Family(FamilyId::Easter).date();
    // The literal dates below rest on this default start, so a changed default shows up here
    // first.
    EXPECT_EQ(easter.startDate, "13/04/2025");
    const DateTime start = OfferWindow::DateStart(easter.startDate);
    EXPECT_EQ(start, (DateTime{2025, 4, 13, 0, 0, 0}));
    // Fifteen days from 13 April give midnight on 28 April. As the end is excluded, 27 April is
    // the last full day on sale.
    EXPECT_EQ(OfferWindow::DateEnd(start, easter.durationDays), (DateTime{2025, 4, 28, 0, 0, 0}));
    struct Case {
        DateTime now;
        WindowDecision expected;
    } cases[] = {
        {DateTime{2025, 4, 13, 0, 0, 0}, WindowDecision::Wait},
        {DateTime{2025, 4, 13, 0, 0, 1}, WindowDecision::Start},
        {DateTime{2025, 4, 27, 23, 59, 59}, WindowDecision::Start},
        {DateTime{2025, 4, 28, 0, 0, 0}, WindowDecision::Wait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToString("s"));
        EXPECT_EQ(OfferWindow::DecideDate(easter, easter.startLevel, false, c.now), c.expected);
    }
    // Inside the dates, too low a level or an earlier purchase gives Hidden, while the right level
    // outside the dates gives Wait.
    EXPECT_EQ(OfferWindow::DecideDate(easter, easter.startLevel - 1, false, DateTime{2025, 4, 20, 0, 0, 0}), WindowDecision::Hidden);
    EXPECT_EQ(OfferWindow::DecideDate(easter, easter.startLevel, true, DateTime{2025, 4, 20, 0, 0, 0}), WindowDecision::Hidden);

    // 26 February and 10 days: until just before midnight at the end of 7 March.
    const Offers::DateRow spring{true, 14, "26/02/2025", 10};
    EXPECT_EQ(OfferWindow::DecideDate(spring, 14, false, DateTime{2025, 3, 7, 23, 59, 59}), WindowDecision::Start);
    EXPECT_EQ(OfferWindow::DecideDate(spring, 14, false, DateTime{2025, 3, 8, 0, 0, 0}), WindowDecision::Wait);
    // A month 13, or any other text, never opens.
    for (const char* bad : {"13/13/2025", "2025-04-13", "", "31/02/2025"}) {
        SCOPED_TRACE(bad);
        // An unreadable start is put after every possible now and its end before every possible
        // now, so the strict comparison fails on both sides. 31/02/2025 belongs here too: the day
        // must exist in its month, not just lie between 1 and 31.
        EXPECT_EQ(OfferWindow::DateStart(bad), DateTime::MaxValue());
        // DateEnd has to recognise the MaxValue start, because adding 15 days to it would leave
        // the range of DateTime.
        EXPECT_EQ(OfferWindow::DateEnd(OfferWindow::DateStart(bad), 15), DateTime::MinValue());
        const Offers::DateRow row{true, 14, bad, 15};
        EXPECT_EQ(OfferWindow::DecideDate(row, 14, false, DateTime{2025, 4, 20, 0, 0, 0}), WindowDecision::Wait);
    }
}

TEST(OfferWindowEndTime, TheEndIsStoredInOneFormAndOlderCultureFormsAreStillRead) {
    const DateTime end{2026, 4, 13, 15, 30, 5};
    // The Z marks the text as UTC. The clock fields are written unshifted, which is why reading
    // the text back gives the same value in any time zone.
    EXPECT_EQ(OfferWindow::WriteEndTime(end), "2026-04-13T15:30:05Z");
    EXPECT_EQ(OfferWindow::ReadEndTime(OfferWindow::WriteEndTime(end)), end);
    // Older builds wrote the local wall clock: read as the instant it named.
    for (const char* older : {"2026-04-13T15:30:05", "04/13/2026 15:30:05", "4/13/2026 3:30:05 PM", "13.04.2026 15:30:05"}) {
        SCOPED_TRACE(older);
        // A text without the Z is taken as local time and converted. Two hours ahead of UTC,
        // 15:30:05 becomes 13:30:05; the expected value is converted in the same way, so the test
        // does not depend on the machine's zone.
        EXPECT_EQ(OfferWindow::ReadEndTime(older), end.ToUniversalTime());
    }
    // MinValue is also what the recurring decision takes for "nothing stored", so a garbled end
    // leads to a new window instead of blocking the offer.
    for (const char* bad : {"", "yesterday", "99/99/9999 99:99:99"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(OfferWindow::ReadEndTime(bad), DateTime::MinValue()) << "counts as none: a new window starts";
    }
}

TEST(OfferWindowCadence, TimeForPopupFollowsTheFrequencyOfTheNextLevel) {
    // The level about to be played counts, not the last one completed: 9 completed means level 10,
    // a multiple of 5, while 8 completed means level 9, which is not. A frequency of 0 turns the
    // popup off and must not reach a division, and a negative one works like its positive value.
    struct Case {
        bool active;
        int completed, frequency;
        bool expected;
    } cases[] = {{true, 9, 5, true}, {true, 8, 5, false}, {true, 9, 0, false}, {true, 9, -5, true},
                 {true, 3, 1, true}, {true, 3, -1, true}, {false, 9, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.completed << " " << c.frequency);
        EXPECT_EQ(OfferWindow::TimeForPopup(c.active, c.completed, c.frequency), c.expected);
    }
}

TEST(OfferLabels, TheDiscountLabelJoinsItsTwoLinesWithTheSecondRaisedAndAmountsReadAsShown) {
    // The first text holds a backslash followed by the letter n, the second a real line break, and
    // both must give the same label. Only the first break is replaced: in the three-line text the
    // second break stays inside the raised part. A text without a break is left as it is.
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {{"BEST\\nVALUE", "BEST <voffset=0.3em>VALUE</voffset>"},
                 {"BEST\nVALUE", "BEST <voffset=0.3em>VALUE</voffset>"},
                 {"ONE\nTWO\nTHREE", "ONE <voffset=0.3em>TWO\nTHREE</voffset>"},
                 {"SALE", "SALE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Offers::Art::DiscountLabel(c.text), c.shown);
    }
    // The flag picks the form: true gives the bare number, false puts an x in front of it.
    EXPECT_EQ(Offers::Art::AmountText(true, 300), "300");
    EXPECT_EQ(Offers::Art::AmountText(false, 3), "x3");
}

// The controllers of every family on the store stand-in.
class TimedOfferRig : public ShopTest::ShopRig {
protected:
    void TearDown() override {
        // With gameClock the source is a lambda that holds this fixture, and NtpDateTime keeps it
        // beyond the test, so it is replaced before the fixture goes away.
        NtpDateTime::SetUtcSourceForTests({});
        ShopRig::TearDown();
    }
    // With `gameClock`, the windows read the game's own clock (its UTC source) instead of the
    // offers' test clock.
    void StartFamilies(int completedLevels, DateTime now, bool gameClock = false) {
        // Stored before the controllers wake, because their first check compares it with the start
        // levels.
        PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, completedLevels);
        clock = now;
        if (gameClock) NtpDateTime::SetUtcSourceForTests([this] { return clock; });
        else TimedOfferController::Clock() = [this] { return clock; };
        // Added before the store starts, since an order left pending is delivered during the start
        // and needs its row to be paid.
        TimedOfferController::AddGrantRows();
        // Created inactive, so that a controller does not wake while it is being added and still
        // lacks its family id. SetActive then wakes them all with their ids in place.
        Engine::GameObject* object = Engine::GameObject::Create("Offers", nullptr, false);
        for (const Offers::OfferFamily& family : Offers::Families())
            object->AddComponent<TimedOfferController>()->familyId = family.id;
        object->SetActive(true);
        // The windows are decided in this step, before the store has any products; the step after
        // StartStore lets the controllers run once with the store ready.
        world->Step();
        StartStore();
        world->Step();
    }
    // Dereferences the lookup directly, so StartFamilies must have run in the current world. A
    // reference taken before NewWorld must not be used after it.
    static TimedOfferController& Of(FamilyId id) { return *TimedOfferController::Of(id); }
    // A recurring family, or a dated one whose default dates hold the clock.
    bool InItsDates(const Offers::OfferFamily& family) const {
        // A recurring family has no dates to be outside of, so it counts as inside them at any
        // time.
        if (family.kind == Offers::WindowKind::Recurring) return true;
        const Offers::DateRow row = family.date();
        const DateTime start = OfferWindow::DateStart(row.startDate);
        return OfferWindow::InDateWindow(start, OfferWindow::DateEnd(start, row.durationDays), clock);
    }
    static DateTime StoredEnd(FamilyId id) {
        // Read from the preferences and not from the controller, so the tests see the value that a
        // restart would find.
        return OfferWindow::ReadEndTime(PlayerPrefs::GetString(Offers::Family(id).endTimeKey));
    }
    // The clock lambdas read this field at each call, so assigning to it moves the controllers'
    // time without a restart. World steps do not change it.
    DateTime clock;
};

TEST_F(TimedOfferRig, AtTheStartLevelEveryWindowOpensAndARestartInsideItResumesWithTheSameEnd) {
    StartFamilies(19, DateTime{2025, 4, 20, 10, 0, 0});
    for (const Offers::OfferFamily& family : Offers::Families()) {
        SCOPED_TRACE(family.name);
        // On 20 April 2025 Easter's window of 13 to 28 April is open, while those of Valentine's
        // Day and Women's Day are over.
        EXPECT_EQ(Of(family.id).Active, InItsDates(family)) << "Easter's dates, not the other dated offers'";
        if (family.kind == Offers::WindowKind::Recurring) {
            EXPECT_EQ(StoredEnd(family.id), clock.AddHours(3));
        }
    }
    // NewWorld reloads the preferences from the folder, so a value that has not reached the disk
    // would be lost and the second run would open fresh windows.
    PlayerPrefs::SaveAndWait();

    // An hour later, in a new run: the same windows, the same ends.
    NewWorld();
    StartFamilies(19, DateTime{2025, 4, 20, 11, 0, 0});
    for (const Offers::OfferFamily& family : Offers::Families()) {
        SCOPED_TRACE(family.name);
        EXPECT_EQ(Of(family.id).Active, InItsDates(family));
        if (family.kind == Offers::WindowKind::Recurring) {
            // 13:00 is the first run's 10:00 plus three hours. A window opened again at 11:00
            // would end at 14:00.
            EXPECT_EQ(StoredEnd(family.id), (DateTime{2025, 4, 20, 13, 0, 0}));
        }
    }
    std::string shown;
    Engine::EventToken ticks = Of(FamilyId::FirstPurchase).TimeCounting.Subscribe([&](const std::string& text) { shown = text; });
    world->StepFor(1.1);
    // Two hours were left at 11:00. The first tick leaves 1:59:59, and from an hour upwards the
    // text drops the seconds. The test clock has not moved, so the tick comes from world time.
    EXPECT_EQ(shown, "1h 59m");
}

TEST_F(TimedOfferRig, BelowTheStartLevelOrOutsideItsDatesNothingOpens) {
    // One level short of 14, while the date lies inside Easter's window, so the level alone keeps
    // the offers shut.
    StartFamilies(13, DateTime{2025, 4, 20, 10, 0, 0});
    for (const Offers::OfferFamily& family : Offers::Families()) {
        SCOPED_TRACE(family.name);
        EXPECT_FALSE(Of(family.id).Active);
    }
    NewWorld();
    // The opposite case: the level is well past the start, so the date decides for Easter, and a
    // recurring family opens regardless of it.
    StartFamilies(30, DateTime{2025, 5, 20, 10, 0, 0});
    EXPECT_FALSE(Of(FamilyId::Easter).Active) << "after the Easter dates";
    EXPECT_TRUE(Of(FamilyId::FirstPurchase).Active);
}

// A purchase confirmed while no view of the offer is live: its order's grant gives the goods with
// the bought flag, and a product that leaves nothing on sale ends the window.
TEST_F(TimedOfferRig, APurchaseIsGrantedWithItsOrderAndEndsTheWindowWhenNothingIsLeftOnSale) {
    StartFamilies(25, DateTime{2025, 4, 20, 10, 0, 0});
    // Offers with one product on sale end with its purchase, while the coin packs and the
    // buy-one-get-two offers still have others to sell. The latter pay three times the base pack:
    // 3 x 400 coins, 3 x 20 parachutes and 3 x 5 hammers and bulbs for the bundle, 3 x 6240 =
    // 18720 for the coins.
    struct Case {
        FamilyId family;
        const char* code;
        int coins, parachutes, hammers, bulbs;
        bool ends;
    } cases[] = {
        {FamilyId::FirstPurchase, "firstpurchaseoffer", 300, 3, 1, 1, true},
        {FamilyId::Holiday, "christmas1", 5000, 25, 20, 20, true},
        {FamilyId::Easter, "easterpack", 2000, 15, 10, 10, true},
        {FamilyId::CoinPacks, "480goldsale", 480, 0, 0, 0, false},
        {FamilyId::Buy1Get2Free, "superbundleoffer4", 1200, 60, 15, 15, false},
        {FamilyId::Buy1Get2Free, "6240goldoffer3", 18720, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The cases share one data folder and their balances add up. Everything is written out
        // first, so that the differences below hold this purchase alone.
        PlayerPrefs::SaveAndWait();
        const int coins = StoredCoins();
        const int parachutes = PlayerPrefs::StoredInt(Lexora::Grants::kPendingParachutesKey, 0);
        const int hammers = PlayerPrefs::StoredInt(Lexora::Grants::kPendingHammersKey, 0);
        const int bulbs = PlayerPrefs::StoredInt(Lexora::Grants::kPendingBulbsKey, 0);
        int ended = 0;
        std::string purchased;
        // The subscriptions last for one case, so a later purchase in the same family cannot raise
        // this count.
        Engine::EventToken e = Of(c.family).OfferEnded.Subscribe([&] { ++ended; });
        Engine::EventToken p = Of(c.family).OfferPurchased.Subscribe([&](const std::string& id) { purchased = id; });
        Buy(Shop::ProductId(c.code));
        EXPECT_EQ(StoredCoins() - coins, c.coins);
        EXPECT_EQ(PlayerPrefs::StoredInt(Lexora::Grants::kPendingParachutesKey, 0) - parachutes, c.parachutes);
        EXPECT_EQ(PlayerPrefs::StoredInt(Lexora::Grants::kPendingHammersKey, 0) - hammers, c.hammers);
        EXPECT_EQ(PlayerPrefs::StoredInt(Lexora::Grants::kPendingBulbsKey, 0) - bulbs, c.bulbs);
        EXPECT_EQ(purchased, Shop::ProductId(c.code));
        const Offers::OfferFamily& family = Offers::Family(c.family);
        // The bought flag is kept per product, which is how a family with several products knows
        // what is left on sale.
        EXPECT_EQ(PlayerPrefs::StoredInt(family.BoughtKeyOf(c.code), 0), 1);
        EXPECT_EQ(Of(c.family).Active, !c.ends);
        EXPECT_EQ(ended, c.ends ? 1 : 0);
        // Looked at for recurring families alone, because a dated window follows from its row's
        // dates and DecideDate takes no stored end.
        if (c.ends && family.kind == Offers::WindowKind::Recurring) {
            EXPECT_EQ(PlayerPrefs::GetString(family.endTimeKey), "");
        }
    }

    // The coin packs' last two products end their window, which then opens afresh at the next
    // start with all three on sale again; a bought single offer never comes back.
    Buy(Shop::ProductId("superbundlesale"));
    // 480goldsale was bought in the loop and this is the second of three, so one product still
    // holds the window open.
    EXPECT_TRUE(Of(FamilyId::CoinPacks).Active);
    Buy(Shop::ProductId("13440goldsale"));
    EXPECT_FALSE(Of(FamilyId::CoinPacks).Active);
    EXPECT_EQ(PlayerPrefs::GetString(Offers::Family(FamilyId::CoinPacks).endTimeKey), "");
    PlayerPrefs::SaveAndWait();
    NewWorld();
    StartFamilies(25, DateTime{2025, 4, 20, 11, 0, 0});
    EXPECT_TRUE(Of(FamilyId::CoinPacks).Active);
    // All three coin packs were bought in the first run, so an unset flag here shows that the new
    // window cleared them. The first window would have run until 13:00, so this is no resumed
    // window either.
    EXPECT_FALSE(Of(FamilyId::CoinPacks).IsBought(Offers::Family(FamilyId::CoinPacks).products[0]));
    EXPECT_TRUE(Of(FamilyId::Buy1Get2Free).Active) << "two of four bought: the window resumes";
    // The counterpart: a resumed window keeps its flags, so a product bought in it cannot be
    // bought again after a restart.
    EXPECT_TRUE(Of(FamilyId::Buy1Get2Free).IsBought(Offers::Family(FamilyId::Buy1Get2Free).products[0]));
    EXPECT_FALSE(Of(FamilyId::FirstPurchase).Active);
    EXPECT_FALSE(Of(FamilyId::Holiday).Active);
    EXPECT_FALSE(Of(FamilyId::Easter).Active);
}

TEST_F(TimedOfferRig, TheCountdownEndsTheWindowOnceAndTheIntervalIsMeasuredFromItsEnd) {
    // The first-purchase window stored as ending two seconds from now.
    const DateTime now{2026, 12, 20, 10, 0, 0};
    // Stored before the controllers exist, so the first check finds a window with two seconds left
    // and resumes it instead of opening one of three hours.
    PlayerPrefs::SetString(Offers::Family(FamilyId::FirstPurchase).endTimeKey, OfferWindow::WriteEndTime(now.AddSeconds(2)));
    StartFamilies(19, now);
    TimedOfferController& offer = Of(FamilyId::FirstPurchase);
    ASSERT_TRUE(offer.Active);
    int ended = 0;
    Engine::EventToken e = offer.OfferEnded.Subscribe([&] { ++ended; });
    // Runs well past the two seconds, so a countdown that went on after zero would raise the event
    // again and show up in the count.
    world->StepFor(3.5);
    EXPECT_FALSE(offer.Active);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(StoredEnd(FamilyId::FirstPurchase), now.AddSeconds(2)) << "kept for the interval";

    // 10:59:00 is still 62 seconds short of 11:00:02, when the interval counted from the end at
    // 10:00:02 is over. CheckOffer decides again from the moved clock.
    clock = now.AddMinutes(59);
    offer.CheckOffer();
    EXPECT_FALSE(offer.Active) << "59 minutes after the end";
    clock = now.AddSeconds(2).AddHours(1);
    offer.CheckOffer();
    EXPECT_TRUE(offer.Active);
    // The next end is counted from the new opening, 11:00:02 plus three hours, and not from the
    // previous end.
    EXPECT_EQ(StoredEnd(FamilyId::FirstPurchase), clock.AddHours(3));
}

TEST_F(TimedOfferRig, AnOlderCultureFormOfTheEndTimeIsResumedAndAnUnreadableOneStartsAfresh) {
    // 10:00 local: the older form below is a local wall-clock time.
    const DateTime now = DateTime{2026, 12, 20, 10, 0, 0}.ToUniversalTime();
    // Month first and without a zone: 11:00 local time, one hour after now. An end one hour ahead
    // therefore proves a resumed window, and one three hours ahead a fresh one.
    PlayerPrefs::SetString(Offers::Family(FamilyId::Holiday).endTimeKey, "12/20/2026 11:00:00");
    // A written-out month name is none of the forms that are read, so this end counts as not
    // stored.
    PlayerPrefs::SetString(Offers::Family(FamilyId::CoinPacks).endTimeKey, "20 Aralık 2026 11:00");
    StartFamilies(19, now);
    EXPECT_EQ(StoredEnd(FamilyId::Holiday), now.AddHours(1)) << "resumed, not restarted";
    EXPECT_EQ(StoredEnd(FamilyId::CoinPacks), now.AddHours(3)) << "unreadable: a fresh window";
    // Opening the fresh window also replaces the unreadable text with the one stored form, so the
    // next start can read it.
    EXPECT_EQ(PlayerPrefs::GetString(Offers::Family(FamilyId::CoinPacks).endTimeKey), OfferWindow::WriteEndTime(now.AddHours(3)));
    EXPECT_EQ(OfferWindow::WriteEndTime(DateTime{2026, 12, 20, 13, 0, 0, 0, Engine::DateTimeKind::Utc}), "2026-12-20T13:00:00Z");
}

// Windows are kept as instants: in a zone with daylight saving, a window that crosses the change
// lasts its hours of real time, its countdown agrees with its stored end, and an end stored by an
// older build as a local wall-clock time is read as the instant it named.
TEST_F(TimedOfferRig, AWindowAcrossADaylightSavingChangeLastsItsHoursAndItsCountdownAgreesWithItsEnd) {
    struct Zone {
        Zone() {
            const char* tz = std::getenv("TZ");
            had = tz != nullptr;
            // Copied at once, because the setenv below may invalidate the pointer from getenv, and
            // guarded, because a std::string cannot be built from null.
            saved = tz ? tz : "";
            setenv("TZ", "Europe/Berlin", 1);
            // Makes the C library read TZ again, so that local time conversions follow the new
            // zone.
            tzset();
        }
        // Restores the zone in a destructor, so it also happens when an ASSERT leaves the test
        // early. A variable that was not set is removed again rather than left empty.
        ~Zone() {
            if (had) setenv("TZ", saved.c_str(), 1);
            else unsetenv("TZ");
            tzset();
        }
        bool had;
        std::string saved;
    } berlin;
    // 01:00 in Berlin on the night the clocks go from 02:00 to 03:00 (00:00 UTC).
    const DateTime start{2026, 3, 29, 0, 0, 0, 0, Engine::DateTimeKind::Utc};
    // Uses the game's own clock fed with UTC instants, so the path from that source to the offers
    // is tested too and not just the offers' test clock.
    StartFamilies(19, start, true);
    const FamilyId id = FamilyId::FirstPurchase;
    ASSERT_TRUE(Of(id).Active);
    EXPECT_EQ(StoredEnd(id), start.AddHours(3)) << "three hours of real time: 05:00 in Berlin, not 04:00";
    EXPECT_EQ(PlayerPrefs::GetString(Offers::Family(id).endTimeKey), "2026-03-29T03:00:00Z");
    PlayerPrefs::SaveAndWait();

    // Two and a half hours later (04:30 in Berlin): half an hour is left, as the countdown says.
    NewWorld();
    // 150 minutes after 00:00 UTC is 02:30, half an hour before the stored end at 03:00 UTC.
    // Taking the end as a Berlin wall clock would shift it by the zone's offset.
    StartFamilies(19, start.AddMinutes(150), true);
    ASSERT_TRUE(Of(id).Active) << "the window still runs";
    std::string shown;
    Engine::EventToken ticks = Of(id).TimeCounting.Subscribe([&](const std::string& text) { shown = text; });
    world->StepFor(1.1);
    // The countdown has ticked once in world time, while GetRemainingTime below subtracts the
    // unmoved clock from the stored end, hence one second of difference. Under an hour the text
    // shows minutes and seconds.
    EXPECT_EQ(shown, "29:59");
    EXPECT_EQ(Of(id).GetRemainingTime(), "30:00") << "the stored end less the clock's now";

    // An end an older build wrote as Berlin's wall clock (05:00 summer time) is that instant.
    EXPECT_EQ(OfferWindow::ReadEndTime("2026-03-29T05:00:00"), start.AddHours(3));
    EXPECT_EQ(OfferWindow::ReadEndTime("03/29/2026 05:00:00"), start.AddHours(3));
}

TEST_F(TimedOfferRig, TheHolidaySwitchPicksTheVariantAndOffTurnsTheFamilyOff) {
    StartFamilies(19, DateTime{2026, 12, 20, 10, 0, 0});
    const Offers::OfferFamily& holiday = Offers::Family(FamilyId::Holiday);
    // The family lists both variants, but the switch leaves just one of them on sale.
    ASSERT_EQ(holiday.OnSale().size(), 1u);
    EXPECT_EQ(holiday.OnSale()[0]->code, "christmas1");
    // The remote list and Contents differ in order: the list has coins, parachutes, hammers,
    // bulbs, while Contents has coins, hammers, bulbs, parachutes. The fallback 1000,10,5,5
    // therefore reads {1000, 5, 5, 10}.
    EXPECT_EQ(holiday.products[1].contents(), (Shop::Contents{1000, 5, 5, 10, 0, false}));
    EXPECT_EQ(Shop::ShopAmounts::HolidayBundle("5000,25,20,20", 2), (Shop::Contents{1000, 5, 5, 10, 0, false}))
        << "one fallback for a missing variant, as the shop's";
}

}  // namespace

namespace {

// The two one-time dated offers, on their default rows: strict bounds, and whatever else keeps
// the window shut.
TEST(OfferWindowDate, TheDatedOffersOpenStrictlyInsideTheirDefaultDatesAndStayShutOtherwise) {
    Engine::World world;  // the remote values
    // Ten days from 12 February end at midnight on 22 February, and from 26 February on 8 March.
    // The bought cases use 30 levels and a date inside the window, so nothing but the purchase can
    // hide the offer.
    struct Case {
        FamilyId family;
        const char* what;
        int levels;
        bool bought;
        DateTime now;
        WindowDecision expected;
    } cases[] = {
        {FamilyId::WomensDay, "at the first midnight", 14, false, {2025, 2, 26, 0, 0, 0}, WindowDecision::Wait},
        {FamilyId::WomensDay, "a second later", 14, false, {2025, 2, 26, 0, 0, 1}, WindowDecision::Start},
        {FamilyId::WomensDay, "the last second", 14, false, {2025, 3, 7, 23, 59, 59}, WindowDecision::Start},
        {FamilyId::WomensDay, "at the end", 14, false, {2025, 3, 8, 0, 0, 0}, WindowDecision::Wait},
        {FamilyId::WomensDay, "the same days a year later", 14, false, {2026, 3, 1, 12, 0, 0}, WindowDecision::Wait},
        {FamilyId::WomensDay, "one level short", 13, false, {2025, 3, 1, 12, 0, 0}, WindowDecision::Hidden},
        {FamilyId::WomensDay, "bought", 30, true, {2025, 3, 1, 12, 0, 0}, WindowDecision::Hidden},
        {FamilyId::ValentinesDay, "at the first midnight", 14, false, {2025, 2, 12, 0, 0, 0}, WindowDecision::Wait},
        {FamilyId::ValentinesDay, "on the day", 14, false, {2025, 2, 14, 12, 0, 0}, WindowDecision::Start},
        {FamilyId::ValentinesDay, "the last second", 14, false, {2025, 2, 21, 23, 59, 59}, WindowDecision::Start},
        {FamilyId::ValentinesDay, "at the end", 14, false, {2025, 2, 22, 0, 0, 0}, WindowDecision::Wait},
        {FamilyId::ValentinesDay, "bought", 30, true, {2025, 2, 14, 12, 0, 0}, WindowDecision::Hidden},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Offers::Family(c.family).name << ": " << c.what);
        EXPECT_EQ(OfferWindow::DecideDate(Offers::Family(c.family).date(), c.levels, c.bought, c.now), c.expected);
    }
    // Ten days from 28 December reach 7 January, so 3 January of the next year is inside. Read day
    // first, 02/26/2025 has a month 26 and is unreadable. With no days the end equals the start
    // and nothing lies strictly between them.
    struct Row {
        const char* what;
        bool enabled;
        const char* startDate;
        int days;
        DateTime now;
        WindowDecision expected;
    } rows[] = {
        {"across a year's end", true, "28/12/2025", 10, {2026, 1, 3, 12, 0, 0}, WindowDecision::Start},
        {"a month written first", true, "02/26/2025", 10, {2025, 2, 27, 12, 0, 0}, WindowDecision::Wait},
        {"garbled", true, "soon", 10, {2025, 2, 27, 12, 0, 0}, WindowDecision::Wait},
        {"no days", true, "26/02/2025", 0, {2025, 2, 26, 12, 0, 0}, WindowDecision::Wait},
        {"switched off", false, "26/02/2025", 10, {2025, 2, 27, 12, 0, 0}, WindowDecision::Hidden},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Offers::DateRow row;
        row.enabled = r.enabled;
        row.startLevel = 14;
        row.startDate = r.startDate;
        row.durationDays = r.days;
        EXPECT_EQ(OfferWindow::DecideDate(row, 14, false, r.now), r.expected);
    }
}

TEST_F(TimedOfferRig, TheDatedOffersGrantTheirProductsOnceAndWhereEachIsSold) {
    std::vector<Manager::MenuType> rotation;
    // Set before StartFamilies, because an offer joins the rotation when its window opens, which
    // happens during that call.
    TimedOfferController::Services().enqueueGameplayPopup = [&](Manager::MenuType type) { rotation.push_back(type); };
    TimedOfferController::Services().removeGameplayPopup = [&](Manager::MenuType type) { std::erase(rotation, type); };
    // 14 February 2025: Valentine's window; 1 March: Women's Day's.
    StartFamilies(14, DateTime{2025, 2, 14, 12, 0, 0});
    EXPECT_TRUE(Of(FamilyId::ValentinesDay).Active);
    EXPECT_FALSE(Of(FamilyId::WomensDay).Active);
    EXPECT_TRUE(rotation.empty()) << "Valentine's is sold from home only";
    EXPECT_FALSE(Offers::Family(FamilyId::ValentinesDay).inShop);
    EXPECT_TRUE(Offers::Family(FamilyId::WomensDay).inShop);

    struct Case {
        FamilyId family;
        const char* code;
        int coins, parachutes, hammers, bulbs;
    } cases[] = {
        {FamilyId::ValentinesDay, "valentinesdayoffer", 2000, 0, 0, 0},  // twice valentines_day_coin_count
        {FamilyId::WomensDay, "womensday", 2000, 15, 10, 10},           // womens_day_offer_gift_amounts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        PlayerPrefs::SaveAndWait();
        const int coins = StoredCoins();
        const int parachutes = PlayerPrefs::StoredInt(Lexora::Grants::kPendingParachutesKey, 0);
        const int hammers = PlayerPrefs::StoredInt(Lexora::Grants::kPendingHammersKey, 0);
        const int bulbs = PlayerPrefs::StoredInt(Lexora::Grants::kPendingBulbsKey, 0);
        int ended = 0;
        Engine::EventToken e = Of(c.family).OfferEnded.Subscribe([&] { ++ended; });
        // On 14 February Valentine's window is running and Women's Day's is not. The second
        // purchase is still paid and flagged, since the grant hangs on the order and not on an
        // open window, but there is no window to end and so no event.
        const bool wasActive = Of(c.family).Active;
        Buy(Shop::ProductId(c.code));
        EXPECT_EQ(StoredCoins() - coins, c.coins);
        EXPECT_EQ(PlayerPrefs::StoredInt(Lexora::Grants::kPendingParachutesKey, 0) - parachutes, c.parachutes);
        EXPECT_EQ(PlayerPrefs::StoredInt(Lexora::Grants::kPendingHammersKey, 0) - hammers, c.hammers);
        EXPECT_EQ(PlayerPrefs::StoredInt(Lexora::Grants::kPendingBulbsKey, 0) - bulbs, c.bulbs);
        EXPECT_EQ(PlayerPrefs::StoredInt(Offers::Family(c.family).boughtKey, 0), 1) << "the flag in the order's grant";
        EXPECT_TRUE(Store().PendingOrders().empty());
        EXPECT_FALSE(Of(c.family).Active);
        EXPECT_EQ(ended, wasActive ? 1 : 0) << "a running window ends at its purchase";
    }

    // Bought once for good: inside their dates in a later run neither opens again, and an order
    // the store delivers again pays nothing.
    PlayerPrefs::SaveAndWait();
    const int coins = StoredCoins();
    NewWorld();
    StartFamilies(14, DateTime{2025, 3, 1, 12, 0, 0});
    // 1 March is inside Women's Day's dates and 14 levels are enough, so the stored purchase alone
    // keeps it shut.
    EXPECT_FALSE(Of(FamilyId::WomensDay).Active);
    NewWorld();
    StartFamilies(14, DateTime{2025, 2, 14, 12, 0, 0});
    EXPECT_FALSE(Of(FamilyId::ValentinesDay).Active);
    // Two further starts of the store on the same data have added nothing to the balance.
    EXPECT_EQ(StoredCoins(), coins);
}

TEST_F(TimedOfferRig, TheWomensDayOfferJoinsTheRotationAndItsCountdownStopsInAPauseAndReadsTheClockOnResume) {
    std::vector<Manager::MenuType> rotation;
    TimedOfferController::Services().enqueueGameplayPopup = [&](Manager::MenuType type) { rotation.push_back(type); };
    TimedOfferController::Services().removeGameplayPopup = [&](Manager::MenuType type) { std::erase(rotation, type); };
    // Two hours before the window's end (8 March 2025, local midnight); the clock gives instants.
    StartFamilies(14, DateTime{2025, 3, 7, 22, 0, 0}.ToUniversalTime());
    TimedOfferController& offer = Of(FamilyId::WomensDay);
    ASSERT_TRUE(offer.Active);
    EXPECT_NE(std::find(rotation.begin(), rotation.end(), Manager::MenuType::WomensDayOfferPopUp), rotation.end());
    std::vector<std::string> shown;
    Engine::EventToken ticks = offer.TimeCounting.Subscribe([&](const std::string& text) { shown.push_back(text); });
    world->StepFor(2.5);
    // 2.5 seconds hold two whole ticks. They leave 1:59:58 of the two hours, which is shown as 1h
    // 59m.
    ASSERT_EQ(shown.size(), 2u) << "once a second";
    EXPECT_EQ(shown.back(), "1h 59m");
    const size_t beforePause = shown.size();

    world->SendApplicationPause(true);
    world->StepFor(5.0);
    EXPECT_EQ(shown.size(), beforePause) << "no tick while paused";
    // Moved before the resume, because that is when the countdown reads the clock. Three seconds
    // remain until midnight; counting on from the value before the pause would still show almost
    // two hours.
    clock = DateTime{2025, 3, 7, 23, 59, 57}.ToUniversalTime();  // the rest of the evening went by in the background
    world->SendApplicationPause(false);
    world->Step();
    EXPECT_EQ(shown.back(), "00:03") << "read from the clock again";

    int ended = 0;
    Engine::EventToken e = offer.OfferEnded.Subscribe([&] { ++ended; });
    // Longer than the three seconds left, so the countdown reaches its end by itself, and ending
    // must also take the popup out of the rotation.
    world->StepFor(4.0);
    EXPECT_FALSE(offer.Active);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(rotation.empty()) << "an ended offer leaves the rotation";
}

}  // namespace
