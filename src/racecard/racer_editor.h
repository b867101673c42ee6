#pragma once
// The racer editor's logic: one racer of the race being set up, in the setup's working racers
// (g.setup.RacersEdit). Loading a racer or a new one, the save with its checks, and the delete.
#include <cstdint>
#include <string>

namespace q {

inline constexpr const char* kMsgBetNbrChangeQuestion = "Bets exist for original Bet Number!\n\rAre you sure you want to change it?";
inline constexpr const char* kMsgNameBlank = " name must not be blank!";
inline constexpr const char* kMsgBetNbrZero = "Bet Number must be a non-zero number!";
inline constexpr const char* kMsgBetNbrRange = "Bet Number must be between 1 and 32767!";
inline constexpr const char* kMsgOddsInvalid = "Handicapper Odds must be numbers of 0 or more!";
inline constexpr const char* kMsgDeleteRacerQuestion = "Bets exist for this bet number!\n\rAre you sure you want to delete this racer?";

// Handicapper odds from their two numbers: 0 when either reads as 0, else num / den.
double OddsFromParts(const std::string& num, const std::string& den);

// What the editor's boxes hold.
struct RacerBoxes {
  std::string Name, BetNbr, ProgramNbr, PostPos, Odds1, Odds2;
  bool Scratched = false;
  friend bool operator==(const RacerBoxes&, const RacerBoxes&) = default;
};

// The editor's state over one opening.
struct RacerEdit {
  int16_t Race = 0;
  int16_t Slot = 0;        // 0: a new racer, until its save gives it a slot
  bool BetsExist = false;  // a stored bet of the race picks the racer's number
  bool FieldsChanged = false;
  bool SavedAny = false;   // some racer was saved during this opening
};

// "Race 3 - Feature".
std::string RacerEditorTitle(int race);
// The editor for SelRace and SelRacer (0: a new racer) with its boxes filled; AbortFlag is set.
RacerEdit OpenRacerEdit(RacerBoxes& boxes);
// The boxes of a new racer: the next betting number of the race, odds 1 to 1.
RacerBoxes NewRacerBoxes(int race);

enum class RacerSave {
  Saved,
  NumberKept,   // the operator kept the number that stored bets pick; the box shows it again
  NameBlank,    // focus: txtRacerName
  BetNbrWrong,  // focus: txtBetNbr
  OddsWrong,    // focus: txtOdds1
};
// OK: the checks in their order, then the slot written. A new racer takes the first empty slot of
// the race, or a new one, before the checks (a later failure keeps that slot for the next OK).
// The betting number must be a whole 1 to 32767 and the odds finite and not negative. `racerKind`
// names the racer in the blank-name message.
RacerSave SaveRacer(RacerEdit& edit, RacerBoxes& boxes, const std::string& racerKind);

// Delete: the operator confirms once for every stored pick of the racer's number; then the slot
// is emptied and the changed flag cleared. A racer with no betting number (a new one) has
// nothing to delete: nothing is asked. False when the operator cancelled (nothing changed).
bool DeleteRacer(RacerEdit& edit);

}  // namespace q
