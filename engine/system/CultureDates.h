#pragma once
// Dates as a culture writes them where its fixed patterns do not reach.

#include "engine/system/CultureInfo.h"

#include <string>

namespace Engine {

// A month of a year as the culture writes it on its own ("December 2026", "2026年12月",
// "2026. december"): the month's stand-alone name and the year in the culture's order. The
// invariant culture writes "December 2026".
std::string FormatYearMonth(const CultureInfo& culture, int year, int month);

}  // namespace Engine
