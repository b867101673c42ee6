#pragma once
// The bet display's logic: the picks of one bet spelled out, one row per racer that carries the
// picked number in the race the pick belongs to.
#include <string>
#include <vector>

namespace q {

inline constexpr const char* kBetDisplayCaption = "Display Bet Pick's";
inline constexpr const char* kInvalidBetNbr = "Invalid bet#";

struct PickRow {
  std::string Pick, BetNbr, Name, ProgramNbr, PostPos;
  friend bool operator==(const PickRow&, const PickRow&) = default;
};

// The rows for the bet the display is opened on: nothing when SelRace is 0; the stored bet
// Bets(SelRace, SelBetSlot) when SelBetSlot is not 0 (the bet list); otherwise the bet entry's
// TempBets(CurTempBet) when CurTempBet is not 0; otherwise nothing. A pick of a Daily Double or
// Pick bet is looked up in its own race of the sequence; a number no racer carries (or a race
// beyond the card) gives one "Invalid bet#" row.
std::vector<PickRow> BetDisplayRows();

}  // namespace q
