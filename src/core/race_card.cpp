/*
 * Resets, identifies and enlarges whichever race card it is given, and maps payout coordinates
 * onto one flat array. GrowBets and GrowBettors compute the next counter and pass it to GrowBetsTo
 * and GrowBettorsTo, which store it and resize the table to one element beyond.
 */
#include "core/race_card.h"

#include <random>

#include "core/clock.h"
#include "core/errors.h"

namespace q {

PayoutCell& PayoutTable::operator()(long long race, long long betType, long long slot) {
  if (race < 0 || race > 21 || betType < 0 || betType > 11 || slot < 0 || slot > 7) Raise(ErrSubscript);
  // Slots vary fastest, then bet types, then races: (21, 11, 7) gives (21 * 12 + 11) * 8 + 7 =
  // 2111, the last of 2112 cells.
  return cells_[static_cast<size_t>((race * 12 + betType) * 8 + slot)];
}

const PayoutCell& PayoutTable::operator()(long long race, long long betType, long long slot) const {
  return const_cast<PayoutTable&>(*this)(race, betType, slot);
}

void ResetRaceCard(RaceCard& card) {
  card.RaceCardId = 0;
  card.RaceCardTitle.clear();
  card.Bettors.Redim(1);
  card.Bets.Redim(21, 1);
  card.Racers.Redim(21, 1);
  card.Tickets.Redim(1);
  card.RacerIdMode = kIdBettingNumber;
  card.ReportFontSize = 8;
  card.TicketFontSize = 10;
  card.MaxTransInPrinter = 1;
  // Starts at row 0 so the race defaults are reset too; row 21 is left as it was.
  for (int r = 0; r <= kRaceCount; ++r) {
    Race& race = card.Races(r);
    race.BetIncrement = Money::Cents(10);
    race.HoldbackPct = 0;
    race.HoldbackAmt = Money{};
    race.MinBet = Money::Units(1);
    race.MinPayout = Money::Units(1);
    race.Name.clear();
    race.BetCount = 0;
    race.RoundTo = rtCent;
    race.MostCorrectPaid.Fill(0);
    race.BetTypeAllowed.Fill(false);
    race.BetTypeAllowed(btWin) = race.BetTypeAllowed(btPlace) = race.BetTypeAllowed(btShow) = true;
    for (int k = 1; k <= 5; ++k) race.Results(k) = 0;
  }
  card.MaxBetIdx = 0;
  card.BettorCount = 0;
  card.MaxRacerIdx = 0;
  card.LastTicketNbr = 0;
  card.DefaultRace = 1;
  card.Payouts.Clear();
}

void EnsureRaceCardId(RaceCard& card) {
  if (card.RaceCardId != 0) return;
  // Seeded once, by the first card that needs an identifier; later cards draw from the same
  // sequence.
  static std::mt19937 gen(static_cast<unsigned>(Timer() * 1000) ^ std::random_device{}());
  std::uniform_int_distribution<int> dist(1, 30000);
  card.RaceCardId = static_cast<int16_t>(dist(gen));
}

void GrowRacersTo(RaceCard& card, int16_t maxRacerIdx) {
  card.MaxRacerIdx = maxRacerIdx;
  card.Racers.RedimPreserve(maxRacerIdx + 1);
}

int32_t GrowBets(RaceCard& card) {
  // Widened before adding, so a counter at INT32_MAX reaches To32 as 2147483648 instead of
  // overflowing.
  GrowBetsTo(card, To32(static_cast<long long>(card.MaxBetIdx) + 1));
  return card.MaxBetIdx;
}

void GrowBetsTo(RaceCard& card, int32_t maxBetIdx) {
  if (maxBetIdx == INT32_MAX) Raise(ErrOverflow);  // its spare slot would lie beyond the type
  card.MaxBetIdx = maxBetIdx;
  card.Bets.RedimPreserve(maxBetIdx + 1);
}

void GrowTicketsTo(RaceCard& card, int32_t ticketNbr) {
  if (ticketNbr == INT32_MAX) Raise(ErrOverflow);
  card.LastTicketNbr = ticketNbr;
  card.Tickets.RedimPreserve(ticketNbr + 1);
}

int16_t GrowBettors(RaceCard& card) {
  GrowBettorsTo(card, To16(static_cast<long long>(card.BettorCount) + 1));
  return card.BettorCount;
}

void GrowBettorsTo(RaceCard& card, int16_t bettorCount) {
  card.BettorCount = bettorCount;
  // The sum is an int, so 32767 gives 32768 and needs no guard like the one in GrowBetsTo.
  card.Bettors.RedimPreserve(bettorCount + 1);
}

}  // namespace q
