#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace josephus {

// A list box's entries, in order. Clearing keeps the vector's capacity and
// entries are short numbers held inside the strings themselves, so a list
// rebuilt on every press allocates nothing.
class ListControl {
 public:
  void clear() noexcept { entries_.clear(); }
  void append(std::string_view text) { entries_.emplace_back(text); }

  // Reading at or past the end yields the empty text, never an error.
  [[nodiscard]] std::string_view text(std::size_t j) const noexcept {
    return j < entries_.size() ? std::string_view{entries_[j]} : std::string_view{};
  }

  // Only existing entries are ever replaced; anything else is a logic error.
  void replace(std::size_t j, std::string_view text) { entries_.at(j).assign(text); }

  [[nodiscard]] std::size_t size() const noexcept { return entries_.size(); }
  [[nodiscard]] bool empty() const noexcept { return entries_.empty(); }
  [[nodiscard]] const std::vector<std::string>& entries() const noexcept { return entries_; }

  friend bool operator==(const ListControl&, const ListControl&) = default;

 private:
  std::vector<std::string> entries_;
};

}  // namespace josephus
