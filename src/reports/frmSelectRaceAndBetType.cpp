/*
 * Asks for a race and a part of the odds report, and passes the answer on through the shared state
 * g rather than through a result of its own. Loading picks a starting race; a click on the race
 * list then refills the bet type list to suit that race. OK copies both choices into g and clears
 * AbortFlag, which loading had set.
 */
#include "reports/frmSelectRaceAndBetType.h"

#include <QComboBox>
#include <QPushButton>

#include "core/race_helpers.h"
#include "core/store.h"
#include "platform/list_click.h"
#include "platform/window_helpers.h"
#include "payouts/board_ui.h"
#include "reports/pick_lists.h"

namespace q {
namespace {

using namespace plat::layout;

constexpr plat::WindowDef kWindow = {.Name = "frmSelectRaceAndBetType", .Caption = "Select Race to Print",
                                     .Width = 4320, .Height = 2205, .Border = FixedSingle, .HelpTopic = kHelpPrint};

// OK is not the default button; Esc cancels.
constexpr plat::ControlDef kControls[] = {
    {.Name = "Label1", .Kind = Label, .Rect = {240, 120, 1188, 192}, .Text = "Print Odds for:"},
    {.Name = "Label2", .Kind = Label, .Rect = {300, 480, 432, 192}, .Text = "Race:"},
    {.Name = "comRaceName", .Kind = ComboBox, .Rect = {1200, 480, 2772, 288}, .Flags = DropDownList},
    {.Name = "Label3", .Kind = Label, .Rect = {360, 1080, 696, 192}, .Text = "Bet Type:"},
    {.Name = "comBetType", .Kind = ComboBox, .Rect = {1200, 1080, 2172, 288}, .Flags = DropDownList},
    {.Name = "cmdOK", .Kind = CommandButton, .Rect = {1080, 1680, 1332, 372}, .Text = "OK"},
    {.Name = "cmdCancel", .Kind = CommandButton, .Rect = {2760, 1680, 1212, 372}, .Text = "Cancel", .Flags = Cancel},
};

// The number of the selected entry; 0 when none is selected.
int16_t Selected(const QComboBox* list) { return static_cast<int16_t>(SelectedData(list).value_or(0)); }

}  // namespace

frmSelectRaceAndBetType::frmSelectRaceAndBetType(QWidget* owner)
    : QDialog(owner), ui_(plat::BuildWindow(this, kWindow, kControls)) {
  comRaceName = ui_.Get<QComboBox>("comRaceName");
  comBetType = ui_.Get<QComboBox>("comBetType");
  cmdOK = ui_.Get<QPushButton>("cmdOK");
  cmdCancel = ui_.Get<QPushButton>("cmdCancel");
  cmdOK->setAutoDefault(false);
  cmdCancel->setAutoDefault(false);
  connect(plat::ListClick::Of(comRaceName), &plat::ListClick::Click, this, [this] { Guard(this, [&] { comRaceName_Click(); }); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { Guard(this, [&] { cmdOK_Click(); }); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { Guard(this, [&] { cmdCancel_Click(); }); });
  Guard(this, [&] { Form_Load(); });
}

void frmSelectRaceAndBetType::Form_Load() {
  // Set before the user can act, so that closing the window by its title bar, which runs neither
  // button's handler, counts as a cancel.
  g.AbortFlag = true;
  // FillRaceCombo: the default race, moved forward to a named race, or the first entry.
  std::vector<ListEntry> races = RaceEntries(true);
  FillList(comRaceName, races);
  AdvanceToNamedRace();
  // Read only after AdvanceToNamedRace, which may move the default race.
  const int16_t race = g.card.DefaultRace;
  // RaceEntries(true) puts the all-races entry first, so front() exists even when no race is
  // named, and the fallback is then 0.
  SelectByItemData(comRaceName, IndexOfData(races, race) >= 0 ? race : races.front().Data);
  g.SelRace = Selected(comRaceName);
}

// SelRace has to be set before the refill, since the bet types offered depend on it. Entry 0
// stands for all types, so an earlier bet type choice does not survive a change of race.
void frmSelectRaceAndBetType::comRaceName_Click() {
  g.SelRace = Selected(comRaceName);
  FillList(comBetType, BetTypeEntries(true, true, true, false, g.SelRace));
  comBetType->setCurrentIndex(0);
}

void frmSelectRaceAndBetType::cmdOK_Click() {
  g.SelRace = Selected(comRaceName);
  g.payouts.SelBetType = Selected(comBetType);
  g.AbortFlag = false;
  accept();
}

void frmSelectRaceAndBetType::cmdCancel_Click() {
  g.AbortFlag = true;
  reject();
}

}  // namespace q
