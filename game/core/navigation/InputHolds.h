#pragma once
// Who keeps the player's hands off the board and the back key. The letter plate, the grid's
// tile clicks, the back key and the full-screen input block are each free only while nobody
// holds them. Every feature that takes one over (a level end, a tutorial, a booster, a popup)
// owns an InputHold, takes it for what it needs and releases it when it is done; it can release
// only its own, and the hold lets go of everything when its owner is destroyed. "Is anything
// holding?" is answered here, never by a flag a feature sets.

#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Manager {

// What a hold can keep: each one a bit, so one call takes or releases several.
enum class HoldTarget : std::uint8_t {
    Plate = 1 << 0,       // swipes on the letter plate
    GridClicks = 1 << 1,  // taps on the grid's tiles
    BackKey = 1 << 2,     // the device's back key
    Screen = 1 << 3,      // the full-screen input block (the overlay that swallows every touch)
};

// A set of targets.
class HoldTargets {
public:
    constexpr HoldTargets() = default;
    constexpr HoldTargets(HoldTarget target) : bits_(static_cast<std::uint8_t>(target)) {}  // NOLINT: a set of one
    constexpr bool Has(HoldTarget target) const { return (bits_ & static_cast<std::uint8_t>(target)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr std::uint8_t Bits() const { return bits_; }
    constexpr HoldTargets operator|(HoldTargets other) const { return FromBits(bits_ | other.bits_); }
    constexpr HoldTargets operator&(HoldTargets other) const { return FromBits(bits_ & other.bits_); }
    constexpr HoldTargets Without(HoldTargets other) const { return FromBits(bits_ & ~other.bits_); }
    constexpr bool operator==(const HoldTargets&) const = default;
    static constexpr HoldTargets FromBits(unsigned bits) {
        HoldTargets t;
        t.bits_ = static_cast<std::uint8_t>(bits & 0x0F);
        return t;
    }

private:
    std::uint8_t bits_ = 0;
};

constexpr HoldTargets operator|(HoldTarget a, HoldTarget b) { return HoldTargets(a) | HoldTargets(b); }

// The plate and the grid's clicks: what a screen over gameplay keeps.
inline constexpr HoldTargets kBoard = HoldTarget::Plate | HoldTarget::GridClicks;
// The board and the back key.
inline constexpr HoldTargets kBoardAndBackKey = kBoard | HoldTarget::BackKey;
// Every target, in the order changes are announced.
inline constexpr HoldTarget kAllHoldTargets[] = {HoldTarget::GridClicks, HoldTarget::Plate, HoldTarget::BackKey,
                                                 HoldTarget::Screen};

const char* HoldTargetName(HoldTarget target);

// The holds of one world.
class InputHolds {
public:
    using Id = std::uint64_t;

    // The holds of the current world (made on first use, gone with the world).
    static std::shared_ptr<InputHolds> Current();

    bool IsHeld(HoldTarget target) const;
    // Whether a hold other than those listed keeps the target.
    bool IsHeldByOtherThan(HoldTarget target, const std::vector<Id>& ignored) const;
    // The ids of the holds that keep the target, in the order they took it.
    std::vector<Id> HolderIds(HoldTarget target) const;
    // Their names, in the same order (for logs and tests).
    std::vector<std::string> Holders(HoldTarget target) const;
    HoldTargets HeldBy(Id id) const;

    // Heard whenever a target goes from free to held (true) or back (false).
    [[nodiscard]] Engine::EventToken SubscribeChanged(std::function<void(HoldTarget, bool held)> handler);

    void Take(Id id, const std::string& name, HoldTargets targets);
    void Release(Id id, HoldTargets targets);

private:
    struct Entry {
        Id id;
        std::string name;
        HoldTargets targets;
    };
    HoldTargets HeldMask() const;
    void Announce(HoldTargets before);

    std::vector<Entry> entries_;
    Engine::Event<HoldTarget, bool> changed_;
};

// One owner's hold. Taking what it already holds changes nothing, and releasing what it does
// not hold does nothing, so an owner's open and close pair up however often each runs. Not
// copied or moved: its identity is the owner's.
class InputHold {
public:
    explicit InputHold(std::string name);
    ~InputHold();
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    void Take(HoldTargets targets);
    void Release(HoldTargets targets);
    void ReleaseAll();
    // What this hold keeps in the current world.
    HoldTargets Held() const;
    bool Holds(HoldTarget target) const { return Held().Has(target); }
    InputHolds::Id Id() const { return id_; }
    const std::string& Name() const { return name_; }

    // Set by UIManager::BlockInput when the block took the back key with it, so that the
    // block's end gives back only what the block took.
    bool blockTookBackKey = false;

private:
    InputHolds::Id id_;
    std::string name_;
    // The world's holds it last took in; let go of with that world.
    std::weak_ptr<InputHolds> holds_;
};

}  // namespace Manager
