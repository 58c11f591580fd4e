#pragma once
// Culture-specific text rules through ICU: upper and lower case (Turkish and Azerbaijani
// dotted and dotless i), month and day names, date and time patterns, number formatting with
// group and decimal separators. The invariant culture formats like the neutral English
// defaults stored values use.

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class CultureInfo {
public:
    // A culture by name ("en-US", "tr-TR", "de", "pt-BR"); an unknown name falls back to the
    // invariant culture's rules with that name kept.
    static const CultureInfo& Get(std::string_view name);
    static const CultureInfo& Invariant();
    static const CultureInfo& CurrentCulture();
    static void SetCurrentCulture(std::string_view name);

    const std::string& Name() const { return name_; }
    const std::string& TwoLetterISOLanguageName() const { return language_; }
    bool IsInvariant() const { return name_.empty(); }

    std::u16string ToUpper(std::u16string_view text) const;
    std::u16string ToLower(std::u16string_view text) const;
    std::string ToUpper(std::string_view utf8) const;
    std::string ToLower(std::string_view utf8) const;

    const std::string& MonthName(int month) const;            // 1..12
    const std::string& AbbreviatedMonthName(int month) const;  // 1..12
    const std::string& DayName(int dayOfWeek) const;           // 0 = Sunday
    const std::string& AbbreviatedDayName(int dayOfWeek) const;
    const std::string& AMDesignator() const { return am_; }
    const std::string& PMDesignator() const { return pm_; }
    const std::string& ShortDatePattern() const { return shortDate_; }
    const std::string& LongDatePattern() const { return longDate_; }
    const std::string& ShortTimePattern() const { return shortTime_; }
    const std::string& LongTimePattern() const { return longTime_; }
    const std::string& NumberGroupSeparator() const { return group_; }
    const std::string& NumberDecimalSeparator() const { return decimal_; }

    // "N<d>" (grouped, d decimals), "F<d>" (fixed), "P<d>" (times 100, grouped, with the
    // culture's percent sign where the culture puts it), "D<d>" (integer, zero padded) and
    // "0"/"#" style integer formats.
    std::string FormatNumber(double value, std::string_view format) const;
    std::string FormatInteger(long long value, std::string_view format = "D") const;

    CultureInfo(std::string name);
    ~CultureInfo();

private:
    std::string name_, language_;
    std::string months_[12], monthsShort_[12], days_[7], daysShort_[7];
    std::string am_ = "AM", pm_ = "PM";
    std::string shortDate_ = "MM/dd/yyyy", longDate_ = "dddd, dd MMMM yyyy", shortTime_ = "HH:mm",
                longTime_ = "HH:mm:ss";
    std::string group_ = ",", decimal_ = ".";
};

}  // namespace Engine
