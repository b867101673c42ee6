#pragma once
// The race card setup's checks, run before anything typed is stored: by OK, by every change of
// tab, and before the race navigation leaves a race.
#include <optional>
#include <string>

#include "racecard/setup_boxes.h"

namespace q {

inline constexpr const char* kMsgPayoutBelowBet = "Minimum Payout must be at least as much\r\nas the Minimum Bet amount";
inline constexpr const char* kMsgHoldbackAmt = "Holdback Amount can't be less than 0 !";
inline constexpr const char* kMsgHoldbackPct = "Holdback Percent can't be less than 0 or greater than 100!";
inline constexpr const char* kMsgQuickBetMultiple = "Quick Bet amounts must be a multiple\r\nof the Bet Increment.";
inline constexpr const char* kMsgDefaultQuickBetMin = "Quick Bet amounts must be a greater\n\rthan the minimum bet.";
inline constexpr const char* kMsgRaceQuickBetMin = "Quick Bet amounts must be greater\n\rthan the minimum bet.";
inline constexpr const char* kMsgRecoveryQuote = "The recovery file name must not contain a double quote (\").";
inline constexpr const char* kMsgRecoveryIsCard = "The recovery file must not be the race card file or its backup.";

// Runs the checks in their order; AbortFlag is cleared first. The first that fails beeps, shows
// its message, sets AbortFlag and names the field, whose tab the window brings forward and which
// it focuses with its whole text selected. Nothing when every check passes.
//   1 to 5d  the betting boxes of the defaults row and of the race shown (minimum payout against
//            minimum bet, holdback amount and percent, quick bets against the increment and the
//            minimum bet, q = 1 to 5 in turn)
//   then     the defaults row's holdback percent (0 to 100; a non-finite or out-of-range single
//            could never be saved)
//   then     every whole-number box that is shown, in the order of NumberBoxes (the maximum of
//            transactions per page first, as a whole number)
//   last     a recovery file in use: no double quote in its name (it would be saved as an
//            apostrophe), and not the race card file `cardPath` nor its backup
std::optional<SetupField> ValidateSettings(const SetupBoxes& boxes, const std::string& cardPath);

}  // namespace q
