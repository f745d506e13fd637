#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace josephus {

// A list box's entries, in order. Clearing keeps the storage of the old
// entries, so a list rebuilt on every press reuses it instead of allocating.
class ListControl {
 public:
  void clear() noexcept { size_ = 0; }

  void append(std::string_view text) {
    if (size_ < storage_.size()) {
      storage_[size_].assign(text);
    } else {
      storage_.emplace_back(text);
    }
    ++size_;
  }

  // Reading at or past the end yields the empty text, never an error.
  [[nodiscard]] std::string_view text(std::size_t j) const noexcept {
    return j < size_ ? std::string_view{storage_[j]} : std::string_view{};
  }

  // Only existing entries are ever replaced; anything else is a logic error.
  void replace(std::size_t j, std::string_view text) { Existing(j).assign(text); }

  [[nodiscard]] std::size_t size() const noexcept { return size_; }
  [[nodiscard]] bool empty() const noexcept { return size_ == 0; }
  [[nodiscard]] std::span<const std::string> entries() const noexcept { return {storage_.data(), size_}; }

  friend bool operator==(const ListControl& a, const ListControl& b) noexcept {
    return std::ranges::equal(a.entries(), b.entries());
  }

 private:
  std::string& Existing(std::size_t j);

  std::vector<std::string> storage_;
  std::size_t size_ = 0;
};

}  // namespace josephus
