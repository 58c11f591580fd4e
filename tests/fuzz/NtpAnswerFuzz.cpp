// Network time answers: any datagram is judged without reading past its end, and one that is
// taken tells a plausible time.

#include "game/core/time/NtpDateTime.h"
#include "tests/fuzz/FuzzHarness.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const NtpDateTime::Packet request =
        NtpDateTime::MakeRequest(Engine::DateTime(2030, 6, 1, 12, 0, 0, 0, Engine::DateTimeKind::Utc));
    // The datagram as sent, and the same with our request's transmit time echoed, so the
    // checks past the originate time are reached too.
    std::vector<uint8_t> echoed(data, data + size);
    if (echoed.size() >= 32) std::copy(request.begin() + 40, request.end(), echoed.begin() + 24);
    for (const std::vector<uint8_t>& answer : {std::vector<uint8_t>(data, data + size), echoed}) {
        if (!NtpDateTime::CheckAnswer(answer.data(), answer.size(), request).empty()) continue;
        Fuzz::Check(NtpDateTime::AnswersRequest(answer.data(), answer.size(), request), "a taken answer is ours");
        NtpDateTime::Packet packet{};
        std::copy(answer.begin(), answer.begin() + packet.size(), packet.begin());
        Fuzz::Check(NtpDateTime::DecodeTransmitTime(packet).Year() >= NtpDateTime::kEarliestPlausibleYear,
                    "a taken answer tells a plausible time");
    }
    return 0;
}
