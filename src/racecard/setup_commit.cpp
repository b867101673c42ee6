/*
 * Turns the edited race rows and racers in g.setup, together with the file-wide boxes, into the
 * new state of g.card. CommitRaceCard builds each row through CommittedRow and compares it with
 * the card's present row to learn which races are deleted and which bet types are withdrawn. Only
 * then does it alter bets, settings, rows and racers, in that order.
 */
#include "racecard/setup_commit.h"

#include <vector>

#include "core/errors.h"
#include "core/race_helpers.h"
#include "core/store.h"
#include "racecard/file_settings.h"
#include "racecard/race_setup.h"

namespace q {
namespace {

const Money kFloor = Money::Cents(1);

// A working row as the card stores it; the card's own results and payout choices stay.
Race CommittedRow(int r) {
  Race row = g.card.Races(r);
  const Race& edit = g.setup.RacesEdit(r);
  row.Name = edit.Name;
  row.MinBet = std::max(edit.MinBet, kFloor);
  row.MinPayout = std::max(edit.MinPayout, kFloor);
  row.BetIncrement = std::max(edit.BetIncrement, kFloor);
  row.HoldbackAmt = std::max(edit.HoldbackAmt, Money{});
  row.HoldbackPct = edit.HoldbackPct < 0 ? 0.0f : edit.HoldbackPct;
  row.RoundTo = edit.RoundTo;
  row.BetTypeAllowed = edit.BetTypeAllowed;
  // Row 0 is no race of its own, so the fit test is left out and its ticks stay as edited.
  if (r >= 1) {
    for (int k = btDailyDouble; k <= btPick6; ++k)
      if (!BetTypeFits(r, k)) row.BetTypeAllowed(k) = false;
  }
  row.QuickBet = edit.QuickBet;
  bool none = true;
  for (int i = 1; i <= 5; ++i) none = none && row.QuickBet(i).IsZero();
  // MinBet is already floored here: with 0 typed everywhere, both it and the first quick bet
  // become .01.
  if (none) row.QuickBet(1) = row.MinBet;
  return row;
}

struct Withdrawn {
  int Race;
  int BetType;
};

}  // namespace

void CommitRaceCard(const GeneralBoxes& general) {
  g.AbortFlag = false;
  // Everything that can fail happens before the card changes.
  if (g.setup.RacersEdit.Upper1() < kRaceCount || g.setup.RacersEdit.Upper2() < g.card.MaxRacerIdx) Raise(ErrSubscript);
  const FileSettings settings = ReadFileSettings(general, g.card);
  FixedArray<Race, 0, kRaceCount> rows;
  std::vector<int> deleted;
  std::vector<Withdrawn> withdrawn;
  for (int r = 0; r <= kRaceCount; ++r) {
    rows(r) = CommittedRow(r);
    if (r == 0) continue;
    const Race& live = g.card.Races(r);
    if (!live.Name.empty() && rows(r).Name.empty()) deleted.push_back(r);
    // rows(r) has had multi-race types that do not fit cleared, so a type lost that way is
    // withdrawn here just like an unticked one.
    for (int t = 1; t <= 10; ++t)
      if (live.BetTypeAllowed(t) && !rows(r).BetTypeAllowed(t)) withdrawn.push_back({r, t});
  }

  for (int r : deleted)
    for (int32_t slot = 1; slot <= g.card.MaxBetIdx; ++slot) ClearBetSlot(r, slot);
  for (const Withdrawn& w : withdrawn) {
    for (int32_t slot = 1; slot <= g.card.MaxBetIdx; ++slot) {
      Bet& bet = g.card.Bets(w.Race, slot);
      if (bet.BetType == w.BetType) bet.Payoff = bet.Total;
    }
  }
  ApplyFileSettings(settings, g.card);
  for (int r = 0; r <= kRaceCount; ++r) {
    g.card.Races(r) = rows(r);
    for (int slot = 1; slot <= g.card.MaxRacerIdx; ++slot) g.card.Racers(r, slot) = g.setup.RacersEdit(r, slot);
  }
}

}  // namespace q
