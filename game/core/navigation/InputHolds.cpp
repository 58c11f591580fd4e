/*
 * Keeps one entry per holder id and derives from the list which targets are held, so a target
 * stays held until the last entry naming it lets go. An InputHold is an owner's handle: it brings
 * a unique id and passes its takes and releases to the InputHolds of the current world. Both paths
 * compare the combined mask before and after the change and tell subscribers just the targets that
 * flipped.
 */
#include "game/core/navigation/InputHolds.h"

#include "engine/core/WorldLocal.h"

#include <algorithm>
#include <atomic>

namespace Manager {
namespace {

Engine::WorldLocal<std::shared_ptr<InputHolds>> s_holds;

// Ids start at 1 and come from one atomic counter shared by all worlds, so two holds never share
// an id, even when created on different threads.
InputHolds::Id NextId() {
    static std::atomic<InputHolds::Id> next{1};
    return next++;
}

}  // namespace

const char* HoldTargetName(HoldTarget target) {
    switch (target) {
        case HoldTarget::Plate:
            return "plate";
        case HoldTarget::GridClicks:
            return "grid clicks";
        case HoldTarget::BackKey:
            return "back key";
        case HoldTarget::Screen:
            return "screen";
    }
    return "?";
}

std::shared_ptr<InputHolds> InputHolds::Current() {
    std::shared_ptr<InputHolds>& holds = *s_holds;
    if (!holds) holds = std::make_shared<InputHolds>();
    return holds;
}

HoldTargets InputHolds::HeldMask() const {
    HoldTargets mask;
    // With one entry on Plate (1) and another on Plate and BackKey (5), the union is 5; when the
    // first lets go, it is still 5 and Plate stays held.
    for (const Entry& e : entries_) mask = mask | e.targets;
    return mask;
}

bool InputHolds::IsHeld(HoldTarget target) const { return HeldMask().Has(target); }

bool InputHolds::IsHeldByOtherThan(HoldTarget target, const std::vector<Id>& ignored) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.targets.Has(target) && std::find(ignored.begin(), ignored.end(), e.id) == ignored.end();
    });
}

std::vector<InputHolds::Id> InputHolds::HolderIds(HoldTarget target) const {
    std::vector<Id> ids;
    for (const Entry& e : entries_) {
        if (e.targets.Has(target)) ids.push_back(e.id);
    }
    return ids;
}

std::vector<std::string> InputHolds::Holders(HoldTarget target) const {
    std::vector<std::string> names;
    for (const Entry& e : entries_) {
        if (e.targets.Has(target)) names.push_back(e.name);
    }
    return names;
}

HoldTargets InputHolds::HeldBy(Id id) const {
    for (const Entry& e : entries_) {
        if (e.id == id) return e.targets;
    }
    return {};
}

Engine::EventToken InputHolds::SubscribeChanged(std::function<void(HoldTarget, bool)> handler) {
    return changed_.Subscribe(Engine::ActionOf<HoldTarget, bool>(std::move(handler)));
}

void InputHolds::Take(Id id, const std::string& name, HoldTargets targets) {
    if (targets.Empty()) return;
    const HoldTargets before = HeldMask();
    auto found = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    // A new holder joins at the end, while a known one widens its set in place. Lookups therefore
    // list holders by when their entry was made, and a holder that released everything starts
    // again at the end.
    if (found == entries_.end()) entries_.push_back({id, name, targets});
    else found->targets = found->targets | targets;
    Announce(before);
}

void InputHolds::Release(Id id, HoldTargets targets) {
    auto found = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (found == entries_.end()) return;
    // Read before the entry changes, since Announce needs the old mask to find what flipped.
    const HoldTargets before = HeldMask();
    found->targets = found->targets.Without(targets);
    if (found->targets.Empty()) entries_.erase(found);
    Announce(before);
}

void InputHolds::Announce(HoldTargets before) {
    const HoldTargets after = HeldMask();
    for (HoldTarget target : kAllHoldTargets) {
        // Handlers run inside Take or Release with the list already updated. Going from mask 5 to
        // 4 announces Plate as false and nothing for BackKey.
        if (before.Has(target) != after.Has(target)) changed_.Invoke(target, after.Has(target));
    }
}

InputHold::InputHold(std::string name) : id_(NextId()), name_(std::move(name)) {}

InputHold::~InputHold() {
    // The remembered world is used rather than Current(), which would create a new InputHolds if
    // none existed. The lock yields null when this hold never took anything or its world is gone.
    if (auto holds = holds_.lock()) holds->Release(id_, HoldTargets::FromBits(0x0F));
}

void InputHold::Take(HoldTargets targets) {
    std::shared_ptr<InputHolds> holds = InputHolds::Current();
    holds_ = holds;
    holds->Take(id_, name_, targets);
}

void InputHold::Release(HoldTargets targets) { InputHolds::Current()->Release(id_, targets); }

void InputHold::ReleaseAll() { Release(HoldTargets::FromBits(0x0F)); }

HoldTargets InputHold::Held() const { return InputHolds::Current()->HeldBy(id_); }

}  // namespace Manager
