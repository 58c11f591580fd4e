#pragma once
// The record frame of the back-end clients. A record is declared once, member by member, and
// gets from that declaration its JSON form both ways, its text form, its checked constructor
// and its validation:
//
//   struct TeamResponse {
//       LEXORA_ENUM(TypeEnum, PUBLIC, PRIVATE, INVITEONLY)
//       LEXORA_ENUM_WIRES(TypeEnum, "PUBLIC", "PRIVATE", "INVITE_ONLY")
//       LEXORA_RECORD(TeamResponse,
//           (Text, Id, Required),
//           (int32_t, TotalScore, Optional),
//           (TypeEnum, Type, Optional))
//   };
//
// A member is (C++ type, property name, flags[, wire name]). The member kind follows from the
// type: Text, int32_t, int64_t, float, double, Decimal, bool, Guid, Engine::DateTime, an
// enumeration declared with LEXORA_ENUM, std::optional of an enumeration or a value, Ptr<R>
// (a nested record, held by reference), List<X>, Map<X> and JsonValue (any JSON value). The
// wire name is the property name with a lower-case first letter unless given.
//
// Rules the frame applies (the records' JSON contract with the services):
//   - written members: enumerations first, then the others, each group in declaration order;
//   - an optional member holding its kind's zero value is left out; a required one is always
//     written when it holds a value;
//   - a member holding none is left out or written as null by SerializerSettings::nulls, and a
//     JSON null read is skipped (the member keeps its zero value and counts as present) or
//     read as none by the same setting;
//   - reading matches member names exactly, then ignoring case; unknown members are skipped;
//     a missing required member fails the read;
//   - doubles are written in round-trip form (15 significant digits when they read back the
//     same, else 17; floats 7 or 9), with ".0" when the text has no point or exponent;
//     decimals with their own digits; GUIDs in the 36-character lower-case form; date-times as
//     ISO 8601 with a trimmed fraction and "Z", the local offset or nothing by their kind.
// Record::Create(args...) is the public constructor: arguments in declaration order, the rest
// at their zero values, required text, record, list and map members checked for none.

#include "engine/core/Strings.h"
#include "engine/system/DateTime.h"
#include "game/backend/client/Errors.h"
#include "game/backend/model/ForEach.h"
#include "game/backend/client/JsonValue.h"
#include "game/backend/client/ValueTypes.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Backend::Model {

using Client::Decimal;
using Client::Guid;
using Client::JsonValue;
using Engine::DateTime;

using Text = std::optional<std::string>;
template <typename R>
using Ptr = std::shared_ptr<R>;
template <typename X>
using List = std::optional<std::vector<X>>;
template <typename X>
using Map = std::optional<std::map<std::string, X>>;

// How none and JSON null are treated. Ignore is what the back-end facade installs at start-up
// (none left out when writing, JSON null skipped when reading); Include is the reader and
// writer's own behaviour (none written as null; JSON null read as none, and an error for a
// member that cannot hold none).
enum class NullValues { Include, Ignore };

struct SerializerSettings {
    NullValues nulls = NullValues::Include;

    // The settings every client and every record's ToJson start from; ApiUtil::Init sets
    // them once at start-up, tests set them either way.
    static SerializerSettings Defaults();
    static void SetDefaults(SerializerSettings settings);
};

// A JSON value that does not fit the type read; the runtime turns it into ApiException 500.
// Besides its message it carries the same message with every value read reduced to its kind
// and length, which is what a record holding a secret lets out: a token sent where an object
// belongs must not reach a log line.
class JsonReadError : public std::runtime_error {
public:
    explicit JsonReadError(const std::string& message) : JsonReadError(message, message) {}
    JsonReadError(const std::string& message, std::string withoutValues)
        : std::runtime_error(message), withoutValues_(std::move(withoutValues)) {}
    const std::string& WithoutValues() const { return withoutValues_; }

private:
    std::string withoutValues_;
};

struct ValidationResult {
    std::string message;
    std::vector<std::string> memberNames;
    friend bool operator==(const ValidationResult&, const ValidationResult&) = default;
};

// Member flags.
enum Flags : unsigned {
    Optional = 0,
    Required = 1,
    NoNullCheck = 2,   // a required member the constructor does not check
    OmitDefault = 4,   // a required member left out when it holds its zero value
    Secret = 8,        // masked in the text form
};

// Enumerations: names, wire strings and numbers of one enumeration type.
class EnumInfo {
public:
    EnumInfo(std::string_view nameList, int first, std::vector<std::string_view> wires);
    size_t Count() const { return names_.size(); }
    const std::string& Name(size_t i) const { return names_[i]; }
    const std::string& Wire(size_t i) const { return wires_[i]; }
    int Number(size_t i) const { return first_ + static_cast<int>(i); }
    // The index of a number, a wire string (exactly, then ignoring case) or a member name.
    std::optional<size_t> IndexOfNumber(int number) const;
    std::optional<size_t> IndexOfText(std::string_view text) const;

private:
    std::vector<std::string> names_;
    std::vector<std::string> wires_;
    int first_;
};

// The fallback when an enumeration declares no wire strings: they equal the names.
template <typename E>
std::vector<std::string_view> LexoraWires(E) {
    return {};
}

template <typename E>
concept Enumeration = std::is_enum_v<E> && requires(E e) { DescribeEnum(e); };

template <typename R>
concept RecordType = requires { R::Fields(); R::ClassName; };

namespace detail {

std::string FormatDouble(double value, bool isFloat);
std::string FormatDateTime(const DateTime& value);
std::optional<DateTime> ParseDateTime(std::string_view text);
[[noreturn]] void Fail(std::string_view expected, const JsonValue& value);
int64_t ReadInteger(const JsonValue& value, int64_t min, int64_t max);
double ReadNumber(const JsonValue& value);
std::string NumberText(double value);
std::string LowerFirst(std::string_view name);
JsonValue EnumToJson(const EnumInfo& info, int number);
int EnumFromJson(const EnumInfo& info, const JsonValue& value);
std::string EnumName(const EnumInfo& info, int number);
std::string EnumWire(const EnumInfo& info, int number);

}  // namespace detail

// What the frame knows of each member type: whether it can hold none, whether it is a
// reference kind (text, record, list, map: checked when required), whether it is an
// enumeration (written first), its zero value, and its JSON, text and parameter forms.
template <typename T>
struct Kind;

template <typename T>
struct ValueKind {
    static constexpr bool nullable = false;
    static constexpr bool reference = false;
    static constexpr bool enumeration = false;
    static bool IsNone(const T&) { return false; }
    static bool IsZero(const T& value) { return value == T{}; }
};

template <>
struct Kind<std::string> : ValueKind<std::string> {
    static constexpr bool reference = true;
    static JsonValue Write(const std::string& value, const SerializerSettings&) { return JsonValue(value); }
    static void Read(const JsonValue& json, std::string& out, const SerializerSettings&) {
        if (!json.IsString()) detail::Fail("a string", json);
        out = json.AsString();
    }
    static std::string Text(const std::string& value) { return value; }
    static std::string Param(const std::string& value, std::string_view) { return value; }
};

template <typename I>
    requires(std::is_same_v<I, int32_t> || std::is_same_v<I, int64_t>)
struct Kind<I> : ValueKind<I> {
    static JsonValue Write(I value, const SerializerSettings&) { return JsonValue(static_cast<int64_t>(value)); }
    static void Read(const JsonValue& json, I& out, const SerializerSettings&) {
        out = static_cast<I>(detail::ReadInteger(json, std::numeric_limits<I>::min(), std::numeric_limits<I>::max()));
    }
    static std::string Text(I value) { return std::to_string(value); }
    static std::string Param(I value, std::string_view) { return std::to_string(value); }
};

template <typename F>
    requires std::is_floating_point_v<F>
struct Kind<F> : ValueKind<F> {
    static JsonValue Write(F value, const SerializerSettings&) {
        return JsonValue::Number(detail::FormatDouble(value, std::is_same_v<F, float>));
    }
    static void Read(const JsonValue& json, F& out, const SerializerSettings&) { out = static_cast<F>(detail::ReadNumber(json)); }
    static std::string Text(F value) { return detail::NumberText(value); }
    static std::string Param(F value, std::string_view) { return detail::NumberText(value); }
};

template <>
struct Kind<bool> : ValueKind<bool> {
    static JsonValue Write(bool value, const SerializerSettings&) { return JsonValue(value); }
    static void Read(const JsonValue& json, bool& out, const SerializerSettings&) {
        if (!json.IsBoolean()) detail::Fail("true or false", json);
        out = json.AsBoolean();
    }
    static std::string Text(bool value) { return value ? "True" : "False"; }
    static std::string Param(bool value, std::string_view) { return value ? "true" : "false"; }
};

template <>
struct Kind<Decimal> : ValueKind<Decimal> {
    static bool IsZero(const Decimal& value) { return value.IsZero(); }
    static JsonValue Write(const Decimal& value, const SerializerSettings&) {
        const std::string& text = value.ToString();
        return JsonValue::Number(text.find('.') == std::string::npos ? text + ".0" : text);
    }
    static void Read(const JsonValue& json, Decimal& out, const SerializerSettings&) {
        std::optional<Decimal> parsed = json.IsNumber() ? Decimal::Parse(json.NumberTextOf()) : std::nullopt;
        if (!parsed) detail::Fail("a decimal number", json);
        out = *parsed;
    }
    static std::string Text(const Decimal& value) { return value.ToString(); }
    static std::string Param(const Decimal& value, std::string_view) { return value.ToString(); }
};

template <>
struct Kind<Guid> : ValueKind<Guid> {
    static JsonValue Write(const Guid& value, const SerializerSettings&) { return JsonValue(value.ToString()); }
    static void Read(const JsonValue& json, Guid& out, const SerializerSettings&) {
        std::optional<Guid> parsed = json.IsString() ? Guid::Parse(json.AsString()) : std::nullopt;
        if (!parsed) detail::Fail("a GUID", json);
        out = *parsed;
    }
    static std::string Text(const Guid& value) { return value.ToString(); }
    static std::string Param(const Guid& value, std::string_view) { return value.ToString(); }
};

template <>
struct Kind<DateTime> : ValueKind<DateTime> {
    static bool IsZero(const DateTime& value) { return value.Ticks() == 0; }
    static JsonValue Write(const DateTime& value, const SerializerSettings&) { return JsonValue(detail::FormatDateTime(value)); }
    static void Read(const JsonValue& json, DateTime& out, const SerializerSettings&) {
        std::optional<DateTime> parsed = json.IsString() ? detail::ParseDateTime(json.AsString()) : std::nullopt;
        if (!parsed) detail::Fail("an ISO 8601 date and time", json);
        out = *parsed;
    }
    static std::string Text(const DateTime& value) { return value.ToString("G"); }
    static std::string Param(const DateTime& value, std::string_view format) { return value.ToString(format); }
};

template <Enumeration E>
struct Kind<E> : ValueKind<E> {
    static constexpr bool enumeration = true;
    static bool IsZero(E value) { return static_cast<int>(value) == 0; }
    static JsonValue Write(E value, const SerializerSettings&) { return detail::EnumToJson(DescribeEnum(value), static_cast<int>(value)); }
    static void Read(const JsonValue& json, E& out, const SerializerSettings&) {
        out = static_cast<E>(detail::EnumFromJson(DescribeEnum(E{}), json));
    }
    static std::string Text(E value) { return detail::EnumName(DescribeEnum(value), static_cast<int>(value)); }
    static std::string Param(E value, std::string_view) { return detail::EnumWire(DescribeEnum(value), static_cast<int>(value)); }
};

template <>
struct Kind<JsonValue> : ValueKind<JsonValue> {
    static constexpr bool nullable = true;
    static constexpr bool reference = true;
    static bool IsNone(const JsonValue& value) { return value.IsNull(); }
    static bool IsZero(const JsonValue& value) { return value.IsNull(); }
    static JsonValue Write(const JsonValue& value, const SerializerSettings&) { return value; }
    static void Read(const JsonValue& json, JsonValue& out, const SerializerSettings&) { out = json; }
    static std::string Text(const JsonValue& value) { return value.Dump(); }
    static std::string Param(const JsonValue& value, std::string_view) { return value.IsString() ? value.AsString() : value.Dump(); }
};

// A value that may hold none: text, lists, maps, nullable values and optional enumerations.
template <typename V>
struct Kind<std::optional<V>> {
    static constexpr bool nullable = true;
    static constexpr bool reference = Kind<V>::reference;
    static constexpr bool enumeration = Kind<V>::enumeration;
    static bool IsNone(const std::optional<V>& value) { return !value; }
    static bool IsZero(const std::optional<V>& value) { return !value; }
    static JsonValue Write(const std::optional<V>& value, const SerializerSettings& settings) {
        return value ? Kind<V>::Write(*value, settings) : JsonValue();
    }
    static void Read(const JsonValue& json, std::optional<V>& out, const SerializerSettings& settings) {
        if (json.IsNull()) {
            out.reset();
            return;
        }
        V value{};
        Kind<V>::Read(json, value, settings);
        out = std::move(value);
    }
    static std::string Text(const std::optional<V>& value) { return value ? Kind<V>::Text(*value) : std::string(); }
    static std::string Param(const std::optional<V>& value, std::string_view format) {
        return value ? Kind<V>::Param(*value, format) : std::string();
    }
};

template <typename X>
struct Kind<std::vector<X>> : ValueKind<std::vector<X>> {
    static constexpr bool reference = true;
    static bool IsZero(const std::vector<X>&) { return false; }
    static JsonValue Write(const std::vector<X>& items, const SerializerSettings& settings) {
        JsonValue::Array out;
        out.reserve(items.size());
        for (const X& item : items) out.push_back(Kind<X>::Write(item, settings));
        return JsonValue(std::move(out));
    }
    static void Read(const JsonValue& json, std::vector<X>& out, const SerializerSettings& settings) {
        if (!json.IsArray()) detail::Fail("an array", json);
        out.clear();
        for (const JsonValue& item : json.AsArray()) {
            if (item.IsNull() && !Kind<X>::nullable) detail::Fail("a list element", item);
            Kind<X>::Read(item, out.emplace_back(), settings);
        }
    }
    static std::string Text(const std::vector<X>&) { return "List"; }
    static std::string Param(const std::vector<X>& items, std::string_view format) {
        std::string out;
        for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + Kind<X>::Param(items[i], format);
        return out;
    }
};

template <typename X>
struct Kind<std::map<std::string, X>> : ValueKind<std::map<std::string, X>> {
    static constexpr bool reference = true;
    static bool IsZero(const std::map<std::string, X>&) { return false; }
    static JsonValue Write(const std::map<std::string, X>& entries, const SerializerSettings& settings) {
        JsonValue::Object out;
        for (const auto& [key, value] : entries) out.emplace_back(key, Kind<X>::Write(value, settings));
        return JsonValue(std::move(out));
    }
    static void Read(const JsonValue& json, std::map<std::string, X>& out, const SerializerSettings& settings) {
        if (!json.IsObject()) detail::Fail("an object", json);
        out.clear();
        for (const auto& [key, value] : json.AsObject()) {
            if (value.IsNull() && !Kind<X>::nullable) detail::Fail("a map value", value);
            Kind<X>::Read(value, out[key], settings);
        }
    }
    static std::string Text(const std::map<std::string, X>&) { return "Dictionary"; }
    static std::string Param(const std::map<std::string, X>&, std::string_view) { return "Dictionary"; }
};

template <typename R>
JsonValue WriteRecord(const R& record, const SerializerSettings& settings);
template <typename R>
void ReadRecord(const JsonValue& json, R& out, const SerializerSettings& settings);

template <RecordType R>
struct Kind<R> : ValueKind<R> {
    static constexpr bool reference = true;
    static bool IsZero(const R&) { return false; }
    static JsonValue Write(const R& value, const SerializerSettings& settings) { return WriteRecord(value, settings); }
    static void Read(const JsonValue& json, R& out, const SerializerSettings& settings) { ReadRecord(json, out, settings); }
    static std::string Text(const R& value) { return value.ToString(); }
    static std::string Param(const R& value, std::string_view) { return value.ToString(); }
};

template <RecordType R>
struct Kind<std::shared_ptr<R>> : ValueKind<std::shared_ptr<R>> {
    static constexpr bool nullable = true;
    static constexpr bool reference = true;
    static bool IsNone(const std::shared_ptr<R>& value) { return !value; }
    static bool IsZero(const std::shared_ptr<R>& value) { return !value; }
    static JsonValue Write(const std::shared_ptr<R>& value, const SerializerSettings& settings) {
        return value ? WriteRecord(*value, settings) : JsonValue();
    }
    static void Read(const JsonValue& json, std::shared_ptr<R>& out, const SerializerSettings& settings) {
        if (json.IsNull()) {
            out.reset();
            return;
        }
        auto record = std::make_shared<R>();
        ReadRecord(json, *record, settings);
        out = std::move(record);
    }
    static std::string Text(const std::shared_ptr<R>& value) { return value ? value->ToString() : std::string(); }
    static std::string Param(const std::shared_ptr<R>& value, std::string_view) { return value ? value->ToString() : std::string(); }
};

// One declared member of a record.
template <typename R, typename M>
struct Field {
    using Record = R;
    using Type = M;
    std::string_view property;
    M R::*member;
    unsigned flags;
    std::string_view wire;  // empty: the property name with a lower-case first letter

    constexpr bool IsRequired() const { return flags & Required; }
    constexpr bool EmitsDefault() const { return IsRequired() && !(flags & OmitDefault); }
    constexpr bool ChecksNull() const { return IsRequired() && Kind<M>::reference && !(flags & NoNullCheck); }
    std::string WireName() const { return wire.empty() ? detail::LowerFirst(property) : std::string(wire); }
};

template <typename R, typename M>
constexpr Field<R, M> MakeField(std::string_view property, M R::*member, unsigned flags, std::string_view wire = {}) {
    return Field<R, M>{property, member, flags, wire};
}

template <typename R, typename F>
void ForEachField(F&& visit) {
    std::apply([&](const auto&... field) { (visit(field), ...); }, R::Fields());
}

// Whether a record has a member masked in its text form.
template <typename R>
constexpr bool HoldsSecret() {
    return std::apply([](const auto&... field) { return (... || ((field.flags & Secret) != 0)); }, R::Fields());
}

template <typename R>
JsonValue WriteRecord(const R& record, const SerializerSettings& settings) {
    JsonValue::Object members;
    auto write = [&](const auto& field) {
        using M = typename std::decay_t<decltype(field)>::Type;
        const M& value = record.*field.member;
        if (!field.EmitsDefault() && Kind<M>::IsZero(value)) return;
        if (Kind<M>::IsNone(value)) {
            if (settings.nulls == NullValues::Include) members.emplace_back(field.WireName(), JsonValue());
            return;
        }
        members.emplace_back(field.WireName(), Kind<M>::Write(value, settings));
    };
    ForEachField<R>([&](const auto& field) {
        if constexpr (Kind<typename std::decay_t<decltype(field)>::Type>::enumeration) write(field);
    });
    ForEachField<R>([&](const auto& field) {
        if constexpr (!Kind<typename std::decay_t<decltype(field)>::Type>::enumeration) write(field);
    });
    return JsonValue(std::move(members));
}

template <typename R>
void ReadRecordMembers(const JsonValue& json, R& out, const SerializerSettings& settings);

template <typename R>
void ReadRecord(const JsonValue& json, R& out, const SerializerSettings& settings) {
    if constexpr (HoldsSecret<R>()) {
        // Whatever was sent in place of this record or one of its members may be the secret.
        try {
            ReadRecordMembers(json, out, settings);
        } catch (const JsonReadError& error) {
            throw JsonReadError(error.WithoutValues());
        }
    } else {
        ReadRecordMembers(json, out, settings);
    }
}

template <typename R>
void ReadRecordMembers(const JsonValue& json, R& out, const SerializerSettings& settings) {
    if (!json.IsObject()) detail::Fail(std::string("an object for ") + std::string(R::ClassName), json);
    constexpr size_t count = std::tuple_size_v<decltype(R::Fields())>;
    bool seen[count > 0 ? count : 1] = {};  // a record without members has none to mark
    for (const auto& [name, value] : json.AsObject()) {
        // Exact names first, then ignoring case.
        for (int pass = 0; pass < 2; ++pass) {
            bool matched = false;
            size_t index = 0;
            ForEachField<R>([&](const auto& field) {
                size_t mine = index++;
                if (matched) return;
                std::string wire = field.WireName();
                if (pass == 0 ? wire != name : !Engine::Strings::EqualsIgnoreCase(wire, name)) return;
                matched = true;
                seen[mine] = true;
                using M = typename std::decay_t<decltype(field)>::Type;
                if (value.IsNull()) {
                    if (settings.nulls == NullValues::Ignore) return;
                    if (!Kind<M>::nullable)
                        throw JsonReadError("Error converting value {null} for member '" + wire + "' of " + std::string(R::ClassName) + ".");
                }
                try {
                    Kind<M>::Read(value, out.*field.member, settings);
                } catch (const JsonReadError& error) {
                    const std::string where = " Member '" + wire + "' of " + std::string(R::ClassName) + ".";
                    throw JsonReadError(error.what() + where, error.WithoutValues() + where);
                }
            });
            if (matched) break;
        }
    }
    size_t index = 0;
    ForEachField<R>([&](const auto& field) {
        if (field.IsRequired() && !seen[index])
            throw JsonReadError("Required property '" + field.WireName() + "' not found in JSON for " + std::string(R::ClassName) + ".");
        ++index;
    });
}

template <typename R>
std::string RecordText(const R& record) {
    std::string out = "class " + std::string(R::ClassName) + " {\n";
    ForEachField<R>([&](const auto& field) {
        using M = typename std::decay_t<decltype(field)>::Type;
        std::string text = Kind<M>::Text(record.*field.member);
        if ((field.flags & Secret) && !text.empty()) text = "***";
        out += "  " + std::string(field.property) + ": " + text + "\n";
    });
    return out + "}\n";
}

template <typename R>
std::string RecordJson(const R& record) {
    return WriteRecord(record, SerializerSettings::Defaults()).Dump(true);
}

template <typename R, typename... A>
R CreateRecord(A&&... args) {
    static_assert(sizeof...(A) <= std::tuple_size_v<decltype(R::Fields())>, "more arguments than members");
    R record{};
    auto fields = R::Fields();
    auto assign = [&]<size_t... I>(std::index_sequence<I...>, auto&&... values) {
        (..., [&] {
            const auto& field = std::get<I>(fields);
            using M = typename std::decay_t<decltype(field)>::Type;
            M value(std::forward<decltype(values)>(values));
            if (field.ChecksNull() && Kind<M>::IsNone(value))
                throw Client::ArgumentNullException(detail::LowerFirst(field.property) + " is a required property for " +
                                                    std::string(R::ClassName) + " and cannot be null");
            record.*field.member = std::move(value);
        }());
    };
    assign(std::index_sequence_for<A...>{}, std::forward<A>(args)...);
    // Required members left out count as none.
    size_t index = 0;
    ForEachField<R>([&](const auto& field) {
        using M = typename std::decay_t<decltype(field)>::Type;
        if (index++ >= sizeof...(A) && field.ChecksNull() && Kind<M>::IsNone(record.*field.member))
            throw Client::ArgumentNullException(detail::LowerFirst(field.property) + " is a required property for " +
                                                std::string(R::ClassName) + " and cannot be null");
    });
    return record;
}

template <typename R>
std::vector<ValidationResult> ValidateRecord(const R& record) {
    std::vector<ValidationResult> results;
    if constexpr (requires { record.ValidateRules(results); }) record.ValidateRules(results);
    return results;
}

// What record declarations use, for a `using namespace` in a service's model namespace.
namespace Declare {
using Backend::Model::DateTime;
using Backend::Model::Decimal;
using Backend::Model::Guid;
using Backend::Model::JsonValue;
using Backend::Model::List;
using Backend::Model::Map;
using Backend::Model::NoNullCheck;
using Backend::Model::OmitDefault;
using Backend::Model::Optional;
using Backend::Model::Ptr;
using Backend::Model::Required;
using Backend::Model::Secret;
using Backend::Model::Text;
using Backend::Model::ValidationResult;
}  // namespace Declare

}  // namespace Backend::Model

#define LEXORA_RECORD_MEMBER_(type, name, ...) type name{};
#define LEXORA_RECORD_MEMBER(spec) LEXORA_RECORD_MEMBER_ spec
#define LEXORA_RECORD_FIELD_(type, name, ...) ::Backend::Model::MakeField(#name, &Self::name, __VA_ARGS__),
#define LEXORA_RECORD_FIELD(spec) LEXORA_RECORD_FIELD_ spec

// Declares a record's members and its frame operations (see the header comment).
#define LEXORA_RECORD(Name, ...)                                                                                   \
    using Self = Name;                                                                                             \
    static constexpr std::string_view ClassName = #Name;                                                           \
    LEXORA_FOR_EACH(LEXORA_RECORD_MEMBER, __VA_ARGS__)                                                             \
    static constexpr auto Fields() { return std::tuple{LEXORA_FOR_EACH(LEXORA_RECORD_FIELD, __VA_ARGS__)}; }       \
    template <typename... A>                                                                                       \
    static Self Create(A&&... args) {                                                                              \
        return ::Backend::Model::CreateRecord<Self>(std::forward<A>(args)...);                                     \
    }                                                                                                              \
    std::string ToString() const { return ::Backend::Model::RecordText(*this); }                                   \
    std::string ToJson() const { return ::Backend::Model::RecordJson(*this); }                                     \
    std::vector<::Backend::Model::ValidationResult> Validate() const { return ::Backend::Model::ValidateRecord(*this); }

#define LEXORA_ENUM_FIRST_(first, head, ...) head = first, __VA_ARGS__

// An enumeration nested in a record, numbered from `first` in declaration order.
#define LEXORA_ENUM_FROM(Name, first, ...)                                                         \
    enum class Name : int { LEXORA_ENUM_FIRST_(first, __VA_ARGS__) };                              \
    friend const ::Backend::Model::EnumInfo& DescribeEnum(Name) {                                  \
        using ::Backend::Model::LexoraWires;                                                       \
        static const ::Backend::Model::EnumInfo info(#__VA_ARGS__, first, LexoraWires(Name{}));    \
        return info;                                                                               \
    }
#define LEXORA_ENUM(Name, ...) LEXORA_ENUM_FROM(Name, 0, __VA_ARGS__)
// The wire strings of an enumeration whose strings differ from its member names, in order.
#define LEXORA_ENUM_WIRES(Name, ...) \
    friend std::vector<std::string_view> LexoraWires(Name) { return {__VA_ARGS__}; }
