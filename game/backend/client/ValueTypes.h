#pragma once
// Value kinds of the back-end records that C++ lacks: a 128-bit identifier (Guid) and a
// decimal number that keeps its own digits (Decimal, up to 28 significant digits).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Backend::Client {

class Guid {
public:
    constexpr Guid() = default;  // the all-zero identifier
    explicit constexpr Guid(const std::array<uint8_t, 16>& bytes) : bytes_(bytes) {}

    static Guid NewGuid();  // random (version 4)
    // 32 hexadecimal digits in either case, with or without hyphens, braces or parentheses.
    static std::optional<Guid> Parse(std::string_view text);

    bool IsEmpty() const { return *this == Guid(); }
    // The 36-character form, lower case ("0f8fad5b-d9cb-469f-a165-70867728950e").
    std::string ToString() const;
    std::string ToUpperString() const;

    friend constexpr bool operator==(const Guid&, const Guid&) = default;

private:
    std::array<uint8_t, 16> bytes_{};
};

class Decimal {
public:
    Decimal() = default;  // 0
    // A decimal from its text ("-12.50", "3", "1.5E2"); none when it is not a number or has
    // more than 28 significant digits.
    static std::optional<Decimal> Parse(std::string_view text);

    bool IsZero() const;
    // The value's own digits: the scale is kept ("12.50" stays "12.50").
    const std::string& ToString() const { return text_; }
    double ToDouble() const;
    // Exact comparison: negative, zero or positive as this is below, equal to or above `other`.
    int CompareTo(const Decimal& other) const;

    friend bool operator==(const Decimal&, const Decimal&) = default;

private:
    std::string text_ = "0";
};

}  // namespace Backend::Client
