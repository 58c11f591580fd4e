#pragma once
// The feedback screen's and review panel's pictures (white vector shapes under assets/Feedback/,
// tinted with the home screen's palette) and their text keys.

namespace TarvoStudio::FeedbackSystem::FeedbackArt {

inline constexpr const char* Like = "Feedback/like.svg";
inline constexpr const char* Dislike = "Feedback/dislike.svg";
inline constexpr const char* Heart = "Feedback/heart.svg";
inline constexpr const char* CheckBox = "Feedback/check_box.svg";
inline constexpr const char* CheckMark = "Feedback/check_mark.svg";
inline constexpr const char* Pencil = "Feedback/pencil.svg";

inline constexpr const char* kQuestionKey = "feedback_popup_question";
inline constexpr const char* kTitleKey = "feedback_popup_title";
inline constexpr const char* kSubmitKey = "feedback_popup_submit";
inline constexpr const char* kCancelKey = "feedback_popup_cancel";
inline constexpr const char* kConfirmKey = "feedback_popup_confirm";
inline constexpr const char* kWriteInfoKey = "feedback_popup_write_info";
inline constexpr const char* kWriteHintKey = "feedback_popup_write_hint";

}  // namespace TarvoStudio::FeedbackSystem::FeedbackArt
