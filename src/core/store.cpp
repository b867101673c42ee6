#include "core/store.h"

#include <random>

#include "core/clock.h"

namespace q {

QuendleModule g;

PayoutCell& PayoutTable::operator()(long long race, long long betType, long long slot) {
  if (race < 0 || race > 21 || betType < 0 || betType > 11 || slot < 0 || slot > 7) Raise(ErrSubscript);
  return cells_[static_cast<size_t>((race * 12 + betType) * 8 + slot)];
}

const PayoutCell& PayoutTable::operator()(long long race, long long betType, long long slot) const {
  return const_cast<PayoutTable&>(*this)(race, betType, slot);
}

void ResetProgramState() { g = QuendleModule{}; }

void InitStoreAtStartup() {
  g.Racers.Redim(21, 1);
  g.Bets.Redim(21, 1);
  g.Bettors.Redim(1);
  g.Tickets.Redim(1);
  g.DataChanged = false;
  static const char* kNames[] = {"Win", "Place", "Show", "Exacta", "Trifecta", "Daily Double",
                                 "Pick 3", "Pick 4", "Pick 5", "Pick 6", "Across the Board"};
  for (int k = 1; k <= kBetTypeCount; ++k) g.BetTypeName(k) = kNames[k - 1];
  for (int r = 1; r <= kRaceCount; ++r) g.Racers(r, 0).Name = kNotAvailable;
}

void ResetRaceCard() {
  g.RaceCardId = 0;
  g.RaceCardTitle.clear();
  g.Bettors.Redim(1);
  g.Bets.Redim(21, 1);
  g.Racers.Redim(21, 1);
  g.Tickets.Redim(1);
  g.RacerIdMode = kIdBettingNumber;
  g.ReportFontSize = 8;
  g.TicketFontSize = 10;
  g.MaxTransInPrinter = 1;
  for (int r = 0; r <= kRaceCount; ++r) {
    Race& race = g.Races(r);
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
  g.MaxBetIdx = 0;
  g.BettorCount = 0;
  g.MaxRacerIdx = 0;
  g.LastTicketNbr = 0;
  g.DefaultRace = 1;
  g.DataChanged = false;
  // A new card must not carry and save the payout figures of the card open before it.
  g.Payouts.Clear();
}

void EnsureRaceCardId() {
  if (g.RaceCardId != 0) return;
  static std::mt19937 gen(static_cast<unsigned>(Timer() * 1000) ^ std::random_device{}());
  std::uniform_int_distribution<int> dist(1, 30000);
  g.RaceCardId = static_cast<int16_t>(dist(gen));
}

int16_t GrowRacers() {
  GrowRacersTo(To16(static_cast<long long>(g.MaxRacerIdx) + 1));
  return g.MaxRacerIdx;
}

void GrowRacersTo(int16_t maxRacerIdx) {
  g.MaxRacerIdx = maxRacerIdx;
  g.Racers.RedimPreserve(maxRacerIdx + 1);
  g.RacersEdit.RedimPreserve(maxRacerIdx + 1);
}

int32_t GrowBets() {
  GrowBetsTo(To32(static_cast<long long>(g.MaxBetIdx) + 1));
  return g.MaxBetIdx;
}

void GrowBetsTo(int32_t maxBetIdx) {
  if (maxBetIdx == INT32_MAX) Raise(ErrOverflow);  // its spare slot would lie beyond the type
  g.MaxBetIdx = maxBetIdx;
  g.Bets.RedimPreserve(maxBetIdx + 1);
}

void GrowTicketsTo(int32_t ticketNbr) {
  if (ticketNbr == INT32_MAX) Raise(ErrOverflow);
  g.LastTicketNbr = ticketNbr;
  g.Tickets.RedimPreserve(ticketNbr + 1);
}

int16_t GrowBettors() {
  GrowBettorsTo(To16(static_cast<long long>(g.BettorCount) + 1));
  return g.BettorCount;
}

void GrowBettorsTo(int16_t bettorCount) {
  g.BettorCount = bettorCount;
  g.Bettors.RedimPreserve(bettorCount + 1);
}

int16_t GrowImportBettors() {
  int16_t n = To16(static_cast<long long>(g.ImportBettorCount) + 1);
  g.ImportBettorCount = n;
  g.ImportBettors.RedimPreserve(n + 1);
  return n;
}

}  // namespace q
