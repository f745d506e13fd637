/*
 * Turns the outcome of a click, together with the window state it left behind, into the sentence a
 * screen reader speaks. Announcement picks the wording by button, and a Count press is worded from
 * the step's own outcome. Nothing here changes the state, but it must be the state straight after
 * that click, since an empty survivors list is what marks an Enter as refused.
 */
#include "commands/announcement.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <variant>

#include "model/conversions.h"
#include "model/texts.h"

namespace josephus {
namespace {

// The pattern with each {} replaced by the next value (GCC 12 has no
// std::format).
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  const auto* value = values.begin();
  for (std::size_t at = 0;;) {
    const std::size_t hole = pattern.find("{}", at);
    // Surplus values are dropped, and a hole with no value left stays in the text as {}. Inserted
    // values are not searched for holes.
    if (hole == std::string_view::npos || value == values.end()) {
      out += pattern.substr(at);
      return out;
    }
    out += pattern.substr(at, hole - at);
    out += *value++;
    at = hole + 2;
  }
}

// The report's lines, trimmed and joined by single blanks, as one utterance.
std::string OneLine(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(texts::kLineEnd), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + texts::kLineEnd.size(), text.size()));
    // On a line of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // line is removed and then skipped.
    line.remove_suffix(line.size() - (line.find_last_not_of(' ') + 1));
    if (line.empty()) continue;
    if (!out.empty()) out += ' ';
    out += line;
  }
  return out;
}

std::string CountAnnouncement(const CountOutcome& outcome, const WindowState& after) {
  if (const auto* elimination = std::get_if<Elimination>(&outcome)) {
    // The list has already lost the number: the first press on a circle of 41 announces 3 out and
    // 40 remaining.
    return FillIn(texts::kDropsOutAnnouncement,
                  {IntegerText(elimination->number),
                   IntegerText(static_cast<std::int32_t>(after.List1[kSurvivorsList].size()))});
  }
  if (std::holds_alternative<Report>(outcome)) return OneLine(after.Text1[kDescriptionBox].text);
  return {};
}

}  // namespace

std::string Announcement(const ClickOutcome& click, const WindowState& after) {
  const ListControl& survivors = after.List1[kSurvivorsList];
  switch (click.button) {
    case kCountButton:
      return CountAnnouncement(click.count, after);
    case kEnterButton:
      // A refused count leaves the lists empty; the circle takes no fewer
      // participants than the step counts.
      if (!survivors.empty()) {
        return FillIn(texts::kCircleAnnouncement, {IntegerText(static_cast<std::int32_t>(survivors.size()))});
      }
      // Not whole ("5.5"), or past what the 16-bit count can number ("4e4").
      if (after.Total >= after.StepSize) {
        if (std::nearbyint(after.Total) != after.Total) return std::string{texts::kNotWholeAnnouncement};
        return FillIn(texts::kCountTooLargeAnnouncement,
                      {IntegerText(std::numeric_limits<std::int16_t>::max())});
      }
      // Here the value is below StepSize, so 2.5 is refused as too small and not as a fraction.
      if (!BeginsWithNumber(after.Text2[kCountBox].text)) return std::string{texts::kNotANumberAnnouncement};
      return FillIn(texts::kCountRefusedAnnouncement, {IntegerText(after.StepSize)});
    case kClearButton:
      return std::string{texts::kEmptyCircleAnnouncement};
    default:
      return {};
  }
}

Urgency AnnouncementUrgency(const ClickOutcome& click, const WindowState& after) {
  return CountRefused(click, after) ? Urgency::kAssertive : Urgency::kPolite;
}

// Clear empties the list too, so the button has to be tested as well.
bool CountRefused(const ClickOutcome& click, const WindowState& after) {
  return click.button == kEnterButton && after.List1[kSurvivorsList].empty();
}

std::string RefusedKeyAnnouncement(const CountBox& box) {
  // The lock is tested first, so a box both locked and full is announced as locked.
  if (box.locked) return std::string{texts::kCountBoxLockedAnnouncement};
  return FillIn(texts::kCountBoxFullAnnouncement, {IntegerText(box.maxLength)});
}

}  // namespace josephus
