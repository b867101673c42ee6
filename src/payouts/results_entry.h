#pragma once
// The logic of the results dialog: the entries of its finisher lists and the checks and saving
// behind its OK. The dialog reads its lists into ChosenFinishers and carries out what comes back.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "payouts/board_common.h"

namespace q {

inline constexpr const char* kFinisherNotAvailable = "     Not Available";

// The messages of the dialog.
inline constexpr const char* kLoseRaceChanges = "You will lose the changes made to current race!\r\nContinue?";
inline constexpr const char* kAlreadyDistributed =
    "Bets have already been distributed!\n\rAre you sure you want to change the results?";
inline constexpr const char* kSameRacerTwice = "Same Racer cannot finish in two positions!";
inline constexpr const char* kSecondPlaceRequired =
    "Place, Show, Exacta, and/or Trifecta bets allowed.\n\r2nd place finisher must be entered\n\r"
    "or those bets disallowed in the Race Card.\n\r(Remember that a bet number will only be used for one position.)";
inline constexpr const char* kThirdPlaceRequired =
    "Show and/or Trifecta bets allowed.\n\r3rd place finisher must be entered\n\r"
    "or those bets disallowed in the Race Card.\n\r(Remember that a bet number will only be used for one position.)";
// "Winning " & RacerKind & " not entered!" LF CR "All other positions will be set to 'Not Available'"
std::string WinnerNotEnteredText();

// The entries of one finisher list for a race: "     Not Available" (item data 0) and every
// named, unscratched racer (item data its slot), in text order. Empty for race 0.
std::vector<ListEntry> FinisherEntries(int16_t race);

// Racer slot chosen in each finisher list 1 to 5 (element 0 unused); nothing where a list shows
// no selection (its stored racer is no longer listed).
using ChosenFinishers = std::array<std::optional<int16_t>, kFinishingPositions + 1>;

// Whether any bet the race's results decide belongs to a ticket with money paid out: the race's
// own bet slots, and the Daily Double and Pick bets of earlier races whose sequence includes it.
bool ResultsAlreadyPaidOut(int16_t race);

struct ResultsOkOutcome {
  enum Kind {
    Unchanged,  // nothing differs from the stored results: the dialog closes, nothing is calculated
    Stopped,    // a check failed or a question was cancelled: the dialog stays open
    Saved,      // the results are stored: the dialog closes and the payouts follow
  } Result = Stopped;
  std::vector<int> RedLists;  // finisher lists to colour red
  int FocusList = 0;          // finisher list to focus, 0 for none
  bool ClearLists = false;    // select "Not Available" in every list (before anything else)
};

// OK of the results dialog for race g.SelRace from its second step on, in the dialog's order:
// a list without a selection, nothing changed, already paid out, no winner, the same racer
// twice, the 2nd and 3rd places the race's bet types need; then the save (Results, DataChanged,
// AbortFlag cleared). Questions and messages go to the operator with their beeps. `edited` is the
// dialog's changed flag, which marks the card changed even when the results come out the same.
// The caller sets AbortFlag before and runs the payout calculation after a save.
ResultsOkOutcome ResultsOk(const ChosenFinishers& chosen, bool edited);

}  // namespace q
