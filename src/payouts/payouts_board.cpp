/*
 * Builds the display text for one race's results and payouts, and picks which race to show.
 * PayoutsBoardFor fills the finishers and winning numbers first, because the Exacta and Trifecta
 * labels read WinNbrs later, then the Win, Place and Show grid, then a row for each pool offered.
 * The two race pickers work from the caller's list and return 0 when it gives them nothing.
 */
#include "payouts/payouts_board.h"

#include "core/store.h"
#include "core/text.h"
#include "payouts/payout_table.h"

namespace q {

namespace {

std::string S(long long v) { return Str(v); }

// " (" count " correct)" for Exacta and Trifecta, " (" count " correct )" for the sequences, when
// the pool paid on fewer correct picks than a full winner has.
std::string MostCorrectSuffix(int16_t most, int16_t full, bool sequence) {
  if (most >= full) return "";
  return " (" + S(most) + (sequence ? " correct )" : " correct)");
}

}  // namespace

PayoutsBoardView PayoutsBoardFor(int16_t race) {
  PayoutsBoardView v;
  const Race& rc = g.card.Races(race);
  for (int p = 1; p <= kFinishingPositions; ++p) {
    const Racer& r = g.card.Racers(race, rc.Results(p));
    v.Finishers[static_cast<size_t>(p)] = r.ProgramNbr + " - " + r.Name;
  }
  WinningBetNumbers(race, v.WinNbrs);

  // Without a winner the finishers and winning numbers stay filled, but the grid is blanked and
  // Exotics stays empty.
  if (rc.Results(1) == 0) {
    for (auto& row : v.Wps) row.fill(" ");
    return v;
  }
  for (int t = btWin; t <= btShow; ++t)
    for (int s = 1; s <= t; ++s)
      v.Wps[static_cast<size_t>(s)][static_cast<size_t>(t)] = PayoutRatioText(g.card.Payouts(race, t, s).Ratio, rc.RoundTo);

  auto payout = [&](int16_t t) { return PayoutRatioText(g.card.Payouts(race, t, 1).Ratio, rc.RoundTo); };
  if (rc.BetTypeAllowed(btExacta))
    v.Exotics.push_back({g.BetTypeName(btExacta) + " -" + S(v.WinNbrs(1)) + "," + S(v.WinNbrs(2)) +
                             MostCorrectSuffix(rc.MostCorrectPaid(btExacta), 2, false),
                         payout(btExacta)});
  if (rc.BetTypeAllowed(btTrifecta))
    v.Exotics.push_back({g.BetTypeName(btTrifecta) + " -" + S(v.WinNbrs(1)) + "," + S(v.WinNbrs(2)) + "," +
                             S(v.WinNbrs(3)) + MostCorrectSuffix(rc.MostCorrectPaid(btTrifecta), 3, false),
                         payout(btTrifecta)});
  for (int16_t t = btDailyDouble; t <= btPick6; ++t) {
    // Type t spans t - 4 races and ends here: type 10 shown for race 8 began in race 3. Whether it
    // is offered is read from that first race, its payout and correct count from this closing one.
    const int first = race - (t - 5);
    if (first < 1 || !g.card.Races(first).BetTypeAllowed(t)) continue;
    std::string label = g.BetTypeName(t) + " -";
    for (int r = first; r <= race; ++r) {
      if (r > first) label += ",";
      label += S(g.card.Racers(r, g.card.Races(r).Results(1)).BetNbr);
    }
    const int16_t legs = static_cast<int16_t>(t - 4);
    v.Exotics.push_back({label + MostCorrectSuffix(rc.MostCorrectPaid(t), legs, true), payout(t)});
  }
  return v;
}

int16_t PayoutsBoardOpeningRace(const std::vector<ListEntry>& races) {
  int16_t race = g.SelRace;
  if (race == 0) race = g.card.DefaultRace;
  if (race == 0) race = LastRaceWithResults();
  if (IndexOfData(races, race) >= 0) return race;
  return races.empty() ? 0 : static_cast<int16_t>(races.front().Data);
}

int16_t NextRaceWithResults(const std::vector<ListEntry>& races, int16_t shown) {
  int16_t r = shown;
  for (int i = 0; i < kRaceCount; ++i) {
    // Stepping before testing makes the shown race the last one tried; after race 20 comes race 1.
    r = static_cast<int16_t>(r >= kRaceCount ? 1 : r + 1);
    if (g.card.Races(r).Results(1) != 0 && IndexOfData(races, r) >= 0) return r;
  }
  return 0;
}

}  // namespace q
