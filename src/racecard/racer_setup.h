#pragma once
// The Racer Setup tab's logic: the rows of its racers grid in the order betting will show them,
// the refusals of New Racer and Copy Racers, and the rules that keep the racer sort and the
// identification boxes consistent. It reads the working racers (g.setup.RacersEdit).
#include <array>
#include <string>
#include <vector>

#include "core/race_card.h"

namespace q {

inline constexpr const char* kMsgRaceNotEstablished = "Race not established!\n\rPlease enter Race Name before copying racers.";
inline constexpr const char* kMsgCopyOnlyIntoEmptyRace =
    "Copying racers from another race can only \n\rbe done for a race with no racers.";
inline constexpr const char* kMsgSortNeedsPostPositions =
    "Post Position cannot be used to sort unless\n\rthe 'Use Post Positions' box is checked!";
inline constexpr const char* kMsgSortNeedsProgramNumbers =
    "Program Number cannot be used to sort unless\n\rthe 'Use Program Numbers' box is checked!";
inline constexpr const char* kMsgPostPositionsInUse =
    "Post Position's must be used when 'Post Position'\n\ris being used to sort the racers";
inline constexpr const char* kMsgProgramNumbersInUse =
    "Program Number's must be used when 'Program Number'\n\ris being used to sort the racers";

// The grid's columns: Bet#, Pgm#, PP, Name, Hcap Odds and the racer's slot (hidden).
enum RacerColumn { colBetNbr = 0, colProgramNbr, colPostPos, colName, colOdds, colSlot, kRacerColumns };
using RacerRow = std::array<std::string, kRacerColumns>;

// "Scratched", or the handicapper odds as a fraction ("5-2").
std::string HcapOddsText(const Racer& racer);
// One row per occupied working slot of the race, sorted by the racer sort mode: "Betting Number"
// on Bet# and then Pgm# (coupled racers), "Program Number" on Pgm#, "Post Position" on PP, "Name"
// on Name; any other mode keeps slot order. The sort is stable.
std::vector<RacerRow> RacerRows(int race, const std::string& sortMode);
// The order of two grid cells: cells that read as numbers come first, by value; the others
// follow as texts, without regard to case. A strict weak ordering.
bool CellBefore(const std::string& a, const std::string& b);

// New Racer and Copy Racers need a named race (the Racer Setup tab's name box); one beep and the
// message otherwise.
bool CheckRaceEstablished(const std::string& raceName);
// Copy Racers fills only a race whose working slots hold no named racer; one beep and the
// message otherwise.
bool CheckRaceHasNoRacers(int race);

// The sort mode chosen, put back to "Betting Number" (with its message) when it needs an
// identifier that is not in use.
std::string CheckedRacerSort(const std::string& mode, bool usePostPosition, bool useProgramNbr);
// Whether an identification box may be unticked: not while the racers are sorted by it (one beep
// and the message; the box is ticked again).
enum class RacerIdBox { PostPosition, ProgramNumber };
bool MayStopUsing(RacerIdBox box, const std::string& sortMode);

}  // namespace q
