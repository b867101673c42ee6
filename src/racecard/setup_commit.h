#pragma once
// The race card setup's OK: the working copies and the file-wide boxes written into the card.
#include "racecard/setup_boxes.h"

namespace q {

// Computes the whole commit first and then applies it, so nothing is applied unless all of it
// can be: races 1 to 20 that lost their name have their bet slots freed; bets of a bet type a
// race no longer allows are owed back (Payoff = Total); the file-wide settings are stored from
// the boxes; rows 0 to 20 are written back with their floors (minimum bet, minimum payout and
// increment at least .01, holdbacks not negative, the minimum bet as first quick bet when all
// five are 0; a multi-race type that does not fit a race is not allowed there) together with
// the racer slots 1 to MaxRacerIdx of each race. Results, MostCorrectPaid and BetCount stay as
// the card has them. AbortFlag is cleared; no message.
void CommitRaceCard(const GeneralBoxes& general);

}  // namespace q
