/*
 * Orders words by ICU's rules for a language code, pair by pair or through byte keys. Both entry
 * points get their collator from For, which keeps one per code in a shared map under a lock and
 * gives each thread its own clone, so repeated calls on a thread take no lock. Without a usable
 * collator, both fall back to code-unit order.
 */
#include "game/puzzle/supply/WordCollation.h"

#include "engine/core/Log.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <map>
#include <memory>
#include <mutex>

namespace WordCollation {
namespace {

struct Collators {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<icu::Collator>, std::less<>> byCode;
};

Collators& All() {
    static Collators all;
    return all;
}

// A collator is not safe to share between threads while it compares, so each thread keeps
// its own clones, made from the shared ones.
icu::Collator* For(std::string_view code) {
    thread_local std::map<std::string, std::unique_ptr<icu::Collator>, std::less<>> mine;
    if (auto it = mine.find(code); it != mine.end()) return it->second.get();

    std::unique_ptr<icu::Collator> clone;
    {
        Collators& all = All();
        std::lock_guard lock(all.mutex);
        auto it = all.byCode.find(code);
        if (it == all.byCode.end()) {
            UErrorCode status = U_ZERO_ERROR;
            std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(icu::Locale(std::string(code).c_str()), status));
            if (U_FAILURE(status) || !made) {
                Engine::Log::ErrorF("No collation rules for the language \"{}\" ({}); using the root rules", code,
                                    u_errorName(status));
                // ICU calls return at once when handed a failed status, so it must be reset before
                // the second attempt.
                status = U_ZERO_ERROR;
                made.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
            }
            it = all.byCode.emplace(std::string(code), std::move(made)).first;
        }
        // Cloned while the lock is still held, because other threads may be using the same shared
        // collator.
        if (it->second) clone.reset(it->second->clone());
    }
    // A null clone is kept too, so this thread does not try that code again; callers have to check
    // for null.
    return mine.emplace(std::string(code), std::move(clone)).first->second.get();
}

}  // namespace

int Compare(std::string_view languageCode, std::u16string_view a, std::u16string_view b) {
    icu::Collator* collator = For(languageCode);
    if (!collator) return a.compare(b);  // no ICU data at all: code-unit order
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult result = collator->compare(a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                static_cast<int32_t>(b.size()), status);
    if (U_FAILURE(status)) return a.compare(b);
    return static_cast<int>(result);
}

std::string SortKey(std::string_view languageCode, std::u16string_view word) {
    // Code-unit order as bytes: each unit high byte first, so shorter prefixes sort first.
    auto codeUnits = [word] {
        std::string key;
        key.reserve(word.size() * 2);
        for (char16_t unit : word) {
            // For example, U+0131 becomes the bytes 01 31 and U+007A becomes 00 7A, so the latter
            // sorts first, as it does in Compare's fallback.
            key.push_back(static_cast<char>(unit >> 8));
            key.push_back(static_cast<char>(unit & 0xFF));
        }
        return key;
    };
    icu::Collator* collator = For(languageCode);
    if (!collator) return codeUnits();
    uint8_t buffer[128];
    const auto length = static_cast<int32_t>(word.size());
    // Returns the size the whole key needs even when the buffer is too small, so a long key costs
    // just one more call, with the exact size.
    int32_t needed = collator->getSortKey(word.data(), length, buffer, static_cast<int32_t>(sizeof buffer));
    if (needed <= 0) return codeUnits();
    // The size includes ICU's closing zero byte, which stays in the key on both paths, so keys
    // remain comparable with each other.
    if (needed <= static_cast<int32_t>(sizeof buffer)) return std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(needed));
    std::string key(static_cast<size_t>(needed), '\0');
    collator->getSortKey(word.data(), length, reinterpret_cast<uint8_t*>(key.data()), needed);
    return key;
}

}  // namespace WordCollation
