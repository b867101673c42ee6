/*
 * Edits the racers of the race being set up, one at a time, moving text between the boxes and a
 * RacerEdit that carries the race, the slot and the changed and saved marks. OpenRacerEdit starts
 * the edit, Show and Read convert between widgets and RacerBoxes, and SaveRacer or DeleteRacer
 * does the work. With "Continue to add racers" checked, OK clears the boxes for another racer
 * instead of closing. Closing goes through reject, Form_QueryUnload and at last done, which
 * reports through AbortFlag whether something was saved.
 */
#include "racecard/frmEditRacer.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/store.h"
#include "core/ui_port.h"
#include "platform/text_events.h"
#include "platform/wait.h"
#include "platform/window_helpers.h"
#include "racecard/setup_controls.h"
#include "shell/shell.h"

namespace q {
namespace {

using namespace plat::layout;

constexpr plat::WindowDef kWindow = {.Name = "frmEditRacer", .Caption = "Edit Racer", .Width = 5520, .Height = 4260,
                                     .Border = FixedSingle, .HelpTopic = kHelpEditRacer};

// These tips are shared by a label and its box, so both show the same text.
constexpr const char* kTipName = "The name of the racer.  Required.";
constexpr const char* kTipBetNbr =
    "Identifies racer for betting.  (Use same number to create \"field\".)  Required.";
constexpr const char* kTipProgramNbr = "Identifier for racer as it appears in racing program.  Not required.";
constexpr const char* kTipPostPos = "Starting position of the racer.  Not required.";
constexpr const char* kTipOdds = "Estimated betting odds by handicapper.  Not required.";
constexpr const char* kTipScratched = "If checked, racer will not run in race.  All bets returned.";

// No button answers Enter; Esc presses Cancel.
constexpr plat::ControlDef kControls[] = {
    {.Name = "lblRaceName", .Rect = {240, 180, 5040, 285}, .Flags = Bold},
    {.Name = "lblRacerName", .Rect = {240, 700, 1740, 255}, .Text = "Name:", .ToolTip = kTipName},
    {.Name = "txtRacerName", .Kind = TextBox, .Rect = {2040, 660, 3240, 315}, .ToolTip = kTipName},
    {.Name = "lblBetNbr", .Rect = {240, 1100, 1740, 255}, .Text = "Bet Nbr:", .ToolTip = kTipBetNbr},
    {.Name = "txtBetNbr", .Kind = TextBox, .Rect = {2040, 1060, 900, 315}, .ToolTip = kTipBetNbr},
    {.Name = "lblProgramNbr", .Rect = {240, 1500, 1740, 255}, .Text = "Program Nbr:", .ToolTip = kTipProgramNbr},
    {.Name = "txtProgramNbr", .Kind = TextBox, .Rect = {2040, 1460, 900, 315}, .ToolTip = kTipProgramNbr},
    {.Name = "lblPostPos", .Rect = {240, 1900, 1740, 255}, .Text = "Post Pos:", .ToolTip = kTipPostPos},
    {.Name = "txtPostPos", .Kind = TextBox, .Rect = {2040, 1860, 900, 315}, .ToolTip = kTipPostPos},
    {.Name = "lblOdds", .Rect = {240, 2300, 1740, 255}, .Text = "Handicapper Odds:", .ToolTip = kTipOdds},
    {.Name = "txtOdds1", .Kind = TextBox, .Rect = {2040, 2260, 600, 315}, .ToolTip = kTipOdds},
    {.Name = "lblTo", .Rect = {2700, 2300, 300, 255}, .Text = "to", .Align = AlignCenter},
    {.Name = "txtOdds2", .Kind = TextBox, .Rect = {3060, 2260, 600, 315}, .ToolTip = kTipOdds},
    {.Name = "lblScratched", .Rect = {240, 2700, 1740, 255}, .Text = "Scratched:", .ToolTip = kTipScratched},
    {.Name = "chkScratched", .Kind = CheckBox, .Rect = {2040, 2700, 300, 255}, .ToolTip = kTipScratched},
    {.Name = "chkContinueToAdd", .Kind = CheckBox, .Rect = {240, 3180, 3600, 255}, .Text = "Continue to add racers"},
    {.Name = "cmdOK", .Kind = CommandButton, .Rect = {240, 3660, 1140, 372}, .Text = "OK",
     .ToolTip = "Save racer info and exit."},
    {.Name = "cmdDelete", .Kind = CommandButton, .Rect = {1560, 3660, 1140, 372}, .Text = "Delete",
     .ToolTip = "Delete the racer from the race and exit."},
    {.Name = "cmdCancel", .Kind = CommandButton, .Rect = {2880, 3660, 1140, 372}, .Text = "Cancel",
     .ToolTip = "Exit without saving.", .Flags = Cancel},
    {.Name = "cmdHelp", .Kind = CommandButton, .Rect = {4200, 3660, 1140, 372}, .Text = "Help"},
};

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* box) { return box->text().toStdString(); }

}  // namespace

// Form_Load runs at the end of the constructor and reads ids_, so the identifiers must arrive as
// an argument; setting them later would not enable or disable the boxes.
frmEditRacer::frmEditRacer(QWidget* owner, RacerIds ids, std::function<void()> racersChanged)
    : QDialog(owner), ui_(plat::BuildWindow(this, kWindow, kControls)), ids_(ids), racersChanged_(std::move(racersChanged)) {
  txtRacerName = ui_.Get<QLineEdit>("txtRacerName");
  txtBetNbr = ui_.Get<QLineEdit>("txtBetNbr");
  txtProgramNbr = ui_.Get<QLineEdit>("txtProgramNbr");
  txtPostPos = ui_.Get<QLineEdit>("txtPostPos");
  txtOdds1 = ui_.Get<QLineEdit>("txtOdds1");
  txtOdds2 = ui_.Get<QLineEdit>("txtOdds2");
  chkScratched = ui_.Get<QCheckBox>("chkScratched");
  chkContinueToAdd = ui_.Get<QCheckBox>("chkContinueToAdd");
  cmdCancel = ui_.Get<QPushButton>("cmdCancel");
  ui_.Get<QLabel>("lblRacerName")->setBuddy(txtRacerName);
  ui_.Get<QLabel>("lblScratched")->setBuddy(chkScratched);

  // A program number or post position starts as the betting number, before its text is selected.
  for (QLineEdit* box : {txtProgramNbr, txtPostPos}) {
    // Qt calls slots in the order they were connected, so this loop has to stay ahead of the
    // ConnectTextBox loop for the filled-in number to be selected too.
    connect(plat::TextEvents::Of(box), &plat::TextEvents::GotFocus, this,
            [this, box] { Guard(this, [&] { Box_GotFocus(box); }); });
  }
  for (QLineEdit* box : {txtRacerName, txtBetNbr, txtProgramNbr, txtPostPos, txtOdds1, txtOdds2})
    ConnectTextBox(this, box, [this] { edit_.FieldsChanged = true; }, box == txtBetNbr);
  connect(chkScratched, &QCheckBox::toggled, this, [this] { edit_.FieldsChanged = true; });
  // This check box only renames the button and does not count as a change to the racer.
  connect(chkContinueToAdd, &QCheckBox::toggled, this,
          [this](bool on) { cmdCancel->setText(on ? QStringLiteral("Close") : QStringLiteral("Cancel")); });
  ConnectButtons(this, ui_,
                 {{"cmdOK", &frmEditRacer::cmdOK_Click}, {"cmdDelete", &frmEditRacer::cmdDelete_Click},
                  {"cmdCancel", &frmEditRacer::cmdCancel_Click}, {"cmdHelp", &frmEditRacer::cmdHelp_Click}});
  Guard(this, [&] { Form_Load(); });
}

void frmEditRacer::Form_Load() {
  ui_.Get<QLabel>("lblRaceName")->setText(Q(RacerEditorTitle(g.SelRace)));
  const std::pair<bool, const char*> used[] = {{ids_.BetNbr, "BetNbr"}, {ids_.ProgramNbr, "ProgramNbr"},
                                               {ids_.PostPosition, "PostPos"}};
  // Each name is completed with "lbl" and "txt", so "PostPos" reaches lblPostPos and txtPostPos.
  // An identifier the setup does not use has both greyed; a disabled box cannot get the focus, so
  // Box_GotFocus does not fill it either.
  for (auto [on, field] : used) {
    ui_.Get<QLabel>(std::string("lbl") + field)->setEnabled(on);
    ui_.Get<QLineEdit>(std::string("txt") + field)->setEnabled(on);
  }
  RacerBoxes boxes;
  edit_ = OpenRacerEdit(boxes);
  Show(boxes);
  // Show has just written to the boxes and so marked the edit as changed; the mark is taken back
  // here, after the fill.
  edit_.FieldsChanged = false;
  plat::PauseSeconds(0);
}

// The values fill RacerBoxes by position, so their order must follow its fields. Numbers and odds
// stay as typed text; SaveRacer judges them.
RacerBoxes frmEditRacer::Read() const {
  return {S(txtRacerName), S(txtBetNbr), S(txtProgramNbr), S(txtPostPos), S(txtOdds1), S(txtOdds2),
          chkScratched->isChecked()};
}

void frmEditRacer::Show(const RacerBoxes& b) {
  txtRacerName->setText(Q(b.Name));
  txtBetNbr->setText(Q(b.BetNbr));
  txtProgramNbr->setText(Q(b.ProgramNbr));
  txtPostPos->setText(Q(b.PostPos));
  txtOdds1->setText(Q(b.Odds1));
  txtOdds2->setText(Q(b.Odds2));
  chkScratched->setChecked(b.Scratched);
}

// With betting number 5, entering an empty program number box puts "5" in it, while a box that
// already holds "5A" keeps it. The fill counts as a change like typing does.
void frmEditRacer::Box_GotFocus(QLineEdit* box) {
  if (box->text().isEmpty()) box->setText(txtBetNbr->text());
}

bool frmEditRacer::Save() {
  // Not const, because SaveRacer can hand back a different betting number, which the NumberKept
  // case then shows.
  RacerBoxes boxes = Read();
  const RacerSave outcome = SaveRacer(edit_, boxes, g.card.RacerKind);
  // Taken over whatever the outcome, so SelRacer and the edit name the same slot.
  g.SelRacer = edit_.Slot;
  QLineEdit* focus = nullptr;
  switch (outcome) {
    case RacerSave::Saved: return true;
    // The box gets the number from the outcome and the window stays open, without moving the
    // focus.
    case RacerSave::NumberKept: txtBetNbr->setText(Q(boxes.BetNbr)); return false;
    case RacerSave::NameBlank: focus = txtRacerName; break;
    case RacerSave::BetNbrWrong: focus = txtBetNbr; break;
    case RacerSave::OddsWrong: focus = txtOdds1; break;
  }
  focus->setFocus();
  SelectAllText(focus);
  return false;
}

void frmEditRacer::cmdOK_Click() {
  if (!Save()) return;
  if (!chkContinueToAdd->isChecked()) {
    // Closing after a save also goes through reject, so the dialog's result is Rejected even then.
    // Openers have to go by AbortFlag, not by the result.
    reject();
    return;
  }
  // Ready for the next racer; these writes mark the window changed again.
  edit_.Slot = 0;
  // Slot and SelRacer go to 0 together, so the next OK adds a racer instead of overwriting the one
  // just saved.
  g.SelRacer = 0;
  Show(NewRacerBoxes(edit_.Race));
  txtRacerName->setFocus();
}

void frmEditRacer::cmdDelete_Click() {
  // When nothing was deleted the window stays open and the grid is left alone.
  if (!DeleteRacer(edit_)) return;
  racersChanged_();
  reject();
}

void frmEditRacer::cmdCancel_Click() {
  // As Cancel the button drops the edits unasked. As Close it leaves the mark set, so that a racer
  // typed but not yet saved can still be kept.
  if (!chkContinueToAdd->isChecked()) edit_.FieldsChanged = false;
  reject();
}

void frmEditRacer::cmdHelp_Click() { TheShell().DisplayHelp(kHelpEditRacer); }

void frmEditRacer::reject() {
  if (MayClose(this, [this](bool& cancel) { Form_QueryUnload(cancel); })) QDialog::reject();
}

void frmEditRacer::Form_QueryUnload(bool& cancel) {
  cancel = false;
  switch (AskKeepChanges(edit_.FieldsChanged, this)) {
    // A save that fails turns into a cancelled close, leaving the operator at the box in question.
    case vbYes: cancel = !Save(); break;
    case vbCancel: cancel = true; break;
    default: break;
  }
}

void frmEditRacer::done(int result) {
  // QDialog::reject ends here too, so racers saved earlier in the same opening count even if the
  // last one is dropped: two saved and a third abandoned still give False. With nothing saved the
  // flag stays as it was.
  if (edit_.SavedAny) g.AbortFlag = false;
  QDialog::done(result);
}

}  // namespace q
