/*
 * Lets the user pick a race and its first five finishers, has them checked and stored, and starts
 * the payout calculation. The lists are filled from g.SelRace, and OK passes the choices to
 * ResultsOk, whose outcome decides whether the dialog stays open, just closes, or closes and
 * recalculates. Selections made by code run the same handlers as those made by hand. Two flags
 * deal with that: g.AbortFlag makes the race handler skip one selection, and resultsChanged_ is
 * reset after the lists are filled.
 */
#include "payouts/frmEditResults.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "core/race_helpers.h"
#include "core/store.h"
#include "core/ui_port.h"
#include "payouts/board_ui.h"
#include "payouts/frmDisplayPayouts.h"
#include "payouts/results_entry.h"
#include "platform/list_click.h"
#include "platform/modal.h"
#include "platform/window_helpers.h"
#include "shell/shell.h"

namespace q {
namespace {

using namespace plat::layout;

constexpr plat::WindowDef kWindow = {.Name = "frmEditResults", .Caption = "Edit Results", .Width = 5640,
                                     .Height = 3660, .Border = FixedSingle, .HelpTopic = kHelpEditResults};

// The race list on top, the finishers one under another on the left, the reset on the right, the
// buttons along the bottom. Esc cancels; Enter is left to the lists (it closes a dropped list).
constexpr plat::ControlDef kControls[] = {
    {.Name = "Label1", .Kind = Label, .Rect = {120, 120, 1800, 252}, .Text = "Results For Race:"},
    {.Name = "comRaceName", .Kind = ComboBox, .Rect = {120, 372, 3615, 315}, .Flags = DropDownList},
    {.Name = "Label5", .Kind = Label, .Rect = {120, 912, 492, 252}, .Text = "1st:", .ToolTip = "Winner of race.",
     .Align = AlignRight},
    {.Name = "comRacerName", .Index = 1, .Kind = ComboBox, .Rect = {660, 876, 3075, 315}, .Flags = DropDownList},
    {.Name = "Label6", .Kind = Label, .Rect = {120, 1332, 492, 252}, .Text = "2nd:", .ToolTip = "2nd place finisher.",
     .Align = AlignRight},
    {.Name = "comRacerName", .Index = 2, .Kind = ComboBox, .Rect = {660, 1296, 3075, 315}, .Flags = DropDownList},
    {.Name = "Label7", .Kind = Label, .Rect = {120, 1752, 492, 252}, .Text = "3rd:", .ToolTip = "3rd place finisher.",
     .Align = AlignRight},
    {.Name = "comRacerName", .Index = 3, .Kind = ComboBox, .Rect = {660, 1716, 3075, 315}, .Flags = DropDownList},
    {.Name = "Label8", .Kind = Label, .Rect = {120, 2172, 492, 252}, .Text = "4th:",
     .ToolTip = "Fourth place finisher.", .Align = AlignRight},
    {.Name = "comRacerName", .Index = 4, .Kind = ComboBox, .Rect = {660, 2136, 3075, 315}, .Flags = DropDownList},
    {.Name = "Label2", .Kind = Label, .Rect = {120, 2592, 492, 252}, .Text = "5th:", .ToolTip = "5th place finisher.",
     .Align = AlignRight},
    {.Name = "comRacerName", .Index = 5, .Kind = ComboBox, .Rect = {660, 2556, 3075, 315}, .Flags = DropDownList},
    // "Not Available" is kept on one line when the caption wraps.
    {.Name = "Label3", .Kind = Label, .Rect = {3960, 1260, 1560, 492}, .Text = "Reset all to \"Not\u00a0Available\":",
     .Align = AlignCenter, .Flags = WordWrap},
    {.Name = "cmdClear", .Kind = CommandButton, .Rect = {4560, 1800, 372, 372}, .Text = "X",
     .ToolTip = "Clear out all result information."},
    {.Name = "cmdOK", .Kind = CommandButton, .Rect = {1080, 3120, 1092, 372}, .Text = "OK",
     .ToolTip = "Save results and recalculate payouts."},
    {.Name = "cmdCancel", .Kind = CommandButton, .Rect = {2280, 3120, 1092, 372}, .Text = "Cancel",
     .ToolTip = "Exit without saving.", .Flags = Cancel},
    {.Name = "cmdHelp", .Kind = CommandButton, .Rect = {3480, 3120, 1092, 372}, .Text = "Help"},
};

}  // namespace

frmEditResults::frmEditResults(QWidget* owner) : QDialog(owner), ui_(plat::BuildWindow(this, kWindow, kControls)) {
  comRaceName = ui_.Get<QComboBox>("comRaceName");
  for (int p = 1; p <= kFinishingPositions; ++p) {
    comRacerName[static_cast<size_t>(p)] = ui_.Get<QComboBox>("comRacerName", p);
    SetListRed(p, false);
  }
  cmdClear = ui_.Get<QPushButton>("cmdClear");
  cmdOK = ui_.Get<QPushButton>("cmdOK");
  cmdCancel = ui_.Get<QPushButton>("cmdCancel");
  cmdHelp = ui_.Get<QPushButton>("cmdHelp");

  connect(plat::ListClick::Of(comRaceName), &plat::ListClick::Click, this,
          [this] { Guard(this, [this] { comRaceName_Click(); }); });
  for (int p = 1; p <= kFinishingPositions; ++p)
    connect(plat::ListClick::Of(comRacerName[static_cast<size_t>(p)]), &plat::ListClick::Click, this,
            [this, p] { Guard(this, [&] { comRacerName_Click(p); }); });
  struct Handler {
    QPushButton* Button;
    void (frmEditResults::*Click)();
  };
  const Handler handlers[] = {{cmdClear, &frmEditResults::cmdClear_Click},
                              {cmdOK, &frmEditResults::cmdOK_Click},
                              {cmdCancel, &frmEditResults::cmdCancel_Click},
                              {cmdHelp, &frmEditResults::cmdHelp_Click}};
  for (const Handler& h : handlers) {
    // The member pointer is copied because h refers to a local array that is gone by the time a
    // button is clicked.
    auto click = h.Click;
    connect(h.Button, &QPushButton::clicked, this, [this, click] { Guard(this, [&] { (this->*click)(); }); });
  }

  // Loading comes after the connections, because Form_Load relies on comRaceName_Click running
  // when it selects the race.
  Guard(this, [this] { Form_Load(); });
}

void frmEditResults::Form_Load() {
  if (g.SelRace == 0) SyncSelectedRace();
  g.AbortFlag = true;
  FillResultsRaceList();
  // The list's handler sees the flag, clears it and does nothing else.
  SelectByItemData(comRaceName, g.SelRace);
  FillFinisherLists();
  // Cleared here as well, because the handler returns before it reaches the flag when the list has
  // no selection. A flag left set would swallow the user's first race change.
  g.AbortFlag = false;
  resultsChanged_ = false;
}

void frmEditResults::FillResultsRaceList() { FillList(comRaceName, NamedRaceEntries()); }

void frmEditResults::FillFinisherLists() {
  if (g.SelRace == 0) return;
  const std::vector<ListEntry> entries = FinisherEntries(g.SelRace);
  const Race& race = g.card.Races(g.SelRace);
  for (int p = 1; p <= kFinishingPositions; ++p) {
    QComboBox* list = comRacerName[static_cast<size_t>(p)];
    FillList(list, entries);
    // A stored racer that is no longer listed leaves its list without a selection.
    SelectByItemData(list, race.Results(p));
  }
  // Selecting the stored finishers above runs comRacerName_Click, which marks the results as
  // changed. The reset has to follow the loop, or a freshly loaded race would ask about unsaved
  // changes.
  resultsChanged_ = false;
}

void frmEditResults::comRaceName_Click() {
  const std::optional<int32_t> race = SelectedData(comRaceName);
  if (!race) return;
  if (g.AbortFlag) {
    g.AbortFlag = false;
    return;
  }
  if (resultsChanged_) {
    Beep();
    if (MsgBox(kLoseRaceChanges, vbOKCancel + vbExclamation) == vbCancel) {
      // g.SelRace still holds the race whose finishers are on show, so the list is put back to it.
      // The flag keeps that selection from asking the question again.
      g.AbortFlag = true;
      SelectByItemData(comRaceName, g.SelRace);
      return;
    }
  }
  resultsChanged_ = false;
  // Has to be set before FillFinisherLists, which reads the race from g.SelRace.
  g.SelRace = static_cast<int16_t>(*race);
  FillFinisherLists();
}

// A selection counts as a change even when it picks the same racer or comes from code. It also
// takes the red mark off its list.
void frmEditResults::comRacerName_Click(int index) {
  if (comRacerName[static_cast<size_t>(index)]->currentIndex() < 0) return;
  SetListRed(index, false);
  resultsChanged_ = true;
}

// Item data 0 is the "Not Available" entry. The selections mark the results as changed, and the
// race card keeps its finishers until OK.
void frmEditResults::cmdClear_Click() {
  for (int p = 1; p <= kFinishingPositions; ++p) SelectByItemData(comRacerName[static_cast<size_t>(p)], 0);
}

void frmEditResults::cmdOK_Click() {
  // The race list shows the race being saved; selecting it again is not a race change. The flag
  // that guards that selection is set again: every stop below leaves it set.
  g.AbortFlag = true;
  SelectByItemData(comRaceName, g.SelRace);
  g.AbortFlag = true;
  for (int p = 1; p <= kFinishingPositions; ++p) SetListRed(p, false);

  // Starts out as zeros, so a list without a selection counts as "Not Available". Elements 1 to 5
  // are the finishing places; element 0 is not filled.
  ChosenFinishers chosen{};
  for (int p = 1; p <= kFinishingPositions; ++p) {
    std::optional<int32_t> slot = SelectedData(comRacerName[static_cast<size_t>(p)]);
    if (slot) chosen[static_cast<size_t>(p)] = static_cast<int16_t>(*slot);
  }
  const ResultsOkOutcome out = ResultsOk(chosen, resultsChanged_);
  if (out.ClearLists) cmdClear_Click();
  // The red marks come after the clearing, because a selection in a list turns it white again and
  // would wipe them.
  for (int p : out.RedLists) SetListRed(p, true);
  if (out.FocusList != 0) comRacerName[static_cast<size_t>(out.FocusList)]->setFocus();
  if (out.Result == ResultsOkOutcome::Stopped) return;

  resultsChanged_ = false;
  // done() hides the dialog but does not destroy it, as it is a local of ShowEditResultsDialog, so
  // the rest of this method can still run. An outcome of Unchanged ends here without a
  // calculation.
  done(QDialog::Accepted);
  if (out.Result == ResultsOkOutcome::Unchanged) return;
  frmDisplayPayouts& board = frmDisplayPayouts::Shared();
  board.CalcPayouts();
  // The calculation runs without a winner too, for example after the finishers were reset, but the
  // board is then not brought up.
  if (g.card.Races(g.SelRace).Results(1) != 0) frmDisplayPayouts::ShowShared();
}

void frmEditResults::cmdCancel_Click() {
  resultsChanged_ = false;
  g.AbortFlag = true;
  // Calls done() directly and not reject(), which would ask whether to keep the changes.
  done(QDialog::Rejected);
}

void frmEditResults::cmdHelp_Click() { TheShell().DisplayHelp(kHelpEditResults); }

// Yes goes through the full OK, No drops the changes, and Cancel returns without done(), which
// leaves the dialog open. The default branch takes the remaining answers and closes without
// touching g.AbortFlag.
void frmEditResults::reject() {
  Guard(this, [this] {
    switch (AskKeepChanges(resultsChanged_, this)) {
      case vbYes:
        cmdOK_Click();  // a failed OK keeps the dialog open
        return;
      case vbNo:
        g.AbortFlag = true;
        done(QDialog::Rejected);
        return;
      case vbCancel:
        return;
      default:
        done(QDialog::Rejected);
    }
  });
}

void frmEditResults::SetListRed(int index, bool red) {
  QComboBox* list = comRacerName[static_cast<size_t>(index)];
  QPalette p = list->palette();
  const QColor colour = red ? QColor(255, 0, 0) : QColor(Qt::white);
  p.setColor(QPalette::Base, colour);
  p.setColor(QPalette::Button, colour);
  list->setPalette(p);
}

void ShowEditResultsDialog(QWidget* owner) {
  frmEditResults dlg(owner);
  plat::ShowModal(&dlg);
}

}  // namespace q
