/*
 * Lets the operator pick a race whose racers are copied into the race in g.SelRace. Form_Load
 * fills the list from CopySources, and OK passes the chosen number to CopyRacers. The outcome goes
 * back through g.AbortFlag, which is false only after a completed copy.
 */
#include "racecard/frmCopyRacers.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "core/store.h"
#include "platform/window_helpers.h"
#include "racecard/copy_racers.h"
#include "racecard/setup_controls.h"
#include "shell/shell.h"

namespace q {
namespace {

using namespace plat::layout;

constexpr plat::WindowDef kWindow = {.Name = "frmCopyRacers", .Caption = "Copy Racers", .Width = 4680, .Height = 1740,
                                     .Border = FixedSingle, .HelpTopic = kHelpCopyRacers};

// No button answers Enter; Esc presses Cancel.
constexpr plat::ControlDef kControls[] = {
    {.Name = "Label1", .Rect = {240, 330, 1560, 255}, .Text = "Copy racers from:"},
    {.Name = "comRaceName", .Kind = ComboBox, .Rect = {1860, 290, 2580, 315}, .Flags = DropDownList},
    {.Name = "cmdOK", .Kind = CommandButton, .Rect = {480, 1080, 1140, 372}, .Text = "OK",
     .ToolTip = "Copy racers from specified race."},
    {.Name = "cmdCancel", .Kind = CommandButton, .Rect = {1770, 1080, 1140, 372}, .Text = "Cancel",
     .ToolTip = "Do not copy racers.", .Flags = Cancel},
    {.Name = "cmdHelp", .Kind = CommandButton, .Rect = {3060, 1080, 1140, 372}, .Text = "Help"},
};

}  // namespace

frmCopyRacers::frmCopyRacers(QWidget* owner) : QDialog(owner), ui_(plat::BuildWindow(this, kWindow, kControls)) {
  comRaceName = ui_.Get<QComboBox>("comRaceName");
  ui_.Get<QLabel>("Label1")->setBuddy(comRaceName);
  ConnectButtons(this, ui_,
                 {{"cmdOK", &frmCopyRacers::cmdOK_Click}, {"cmdCancel", &frmCopyRacers::cmdCancel_Click},
                  {"cmdHelp", &frmCopyRacers::cmdHelp_Click}});
  // Runs last because loading uses comRaceName; an error is reported without closing the window.
  Guard(this, [&] { Form_Load(); });
}

void frmCopyRacers::Form_Load() {
  // Set at once, so closing the window without a button also counts as abandoned.
  g.AbortFlag = true;
  comRaceName->clear();
  // The race number travels as item data because unnamed races are left out: with races 1 and 3
  // named, index 1 stands for race 3.
  for (const CopySource& s : CopySources()) comRaceName->addItem(QString::fromStdString(s.Text), s.Race);
  if (comRaceName->count() > 0) comRaceName->setCurrentIndex(0);
  // When the current race is not listed this clears the first-entry choice made above, and OK then
  // sends source 0.
  SelectByItemData(comRaceName, g.SelRace);
}

void frmCopyRacers::cmdOK_Click() {
  g.AbortFlag = true;
  const int source = comRaceName->currentIndex() < 0 ? 0 : comRaceName->currentData().toInt();
  // After a refusal the window stays open for another choice.
  if (CopyRacers(source, g.SelRace) != RacerCopy::Copied) return;
  g.AbortFlag = false;
  accept();
}

void frmCopyRacers::cmdCancel_Click() {
  g.AbortFlag = true;
  reject();
}

void frmCopyRacers::cmdHelp_Click() { TheShell().DisplayHelp(kHelpCopyRacers); }

}  // namespace q
