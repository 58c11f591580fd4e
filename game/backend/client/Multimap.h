#pragma once
// A map from a key to a list of values, keys in the order they were first added and compared
// exactly (case matters): query and header parameters of a request, headers of an answer.

#include "game/backend/client/Errors.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Backend::Client {

template <typename TKey, typename TValue>
class Multimap {
public:
    using Entry = std::pair<TKey, std::vector<TValue>>;

    // Appends a value to the key's list, starting the list when the key is new.
    void Add(const TKey& key, TValue value) {
        if (auto* list = Find(key)) {
            list->push_back(std::move(value));
        } else {
            entries_.push_back({key, {std::move(value)}});
        }
    }
    // A value that is none is ignored.
    void Add(const TKey& key, std::optional<TValue> value) {
        if (value) Add(key, std::move(*value));
    }
    // Appends every element to the key's list; an empty list adds nothing.
    void Add(const TKey& key, const std::vector<TValue>& values) {
        if (values.empty()) return;
        if (auto* list = Find(key)) {
            list->insert(list->end(), values.begin(), values.end());
        } else {
            entries_.push_back({key, values});
        }
    }
    // Takes every key of the other map; a key already present fails, and the keys taken
    // before it stay added.
    void Add(const Multimap& other) {
        for (const auto& [key, values] : other.entries_) {
            if (!TryAdd(key, values)) throw InvalidOperationException("Could not add values to Multimap.");
        }
    }
    bool TryAdd(const TKey& key, std::vector<TValue> values) {
        if (Find(key)) return false;
        entries_.push_back({key, std::move(values)});
        return true;
    }
    bool TryRemove(const TKey& key, std::vector<TValue>* removed = nullptr) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first != key) continue;
            if (removed) *removed = std::move(it->second);
            entries_.erase(it);
            return true;
        }
        return false;
    }
    bool Remove(const TKey& key) { return TryRemove(key); }
    bool ContainsKey(const TKey& key) const { return Find(key) != nullptr; }
    const std::vector<TValue>* TryGetValue(const TKey& key) const { return Find(key); }
    // The key's list; an absent key is an error.
    const std::vector<TValue>& operator[](const TKey& key) const {
        if (const auto* list = Find(key)) return *list;
        throw std::out_of_range("The given key was not present in the multimap.");
    }
    void Set(const TKey& key, std::vector<TValue> values) {
        if (auto* list = Find(key)) {
            *list = std::move(values);
        } else {
            entries_.push_back({key, std::move(values)});
        }
    }
    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    friend bool operator==(const Multimap&, const Multimap&) = default;

private:
    std::vector<TValue>* Find(const TKey& key) {
        for (auto& entry : entries_) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }
    const std::vector<TValue>* Find(const TKey& key) const { return const_cast<Multimap*>(this)->Find(key); }

    std::vector<Entry> entries_;
};

}  // namespace Backend::Client
