/*
 * Lays out and runs a group of race settings whose control names and frame are supplied by the
 * caller, so one layout can serve several places. The controls from RaceGroupControls must be in
 * the plat::Ui before a RaceBoxGroup is made with the same names, because its constructor looks
 * each one up. Show and Read then move the settings as texts and check marks. The rounding choice
 * travels apart from them, as a code through the roundTo callback. RaceHeadControls does the same
 * layout job for the race name and navigation controls at the top of a tab.
 */
#include "racecard/race_box_group.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "core/display.h"
#include "core/store.h"
#include "core/text.h"
#include "platform/text_events.h"
#include "platform/window_helpers.h"
#include "racecard/setup_controls.h"
#include "racecard/setup_numbers.h"

namespace q {
namespace {

using namespace plat::layout;

constexpr int kRow = 380;          // between the amount rows
constexpr int kCheckRow = 340;     // between the bet type rows
constexpr int kRightColumn = 4680;
// Index b ties these captions to n.RoundTo, kRoundCodes and roundTo_, so all must keep this order,
// which is not by size.
constexpr std::array<std::string_view, 5> kRoundCaptions = {".01", ".10", "1", ".25", ".50"};

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* box) { return box->text().toStdString(); }

}  // namespace

// Fills 33 entries: 10 for the amounts, 11 for the bet types, 6 for rounding and 6 for the quick
// bets. Adding a control means raising kRaceGroupControls as well, or c[i++] runs past the end of
// the array.
std::array<plat::ControlDef, kRaceGroupControls> RaceGroupControls(const RaceGroupNames& n, int top) {
  std::array<plat::ControlDef, kRaceGroupControls> c{};
  size_t i = 0;
  for (size_t a = 0; a < 5; ++a) {
    // Rows are 380 apart, and each label sits 30 below its box's top to line up with the text in
    // it.
    const int y = top + static_cast<int>(a) * kRow;
    c[i++] = {.Name = n.AmountLabels[a], .Container = n.Frame, .Rect = {240, y + 30, 2820, 255},
              .Text = a == 0   ? "Minimum Bet:"
                      : a == 1 ? "Minimum Payout:"
                      : a == 2 ? "Bet Increment:"
                      : a == 3 ? "Holdback Pct:"
                               : "Holdback Amt: (win pot only)",
              .ToolTip = n.AmountTips[a]};
    c[i++] = {.Name = n.Amounts[a], .Kind = TextBox, .Container = n.Frame, .Rect = {3120, y, 1200, 315},
              .ToolTip = n.AmountTips[a], .Align = AlignRight};
  }
  c[i++] = {.Name = n.BetTypesLabel, .Container = n.Frame, .Rect = {kRightColumn, top + 30, 3000, 255},
            .Text = "Bet Types Allowed:", .ToolTip = n.BetTypesTip};
  for (int k = 1; k <= 10; ++k) {
    // Types 1 to 5 go down the first column and 6 to 10 down the second. Type 7 lands at 4680 +
    // 1740 = 6420 across and top + 380 + 340 down, beside type 2.
    const int column = k <= 5 ? kRightColumn : kRightColumn + 1740;
    const int y = top + kRow + ((k - 1) % 5) * kCheckRow;
    c[i++] = {.Name = n.BetTypes, .Index = k, .Kind = CheckBox, .Container = n.Frame, .Rect = {column, y, 1620, 255},
              .ToolTip = n.BetTypeTips[static_cast<size_t>(k - 1)]};
  }
  // Leaves room for the five amount rows: the last box ends at top + 1835 and this starts at top +
  // 2020.
  const int roundTop = top + 5 * kRow + 120;
  c[i++] = {.Name = n.RoundToLabel[0], .Container = n.Frame, .Rect = {240, roundTop, 2340, 255},
            .Text = "Round Payouts to:", .ToolTip = n.RoundToTip[0]};
  for (size_t b = 0; b < 5; ++b) {
    c[i++] = {.Name = n.RoundTo[b], .Kind = OptionButton, .Container = n.Frame,
              .Rect = {240 + static_cast<int>(b) * 780, roundTop + 320, 720, 255}, .Text = kRoundCaptions[b]};
  }
  const int quickTop = top + kRaceGroupBottomRow;
  c[i++] = {.Name = n.QuickBetsLabel, .Container = n.Frame, .Rect = {240, quickTop - 340, 2340, 255},
            .Text = "Quick-Bet Amounts:", .ToolTip = n.QuickBetsTip};
  for (int q = 1; q <= 5; ++q) {
    // Boxes are 780 wide at steps of 840, so the third starts at 240 + 1680 = 1920. They share one
    // name and are told apart by Index, which counts from 1.
    c[i++] = {.Name = n.QuickBets, .Index = q, .Kind = TextBox, .Container = n.Frame,
              .Rect = {240 + (q - 1) * 840, quickTop, 780, 315}, .ToolTip = n.QuickBetsTip, .Align = AlignRight};
  }
  return c;
}

std::array<plat::ControlDef, kRaceHeadControls> RaceHeadControls(const RaceHeadNames& n, int page) {
  // The positions are the same for every page, so the head stays in place as the operator changes
  // tabs. The container is fixed as SSTab1, so a tab control of that name must exist.
  return {{
      {.Name = n.Label, .Container = "SSTab1", .Page = page, .Rect = {240, 600, 1200, 255},
       .ToolTip = "Enter the name of the race, tournament, or contest."},
      {.Name = n.Name, .Kind = TextBox, .Container = "SSTab1", .Page = page, .Rect = {1500, 560, 3000, 315}},
      {.Name = n.Default, .Kind = CheckBox, .Container = "SSTab1", .Page = page, .Rect = {1500, 980, 2400, 255},
       .Text = "Set as default"},
      {.Name = n.GoToLabel, .Container = "SSTab1", .Page = page, .Rect = {4680, 600, 1140, 255}, .Text = "Go To Race:"},
      {.Name = n.GoTo, .Kind = ComboBox, .Container = "SSTab1", .Page = page, .Rect = {5880, 560, 2640, 315},
       .Flags = DropDownList},
      {.Name = n.Prev, .Kind = CommandButton, .Container = "SSTab1", .Page = page, .Rect = {4680, 940, 1140, 340},
       .Text = "<< Prev", .ToolTip = "Go back one race."},
      {.Name = n.Next, .Kind = CommandButton, .Container = "SSTab1", .Page = page, .Rect = {5880, 940, 1140, 340},
       .Text = "Next >>", .ToolTip = "Go forward one race."},
  }};
}

// The round-to connections hold a pointer to this object, so it must stay at the same address and
// outlive any click on those buttons. The window is the context of the connections made here,
// which therefore end when it is destroyed.
RaceBoxGroup::RaceBoxGroup(const plat::Ui& ui, const RaceGroupNames& names, bool filterQuickBets,
                           std::function<void()> changed, std::function<void(int16_t)> roundTo)
    : roundToClicked_(std::move(roundTo)) {
  QWidget* window = ui.Window();
  // Money boxes: a number's keys only, and the amount shown again in "#,#.00" when left; the
  // percent keeps its text as typed.
  auto connectBox = [&](QLineEdit* box, bool filter, std::function<std::string(const std::string&)> reshow) {
    ConnectTextBox(window, box, changed, filter);
    // An empty function means the box is left as typed.
    if (reshow) {
      QObject::connect(plat::TextEvents::Of(box), &plat::TextEvents::LostFocus, window,
                       [window, box, reshow] { Guard(window, [&] { box->setText(Q(reshow(S(box)))); }); });
    }
  };
  auto amountText = [](const std::string& t) { return FormatAmountText(t); };
  for (size_t a = 0; a < 5; ++a) {
    amounts_[a] = ui.Get<QLineEdit>(names.Amounts[a]);
    // Index 3 is the holdback percent, which gets no reformatting; the other four are shown again
    // as amounts when left.
    connectBox(amounts_[a], true, a == 3 ? std::function<std::string(const std::string&)>() : amountText);
  }
  for (int k = 1; k <= 10; ++k) {
    // Stored by bet type number, 1 to 10, so element 0 stays unused. The captions are read once,
    // here.
    betTypes_[static_cast<size_t>(k)] = ui.Get<QCheckBox>(names.BetTypes, k);
    betTypes_[static_cast<size_t>(k)]->setText(Q(g.BetTypeName(k)));
  }
  for (size_t b = 0; b < 5; ++b) {
    roundTo_[b] = ui.Get<QRadioButton>(names.RoundTo[b]);
    // A copy for the lambda, so each button reports its own code.
    const int16_t code = kRoundCodes[b];
    QObject::connect(roundTo_[b], &QRadioButton::clicked, window,
                     [this, window, code] { Guard(window, [&] { roundToClicked_(code); }); });
  }
  for (int q = 1; q <= 5; ++q) {
    quickBets_[static_cast<size_t>(q)] = ui.Get<QLineEdit>(names.QuickBets, q);
    // The key filter is the caller's choice for the quick bets, while the amounts above always
    // have it.
    connectBox(quickBets_[static_cast<size_t>(q)], filterQuickBets,
               [](const std::string& t) { return FormatAmount(ValMoney(t)); });
  }
}

// Takes the texts as they stand, without parsing, so an amount still being typed comes back
// unformatted. The rounding choice is not included.
RaceBoxes RaceBoxGroup::Read() const {
  RaceBoxes b;
  b.MinBet = S(MinBet());
  b.MinPayout = S(MinPayout());
  b.BetIncr = S(BetIncr());
  b.HoldbackPct = S(HoldbackPct());
  b.HoldbackAmt = S(HoldbackAmt());
  for (int k = 1; k <= 10; ++k) b.BetType(k) = BetType(k)->isChecked();
  b.QuickBet = QuickBetTexts();
  return b;
}

// Setting a text does not run the reformatting on leaving a box, so texts appear as given. The
// change signals of Qt do fire box by box, so anything tied to them can see some boxes new and
// others still old. The rounding buttons are left to SelectRoundTo.
void RaceBoxGroup::Show(const RaceBoxes& b) {
  MinBet()->setText(Q(b.MinBet));
  MinPayout()->setText(Q(b.MinPayout));
  BetIncr()->setText(Q(b.BetIncr));
  HoldbackAmt()->setText(Q(b.HoldbackAmt));
  HoldbackPct()->setText(Q(b.HoldbackPct));
  for (int k = 1; k <= 10; ++k) BetType(k)->setChecked(b.BetType(k));
  for (int q = 1; q <= 5; ++q) QuickBet(q)->setText(Q(b.QuickBet(q)));
}

void RaceBoxGroup::SelectRoundTo(int16_t code) {
  for (size_t b = 0; b < 5; ++b) {
    // A code that is not in kRoundCodes selects nothing and makes no call, so the earlier choice
    // stays.
    if (kRoundCodes[b] != code) continue;
    roundTo_[b]->setChecked(true);
    // Called by hand because QRadioButton emits clicked for a user's click but not for setChecked.
    roundToClicked_(code);
  }
}

FixedArray<std::string, 1, 5> RaceBoxGroup::QuickBetTexts() const {
  FixedArray<std::string, 1, 5> t;
  for (int q = 1; q <= 5; ++q) t(q) = S(QuickBet(q));
  return t;
}

}  // namespace q
