/*
 * Runs the five-tab setup of a race card on working copies, so the card itself is left until OK.
 * Form_Load opens the copies and fills the tabs; leaving a tab validates the boxes and saves them
 * to the copies. OK validates once more, saves the race and defaults tabs and then commits the
 * copies to the card. A box that fails is brought to the front on its own tab. Closing any other
 * way passes Form_QueryUnload, which offers to keep the changes.
 */
#include "racecard/frmRaceCard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/store.h"
#include "core/ui_port.h"
#include "files/recovery_file.h"
#include "platform/sstab.h"
#include "platform/window_helpers.h"
#include "racecard/file_settings.h"
#include "racecard/race_box_group.h"
#include "racecard/race_setup.h"
#include "racecard/setup_commit.h"
#include "racecard/setup_controls.h"
#include "racecard/setup_validation.h"
#include "shell/shell.h"

namespace q {
namespace {

using namespace plat::layout;

constexpr plat::WindowDef kWindow = {.Name = "frmRaceCard", .Caption = "Race Card Setup", .Width = 9000, .Height = 6780,
                                     .Border = FixedSingle, .HelpTopic = kHelpRaceCard};

// The order of the captions fixes the tab numbers, which the tab constants and the help topics
// rely on.
constexpr plat::ControlDef kFrame[] = {
    {.Name = "SSTab1", .Kind = TabControl, .Rect = {120, 120, 8760, 6000},
     .Text = "General Setup|Race Defaults|Race Setup|Racer Setup|Backup/Recov"},
};

// After the tabs, so Tab walks a tab's controls before the buttons. No button answers Enter.
constexpr plat::ControlDef kButtons[] = {
    {.Name = "cmdOK", .Kind = CommandButton, .Rect = {4560, 6270, 1320, 372}, .Text = "OK",
     .ToolTip = "Save changes to the race card file and exit."},
    {.Name = "cmdCancel", .Kind = CommandButton, .Rect = {6000, 6270, 1320, 372}, .Text = "Cancel",
     .ToolTip = "Exit without saving.", .Flags = Cancel},
    {.Name = "cmdHelp", .Kind = CommandButton, .Rect = {7440, 6270, 1320, 372}, .Text = "Help"},
};

}  // namespace

frmRaceCard::frmRaceCard(QWidget* owner) : QDialog(owner), ui_(plat::BuildWindow(this, kWindow, kFrame)) {
  SSTab1 = ui_.Get<plat::SSTab>("SSTab1");
  BuildGeneralTab();
  BuildDefaultsTab();
  BuildRaceTab();
  BuildRacersTab();
  BuildBackupTab();
  ui_.Add(kButtons);
  ui_.Refit();

  connect(SSTab1, &plat::SSTab::Click, this, [this](int previous) { Guard(this, [&] { SSTab1_Click(previous); }); });
  connect(SSTab1, &plat::SSTab::DblClick, this, [this] { Guard(this, [&] { SSTab1_DblClick(); }); });
  ConnectButtons(this, ui_,
                 {{"cmdOK", &frmRaceCard::cmdOK_Click}, {"cmdCancel", &frmRaceCard::cmdCancel_Click},
                  {"cmdHelp", &frmRaceCard::cmdHelp_Click}});

  Guard(this, [&] { Form_Load(); });
}

frmRaceCard::~frmRaceCard() = default;

void frmRaceCard::Form_Load() {
  OpenWorkingCopies();
  ShowGeneral(GeneralBoxesOf(g.card));
  // Entry 0 of the working races holds the race defaults, not a race.
  defaults_->Show(BoxesOfRace(g.setup.RacesEdit(0)));
  defaults_->SelectRoundTo(g.setup.RacesEdit(0).RoundTo);
  GoToRace(OpeningRace());
  loaded_ = true;
  UpdateRecoveryControls();
  UpdateBackupControls();
  UpdatePrintingControls();
  SSTab1->setTab(tabGeneral);
  // Cleared at the end, so that filling the tabs does not count as an edit.
  fieldsChanged_ = false;
}

SetupBoxes frmRaceCard::ReadBoxes() const { return {ReadGeneral(), defaults_->Read(), race_->Read()}; }

void frmRaceCard::BringForward(const SetupField& field) {
  // Switching tabs in code would otherwise run SSTab1_Click, which validates again and would come
  // straight back here for the same failing box.
  bringingForward_ = true;
  SSTab1->setTab(field.Tab);
  bringingForward_ = false;
  auto* box = ui_.Get<QLineEdit>(field.Control, field.Index);
  box->setFocus();
  SelectAllText(box);
}

bool frmRaceCard::ValidateSettings() {
  // The q:: is needed: the member of the same name hides the free function. The two save methods
  // below do the same.
  std::optional<SetupField> failed = q::ValidateSettings(ReadBoxes(), CardPath());
  if (failed) BringForward(*failed);
  return !failed;
}

void frmRaceCard::SaveRaceTab(int race) { q::SaveRaceTab(race, txtRaceName->text().toStdString(), race_->Read()); }

void frmRaceCard::SaveDefaultsTab() { q::SaveDefaultsTab(defaults_->Read()); }

void frmRaceCard::cmdOK_Click() {
  EnsureRaceCardId(g.card);
  if (!ValidateSettings()) return;
  SaveRaceTab(g.SelRace);
  SaveDefaultsTab();
  // Commits the working copies, so both tabs have to be saved into them first; otherwise their
  // latest edits would be missing from the card.
  CommitRaceCard(ReadGeneral());
  g.DataChanged = true;
  fieldsChanged_ = false;
  CheckRecoveryFile();
  done(Accepted);
  TheShell().AdjustMenuForRaceCard();
}

void frmRaceCard::cmdCancel_Click() { reject(); }

void frmRaceCard::reject() {
  if (MayClose(this, [this](bool& cancel) { Form_QueryUnload(cancel); })) QDialog::reject();
}

void frmRaceCard::Form_QueryUnload(bool& cancel) {
  cancel = false;
  switch (AskKeepChanges(fieldsChanged_, this)) {
    case vbYes:
      // OK checks again, saves and closes the window itself.
      cancel = true;
      // Cancelling the pending close is right even on success, because cmdOK_Click closes through
      // done. When a box fails, the window simply stays.
      if (ValidateSettings()) cmdOK_Click();
      break;
    case vbCancel:
      cancel = true;
      g.AbortFlag = true;
      break;
    default: break;
  }
}

void frmRaceCard::SSTab1_Click(int previousTab) {
  if (bringingForward_) return;
  // The tab has already changed by now; a failing box makes BringForward switch to the tab that
  // holds it, and nothing is saved.
  if (!ValidateSettings()) return;
  if (previousTab == tabRace) {
    SaveRaceTab(g.SelRace);
  } else if (previousTab == tabRacers) {
    // The race name has a box on two tabs. The one on the tab just left wins: "Derby" typed on the
    // racers tab goes to the working race and then to both boxes.
    g.setup.RacesEdit(g.SelRace).Name = txtRRRaceName->text().toStdString();
    txtRaceName->setText(txtRRRaceName->text());
  }
  SaveDefaultsTab();
  const QString name = QString::fromStdString(g.setup.RacesEdit(g.SelRace).Name);
  txtRaceName->setText(name);
  txtRRRaceName->setText(name);
}

void frmRaceCard::SSTab1_DblClick() {
  if (ValidateSettings()) SaveDefaultsTab();
}

std::string frmRaceCard::CardPath() const { return TheShell().CurrentFilePath(); }

void frmRaceCard::cmdHelp_Click() {
  const int tab = SSTab1->Tab();
  // The bound 5 matches the five captions of SSTab1. A further tab needs its own help topic and a
  // higher bound, or it gets the general one.
  TheShell().DisplayHelp(tab >= 0 && tab < 5 ? kHelpRaceCardTabs[tab] : kHelpRaceCard);
}

}  // namespace q
