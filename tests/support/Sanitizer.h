#pragma once
// Whether this build runs under AddressSanitizer, whose leak checker reports memory still held
// when the process ends. A test whose only check is the sanitizer's skips itself elsewhere:
//   if (!TestSupport::kAddressSanitizer) GTEST_SKIP() << TestSupport::kNeedsSanitizer;

namespace TestSupport {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif

inline constexpr const char* kNeedsSanitizer = "only AddressSanitizer's leak checker can tell; this build has none";

}  // namespace TestSupport
