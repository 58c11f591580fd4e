/*
 * Collects a culture's names, separators and date patterns once, from ICU and a small built-in
 * table, and formats text and numbers with them afterwards. Get builds a culture on first request
 * and keeps it in a registry behind a mutex; entries are not removed, so the references it hands
 * out and the current-culture pointer stay valid. Case changes, percent signs and month-with-year
 * texts go back to ICU when they are asked for. Where ICU reports an error, the code carries on
 * with defaults or a simpler text instead of failing.
 */
#include "engine/system/CultureInfo.h"
#include "engine/system/CultureDates.h"

#include "engine/core/Strings.h"

#include <unicode/calendar.h>
#include <unicode/dcfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/decimfmt.h>
#include <unicode/numfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <mutex>

namespace Engine {
namespace {

// The mutex guards both the map and current. A null current means that no culture was chosen,
// which reads as the invariant one. The transparent std::less<> lets Get search with a string_view
// without building a string.
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<CultureInfo>, std::less<>> cultures;
    const CultureInfo* current = nullptr;
};

Registry& R() {
    static Registry r;
    return r;
}

std::string ToStd(const icu::UnicodeString& s);

// The text before and after the number in the culture's percent format ("" and "%" in
// English, "%" and "" in Turkish, "" and a no-break space with "%" in German).
std::pair<std::string, std::string> PercentAffixes(const std::string& name) {
    // Separate from the registry's mutex and held during the ICU work, so each name is worked out
    // once. Nothing called under it comes back to this function.
    static std::mutex mutex;
    static std::map<std::string, std::pair<std::string, std::string>, std::less<>> cache;
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // Used as they stand for the invariant culture, where 5 reads "5 %", and for a named culture
    // when ICU gives no usable format, where it reads "5%".
    std::pair<std::string, std::string> affixes{"", name.empty() ? " %" : "%"};
    if (!name.empty()) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale locale = icu::Locale::forLanguageTag(name.c_str(), status);
        if (U_FAILURE(status)) locale = icu::Locale::getRoot();
        status = U_ZERO_ERROR;
        std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createPercentInstance(locale, status));
        // The affixes can be read only from a DecimalFormat, while the factory promises no more
        // than a NumberFormat.
        if (auto* decimal = dynamic_cast<icu::DecimalFormat*>(format.get()); decimal && U_SUCCESS(status)) {
            icu::UnicodeString prefix, suffix;
            decimal->getPositivePrefix(prefix);
            decimal->getPositiveSuffix(suffix);
            affixes = {ToStd(prefix), ToStd(suffix)};
        }
    }
    cache.emplace(name, affixes);
    return affixes;
}

std::string ToStd(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

struct Patterns {
    const char* shortDate;
    const char* longDate;
    const char* shortTime;
    const char* longTime;
};

// The date and time patterns of the cultures the game formats dates in; others use the
// invariant ones.
const std::map<std::string, Patterns, std::less<>>& PatternTable() {
    static const std::map<std::string, Patterns, std::less<>> table = {
        {"en", {"M/d/yyyy", "dddd, MMMM d, yyyy", "h:mm tt", "h:mm:ss tt"}},
        {"en-US", {"M/d/yyyy", "dddd, MMMM d, yyyy", "h:mm tt", "h:mm:ss tt"}},
        {"en-GB", {"dd/MM/yyyy", "dd MMMM yyyy", "HH:mm", "HH:mm:ss"}},
        {"tr", {"d.MM.yyyy", "d MMMM yyyy dddd", "HH:mm", "HH:mm:ss"}},
        {"tr-TR", {"d.MM.yyyy", "d MMMM yyyy dddd", "HH:mm", "HH:mm:ss"}},
        {"de", {"dd.MM.yyyy", "dddd, d. MMMM yyyy", "HH:mm", "HH:mm:ss"}},
        {"de-DE", {"dd.MM.yyyy", "dddd, d. MMMM yyyy", "HH:mm", "HH:mm:ss"}},
        {"fr", {"dd/MM/yyyy", "dddd d MMMM yyyy", "HH:mm", "HH:mm:ss"}},
        {"fr-FR", {"dd/MM/yyyy", "dddd d MMMM yyyy", "HH:mm", "HH:mm:ss"}},
        {"ru", {"dd.MM.yyyy", "d MMMM yyyy 'г.'", "H:mm", "H:mm:ss"}},
        {"ru-RU", {"dd.MM.yyyy", "d MMMM yyyy 'г.'", "H:mm", "H:mm:ss"}},
    };
    return table;
}

}  // namespace

// Does not fail on a bad name or an ICU error: what cannot be read keeps the member's initial
// value, so separators, patterns and AM/PM stay at their defaults and names stay empty.
CultureInfo::CultureInfo(std::string name) : name_(std::move(name)) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = name_.empty() ? icu::Locale::getRoot() : icu::Locale::forLanguageTag(name_.c_str(), status);
    if (U_FAILURE(status)) {
        // ICU calls do nothing when handed a status that already holds an error, so it is cleared
        // before each independent step.
        status = U_ZERO_ERROR;
        locale = icu::Locale::getRoot();
    }
    // "tr-TR" gives "tr". This is also the second key tried in the pattern table and the locale
    // used for changing case.
    language_ = name_.empty() ? "iv" : locale.getLanguage();
    // The invariant culture reads like neutral English.
    icu::Locale names = name_.empty() ? icu::Locale::getEnglish() : locale;
    status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(names, status);
    if (U_SUCCESS(status)) {
        int32_t n = 0;
        const icu::UnicodeString* m =
            symbols.getMonths(n, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
        // The array belongs to symbols, so the texts are copied out. The loop is bounded both by
        // the member's size and by the count ICU reported in n.
        for (int i = 0; i < 12 && i < n; ++i) months_[i] = ToStd(m[i]);
        m = symbols.getMonths(n, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::ABBREVIATED);
        for (int i = 0; i < 12 && i < n; ++i) monthsShort_[i] = ToStd(m[i]);
        // Weekday arrays from ICU start at index 1 (Sunday).
        const icu::UnicodeString* d =
            symbols.getWeekdays(n, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
        // The shift by one puts Sunday, ICU's d[1], into days_[0], and Saturday, d[7], into
        // days_[6].
        for (int i = 0; i < 7 && i + 1 < n; ++i) days_[i] = ToStd(d[i + 1]);
        d = symbols.getWeekdays(n, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::ABBREVIATED);
        for (int i = 0; i < 7 && i + 1 < n; ++i) daysShort_[i] = ToStd(d[i + 1]);
        if (!name_.empty()) {
            const icu::UnicodeString* ampm = symbols.getAmPmStrings(n);
            if (n >= 2) {
                am_ = ToStd(ampm[0]);
                pm_ = ToStd(ampm[1]);
            }
        }
    }
    if (!name_.empty()) {
        status = U_ZERO_ERROR;
        icu::DecimalFormatSymbols numbers(locale, status);
        if (U_SUCCESS(status)) {
            group_ = ToStd(numbers.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
            decimal_ = ToStd(numbers.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
        }
        const auto& table = PatternTable();
        auto it = table.find(name_);
        // The full name wins over the language: "en-GB" has its own row, while "fr-CA" has none
        // and takes the row of "fr". With neither found, the default patterns stay.
        if (it == table.end()) it = table.find(language_);
        if (it != table.end()) {
            shortDate_ = it->second.shortDate;
            longDate_ = it->second.longDate;
            shortTime_ = it->second.shortTime;
            longTime_ = it->second.longTime;
        }
    }
}

CultureInfo::~CultureInfo() = default;

std::string FormatYearMonth(const CultureInfo& culture, int year, int month) {
    // Out-of-range months are pulled to the nearest end, 0 to January and 13 to December, whereas
    // MonthName would wrap them round.
    const int m = std::clamp(month, 1, 12);
    // The invariant culture writes the English way, as its names are the English ones.
    const std::string fallback = culture.MonthName(m) + " " + std::to_string(year);
    if (culture.IsInvariant()) return fallback;
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(culture.Name().c_str(), status);
    if (U_FAILURE(status)) return fallback;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status) || !generator) return fallback;
    // "yMMMM" is a skeleton, not a pattern: it asks for a year and a full month name, and the
    // generator supplies the order, punctuation and extra words of the locale.
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(u"yMMMM"), status);
    if (U_FAILURE(status)) return fallback;
    icu::SimpleDateFormat format(pattern, locale, status);
    if (U_FAILURE(status)) return fallback;
    // The formatter and the calendar must share a zone, or the formatted moment could be read in
    // the machine's local time. Both take ownership of the zone object they are given.
    format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
    icu::GregorianCalendar calendar(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")), status);
    if (U_FAILURE(status)) return fallback;
    // A new calendar holds the current time; clearing it keeps leftovers such as milliseconds out
    // of the date.
    calendar.clear();
    // ICU counts months from 0, so December goes in as 11. Noon on the 15th lies far from either
    // end of the month.
    calendar.set(year, m - 1, 15, 12, 0, 0);
    const UDate date = calendar.getTime(status);
    if (U_FAILURE(status)) return fallback;
    icu::UnicodeString out;
    format.format(date, out);
    return ToStd(out);
}

const CultureInfo& CultureInfo::Get(std::string_view name) {
    auto& r = R();
    // Held while a new culture is built too, so two threads asking for the same name get the same
    // object. The constructor must therefore not call Get, as this mutex is not recursive.
    std::lock_guard lock(r.mutex);
    auto it = r.cultures.find(name);
    if (it != r.cultures.end()) return *it->second;
    auto made = std::make_unique<CultureInfo>(std::string(name));
    auto& ref = *made;
    r.cultures.emplace(std::string(name), std::move(made));
    return ref;
}

const CultureInfo& CultureInfo::Invariant() { return Get(""); }

const CultureInfo& CultureInfo::CurrentCulture() {
    {
        auto& r = R();
        // The inner block releases the lock before Invariant is called, which locks the same mutex
        // through Get and would otherwise deadlock.
        std::lock_guard lock(r.mutex);
        if (r.current) return *r.current;
    }
    return Invariant();
}

void CultureInfo::SetCurrentCulture(std::string_view name) {
    // Called before the lock below is taken, because Get locks the same mutex.
    const CultureInfo& c = Get(name);
    auto& r = R();
    std::lock_guard lock(r.mutex);
    r.current = &c;
}

std::u16string CultureInfo::ToUpper(std::u16string_view text) const {
    // Wraps the caller's characters without copying; false says that they need not end in a null.
    // The case change is made on the copy.
    icu::UnicodeString s(false, text.data(), static_cast<int32_t>(text.size()));
    icu::UnicodeString copy(s);
    // The language decides the result: "i" becomes "İ" in Turkish and "I" under the root locale.
    // The length can change as well, "ß" becoming "SS", so it is read from copy afterwards.
    copy.toUpper(name_.empty() ? icu::Locale::getRoot() : icu::Locale(language_.c_str()));
    return std::u16string(copy.getBuffer(), static_cast<size_t>(copy.length()));
}

std::u16string CultureInfo::ToLower(std::u16string_view text) const {
    icu::UnicodeString s(false, text.data(), static_cast<int32_t>(text.size()));
    icu::UnicodeString copy(s);
    copy.toLower(name_.empty() ? icu::Locale::getRoot() : icu::Locale(language_.c_str()));
    return std::u16string(copy.getBuffer(), static_cast<size_t>(copy.length()));
}

std::string CultureInfo::ToUpper(std::string_view utf8) const { return Strings::ToUtf8(ToUpper(Strings::ToUtf16(utf8))); }
std::string CultureInfo::ToLower(std::string_view utf8) const { return Strings::ToUtf8(ToLower(Strings::ToUtf16(utf8))); }

// Months wrap round: 1 gives index 0, 13 gives January again and 0 gives December. Values from -11
// up yield a valid index.
const std::string& CultureInfo::MonthName(int m) const { return months_[(m - 1 + 12) % 12]; }
const std::string& CultureInfo::AbbreviatedMonthName(int m) const { return monthsShort_[(m - 1 + 12) % 12]; }
// The second remainder handles negative days: -1 becomes 6, Saturday.
const std::string& CultureInfo::DayName(int d) const { return days_[((d % 7) + 7) % 7]; }
const std::string& CultureInfo::AbbreviatedDayName(int d) const { return daysShort_[((d % 7) + 7) % 7]; }

std::string CultureInfo::FormatNumber(double value, std::string_view format) const {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    char kind = format.empty() ? 'G' : static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    int decimals = 2;
    // "N" alone, or a letter followed by something that is not a number, means two decimals.
    if (format.size() > 1) decimals = Strings::ParseInt(format.substr(1)).value_or(2);
    decimals = std::clamp(decimals, 0, 15);
    if (kind == 'G') return fmt::format("{}", value);
    if (kind == 'D') return FormatInteger(static_cast<long long>(std::llround(value)), format);
    if (kind == 'P') {
        const auto [prefix, suffix] = PercentAffixes(name_);
        // Calls itself with the N kind for rounding, grouping and separators. The minus is then
        // taken off and put before the prefix, so -0.125 as "P1" in Turkish is "-%12,5".
        std::string number = FormatNumber(value * 100, "N" + std::to_string(decimals));
        std::string out;
        if (number.starts_with('-')) {
            out.push_back('-');
            number.erase(0, 1);
        }
        out.append(prefix).append(number).append(suffix);
        return out;
    }
    // Rounded away from zero at the midpoint, as the game's stored prices are.
    double scale = std::pow(10.0, decimals);
    // Works on the absolute value, so halves move away from zero on both sides and only digits
    // remain for grouping: 0.125 with two decimals becomes 12.5, then 13, then 0.13.
    double rounded = std::round(std::fabs(value) * scale) / scale;
    std::string digits = fmt::format("{:.{}f}", rounded, decimals);
    // fmt writes a point here whatever the culture, so it can be searched for. Without decimals
    // there is none, and substr takes the whole text.
    std::string intPart = digits.substr(0, digits.find('.'));
    std::string fracPart = decimals > 0 ? digits.substr(digits.find('.') + 1) : "";
    if (kind == 'N') {
        std::string grouped;
        int count = 0;
        for (auto it = intPart.rbegin(); it != intPart.rend(); ++it) {
            // Digits are added from the right, with a separator before every further group of
            // three: 1234567 becomes "567", "4,567" and finally "1,234,567". Testing count first
            // avoids a separator at the end.
            if (count && count % 3 == 0) grouped.insert(0, group_);
            grouped.insert(grouped.begin(), *it);
            ++count;
        }
        intPart = grouped;
    }
    // A value that rounds to zero loses its sign: -0.001 as "N2" is "0.00".
    bool negative = value < 0 && rounded != 0;
    std::string out = negative ? "-" : "";
    out += intPart;
    if (decimals > 0) out += decimal_ + fracPart;
    return out;
}

std::string CultureInfo::FormatInteger(long long value, std::string_view format) const {
    int width = format.size() > 1 ? Strings::ParseInt(format.substr(1)).value_or(0) : 0;
    // A bare "N" is passed on as "N0", since FormatNumber would otherwise add two decimals.
    if (!format.empty() && (format[0] == 'N' || format[0] == 'n'))
        return FormatNumber(static_cast<double>(value), format.size() > 1 ? format : "N0");
    // Negating the smallest long long would overflow, so one is added before negating and again
    // afterwards as unsigned: -5 goes to -4, 4 and 5.
    std::string digits = std::to_string(value < 0 ? -(value + 1) + 1ULL : static_cast<unsigned long long>(value));
    // The width counts digits only, without the sign: -5 as "D3" is "-005".
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return (value < 0 ? "-" : "") + digits;
}

}  // namespace Engine
