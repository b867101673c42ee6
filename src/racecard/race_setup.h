#pragma once
// The race card setup's working copies and what the Race Defaults and Race Setup tabs do with
// them: filling the copies when the window opens, the race a setup opens on, showing and storing
// a race's boxes, the defaults a newly named race starts from, the locks once results exist, the
// Go To Race entries, and deleting a race. Everything here works on g.setup.RacesEdit and
// g.setup.RacersEdit; only CommitRaceCard (setup_commit.h) writes the card.
#include <cstdint>
#include <string>
#include <vector>

#include "core/race_card.h"
#include "racecard/setup_boxes.h"

namespace q {

// Fills RacesEdit (rows 0 to 20) and a fresh RacersEdit (0 To 21, 0 To MaxRacerIdx; slots 1 to
// MaxRacerIdx) from the card. Results, MostCorrectPaid and BetCount are not copied.
void OpenWorkingCopies();

// The race the setup opens on: a DefaultRace outside 1 to 20 is taken as 1 (and stored), and
// SelRace becomes it.
int16_t OpeningRace();

// "1st Race:", "2nd Race:", "3rd Race:", then " 4th Race:" ... " 20th Race:" (leading blank).
std::string OrdinalCaption(int race);
// The name proposed for an unnamed race: its ordinal caption without the colon.
std::string ProposedRaceName(int race);

// A race's entry in the Go To Race lists: its working name, or "( 5 )" while it has none.
std::string RaceListEntry(int race);

// Daily Double and Pick k take the races race to race + k - 5, which must not pass race 20.
bool BetTypeFits(int race, int betType);
// A race has results once its first finisher is recorded in the card.
bool RaceHasResults(int race);

// What the Race Setup tab locks and hides for a race.
struct RaceLocks {
  bool Locked = false;                       // results exist: the protected boxes are disabled
  FixedArray<bool, 1, 10> BetTypeShown;      // the multi-race types that fit the race
  FixedArray<bool, 1, 10> BetTypeEnabled;
};
RaceLocks LocksFor(int race);

// A race's boxes as the tab shows them (money in "#,#.00", the percent as plain number text, the
// bet types ticked where allowed), and the working record's fields from boxes. The name and the
// rounding code are not boxes: the name box and the rounding buttons store their own.
RaceBoxes BoxesOfRace(const Race& race);
void StoreRaceBoxes(const RaceBoxes& boxes, Race& race);

// Storing the Race Setup tab into RacesEdit(race) (nothing for race 0): the name as typed, then
// the boxes. A multi-race type that does not fit the race is stored as not allowed, whatever its
// hidden box holds.
void SaveRaceTab(int race, const std::string& name, const RaceBoxes& boxes);
// Storing the Race Defaults tab into RacesEdit(0).
void SaveDefaultsTab(const RaceBoxes& boxes);

// The boxes a race takes when it gets the defaults: those of RacesEdit(0), with the quick-bet
// amounts as the Race Defaults boxes show them now.
RaceBoxes DefaultsForRace(const FixedArray<std::string, 1, 5>& defaultQuickBetTexts);

// Empties every working racer slot of the race (post position "0").
void ClearRaceRacers(int race);

enum class RaceDeletion { Refused, Cancelled, Deleted };
// Delete on the Race Setup tab. A race with results is refused with a message (nothing changes).
// Otherwise, when the card holds bets or racers for it, the operator confirms; then its working
// racers are emptied and its working row cleared (name, amounts, rounding, bet types; the
// quick bets stay). The card changes only when OK commits.
RaceDeletion DeleteRace(int race);

inline constexpr const char* kMsgDeleteRaceWithResults =
    "Results for this race entered.  To delete the race you must remove the results.";

}  // namespace q
