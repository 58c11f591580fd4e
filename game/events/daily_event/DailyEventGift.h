#pragma once
// One gift of the daily event's chain.

namespace DailyEvent {

struct DailyEventGift {
    int CoinCount = 0;
    int BulbCount = 0;
    int HammerCount = 0;
    int ParachuteCount = 0;

    friend bool operator==(const DailyEventGift&, const DailyEventGift&) = default;
};

}  // namespace DailyEvent
