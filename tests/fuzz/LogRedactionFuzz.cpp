// Log redaction: any line is redacted in one pass without exhausting the stack, a registered
// secret never comes out, and a redacted line is left as it is.

#include "engine/core/Redaction.h"
#include "tests/fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<std::string> secrets = {"s3cr3t-v4lue"};
    const std::string once = Engine::RedactSecrets(Fuzz::Text(data, size), secrets);
    Fuzz::Check(once.find(secrets[0]) == std::string::npos, "a registered secret never comes out");
    Fuzz::Check(Engine::RedactSecrets(once, secrets) == once, "a redacted line is left as it is");
    return 0;
}
