#pragma once
// The enabled instances of one component type, kept by their OnEnable and
// OnDisable so that the renderer walks only what is visible instead of every
// object of the world. Removal is O(1) by swapping with the last entry.
#include <cstddef>
#include <vector>

namespace ss {

template <class T>
class LiveList {
 public:
  void Add(T* item, long& slot) {
    if (slot >= 0) return;
    slot = static_cast<long>(items_.size());
    items_.push_back({item, &slot});
  }
  void Remove(long& slot) {
    if (slot < 0) return;
    auto i = static_cast<size_t>(slot);
    items_[i] = items_.back();
    *items_[i].slot = static_cast<long>(i);
    items_.pop_back();
    slot = -1;
  }
  size_t size() const { return items_.size(); }
  T* operator[](size_t i) const { return items_[i].item; }

 private:
  struct Entry {
    T* item;
    long* slot;
  };
  std::vector<Entry> items_;
};

}  // namespace ss
