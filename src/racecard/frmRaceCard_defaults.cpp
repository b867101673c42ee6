// The race card setup's Race Defaults tab: the betting settings a newly named race starts from
// (row 0 of the working races).
#include <QGroupBox>

#include "core/store.h"
#include "racecard/frmRaceCard.h"
#include "racecard/race_box_group.h"

namespace q {
namespace {

using namespace plat::layout;

// The lists for the amounts match by position: entry 3 of each, counting from 0, is the holdback
// percent's box, label and tip. Frame has to be the name of the frame in kDefaultsTab, since the
// group's controls sit inside it.
constexpr RaceGroupNames kDefaults = {
    .Frame = "fraDefaults",
    .Amounts = {"txtMinBet", "txtMinPayout", "txtBetIncr", "txtHoldbackPct", "txtHoldbackAmt"},
    .AmountLabels = {"lblMinBet", "lblMinPayout", "lblBetIncr", "lblHoldbackPct", "lblHoldbackAmt"},
    .AmountTips = {"The default minimum bet value.", "The default minimum payout for a winning bet.",
                   "Default for fractions of a dollar that a bet must be in.",
                   "Default for the percent of the amount bet that will not be paid back to bettors.",
                   "Default amount not paid back to winners of win bets."},
    .BetTypes = "chkBetType",
    .BetTypesLabel = "lblBetTypes",
    .BetTypesTip = "Checked bet types will be default allowable bets for a race.",
    .BetTypeTips = {"Pick the winner of the race.", "Pick one of the top two finishers.",
                    "Pick one of the top three finishers.", "Pick the top two finishers in order.",
                    "Pick the top three finishers in order.", "Pick the winner of two consecutive races.",
                    "Pick the winner of 3 consecutive races.", "Pick the winner of 4 consecutive races.",
                    "Pick the winner of 5 consecutive races.", "Pick the winner of 6 consecutive races."},
    .RoundTo = {"optRoundTo001", "optRoundTo010", "optRoundTo1", "optRoundTo25", "optRoundTo50"},
    .RoundToLabel = {"lblRoundTo"},
    .RoundToTip = {"Default value indicating what fraction the winnings will be calculated."},
    .QuickBets = "txtQuickBet",
    .QuickBetsLabel = "lblQuickBet",
    .QuickBetsTip = "Default amounts shown on the quick-bet buttons of the betting window.",
};

// Only the frame is listed here; RaceGroupControls supplies its contents from kDefaults.
constexpr plat::ControlDef kDefaultsTab[] = {
    {.Name = "fraDefaults", .Kind = Frame, .Container = "SSTab1", .Page = tabDefaults, .Rect = {240, 540, 8280, 4200},
     .Text = "Defaults for races"},
};

}  // namespace

// The frame is added before the controls it holds, and both before RaceBoxGroup, which is handed
// ui_ and the names to work with. The 360 is the top offset of the group inside the frame.
void frmRaceCard::BuildDefaultsTab() {
  ui_.Add(kDefaultsTab);
  ui_.Add(RaceGroupControls(kDefaults, 360));
  // A round-to choice goes into row 0 at once, while the other boxes only mark the window changed.
  // ApplyDefaultsToRace reads RoundTo from that row, so a choice just made here already counts for
  // Reset or for a newly named race.
  defaults_ = std::make_unique<RaceBoxGroup>(ui_, kDefaults, true, [this] { Changed(); }, [this](int16_t code) {
    g.setup.RacesEdit(0).RoundTo = code;
    Changed();
  });
}

}  // namespace q
