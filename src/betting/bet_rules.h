#pragma once
// What a bet may be, for the bet entry: the bet types a race offers and the keys that choose
// them, how many picks a type takes and from which race each pick is drawn, what a bet costs, the
// racers a pick list offers and how a typed pick is found, and the checks a bet passes before it
// joins a ticket, with their messages. They read the running card and change nothing.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/money.h"

namespace q {

// The bet entry's caption (also the title of its own questions) and help topic.
inline constexpr const char* kPlaceBetCaption = "Place Bet";
inline constexpr int kHelpPlaceBets = 4030;

// The races a bet of the type covers: 2 for Daily Double, 3 to 6 for Pick 3 to Pick 6, else 1.
int RacesCovered(int16_t betType);
bool IsMultiRace(int16_t betType);

// Whether `race` sells the bet type: a type 1 to 10 that the race allows, Across the Board while
// Win, Place and Show all are; never a multi-race type whose sequence would pass race 20, which
// the payout engine could neither pay nor refund.
bool IsBetTypeOffered(int16_t race, int16_t betType);

// The offered types in the order of the bet type list: Win, Place, Show, Across the Board,
// Exacta, Trifecta, Daily Double, Pick 3 to Pick 6.
std::vector<int16_t> OfferedBetTypes(int16_t race);

// The bet type a key typed in the bet type box names (W P S E T D 3 4 5 6 A, either case);
// 0 for any other key.
int16_t BetTypeForKey(int keyAscii);

// The bet type as the ticket's bet grid shows it ("ATB", "Daily Dbl" for the two long names).
std::string GridBetTypeName(int16_t betType);

// Pick boxes shown for a bet: by type, and for a boxed Exacta or Trifecta one per runner of the
// race, at most 6 (0 when the race has none).
int PickBoxCount(int16_t betType, bool boxed, int16_t runners);
// The picks a bet of the type needs; Enter stays in an empty box up to this one.
int RequiredPicks(int16_t betType);
// The race pick k (1 to 6) of a bet under `race` is drawn from: the following races for the
// picks of a Daily Double or Pick bet, `race` itself otherwise.
int16_t PickRace(int16_t race, int16_t betType, int pick);

// What the bettor pays: the amount; three parts for Across the Board; for a boxed Exacta or
// Trifecta one amount per ordered combination of the picks chosen, never less than the amount.
Money BetTotal(Money amount, int16_t betType, bool boxed, int picksChosen);

// A quick-bet amount as it is put into the amount box ("#,###,##0.00": 0.50, 1,000.00).
std::string FormatQuickAmount(Money amount);

// One item of a pick list: its text and the betting number it picks.
struct PickItem {
  std::string Text;
  int16_t BetNbr = 0;
  bool Scratched = false;
  friend bool operator==(const PickItem&, const PickItem&) = default;
};

// The racers of `race` as its pick lists show them under the card's RacerIdMode, sorted by text
// without regard to case. In "Betting Number" mode the unscratched racers of one number share one
// item ("    5 - Alpha/Beta"); a scratched racer keeps an item of its own, marked "Scratched -",
// and nothing is ever merged into it.
std::vector<PickItem> PickListItems(int16_t race);

// The item a typed pick names: in "Betting Number" mode the first item of the typed number, in
// the other modes the first whose text, trimmed, begins with the typed text (case ignored);
// -1 when none does.
int FindPickItem(const std::vector<PickItem>& items, const std::string& typed);

// Which pick lists need filling when the bet type, the Boxed tick or the race changes: only
// those whose racers change (pick 1 always draws from the ticket's race; the later picks switch
// between that race and the following races).
class PickListPlanner {
 public:
  struct Plan {
    int Shown = 1;      // pick boxes 1..Shown are shown, the rest hidden without a selection
    int FirstFill = 2;  // lists FirstFill..Shown are refilled (none when FirstFill > Shown)
  };
  // `refresh` refills every shown list (the window's loading).
  Plan Next(int16_t race, int16_t betType, bool boxed, int16_t runners, bool refresh);

 private:
  int16_t type_ = 0;
  int16_t race_ = -1;
  int filled_ = 0;
};

// The selections of the six pick boxes (box 1 first): the betting number picked, or nothing.
using PickChoices = std::array<std::optional<int16_t>, 6>;
int CountPicks(const PickChoices& picks);

// The bet in the edit area.
struct BetDraft {
  Money Amount;
  int16_t BetType = 0;
  bool Boxed = false;
  PickChoices Picks;
};

// Why a bet is refused: the message (shown after one beep) and where the operator is sent.
struct BetRefusal {
  enum class Field { None, Amount, Pick };
  std::string Message;
  int Style = 0;
  Field Focus = Field::None;
  bool SelectText = false;       // the amount box's whole text selected
  int FirstPick = 0, SecondPick = 0;  // the two boxes of a repeated number: red, focus to the first
};

// The amount checks (also run when the amount box is left): the race's minimum bet and its bet
// increment (an increment of 0 sets no rule).
std::optional<BetRefusal> CheckBetAmount(int16_t race, Money amount);
// A bet type the race does not offer (or no type at all) is refused.
std::optional<BetRefusal> CheckBetType(int16_t race, int16_t betType);
// The picks: enough of them for the type, and no betting number twice in an Exacta or Trifecta.
std::optional<BetRefusal> CheckPicks(int16_t betType, const PickChoices& picks);
// All of them in Accept Bet's order: amount, bet type, picks.
std::optional<BetRefusal> CheckBet(int16_t race, const BetDraft& bet);

// One beep and the refusal's message.
void ShowRefusal(const BetRefusal& refusal);

}  // namespace q
