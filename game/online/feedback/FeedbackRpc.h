#pragma once
// The two game-server procedures of level feedback: the reasons offered in a language, and the
// player's answer. Neither call throws: a failure is logged and answers the empty text, and
// nothing is retried or kept (an answer that fails is lost).

#include "engine/async/Task.h"

#include <string>

namespace TarvoStudio::FeedbackSystem {

class FeedbackRpc {
public:
    static constexpr const char* GetFeedbackOptionsRpc = "get_feedback_options_rpc";
    static constexpr const char* SendFeedbackResponseRpc = "send_feedback_response_rpc";
    static constexpr const char* kOptionsErrorLog = "Error: {}";
    static constexpr const char* kSentLog = "SendFeedbackResponse Sent Successfully, Response: ";
    static constexpr const char* kSendErrorLog = "SendFeedbackResponse():-----error: ";
    static constexpr const char* kNoConnection = "no game-server connection";

    // Refreshes the session and asks for the options of `lang`; the answer's payload text, or
    // the empty text on failure.
    static Engine::Task<std::string> GetFeedbackAskingOptions(std::string lang);
    // Refreshes the session and sends `payload` unchanged; the server's answer text, or the
    // empty text on failure. The failure's log line names the failure only: the payload may
    // hold what the player wrote.
    static Engine::Task<std::string> SendFeedbackResponse(std::string payload);
};

}  // namespace TarvoStudio::FeedbackSystem
