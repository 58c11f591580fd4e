#pragma once
// The entry point every fuzz harness defines: one input, any bytes. A harness returns 0 and
// aborts (through Check) when the parser breaks a promise: a crash, a sanitizer report or a
// failed check is a finding. Built with libFuzzer (LEXORA_FUZZ) it is fuzzed; otherwise
// FuzzReplayMain runs it over its seed corpus under tests/fuzz/corpus/ as a test.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace Fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// A promise of the parser under test; a broken one ends the run with a report.
inline void Check(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", promise);
    std::abort();
}

}  // namespace Fuzz
