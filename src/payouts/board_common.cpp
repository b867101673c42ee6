/*
 * Turns the named races of g.card into list entries and the interval text into timer milliseconds,
 * reading the card without changing it.
 */
#include "payouts/board_common.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/display.h"
#include "core/store.h"
#include "core/text.h"

namespace q {

std::string RaceEntryText(int16_t race) {
  return PadNumber(Str(static_cast<long long>(race)) + " - " + g.card.Races(race).Name, 5);
}

std::vector<ListEntry> NamedRaceEntries(bool unfinishedOnly) {
  std::vector<ListEntry> entries;
  for (int16_t r = 1; r <= kRaceCount; ++r) {
    const Race& race = g.card.Races(r);
    if (race.Name.empty() || (unfinishedOnly && race.Results(1) != 0)) continue;
    entries.push_back({RaceEntryText(r), r});
  }
  return entries;
}

int IndexOfData(const std::vector<ListEntry>& entries, int32_t data) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].Data == data) return static_cast<int>(i);
  return -1;
}

std::optional<int> AutoRunIntervalMs(std::string_view text) {
  // Adding 0.5 before the floor rounds to the nearest millisecond: "2.5" gives 2500, while
  // "0.0004" gives floor(0.9) = 0, which the next test rejects.
  const double ms = std::floor(Val(text) * 1000 + 0.5);
  if (!(ms >= 1)) return std::nullopt;  // also a text that reads as no number at all
  // Limited while still a double, because casting a value beyond the range of int is undefined.
  constexpr double kLargest = std::numeric_limits<int>::max();
  return static_cast<int>(std::min(ms, kLargest));
}

}  // namespace q
