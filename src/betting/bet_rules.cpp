/*
 * Works out from the running card which bet types, racers and totals the bet entry may show, and
 * whether a drafted bet can be accepted. IsBetTypeOffered is the one gate behind both the type
 * list and CheckBetType, and pick counts rest on RacesCovered. The checks return a refusal as
 * data, or nothing when the bet passes, and ShowRefusal displays it separately. Only
 * PickListPlanner carries state from one call to the next.
 */
#include "betting/bet_rules.h"

#include <algorithm>

#include "core/display.h"
#include "core/race_card.h"
#include "core/store.h"
#include "core/text.h"
#include "core/ui_port.h"

namespace q {
namespace {

constexpr const char* kBetTypeNotValid = "Bet Type is not valid!";
constexpr const char* kMinimumBet = "Minimum bet for this race is";
constexpr const char* kIncrement = "Bets can only be placed in increments of";
constexpr const char* kOnePick = " bets require one pick.";
constexpr const char* kSamePick = "Same bet number chosen for two picks!";
constexpr const char* kSamePickNotAllowed = "This is not allowed for ";
constexpr const char* kSamePickEnd = " bets!";
constexpr const char* kCrLf = "\r\n";

constexpr const char* kScratched = "Scratched -";
constexpr const char* kScratchedName = "Scratched - ";  // "Name" mode puts a blank after it
// Padded number (5) plus " - " (3) take 8 characters, so 14 leaves 6 of the first racer's name.
constexpr size_t kCoupledCut = 14;    // an item's own text before the first coupled name
constexpr size_t kCoupledName = 10;   // characters of each further coupled name
constexpr int kPickWidth = 5;

bool WinPlaceShowOffered(const Race& r) { return r.BetTypeAllowed(btWin) && r.BetTypeAllowed(btPlace) && r.BetTypeAllowed(btShow); }

// Exacta or Trifecta: the only types that can be boxed, and that may not repeat a number.
bool IsExotic(int16_t betType) { return betType == btExacta || betType == btTrifecta; }

// Compares upper-cased copies, so texts differing only in case count as equal and a stable sort
// keeps their slot order.
bool LessNoCase(const PickItem& a, const PickItem& b) { return ToUpperAscii(a.Text) < ToUpperAscii(b.Text); }

std::string NumberText(int16_t betNbr) { return Str(static_cast<long long>(betNbr)); }

// A racer's item text by the identification mode, scratched prefix included; empty for a mode
// that lists nothing.
std::string ItemText(const Racer& r, const std::string& mode) {
  std::string text;
  const char* prefix = kScratched;
  if (mode == kIdBettingNumber) {
    text = PadNumber(NumberText(r.BetNbr), kPickWidth) + " - " + r.Name;
  } else if (mode == kIdName) {
    text = r.Name + " - " + NumberText(r.BetNbr);
    prefix = kScratchedName;
  } else if (mode == kIdPostPosition || mode == kIdProgramNumber) {
    const std::string& lead = mode == kIdPostPosition ? r.PostPos : r.ProgramNbr;
    text = PadNumber(lead, kPickWidth) + " - (" + NumberText(r.BetNbr) + ") - " + r.Name;
  } else {
    // An empty text tells PickListItems to leave the racer out.
    return {};
  }
  return r.Scratched ? prefix + text : text;
}

BetRefusal Refusal(std::string message, int style) {
  BetRefusal r;
  r.Message = std::move(message);
  r.Style = style;
  return r;
}

}  // namespace

int RacesCovered(int16_t betType) {
  switch (betType) {
    case btDailyDouble: return 2;
    case btPick3: return 3;
    case btPick4: return 4;
    case btPick5: return 5;
    case btPick6: return 6;
    default: return 1;
  }
}

// Relies on the type numbers from Daily Double to Pick 6 being consecutive.
bool IsMultiRace(int16_t betType) { return betType >= btDailyDouble && betType <= btPick6; }

bool IsBetTypeOffered(int16_t race, int16_t betType) {
  // The race is checked before the card is read, so a race outside the card never reaches Races().
  if (race < 1 || race > kRaceCount || betType < btWin || betType > btAcrossTheBoard) return false;
  const Race& r = g.card.Races(race);
  if (betType == btAcrossTheBoard) return WinPlaceShowOffered(r);
  // The last race of the sequence must still be on the card: a Daily Double in race 19 ends at 20
  // and passes, in race 20 it would end at 21. Single-race types add nothing here.
  if (race + RacesCovered(betType) - 1 > kRaceCount) return false;
  return r.BetTypeAllowed(betType);
}

std::vector<int16_t> OfferedBetTypes(int16_t race) {
  // The display order is spelled out because Across the Board, numbered last, is listed fourth.
  static constexpr int16_t kListOrder[] = {btWin,         btPlace,  btShow,  btAcrossTheBoard, btExacta, btTrifecta,
                                           btDailyDouble, btPick3,  btPick4, btPick5,          btPick6};
  std::vector<int16_t> types;
  for (int16_t t : kListOrder)
    if (IsBetTypeOffered(race, t)) types.push_back(t);
  return types;
}

int16_t BetTypeForKey(int keyAscii) {
  switch (keyAscii) {
    case 'W': case 'w': return btWin;
    case 'P': case 'p': return btPlace;
    case 'S': case 's': return btShow;
    case 'E': case 'e': return btExacta;
    case 'T': case 't': return btTrifecta;
    case 'D': case 'd': return btDailyDouble;
    case '3': return btPick3;
    case '4': return btPick4;
    case '5': return btPick5;
    case '6': return btPick6;
    case 'A': case 'a': return btAcrossTheBoard;
    // 0 lies below btWin, so IsBetTypeOffered turns it down if it is passed on.
    default: return 0;
  }
}

std::string GridBetTypeName(int16_t betType) {
  if (betType == btAcrossTheBoard) return "ATB";
  if (betType == btDailyDouble) return "Daily Dbl";
  return g.BetTypeName(betType);
}

int PickBoxCount(int16_t betType, bool boxed, int16_t runners) {
  // With 4 runners a boxed bet shows 4 boxes, with 9 it shows 6, the size of PickChoices.
  if (IsExotic(betType) && boxed) return std::min<int>(runners, 6);
  return RequiredPicks(betType);
}

int RequiredPicks(int16_t betType) {
  switch (betType) {
    case btExacta: return 2;
    case btTrifecta: return 3;
    // Types other than Exacta and Trifecta need one pick per race covered, which is one for the
    // single-race types.
    default: return RacesCovered(betType);
  }
}

int16_t PickRace(int16_t race, int16_t betType, int pick) {
  // Picks count from 1, so a Pick 3 under race 4 draws from races 4, 5 and 6.
  return IsMultiRace(betType) ? static_cast<int16_t>(race + pick - 1) : race;
}

Money BetTotal(Money amount, int16_t betType, bool boxed, int picksChosen) {
  if (betType == btAcrossTheBoard) return amount * 3;
  if (!boxed || !IsExotic(betType)) return amount;
  long long n = picksChosen;
  // Ordered combinations: 4 picks give 4 * 3 = 12 for an Exacta and 4 * 3 * 2 = 24 for a Trifecta.
  long long combinations = betType == btExacta ? n * (n - 1) : n * (n - 1) * (n - 2);
  Money total = amount * std::max(combinations, 0LL);
  // With too few picks the combinations are 0, as for one Exacta pick (1 * 0); the plain amount is
  // then returned while picks are still being chosen.
  return total < amount ? amount : total;
}

std::string FormatQuickAmount(Money amount) {
  std::string s = FormatAmount(amount);
  // Puts a zero before a bare decimal point: ".50" becomes "0.50", and below "-.50" becomes
  // "-0.50".
  if (s.rfind(".", 0) == 0) return "0" + s;
  if (s.rfind("-.", 0) == 0) return "-0" + s.substr(1);
  return s;
}

std::vector<PickItem> PickListItems(int16_t race) {
  std::vector<PickItem> items;
  if (race < 1 || race > kRaceCount) return items;
  const std::string& mode = g.card.RacerIdMode;
  const bool coupling = mode == kIdBettingNumber;
  for (int32_t slot = 1; slot <= g.card.MaxRacerIdx; ++slot) {
    const Racer& r = g.card.Racers(race, slot);
    if (r.Name.empty()) continue;
    if (coupling && !r.Scratched) {
      // Looks only for an unscratched item of the same number; a scratched racer skips this search
      // and goes on to its own item.
      auto joined = std::find_if(items.begin(), items.end(),
                                 [&](const PickItem& i) { return i.BetNbr == r.BetNbr && !i.Scratched; });
      if (joined != items.end()) {
        // The text is shortened only while it holds no slash, so a third name is added to the
        // joined text without cutting the second. "    5 - Thunderbolt" joined by "Silverstream"
        // becomes "    5 - Thunde/Silverstre".
        if (joined->Text.find('/') == std::string::npos) joined->Text = joined->Text.substr(0, kCoupledCut);
        joined->Text += "/" + r.Name.substr(0, kCoupledName);
        continue;
      }
    }
    std::string text = ItemText(r, mode);
    if (text.empty()) continue;
    items.push_back({text, r.BetNbr, r.Scratched});
  }
  // Text order follows betting numbers because they are padded: "    5" sorts before "   10".
  std::stable_sort(items.begin(), items.end(), LessNoCase);
  return items;
}

int FindPickItem(const std::vector<PickItem>& items, const std::string& typed) {
  if (g.card.RacerIdMode == kIdBettingNumber) {
    // Compared as a wide integer, so a typed 65541 cannot wrap round to 5 in 16 bits.
    auto number = static_cast<long long>(Val(typed));
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].BetNbr == number) return static_cast<int>(i);
    return -1;
  }
  const std::string key = ToUpperAscii(typed);
  for (size_t i = 0; i < items.size(); ++i)
    if (ToUpperAscii(Trim(items[i].Text)).rfind(key, 0) == 0) return static_cast<int>(i);
  return -1;
}

PickListPlanner::Plan PickListPlanner::Next(int16_t race, int16_t betType, bool boxed, int16_t runners, bool refresh) {
  Plan p;
  p.Shown = PickBoxCount(betType, boxed, runners);
  // Across the Board (11) counts with the multi-race types here: its one pick draws from the race.
  auto drawsOnlyFromRace = [](int16_t t) { return t <= btTrifecta; };
  // race_ starts at -1, so the first call for a real race fills every shown list.
  if (refresh || race != race_) p.FirstFill = 1;
  else if (drawsOnlyFromRace(type_) != drawsOnlyFromRace(betType)) p.FirstFill = 2;
  else if (p.Shown > filled_) p.FirstFill = filled_ + 1;
  else p.FirstFill = p.Shown + 1;
  // The count also goes down when boxes are hidden, so Trifecta, then Win, then Exacta fills list
  // 2 again.
  filled_ = p.Shown;
  type_ = betType;
  race_ = race;
  return p;
}

int CountPicks(const PickChoices& picks) {
  // Counts chosen boxes wherever they stand; gaps between them do not matter.
  return static_cast<int>(std::count_if(picks.begin(), picks.end(), [](const auto& p) { return p.has_value(); }));
}

std::optional<BetRefusal> CheckBetAmount(int16_t race, Money amount) {
  const Race& r = g.card.Races(race);
  if (r.MinBet > amount) {
    BetRefusal refusal = Refusal(kMinimumBet + Str(r.MinBet.ToDouble()) + ".", vbOKOnly + vbExclamation);
    refusal.Focus = BetRefusal::Field::Amount;
    refusal.SelectText = true;
    return refusal;
  }
  // The quotient amount / increment, rounded half up to two decimals, must be whole. Worked in
  // hundredths of the quotient on the exact amounts, so no binary fraction decides the test.
  const int64_t inc = r.BetIncrement.Raw();
  // Also keeps the division below from dividing by zero.
  if (inc <= 0) return std::nullopt;
  // The scale of the raw amounts cancels in the quotient. For 5 in increments of 2, (1000 + 2) / 4
  // is 250 hundredths and is refused; 6 gives 300 and passes. The 128-bit type leaves room for the
  // factor 200.
  const __int128 twice = static_cast<__int128>(amount.Raw()) * 200;
  const __int128 hundredths = (twice + inc) / (2 * static_cast<__int128>(inc));  // half up
  if (hundredths % 100 != 0) return Refusal(kIncrement + FormatAmount(r.BetIncrement), vbOKOnly + vbExclamation);
  return std::nullopt;
}

std::optional<BetRefusal> CheckBetType(int16_t race, int16_t betType) {
  if (!IsBetTypeOffered(race, betType)) return Refusal(kBetTypeNotValid, vbOKOnly + vbExclamation);
  return std::nullopt;
}

std::optional<BetRefusal> CheckPicks(int16_t betType, const PickChoices& picks) {
  const int chosen = CountPicks(picks);
  std::string message;
  switch (betType) {
    case btWin: case btPlace: case btShow: case btAcrossTheBoard:
      // Looks at box 1 itself rather than the count, so a pick in another box does not satisfy
      // these types.
      if (!picks[0]) message = g.BetTypeName(betType) + kOnePick;
      break;
    case btExacta: if (chosen < 2) message = "Exacta bets require at least two picks!"; break;
    case btTrifecta: if (chosen < 3) message = "Trifecta bets require at least three picks!"; break;
    case btDailyDouble: if (chosen < 2) message = "Daily Double bets require two picks!"; break;
    case btPick3: if (chosen < 3) message = "Pick 3 bets require three picks!"; break;
    case btPick4: if (chosen < 4) message = "Pick 4 bets require four picks!"; break;
    case btPick5: if (chosen < 5) message = "Pick 5 bets require five picks!"; break;
    case btPick6: if (chosen < 6) message = "Pick 6 bets require six picks!"; break;
    default: break;
  }
  if (!message.empty()) return Refusal(message, vbOKOnly + vbExclamation);
  // Daily Double and Pick bets may repeat a number: their picks are in different races.
  if (!IsExotic(betType)) return std::nullopt;
  // Each pair of boxes is compared once, skipping empty boxes and number 0. Picks 4, 7, 4 report
  // boxes 1 and 3, counted from 1. The count was checked first, so too few picks are reported
  // before a repeated number.
  for (int i = 0; i < 5; ++i) {
    for (int j = i + 1; j < 6; ++j) {
      if (picks[i] && picks[j] && *picks[i] != 0 && *picks[i] == *picks[j]) {
        BetRefusal refusal = Refusal(std::string(kSamePick) + kCrLf + kSamePickNotAllowed + g.BetTypeName(betType) +
                                         kSamePickEnd,
                                     vbOKOnly);
        refusal.Focus = BetRefusal::Field::Pick;
        refusal.FirstPick = i + 1;
        refusal.SecondPick = j + 1;
        return refusal;
      }
    }
  }
  return std::nullopt;
}

std::optional<BetRefusal> CheckBet(int16_t race, const BetDraft& bet) {
  // The first refusal ends the check, so the operator sees one message at a time.
  if (auto r = CheckBetAmount(race, bet.Amount)) return r;
  if (auto r = CheckBetType(race, bet.BetType)) return r;
  return CheckPicks(bet.BetType, bet.Picks);
}

void ShowRefusal(const BetRefusal& refusal) {
  Beep();
  // Only message and style are used here; acting on Focus, SelectText and the two box numbers is
  // left to the caller.
  MsgBox(refusal.Message, refusal.Style);
}

}  // namespace q
