#pragma once
// An array of polymorphic objects that the holder may own; deleted with the holder.
#include <memory>

class COwnedArray {
 public:
  class Item {
   public:
    virtual ~Item() = default;
  };

  COwnedArray() = default;
  virtual ~COwnedArray();
  COwnedArray(const COwnedArray&) = delete;
  COwnedArray& operator=(const COwnedArray&) = delete;

  std::unique_ptr<Item[]> m_items;
  int m_count = 0;
  int m_owns = 1;
};
