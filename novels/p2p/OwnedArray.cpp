/*
 * Releases the held items when the array is destroyed and zeroes the count.
 */
#include "novels/p2p/OwnedArray.h"

COwnedArray::~COwnedArray() {
  m_items.reset();
  m_count = 0;
}
