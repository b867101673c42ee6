#pragma once
// The betting boxes that the Race Defaults tab and the Race Setup tab both hold (minimum bet and
// payout, increment, holdback percent and amount, the ten bet types, the five rounding buttons
// and the five quick bets): one layout, made for each tab under its own control names, and one
// way to read, show and handle them.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/race_card.h"
#include "platform/layout.h"
#include "racecard/setup_boxes.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace q {

// The names and tool tips of one tab's betting boxes.
struct RaceGroupNames {
  std::string_view Frame;
  std::array<std::string_view, 5> Amounts;  // minimum bet, minimum payout, increment, holdback pct, holdback amt
  std::array<std::string_view, 5> AmountLabels;
  std::array<std::string_view, 5> AmountTips;
  std::string_view BetTypes, BetTypesLabel, BetTypesTip;
  std::array<std::string_view, 10> BetTypeTips;  // empty: none
  std::array<std::string_view, 5> RoundTo, RoundToLabel, RoundToTip;  // RoundToLabel/Tip: [0] only
  std::string_view QuickBets, QuickBetsLabel, QuickBetsTip;
};

inline constexpr int kRaceGroupControls = 33;
// The group's controls inside its frame, rows from `top` (twips) down; the bottom row (the quick
// bets) lies at kRaceGroupBottomRow below `top`.
inline constexpr int kRaceGroupBottomRow = 3100;
std::array<plat::ControlDef, kRaceGroupControls> RaceGroupControls(const RaceGroupNames& n, int top);

// The row at the top of the Race Setup and Racer Setup tabs: the race's ordinal label and name,
// "Set as default", the Go To Race list and Prev and Next, on tab `page` of SSTab1.
struct RaceHeadNames {
  std::string_view Label, Name, Default, GoToLabel, GoTo, Prev, Next;
};
inline constexpr int kRaceHeadControls = 7;
std::array<plat::ControlDef, kRaceHeadControls> RaceHeadControls(const RaceHeadNames& n, int page);

// The rounding codes of the five buttons, in their order.
inline constexpr std::array<int16_t, 5> kRoundCodes = {rtCent, rtDime, rtDollar, rtQuarter, rtHalf};

class RaceBoxGroup {
 public:
  // Finds the group's controls, captions the bet types with their names and connects the boxes:
  // every change calls `changed`; a focused box selects its text; the money boxes take only the
  // keys of a number (the quick bets too when `filterQuickBets`); leaving a box re-shows its
  // amount; a rounding button the operator selects calls `roundTo` with its code.
  RaceBoxGroup(const plat::Ui& ui, const RaceGroupNames& names, bool filterQuickBets, std::function<void()> changed,
               std::function<void(int16_t)> roundTo);

  RaceBoxes Read() const;
  // The boxes take the texts and ticks (their change handlers run).
  void Show(const RaceBoxes& boxes);
  // Selects the button of the code and reports it as a click does, also when it was selected
  // already; a code of no button leaves the buttons as they are.
  void SelectRoundTo(int16_t code);
  FixedArray<std::string, 1, 5> QuickBetTexts() const;

  QLineEdit* MinBet() const { return amounts_[0]; }
  QLineEdit* MinPayout() const { return amounts_[1]; }
  QLineEdit* BetIncr() const { return amounts_[2]; }
  QLineEdit* HoldbackPct() const { return amounts_[3]; }
  QLineEdit* HoldbackAmt() const { return amounts_[4]; }
  QCheckBox* BetType(int k) const { return betTypes_[static_cast<size_t>(k)]; }
  QRadioButton* RoundTo(int i) const { return roundTo_[static_cast<size_t>(i)]; }
  QLineEdit* QuickBet(int i) const { return quickBets_[static_cast<size_t>(i)]; }

 private:
  std::array<QLineEdit*, 5> amounts_{};
  std::array<QCheckBox*, 11> betTypes_{};     // 1..10
  std::array<QRadioButton*, 5> roundTo_{};
  std::array<QLineEdit*, 6> quickBets_{};     // 1..5
  std::function<void(int16_t)> roundToClicked_;
};

}  // namespace q
