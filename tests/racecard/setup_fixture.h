#pragma once
// The race card setup tests start from a new card with a few helpers to put races, racers and
// bets into it, and the boxes a freshly opened setup shows for it.
#include <string>

#include "racecard/card_helpers.h"
#include "core/store.h"
#include "racecard/file_settings.h"
#include "racecard/race_setup.h"
#include "support/logic_fixture.h"

namespace setuptest {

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
