// A map that iterates in insertion order with hashed O(1) lookup, for data whose order matters
// (saved progress, settings). Values never move: a reference stays valid while keys are added,
// until clear(). It has no erase: entries only come and go all at once.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <unordered_set>
#include <utility>

namespace engine {

template <class K, class V, class Hash = std::hash<K>, class Equal = std::equal_to<K>>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using iterator = typename std::deque<value_type>::iterator;
    using const_iterator = typename std::deque<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& e : entries) emplace(e.first, e.second);
    }
    OrderedMap(const OrderedMap& other) : entries_(other.entries_) { Reindex(); }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            std::deque<value_type> copy(other.entries_);  // keys are const: rebuild, never assign
            entries_.swap(copy);
            Reindex();
        }
        return *this;
    }
    // The index points at entries; a fresh index keeps a moved map honest whatever the deque does.
    OrderedMap(OrderedMap&& other) : entries_(std::move(other.entries_)) {
        Reindex();
        other.clear();
    }
    OrderedMap& operator=(OrderedMap&& other) {
        if (this != &other) {
            std::deque<value_type> taken(std::move(other.entries_));
            entries_.swap(taken);
            Reindex();
            other.clear();
        }
        return *this;
    }

    // The value under `key`, added default-constructed at the end if missing.
    V& operator[](const K& key) { return emplace(key, V{}).first->second; }

    // Adds (key, value) at the end unless `key` is present; returns the entry and whether it was added.
    template <class... Args>
    std::pair<iterator, bool> emplace(const K& key, Args&&... args) {
        if (auto it = index_.find(key); it != index_.end()) return {IteratorTo(*it), false};
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<Args>(args)...));
        index_.insert(Slot{&entries_.back().first, entries_.size() - 1});
        return {std::prev(entries_.end()), true};
    }

    iterator find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end() : IteratorTo(*it);
    }
    const_iterator find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(it->position);
    }
    bool contains(const K& key) const { return index_.find(key) != index_.end(); }
    // The value under `key`; throws std::out_of_range if there is none, like std::map::at.
    V& at(const K& key) {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("OrderedMap::at: no such key");
        return it->second;
    }
    const V& at(const K& key) const {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("OrderedMap::at: no such key");
        return it->second;
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        index_.clear();
        entries_.clear();
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // Equal when both hold the same entries in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

private:
    // The index holds the key's address inside the deque and its position; the deque never moves
    // an element when one is added at the back.
    struct Slot {
        const K* key;
        size_t position;
    };
    struct SlotHash {
        using is_transparent = void;
        size_t operator()(const Slot& s) const { return Hash{}(*s.key); }
        size_t operator()(const K& k) const { return Hash{}(k); }
    };
    struct SlotEqual {
        using is_transparent = void;
        bool operator()(const Slot& a, const Slot& b) const { return Equal{}(*a.key, *b.key); }
        bool operator()(const Slot& a, const K& b) const { return Equal{}(*a.key, b); }
        bool operator()(const K& a, const Slot& b) const { return Equal{}(a, *b.key); }
    };

    iterator IteratorTo(const Slot& s) { return entries_.begin() + static_cast<std::ptrdiff_t>(s.position); }
    void Reindex() {
        index_.clear();
        index_.reserve(entries_.size());
        for (size_t i = 0; i < entries_.size(); ++i) index_.insert(Slot{&entries_[i].first, i});
    }

    std::deque<value_type> entries_;
    std::unordered_set<Slot, SlotHash, SlotEqual> index_;
};

}  // namespace engine
