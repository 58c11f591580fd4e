#pragma once
// What tweens are found by: an id the caller gave (an int, a string or a pointer) or the
// target a shortcut was made on. Engine objects are keyed by their Object base, so a
// transform found through a RectTransform pointer is the same key.

#include "engine/core/Object.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <variant>

namespace Engine {

class TweenId {
public:
    TweenId() = default;
    TweenId(int value) : value_(static_cast<int64_t>(value)) {}
    TweenId(int64_t value) : value_(value) {}
    TweenId(std::string value) : value_(std::move(value)) {}
    TweenId(const char* value) : value_(std::string(value ? value : "")) {}
    TweenId(const Object* object) : value_(static_cast<const void*>(object)) {}
    TweenId(const void* pointer) : value_(pointer) {}

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    // For logs: the int or string, or "0x..." for a pointer; empty when there is none.
    std::string ToString() const;
    friend bool operator==(const TweenId& a, const TweenId& b) = default;

private:
    std::variant<std::monostate, int64_t, std::string, const void*> value_;
};

inline std::string TweenId::ToString() const {
    if (auto* i = std::get_if<int64_t>(&value_)) return std::to_string(*i);
    if (auto* s = std::get_if<std::string>(&value_)) return *s;
    if (auto* p = std::get_if<const void*>(&value_)) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%p", *p);
        return buffer;
    }
    return {};
}

}  // namespace Engine
