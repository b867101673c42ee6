#pragma once
// The race card setup tests start from a new card with a few helpers to put races, racers and
// bets into it, and the boxes a freshly opened setup shows for it.
#include <string>

#include "core/store.h"
#include "racecard/file_settings.h"
#include "racecard/race_setup.h"
#include "support/logic_fixture.h"

namespace setuptest {

inline q::Money M(const char* text) { return q::Money::Parse(text).value_or(q::Money{}); }

class SetupTest : public qtest::LogicTest {
 protected:
  SetupTest() {
    q::InitStoreAtStartup();
    q::ResetRaceCard();
  }

  // A named race of the card with the new card's settings.
  q::Race& NameRace(int race, const std::string& name) {
    q::Race& r = q::g.card.Races(race);
    r.Name = name;
    return r;
  }
  // A racer of the card in `slot` (the racer tables grow as needed).
  q::Racer& AddRacer(int race, int slot, int16_t betNbr, const std::string& name) {
    if (slot > q::g.card.MaxRacerIdx) q::GrowRacersTo(static_cast<int16_t>(slot));
    q::Racer& r = q::g.card.Racers(race, slot);
    r.BetNbr = betNbr;
    r.Name = name;
    r.ProgramNbr = std::to_string(betNbr);
    r.PostPos = std::to_string(betNbr);
    return r;
  }
  // A stored bet of the race picking `first` (and `second` when not 0); returns its slot.
  int32_t AddBet(int race, int16_t betType, const char* total, int16_t first, int16_t second = 0) {
    int32_t slot = q::GrowBets(q::g.card);
    q::Bet& b = q::g.card.Bets(race, slot);
    b.BetType = betType;
    b.Amount = b.Total = M(total);
    b.Picks(1) = first;
    b.Picks(2) = second;
    b.TicketNbr = 1;
    return slot;
  }
  // The boxes of a setup opened on the card now, showing race `race`.
  q::SetupBoxes OpenedBoxes(int race) {
    q::OpenWorkingCopies();
    q::SetupBoxes b;
    b.General = q::GeneralBoxesOf(q::g.card);
    b.Defaults = q::BoxesOfRace(q::g.setup.RacesEdit(0));
    b.Race = q::BoxesOfRace(q::g.setup.RacesEdit(race));
    return b;
  }
};

}  // namespace setuptest
