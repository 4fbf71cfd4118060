// A map that keeps only its most recently used entries. Private to the window system.
#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace platform::win {

template <typename Key, typename Value>
class RecentMap {
 public:
  explicit RecentMap(std::size_t capacity) : capacity_(capacity) {}

  // The value for key, now the most recent, or null.
  Value* Find(const Key& key) {
    auto found = index_.find(key);
    if (found == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, found->second);
    return &found->second->second;
  }

  // Adds or replaces key's value as the most recent, forgetting the least recent beyond the capacity.
  void Put(const Key& key, Value value) {
    if (Value* old = Find(key)) {
      *old = std::move(value);
      return;
    }
    order_.emplace_front(key, std::move(value));
    index_.emplace(key, order_.begin());
    if (order_.size() > capacity_) {
      index_.erase(order_.back().first);
      order_.pop_back();
    }
  }

 private:
  using Order = std::list<std::pair<Key, Value>>;
  std::size_t capacity_;
  Order order_;
  std::unordered_map<Key, typename Order::iterator> index_;
};

}  // namespace platform::win
