#pragma once
// Racers and bets put straight into the running card, for the race card setup's tests.
#include <string>

#include "core/store.h"

namespace setuptest {

inline q::Money M(const char* text) { return q::Money::Parse(text).value_or(q::Money{}); }

// A racer of the card in `slot` (the racer tables grow as needed), its numbers its betting number.
inline q::Racer& AddRacer(int race, int slot, int16_t betNbr, const std::string& name) {
  if (slot > q::g.card.MaxRacerIdx) q::GrowRacersTo(static_cast<int16_t>(slot));
  q::Racer& r = q::g.card.Racers(race, slot);
  r.BetNbr = betNbr;
  r.Name = name;
  r.ProgramNbr = std::to_string(betNbr);
  r.PostPos = std::to_string(betNbr);
  return r;
}

// A stored bet of the race picking `first` (and `second` when not 0); returns its slot.
inline int32_t AddBet(int race, int16_t betType, const char* total, int16_t first, int16_t second = 0) {
  int32_t slot = q::GrowBets(q::g.card);
  q::Bet& b = q::g.card.Bets(race, slot);
  b.BetType = betType;
  b.Amount = b.Total = M(total);
  b.Picks(1) = first;
  b.Picks(2) = second;
  b.TicketNbr = 1;
  return slot;
}

}  // namespace setuptest
