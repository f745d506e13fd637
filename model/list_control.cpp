/*
 * Gives out stored entries by reference, refusing indexes at or past the end.
 */
#include "model/list_control.h"

#include <stdexcept>

namespace josephus {

std::string& ListControl::Existing(std::size_t j) {
  if (j >= size_) throw std::out_of_range("list entry past the end");
  return storage_[j];
}

}  // namespace josephus
