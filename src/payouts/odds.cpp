/*
 * Turns the stored bets of a race into pool totals and odds. Each odds routine passes once over
 * the bets, collecting the pool and the money on each outcome, then takes off the holdback and
 * fills the table by racer slot. Money is gathered by betting number or by the slot that stands
 * for it, so coupled racers share the same money. Bets on numbers that are out are kept from the
 * odds pools, while AccumulatePools counts every bet.
 */
#include "payouts/odds.h"

#include <unordered_map>

#include "core/store.h"
#include "payouts/lookups.h"
#include "payouts/payout_table.h"
#include "payouts/race_index.h"

namespace q {

namespace {

// Profit per unit bet: a net pool of 80 with 20 on the outcome gives (80 - 20) / 20 = 3. The zero
// test comes first to avoid a division by zero. The result is negative when the net pool is
// smaller than the money on the outcome.
double OddsOf(Money net, Money onOutcome) {
  if (onOutcome.IsZero()) return kOddsNoMoney;
  return (net - onOutcome).ToDouble() / onOutcome.ToDouble();
}

uint32_t PairKey(int16_t first, int16_t second) {
  // The first number fills the upper 16 bits, so order matters: (1, 2) gives 65538 and (2, 1)
  // gives 131073. Going through uint16_t keeps a negative second number from setting the upper
  // bits.
  return (static_cast<uint32_t>(static_cast<uint16_t>(first)) << 16) | static_cast<uint16_t>(second);
}

// Money by ordered pair of betting numbers; the odds loops look pairs up instead of rescanning
// every bet for every pair of racers.
using PairMoney = std::unordered_map<uint32_t, Money>;

Money Lookup(const PairMoney& m, uint32_t key) {
  auto it = m.find(key);
  return it == m.end() ? Money{} : it->second;
}

}  // namespace

PoolsTable NewPoolsTable(int32_t extraRows) {
  PoolsTable t;
  t.Redim(kBetTypeCount, g.card.MaxRacerIdx + 1 + extraRows);
  return t;
}

OddsTable NewOddsTable() { return OddsTable(g.card.MaxRacerIdx); }

PairOddsTable NewPairOddsTable() {
  PairOddsTable t;
  t.Redim(g.card.MaxRacerIdx, g.card.MaxRacerIdx);
  return t;
}

void AccumulatePools(int16_t race, PoolsTable& pools) {
  const RaceIndex idx(race);
  const int32_t total = g.card.MaxRacerIdx + 1;
  for (int32_t s = 1; s <= g.card.MaxBetIdx; ++s) {
    const Bet& b = g.card.Bets(race, s);
    // The amount is bet once in each of the three pools, so a bet of 2 adds 2 to Win, 2 to Place
    // and 2 to Show. Nothing goes into a totals row of its own type.
    if (b.BetType == btAcrossTheBoard) {
      const int16_t row = idx.Slot(b.Picks(1));
      for (int t = btWin; t <= btShow; ++t) {
        pools(t, row) += b.Amount;
        pools(t, total) += b.Amount;
      }
    } else if (b.BetType >= btWin && b.BetType <= btShow) {
      const int16_t row = idx.Slot(b.Picks(1));
      pools(b.BetType, row) += b.Amount;
      pools(b.BetType, total) += b.Amount;
    } else {
      pools(b.BetType, total) += b.Total;
    }
  }
}

void CalcWinOdds(int16_t race, OddsTable& odds) {
  const RaceIndex idx(race);
  Money pool;
  std::unordered_map<int16_t, Money> byNumber;
  for (int32_t s = 1; s <= g.card.MaxBetIdx; ++s) {
    const Bet& b = g.card.Bets(race, s);
    if (b.BetType != btWin && b.BetType != btAcrossTheBoard) continue;
    byNumber[b.Picks(1)] += b.Amount;
    // Money on a number that is out stays in byNumber but not in the pool. This does no harm to
    // the table, because each unscratched racer's number is still in play.
    if (b.Picks(1) != 0 && !idx.IsOut(b.Picks(1))) pool += b.Amount;
  }
  const Race& rc = g.card.Races(race);
  // Both holdbacks are reckoned from the gross pool. With a pool of 100, a fixed amount of 5 and a
  // percentage share of 10, the net is 85. The fixed amount is taken off only for Win.
  const Money net = (pool - rc.HoldbackAmt) - PercentHoldback(pool, rc.HoldbackPct);
  for (int32_t s = 1; s <= g.card.MaxRacerIdx; ++s) {
    const Racer& r = g.card.Racers(race, s);
    if (r.Scratched) {
      odds(s) = kOddsScratched;
      continue;
    }
    auto it = byNumber.find(r.BetNbr);
    odds(s) = OddsOf(net, it == byNumber.end() ? Money{} : it->second);
  }
}

void CalcPlaceShowOdds(int16_t race, OddsTable& odds, int16_t betType) {
  const RaceIndex idx(race);
  Money pool;
  std::unordered_map<int16_t, Money> byRow;
  for (int32_t s = 1; s <= g.card.MaxBetIdx; ++s) {
    const Bet& b = g.card.Bets(race, s);
    if ((b.BetType != betType && b.BetType != btAcrossTheBoard) || b.Picks(1) == 0) continue;
    if (idx.IsOut(b.Picks(1))) continue;
    pool += b.Amount;
    byRow[idx.Slot(b.Picks(1))] += b.Amount;
  }
  const Money net = pool - PercentHoldback(pool, g.card.Races(race).HoldbackPct);
  // The count is at least 1 whenever the loop below runs, since slot 1 always adds an interest, so
  // the division by it is never by zero.
  const int16_t interests = CountBettingInterests(race);
  for (int32_t s = 1; s <= g.card.MaxRacerIdx; ++s) {
    const Racer& r = g.card.Racers(race, s);
    if (r.Scratched || r.BetNbr == 0) {
      odds(s) = kOddsNotRunning;
      continue;
    }
    auto it = byRow.find(idx.Slot(r.BetNbr));
    const Money a = it == byRow.end() ? Money{} : it->second;
    if (a.IsZero()) {
      odds(s) = kOddsNoMoney;
      continue;
    }
    // The average money on one other interest, from the gross pool; then the profit each of the
    // placing interests would get when the other placers carry that average.
    const Money share = Money::FromDouble((pool - a).ToDouble() / interests);
    // betType doubles as the number of placing positions, 2 or 3. For Place with a gross pool of
    // 100, net 90, 20 on this racer and 4 interests, share is 80 / 4 = 20 and w is (90 - 20 - 20)
    // / 2 = 25, which gives odds of 1.25.
    const Money w = Money::FromDouble((net - share * (betType - 1) - a).ToDouble() / betType);
    // A share of zero or less becomes a tiny positive value, so it can't be mistaken for the
    // negative markers.
    odds(s) = w > Money{} ? w.ToDouble() / a.ToDouble() : kOddsTinyShare;
  }
}

bool ExactaBetCovers(int16_t race, int32_t betSlot, int16_t firstSlot, int16_t secondSlot) {
  const Bet& b = g.card.Bets(race, betSlot);
  const int16_t first = g.card.Racers(race, firstSlot).BetNbr;
  const int16_t second = g.card.Racers(race, secondSlot).BetNbr;
  if (!b.Boxed) return b.Picks(1) == first && b.Picks(2) == second;
  bool seenFirst = false, seenSecond = false;
  for (int p = 1; p <= 6; ++p) {
    // The two tests are independent, so a single pick satisfies both when the two racers carry the
    // same number.
    if (b.Picks(p) == first) seenFirst = true;
    if (b.Picks(p) == second) seenSecond = true;
    if (seenFirst && seenSecond) return true;
  }
  return false;
}

namespace {

// Odds of every pair of racer slots (first in `race`, second in `secondRace`) from the money on
// each pair of betting numbers and the pool net of the first race's percentage holdback.
void FillPairOdds(int16_t race, int16_t secondRace, Money pool, const PairMoney& byPair, PairOddsTable& odds) {
  // The holdback percentage comes from the first race even when the second racer runs in another
  // one.
  const Money net = pool - PercentHoldback(pool, g.card.Races(race).HoldbackPct);
  for (int32_t i = 1; i <= g.card.MaxRacerIdx; ++i) {
    const Racer& first = g.card.Racers(race, i);
    for (int32_t j = 1; j <= g.card.MaxRacerIdx; ++j) {
      const Racer& second = g.card.Racers(secondRace, j);
      odds(i, j) = first.Scratched || second.Scratched ? kOddsScratched
                                                       : OddsOf(net, Lookup(byPair, PairKey(first.BetNbr, second.BetNbr)));
    }
  }
}

}  // namespace

void CalcExactaOdds(int16_t race, PairOddsTable& odds) {
  const RaceIndex idx(race);
  Money pool;
  PairMoney byPair;
  for (int32_t s = 1; s <= g.card.MaxBetIdx; ++s) {
    const Bet& b = g.card.Bets(race, s);
    if (b.BetType != btExacta) continue;
    int out = 0;
    for (int p = 1; p <= 6; ++p)
      if (b.Picks(p) != 0 && idx.IsOut(b.Picks(p))) ++out;
    if (out == 0) {
      pool += b.Total;
    } else if (b.Boxed) {
      // A box that lost some picks still plays the ordered pairs of those left. Four picks with
      // one out leave 3 * 2 = 6 pairs, so an Amount of 2 adds 12 to the pool. With fewer than two
      // left it adds nothing, and neither does a straight bet with a pick that is out.
      const long long live = BetPickCount(race, s) - out;
      if (live >= 2) pool += b.Amount * (live * (live - 1));
    }
    if (!b.Boxed) {
      byPair[PairKey(b.Picks(1), b.Picks(2))] += b.Amount;
      continue;
    }
    // A box covers every ordered pair of numbers among its picks, a number with itself too.
    int16_t numbers[6];
    int count = 0;
    for (int p = 1; p <= 6; ++p) {
      bool known = false;
      for (int i = 0; i < count; ++i) known = known || numbers[i] == b.Picks(p);
      // Repeated picks are listed once, so a pair isn't credited twice for the same bet. Unused
      // picks enter as the number 0, and the six elements are enough because there are six picks.
      if (!known) numbers[count++] = b.Picks(p);
    }
    for (int i = 0; i < count; ++i)
      for (int j = 0; j < count; ++j) byPair[PairKey(numbers[i], numbers[j])] += b.Amount;
  }
  FillPairOdds(race, race, pool, byPair, odds);
}

void CalcDailyDoubleOdds(int16_t race, PairOddsTable& odds) {
  const int16_t next = static_cast<int16_t>(race + 1);
  const RaceIndex here(race), there(next);
  Money pool;
  PairMoney byPair;
  for (int32_t s = 1; s <= g.card.MaxBetIdx; ++s) {
    const Bet& b = g.card.Bets(race, s);
    if (b.BetType != btDailyDouble) continue;
    byPair[PairKey(b.Picks(1), b.Picks(2))] += b.Amount;
    // Both legs must still be in play for the bet to count in the pool. The pair money above is
    // kept regardless, since FillPairOdds marks pairs with a scratched racer without looking it
    // up.
    if (b.Picks(1) != 0 && !there.IsOut(b.Picks(2)) && !here.IsOut(b.Picks(1))) pool += b.Total;
  }
  FillPairOdds(race, next, pool, byPair, odds);
}

}  // namespace q
