#pragma once
// What the results dialog and the two boards share: their race lists, list entries carrying a
// number, and the auto-run interval read from a text box.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace q {

// Results hold the first five finishers.
inline constexpr int kFinishingPositions = 5;

// An entry of a list or combo box: its text and the number in its item data.
struct ListEntry {
  std::string Text;
  int32_t Data = 0;
  friend bool operator==(const ListEntry&, const ListEntry&) = default;
};

// "  3 - Name": the race number right-aligned in the first four characters, " - ", the name.
std::string RaceEntryText(int16_t race);

// One entry per race 1 to 20 with a name, in race order (with `unfinishedOnly`, only races whose
// first finisher is not entered); item data the race number.
std::vector<ListEntry> NamedRaceEntries(bool unfinishedOnly = false);

// Index of the first entry whose item data is `data`; -1 when none is.
int IndexOfData(const std::vector<ListEntry>& entries, int32_t data);

// The auto-run interval in milliseconds from the interval box (seconds, leading-number
// conversion, rounded to the nearest millisecond, at most the largest interval a timer takes).
// Nothing when the text gives no time at all (empty, 0 or below): the timer is to stop rather
// than tick without pause.
std::optional<int> AutoRunIntervalMs(std::string_view text);

}  // namespace q
