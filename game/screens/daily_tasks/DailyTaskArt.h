#pragma once
// The daily tasks' colours and pictures: the home screen's palette (a deep violet panel, warm
// gold, white rows with the plate's ink colour), with the pictures under assets/DailyTasks/.

#include "engine/core/Math.h"

namespace DailyTask::Art {

inline constexpr Engine::Color kScreenBackdrop{0.10f, 0.09f, 0.22f, 0.92f};
inline constexpr Engine::Color kPanel{0.36f, 0.33f, 0.62f, 1.0f};
inline constexpr Engine::Color kRow{0.98f, 0.96f, 0.92f, 1.0f};
inline constexpr Engine::Color kInk{0.13f, 0.16f, 0.30f, 1.0f};
inline constexpr Engine::Color kViolet{0.31f, 0.22f, 0.52f, 1.0f};  // the clock's colour, #503984
inline constexpr Engine::Color kTrack{0.84f, 0.82f, 0.90f, 1.0f};
inline constexpr Engine::Color kFill{0.27f, 0.72f, 0.36f, 1.0f};
inline constexpr Engine::Color kMainFill{0.98f, 0.76f, 0.22f, 1.0f};
inline constexpr Engine::Color kTitle{1.0f, 0.85f, 0.35f, 1.0f};
inline constexpr Engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color kBadge{0.90f, 0.22f, 0.28f, 1.0f};
inline constexpr Engine::Color kClose{0.84f, 0.30f, 0.32f, 1.0f};
inline constexpr Engine::Color kBubble{1.0f, 1.0f, 1.0f, 0.97f};
inline constexpr Engine::Color kContinue{0.27f, 0.72f, 0.36f, 1.0f};

inline constexpr const char* kPill = "Home/pill.svg";
inline constexpr const char* kPanelSprite = "Home/panel.svg";
inline constexpr const char* kRound = "Home/round.svg";
inline constexpr const char* kButtonIcon = "DailyTasks/checklist.svg";
inline constexpr const char* kGift = "DailyTasks/gift.svg";
inline constexpr const char* kTick = "DailyTasks/tick.svg";
inline constexpr const char* kRays = "DailyTasks/rays.svg";
inline constexpr const char* kParachute = "Gifts/Parachute.svg";
inline constexpr const char* kStar = "DailyTasks/star.svg";

}  // namespace DailyTask::Art

#include "engine/core/Strings.h"

#include <string>

namespace DailyTask::Art {

// A translated format with its number: "{0}" replaced by `n`.
inline std::string Numbered(const std::string& format, int n) { return Engine::Strings::Replace(format, "{0}", std::to_string(n)); }

}  // namespace DailyTask::Art
