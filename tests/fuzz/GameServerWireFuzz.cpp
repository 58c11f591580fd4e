// The game server's wire: any bytes as an HTTP answer's body is read by each answer form or
// refused with WireFormatError; as a socket message it is an envelope (whose notifications
// read or are refused) or refused; a refusal's message stays short; base64 reads back what it
// wrote.

#include "platform/gameserver/GameServerWire.h"
#include "tests/fuzz/FuzzHarness.h"

#include <string>

namespace Wire = Platform::GameServer::Wire;
using Platform::GameServer::WireFormatError;

namespace {

template <typename F>
void Refusable(F&& parse) {
    try {
        parse();
    } catch (const WireFormatError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    Refusable([&] { Wire::ParseSessionAnswer(text); });
    Refusable([&] { Wire::ParseAccount(text); });
    Refusable([&] { Wire::ParseRpcAnswer(text, "rpc"); });
    Refusable([&] { Wire::ParseStorageAcks(text); });
    Refusable([&] { Wire::ParseStorageObjects(text); });
    Refusable([&] { Wire::ParseRecordList(text); });
    Refusable([&] { Wire::DecodeJwtClaims(text); });
    Refusable([&] {
        Wire::Envelope envelope = Wire::ParseEnvelope(text);
        if (envelope.kind == "notifications" && envelope.body.is_object()) {
            auto list = envelope.body.find("notifications");
            if (list != envelope.body.end() && list->is_array())
                for (const auto& item : *list) Refusable([&] { Wire::ParseNotification(item); });
        }
    });
    const auto refusal = Wire::ParseError(500, text);
    Fuzz::Check(std::string(refusal.what()).size() < 400, "a refusal's message is cut short");
    Fuzz::Check(Wire::Base64UrlDecode(Wire::Base64Encode(text)) == text, "base64 reads back what it wrote");
    return 0;
}
