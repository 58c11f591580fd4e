/*
 * Stores the daily puzzle's progress in PlayerPrefs under keys built from dates. A month is one
 * text of counts: SetState reads the whole list through GetState, changes one day and writes it
 * all back, while free days and gifts are single integer flags. The collected artworks go through
 * a shared static list instead, so GetArtworkState must have filled it before SetArtworkState adds
 * a name, because saving replaces the stored text with that list.
 */
#include "game/progression/daily_puzzle/DailyPuzzleState.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/time/NtpDateTime.h"

#include <fmt/format.h>

#include <algorithm>

using Engine::PlayerPrefs;

namespace DailyPuzzle {
namespace {

// The function-local static is built on first use; while it is empty, Today() goes by the clock.
std::optional<Engine::DateTime>& TodayOverride() {
    static std::optional<Engine::DateTime> today;
    return today;
}

Engine::DateTime Today() { return FrameDailyPuzzlePiecesStateManager::Today(); }

// The inverse of ParseState: 3, 0, 5 becomes "3,0,5", with no trailing comma.
std::string Joined(const std::vector<int>& states) {
    std::string text;
    for (size_t i = 0; i < states.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(states[i]);
    }
    return text;
}

// A month without a full-year state may have one under the older parity key, written in
// some year of that parity: it belongs to the latest such month up to today.
void TakeOverParityState(int year, int month, const std::string& key) {
    std::string legacy = fmt::format("{}_{}_{}", FrameDailyPuzzlePiecesStateManager::DAILY_PUZZLE_STATE_PREF_KEY_PREFIX,
                                     ((year % 2) + 2) % 2, month);
    if (!PlayerPrefs::HasKey(legacy)) return;
    Engine::DateTime today = Today();
    // Finds the newest year with the same parity as `year`, up to this year: in 2026, asking for
    // 2024 gives 2026 and asking for 2023 gives 2025.
    int latest = today.Year() - (((today.Year() - year) % 2) + 2) % 2;
    // If the month has not come yet in that year, the state must be from two years before: in
    // March 2026 an even-year state for May belongs to 2024.
    if (latest * 12 + month > today.Year() * 12 + today.Month()) latest -= 2;
    if (latest != year) return;
    // The text is copied unchanged before the old key goes. Once that key is deleted, no other
    // month of the same parity can take it.
    PlayerPrefs::SetString(key, PlayerPrefs::GetString(legacy));
    PlayerPrefs::DeleteKey(legacy);
    PlayerPrefs::Save();
}

}  // namespace

// A test's date wins, then the NtpDateTime instance; without an instance the engine's own clock is
// used.
Engine::DateTime FrameDailyPuzzlePiecesStateManager::Today() {
    if (TodayOverride()) return *TodayOverride();
    auto clock = NtpDateTime::instance();
    return clock ? clock->Now() : Engine::DateTime::Now();
}

void FrameDailyPuzzlePiecesStateManager::SetTodayForTests(std::optional<Engine::DateTime> today) { TodayOverride() = today; }

std::string FrameDailyPuzzlePiecesStateManager::GetDailyPuzzlePrefKey(int year, int month) {
    return fmt::format("{}_{}_{}", DAILY_PUZZLE_STATE_PREF_KEY_PREFIX, year, month);
}

std::optional<std::vector<int>> FrameDailyPuzzlePiecesStateManager::ParseState(std::string_view text) {
    std::vector<int> states;
    // Empty pieces vanish, so "3,,5" reads as two counts, and empty text gives an empty list
    // rather than none. One unreadable piece rejects the whole text.
    for (std::string_view piece : Engine::Strings::SplitDroppingEmpty(text, ",")) {
        std::optional<int> value = Engine::Strings::ParseInt(piece);
        if (!value) return std::nullopt;
        states.push_back(*value);
    }
    return states;
}

std::vector<int> FrameDailyPuzzlePiecesStateManager::GetState(Engine::DateTime monthDateTime) {
    int year = monthDateTime.Year();
    int month = monthDateTime.Month();
    std::vector<int> zeros(static_cast<size_t>(Engine::DateTime::DaysInMonth(year, month)), 0);
    std::string key = GetDailyPuzzlePrefKey(year, month);
    // The takeover may create the full-year key, which is why the key is looked up again on the
    // next line.
    if (!PlayerPrefs::HasKey(key)) TakeOverParityState(year, month, key);
    if (!PlayerPrefs::HasKey(key)) return zeros;
    std::optional<std::vector<int>> states = ParseState(PlayerPrefs::GetString(key));
    if (!states) {
        Engine::Log::Error(fmt::format("The daily puzzle state {} cannot be read; the month shows as not played", key));
        return zeros;
    }
    return *states;
}

std::vector<int> FrameDailyPuzzlePiecesStateManager::SetState(const PieceDay& piece) {
    int year = piece.DateTime.Year();
    int month = piece.DateTime.Month();
    int day = piece.DateTime.Day();
    std::string key = GetDailyPuzzlePrefKey(year, month);
    std::vector<int> states = GetState(piece.DateTime);
    // The list grows to the month's length but is never cut: 10 stored counts in a 30-day month
    // become 30, and a stored 29 stays 29 in a 28-day February. The second max keeps the index
    // below in range.
    size_t length = std::max<size_t>(states.size(), static_cast<size_t>(Engine::DateTime::DaysInMonth(year, month)));
    states.resize(std::max<size_t>(length, static_cast<size_t>(day)), 0);
    // The new count replaces the day's old one; it is not added to it.
    states[static_cast<size_t>(day - 1)] = piece.collectedPuzzlePieces;
    std::string line = std::string(kStateLogPrefix) +
                       fmt::format("manipulatedYear: {0} key:{1} day:{2} collected:{3}", year, key, day, piece.collectedPuzzlePieces) +
                       " states:";
    for (int state : states) line += fmt::format(" {0}", state);
    Engine::Log::Info(line);
    SaveState(key, states);
    return states;
}

void FrameDailyPuzzlePiecesStateManager::SaveState(const std::string& key, const std::vector<int>& states) {
    PlayerPrefs::SetString(key, Joined(states));
    PlayerPrefs::Save();
}

std::string FrameDailyPuzzlePiecesStateManager::FreeDayKey(Engine::DateTime date) {
    // Month first and zero-padded, so 5 March 2026 ends in "03/05/2026". Days already paid for are
    // found only while this format stays the same.
    return fmt::format("{}_{:02}/{:02}/{:04}", DAILY_PUZZLE_STATE_ISFREE_PREF_KEY_PREFIX, date.Month(), date.Day(), date.Year());
}

bool FrameDailyPuzzlePiecesStateManager::IsFree(const PieceDay& piece) {
    std::string key = FreeDayKey(piece.DateTime);
    return PlayerPrefs::HasKey(key) && PlayerPrefs::GetInt(key, 0) == 1;
}

void FrameDailyPuzzlePiecesStateManager::MakeFree(const PieceDay& piece) { PlayerPrefs::SetInt(FreeDayKey(piece.DateTime), 1); }

bool FrameDailyPuzzlePiecesStateManager::IsTodaysDailyPuzzleSolved(Engine::DateTime dateTime) {
    std::vector<int> states = GetState(dateTime);
    // Day 1 is entry 0.
    size_t index = static_cast<size_t>(dateTime.Day() - 1);
    return index < states.size() && states[index] > 0;
}

// This class's own prefix keeps gift keys apart from the month states: gift 2 of May 2026 is
// "DailyPuzzleGiftStatePrefKeyOf_2026_5_2".
std::string FrameGiftStateManager::GetDailyPuzzlePrefKey(int year, int month, int giftNumber) {
    return fmt::format("{}_{}_{}_{}", DAILY_PUZZLE_STATE_PREF_KEY_PREFIX, year, month, giftNumber);
}

bool FrameGiftStateManager::IsClaimed(int year, int month, int giftNumber) {
    std::string key = GetDailyPuzzlePrefKey(year, month, giftNumber);
    bool claimed = PlayerPrefs::GetInt(key, 0) == 1;
    Engine::Log::Info(fmt::format(fmt::runtime(kIsClaimedLog), key, claimed));
    return claimed;
}

void FrameGiftStateManager::SetClaimed(int year, int month, int giftNumber, bool isClaimed) {
    std::string key = GetDailyPuzzlePrefKey(year, month, giftNumber);
    // Unclaiming writes 0 and leaves the key in place; IsClaimed reads that the same as a missing
    // key.
    PlayerPrefs::SetInt(key, isClaimed ? 1 : 0);
    PlayerPrefs::Save();
    Engine::Log::Info(fmt::format(fmt::runtime(kSetClaimedLog), key, isClaimed ? 1 : 0));
}

}  // namespace DailyPuzzle

std::vector<std::string> ArtworkStateManager::collectedArtworks;

// Rebuilds the shared list from the stored text on each call. The returned reference is to that
// list, so a later call or SetArtworkState changes what an earlier caller holds; copy it to keep a
// snapshot.
const std::vector<std::string>& ArtworkStateManager::GetArtworkState() {
    collectedArtworks.clear();
    std::string text = PlayerPrefs::GetString(ARTWORK_STATE_PREF_KEY, "");
    for (std::string_view name : Engine::Strings::SplitDroppingEmpty(text, "#")) collectedArtworks.emplace_back(name);
    return collectedArtworks;
}

void ArtworkStateManager::SetArtworkState(const std::string& artworkName) {
    // A name already present is not added again, which keeps the order of first collection.
    if (std::find(collectedArtworks.begin(), collectedArtworks.end(), artworkName) == collectedArtworks.end()) {
        collectedArtworks.push_back(artworkName);
    }
    SaveArtworkState();
}

// "#" is the separator, so a name containing it would come back as two.
void ArtworkStateManager::SaveArtworkState() {
    std::string text;
    for (size_t i = 0; i < collectedArtworks.size(); ++i) {
        if (i) text += '#';
        text += collectedArtworks[i];
    }
    PlayerPrefs::SetString(ARTWORK_STATE_PREF_KEY, text);
}

std::string ArtworkStateManager::ArtworkName(int year, int month) { return fmt::format("Artwork_{}_{}", year, month); }
