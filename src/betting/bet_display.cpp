/*
 * Turns the selected bet's picks into rows for display, reading a stored bet if one is selected,
 * otherwise the current temporary bet, and matching each pick to racers by betting number.
 */
#include "betting/bet_display.h"

#include "betting/bet_rules.h"
#include "core/race_card.h"
#include "core/store.h"
#include "core/text.h"

namespace q {

std::vector<PickRow> BetDisplayRows() {
  std::vector<PickRow> rows;
  if (g.SelRace == 0) return rows;
  int16_t betType = 0;
  FixedArray<int16_t, 1, 6> picks;
  if (g.SelBetSlot != 0) {
    const Bet& bet = g.card.Bets(g.SelRace, g.SelBetSlot);
    betType = bet.BetType;
    picks = bet.Picks;
  } else if (g.betting.CurTempBet != 0) {
    const TranBet& bet = g.betting.TempBets(g.betting.CurTempBet);
    betType = bet.BetType;
    picks = bet.Picks;
  } else {
    return rows;
  }
  for (int k = 1; k <= 6; ++k) {
    const int16_t pick = picks(k);
    // An empty pick leaves no row but keeps its place: picks 4, 0, 7 give rows "1" and "3".
    if (pick == 0) continue;
    const std::string pickText = CStr(static_cast<long long>(k));
    const std::string numberText = CStr(static_cast<long long>(pick));
    const int16_t race = PickRace(g.SelRace, betType, k);
    bool any = false;
    if (race >= 1 && race <= kRaceCount) {
      for (int32_t slot = 1; slot <= g.card.MaxRacerIdx; ++slot) {
        const Racer& r = g.card.Racers(race, slot);
        // The scan doesn't stop at a match, so racers sharing a betting number get a row each.
        if (r.BetNbr != pick) continue;
        rows.push_back({pickText, numberText, r.Name, r.ProgramNbr, r.PostPos});
        any = true;
      }
    }
    // Also reached when the pick's race is outside the card.
    if (!any) rows.push_back({pickText, numberText, kInvalidBetNbr, "", ""});
  }
  return rows;
}

}  // namespace q
