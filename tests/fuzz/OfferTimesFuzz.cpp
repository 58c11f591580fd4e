// The timed offers' stored end times and remote start dates: any text reads as a time or as
// "none" (never a crash), what is written back reads as the same second, and a start date that
// does not read never opens a window, whatever its duration.

#include "game/shop/offers/OfferWindow.h"
#include "tests/fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(Fuzz::Text(data, size));
    const Engine::DateTime end = Offers::OfferWindow::ReadEndTime(text);
    if (end != Engine::DateTime::MinValue()) {
        const int64_t second = end.Ticks() - end.Ticks() % Engine::TimeSpan::TicksPerSecond;
        const Engine::DateTime again = Offers::OfferWindow::ReadEndTime(Offers::OfferWindow::WriteEndTime(end));
        Fuzz::Check(again.Ticks() == second, "a written end time reads back the same second");
    }
    const Engine::DateTime start = Offers::OfferWindow::DateStart(text);
    const Engine::DateTime windowEnd = Offers::OfferWindow::DateEnd(start, static_cast<int>(size % 400) - 200);
    if (start == Engine::DateTime::MaxValue())
        for (const Engine::DateTime now : {Engine::DateTime::MinValue(), Engine::DateTime{2026, 4, 20, 0, 0, 0}, Engine::DateTime::MaxValue()})
            Fuzz::Check(!Offers::OfferWindow::InDateWindow(start, windowEnd, now), "an unreadable start never opens");
    return 0;
}
