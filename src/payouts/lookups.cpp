/*
 * Answers questions about one race by scanning the shared card in g, mostly slot by slot from 1 to
 * MaxRacerIdx. Finishers are stored as racer slots and turned into betting numbers here, and a
 * betting number may belong to several slots when racers are coupled. The label and the sort key
 * follow the same identification mode, so the odds views can show one and order by the other.
 */
#include "payouts/lookups.h"

#include <vector>

#include "core/display.h"
#include "core/store.h"
#include "core/text.h"

namespace q {

namespace {
std::string P(const std::string& text) { return PadNumber(text, 5); }
}  // namespace

int16_t LastRaceWithResults() {
  for (int16_t r = kRaceCount; r >= 1; --r)
    if (g.card.Races(r).Results(1) != 0) return r;
  return 0;
}

bool IsBetNbrOut(int16_t race, int16_t betNbr) {
  if (betNbr == 0) return false;
  if (g.card.MaxRacerIdx < 1) return true;
  for (int32_t s = 1; s <= g.card.MaxRacerIdx; ++s) {
    const Racer& r = g.card.Racers(race, s);
    if (r.BetNbr == betNbr && !r.Scratched) return false;
  }
  return true;
}

void WinningBetNumbers(int16_t race, WinNumbers& numbers) {
  const Race& rc = g.card.Races(race);
  FinishingNumbers byPosition{};
  // Results holds a racer slot, not a betting number, so each finisher is looked up on the card. A
  // position without a finisher reads slot 0.
  for (int p = 1; p <= 5; ++p) byPosition[static_cast<size_t>(p)] = g.card.Racers(race, rc.Results(p)).BetNbr;
  WinningNumbersOf(byPosition, numbers);
}

void WinningNumbersOf(const FinishingNumbers& byPosition, WinNumbers& numbers) {
  numbers(1) = byPosition[1];
  numbers(2) = 0;
  numbers(3) = 0;
  // Finishers that repeat the first number are passed over: 4, 4, 7, 2 gives 4, 7, 2. A 0 counts
  // as a different number, so 5, 0, 3 gives 5, 0, 3.
  for (size_t p = 2; p <= 5; ++p) {
    if (byPosition[p] != numbers(1)) { numbers(2) = byPosition[p]; break; }
  }
  // Always from the third position, wherever the second number was found.
  for (size_t p = 3; p <= 5; ++p) {
    int16_t n = byPosition[p];
    if (n != numbers(1) && n != numbers(2)) { numbers(3) = n; break; }
  }
}

int16_t BetPickCount(int16_t race, int32_t betSlot) {
  const Bet& b = g.card.Bets(race, betSlot);
  int16_t n = 0;
  for (int p = 1; p <= 6; ++p)
    if (b.Picks(p) != 0) ++n;
  return n;
}

std::string RacerSortKey(int16_t race, int16_t racerSlot) {
  const Racer& r = g.card.Racers(race, racerSlot);
  const std::string& mode = g.card.RacerIdMode;
  if (mode == kIdBettingNumber) {
    // The number is padded because keys are compared as text, where a plain 10 would come before
    // 9. It leads the key so that racers sharing a betting number end up next to each other.
    std::string nbr = P(Str(static_cast<long long>(r.BetNbr)));
    if (g.card.UseProgramNbr) return nbr + P(r.ProgramNbr);
    if (g.card.UsePostPosition) return nbr + P(r.PostPos);
    return nbr + r.Name;
  }
  if (mode == kIdProgramNumber) return P(r.ProgramNbr) + r.Name;
  if (mode == kIdPostPosition) return P(r.PostPos) + r.Name;
  if (mode == kIdName) return r.Name;
  return "";
}

std::string RacerLabel(int16_t race, int16_t racerSlot) {
  const Racer& r = g.card.Racers(race, racerSlot);
  const std::string& mode = g.card.RacerIdMode;
  if (mode == kIdBettingNumber) {
    if (g.card.UseProgramNbr) return P(r.ProgramNbr) + " - " + r.Name;
    if (g.card.UsePostPosition) return P(r.PostPos) + " - " + r.Name;
    return r.Name;
  }
  if (mode == kIdProgramNumber) return P(r.ProgramNbr) + " - " + r.Name;
  if (mode == kIdPostPosition) return P(r.PostPos) + " - " + r.Name;
  if (mode == kIdName) return r.Name;
  return "";
}

int16_t FindRacerIdx(int16_t race, int16_t betNbr) {
  for (int32_t s = 1; s <= g.card.MaxRacerIdx; ++s) {
    const Racer& r = g.card.Racers(race, s);
    // Empty slots are passed over, so looking for 0 doesn't stop at an unused slot.
    if (!r.Name.empty() && r.BetNbr == betNbr) return static_cast<int16_t>(s);
  }
  return 0;
}

int16_t CountBettingInterests(int16_t race) {
  std::vector<int16_t> seen;
  int16_t count = 0;
  for (int32_t s = 1; s <= g.card.MaxRacerIdx; ++s) {
    const Racer& r = g.card.Racers(race, s);
    bool known = false;
    for (int16_t n : seen)
      if (n == r.BetNbr) { known = true; break; }
    // A scratched racer counts even when its number is already listed.
    if (known && !r.Scratched) continue;
    seen.push_back(r.BetNbr);
    ++count;
  }
  return count;
}

int16_t CountRunners(int16_t race) {
  if (race < 1 || race > kRaceCount) return 0;
  int16_t n = 0;
  for (int32_t s = 1; s <= g.card.MaxRacerIdx; ++s) {
    const Racer& r = g.card.Racers(race, s);
    if (!r.Name.empty() && !r.Scratched) ++n;
  }
  return n;
}

}  // namespace q
