// The race card setup's Racer Setup tab: the racers of the race shown, sorted as betting will
// show them, and New Racer, editing a racer, Remove All and Copy Racers.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

#include "core/errors.h"
#include "core/rounding.h"
#include "core/store.h"
#include "core/text.h"
#include "platform/flexgrid.h"
#include "platform/list_click.h"
#include "platform/modal.h"
#include "platform/sstab.h"
#include "platform/text_events.h"
#include "platform/twips.h"
#include "platform/window_helpers.h"
#include "racecard/frmCopyRacers.h"
#include "racecard/frmEditRacer.h"
#include "racecard/frmRaceCard.h"
#include "racecard/race_box_group.h"
#include "racecard/race_setup.h"
#include "racecard/racer_setup.h"
#include "racecard/setup_controls.h"

namespace q {
namespace {

using namespace plat::layout;

// Filled by position, so the order must follow the fields of RaceHeadNames. BuildRacersTab looks
// the controls up again by these same spellings, the capital C of CmdRRNext included.
constexpr RaceHeadNames kRacersHead = {"lblRRRace", "txtRRRaceName", "chkRRDefault", "lblRRGoToRace", "comRRRaceName",
                                       "cmdRRPrev", "CmdRRNext"};

// A control's Container is given by name, and here the controls inside fraRacers come after the
// frame itself. The grid starts with its head row alone, and the results message starts hidden
// until MoveRacerToWindow finds results for the race.
constexpr plat::ControlDef kRacersTab[] = {
    {.Name = "cmdCopyRacers", .Kind = CommandButton, .Container = "SSTab1", .Page = tabRacers,
     .Rect = {7140, 940, 1380, 340}, .Text = "Copy Racers", .ToolTip = "Copy racers from another race."},
    {.Name = "lblRResultsMessage", .Container = "SSTab1", .Page = tabRacers, .Rect = {240, 1380, 8280, 255},
     .Text = "Results for this race entered.  To edit racers you must remove the results.", .Flags = Hidden},
    {.Name = "fraRacers", .Kind = Frame, .Container = "SSTab1", .Page = tabRacers, .Rect = {240, 1680, 8280, 4140},
     .Text = "Racers"},
    {.Name = "flxRacers", .Kind = Grid, .Container = "fraRacers", .Rect = {180, 330, 5460, 3600}, .FixedRows = 1,
     .Rows = 1, .Cols = kRacerColumns},
    {.Name = "lblDoubleClick", .Container = "fraRacers", .Rect = {5820, 330, 2280, 520},
     .Text = "Double-click on a row to edit a racer", .Flags = WordWrap},
    {.Name = "cmdNew", .Kind = CommandButton, .Container = "fraRacers", .Rect = {5820, 1020, 1560, 372},
     .Text = "New Racer", .ToolTip = "Add a new racer to the race."},
    {.Name = "lblRemoveAll", .Container = "fraRacers", .Rect = {5820, 1620, 1200, 255}, .Text = "Remove All:"},
    {.Name = "cmdClearRacers", .Kind = CommandButton, .Container = "fraRacers", .Rect = {7080, 1575, 480, 345},
     .ToolTip = "Delete all racers from the race."},
};

constexpr int kCellPadding = 12;  // pixels around a cell's text

struct Column {
  const char* Head;
  int Width;  // twips; 0 hides the column
};

}  // namespace

// The definitions go into ui_ first, because each Get below finds its control by the name given
// there. Every handler runs inside Guard, with this window as the connection's context, so the
// connections end with the window.
void frmRaceCard::BuildRacersTab() {
  ui_.Add(RaceHeadControls(kRacersHead, tabRacers));
  ui_.Add(kRacersTab);
  lblRRRace = ui_.Get<QLabel>("lblRRRace");
  txtRRRaceName = ui_.Get<QLineEdit>("txtRRRaceName");
  comRRRaceName = ui_.Get<QComboBox>("comRRRaceName");
  chkRRDefault = ui_.Get<QCheckBox>("chkRRDefault");
  lblRResultsMessage = ui_.Get<QLabel>("lblRResultsMessage");
  flxRacers = ui_.Get<plat::FlexGrid>("flxRacers");
  cmdNew = ui_.Get<QPushButton>("cmdNew");
  cmdClearRacers = ui_.Get<QPushButton>("cmdClearRacers");
  cmdCopyRacers = ui_.Get<QPushButton>("cmdCopyRacers");
  cmdClearRacers->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
  lblRRRace->setBuddy(txtRRRaceName);
  ui_.Get<QLabel>("lblRRGoToRace")->setBuddy(comRRRaceName);

  connect(txtRRRaceName, &QLineEdit::textChanged, this, [this] { Guard(this, [&] { txtRRRaceName_Change(); }); });
  connect(plat::TextEvents::Of(txtRRRaceName), &plat::TextEvents::GotFocus, this,
          [this](bool user) { Guard(this, [&] { RaceName_GotFocus(user, txtRRRaceName); }); });
  connect(plat::ListClick::Of(comRRRaceName), &plat::ListClick::Click, this,
          [this] { Guard(this, [&] { GoToRaceList_Click(comRRRaceName); }); });
  connect(chkRRDefault, &QCheckBox::toggled, this, [this] { Guard(this, [&] { DefaultBox_Click(chkRRDefault); }); });
  connect(flxRacers, &plat::FlexGrid::DblClick, this, [this] { Guard(this, [&] { flxRacers_dblClick(); }); });
  ConnectButtons(this, ui_,
                 {{"CmdRRNext", &frmRaceCard::cmdNext_Click}, {"cmdRRPrev", &frmRaceCard::cmdPrev_Click},
                  {"cmdNew", &frmRaceCard::cmdNew_Click}, {"cmdClearRacers", &frmRaceCard::cmdClearRacers_Click},
                  {"cmdCopyRacers", &frmRaceCard::cmdCopyRacers_Click}});
}

// Runs on every textChanged, so also when MoveRacerToWindow fills the box and not just when the
// operator types.
void frmRaceCard::txtRRRaceName_Change() {
  // The name is the race's as it is typed, so moving on or refilling the grid keeps it.
  g.setup.RacesEdit(g.SelRace).Name = txtRRRaceName->text().toStdString();
  txtRaceName->setText(txtRRRaceName->text());
}

// Refills the whole tab from the stored race and is called again after each edit. Pass g.SelRace:
// setting the name box fires txtRRRaceName_Change, which writes the text to the race in g.SelRace,
// so another number would put one race's name on another.
void frmRaceCard::MoveRacerToWindow(int race) {
  flxRacers->setRedraw(false);
  lblRRRace->setText(lblRace->text());
  txtRRRaceName->setText(QString::fromStdString(g.setup.RacesEdit(race).Name));
  SelectByItemData(comRRRaceName, race);

  // The order here must match the cells of a RacerRow, which are copied by index below. A column
  // switched off keeps its place with width 0, so column numbers such as colSlot hold whatever is
  // hidden.
  const Column columns[kRacerColumns] = {
      {"Bet#", 600},
      {"Pgm#", chkUseProgramNbr->isChecked() ? 600 : 0},
      {"PP", chkUsePostPosition->isChecked() ? 600 : 0},
      {"Name", 2000},
      {"Hcap Odds", 1000},
      {"", 0},
  };
  const std::vector<RacerRow> rows = RacerRows(race, comRacerSort->currentText().toStdString());
  flxRacers->Clear();
  flxRacers->setCols(kRacerColumns);
  // One row more than there are racers, for the head; a race without racers leaves the head alone.
  flxRacers->setRows(1 + static_cast<int>(rows.size()));
  for (int c = 0; c < kRacerColumns; ++c) {
    const QString head = QString::fromLatin1(columns[c].Head);
    flxRacers->setTextMatrix(0, c, head);
    // A shown column is at least as wide as its head in the desktop's font.
    const int needed = plat::PixelsToTwipsX(flxRacers->fontMetrics().horizontalAdvance(head) + kCellPadding);
    // The set width is a minimum: a head needing 660 twips widens a 600 column to 660, one needing
    // 500 leaves it at 600. Width 0 is tested first, or the head's text would bring a hidden
    // column back into view.
    flxRacers->setColWidth(c, columns[c].Width == 0 ? 0 : std::max(columns[c].Width, needed));
  }
  for (size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < kRacerColumns; ++c)
      flxRacers->setTextMatrix(static_cast<int>(r) + 1, c, QString::fromStdString(rows[r][static_cast<size_t>(c)]));

  // Results lock the racers. The New Racer, Remove All and Copy Racers handlers make no results
  // test of their own, so disabling their buttons here is what stops them in this window.
  const bool locked = RaceHasResults(race);
  for (QWidget* w : {static_cast<QWidget*>(cmdNew), static_cast<QWidget*>(cmdClearRacers),
                     static_cast<QWidget*>(cmdCopyRacers), static_cast<QWidget*>(txtRRRaceName)})
    w->setEnabled(!locked);
  lblRResultsMessage->setVisible(locked);
  // Zero means no position was remembered. With 10 racers Rows() is 11, so a remembered top row of
  // 1 to 9 is restored and 10 is not; the test also drops a position that a shorter list no longer
  // has.
  if (racerTopRow_ != 0 && racerTopRow_ < flxRacers->Rows() - 1) flxRacers->setTopRow(racerTopRow_);
  flxRacers->setRedraw(true);
}

// Which numbers are in use is read once, as the editor opens. The callback lets the editor refill
// the grid behind it while it is still open. The outcome comes back through g.AbortFlag and
// g.SelRacer, which the callers read after the modal call returns.
void frmRaceCard::RacerEditor(QWidget* owner) {
  const RacerIds ids{chkUseBetNbr->isChecked(), chkUseProgramNbr->isChecked(), chkUsePostPosition->isChecked()};
  frmEditRacer editor(owner, ids, [this] { MoveRacerToWindow(g.SelRace); });
  plat::ShowModal(&editor);
}

void frmRaceCard::flxRacers_dblClick() {
  if (RaceHasResults(g.SelRace)) return;
  flxRacers->setRow(flxRacers->RowSel());
  // The racer is identified by the number in colSlot, not by the grid row, because the rows follow
  // the chosen sort. Text() reads the current cell, so row and column are both set first.
  flxRacers->setCol(colSlot);
  g.SelRacer = To16(static_cast<long long>(RoundHalfEven(Val(flxRacers->Text().toStdString()), 0)));
  // Taken before the editor opens, since its callback may refill the grid; each refill then goes
  // back to this position.
  racerTopRow_ = flxRacers->TopRow();
  RacerEditor(this);
  if (g.AbortFlag) return;
  Changed();
  MoveRacerToWindow(g.SelRace);
}

// Leaves at once when the race is not established under the name typed. Otherwise the grid is
// refilled even after a cancelled editor, but the setup counts as changed only when AbortFlag is
// off.
void frmRaceCard::cmdNew_Click() {
  if (!CheckRaceEstablished(txtRRRaceName->text().toStdString())) return;
  // Zero stands for no racer yet. A number found here after the editor closes is the racer to
  // scroll to.
  g.SelRacer = 0;
  // Owned by this window, so the editor opens over it also when the setup has no owner.
  RacerEditor(this);
  if (!g.AbortFlag) Changed();
  MoveRacerToWindow(g.SelRace);
  // Searched after the refill, as the sort decides where the racer lands. Row 0 is the head and is
  // skipped.
  for (int row = 1; row < flxRacers->Rows(); ++row) {
    // Without the test for 0, a cell with no number in it would match too, since Val gives 0 for
    // such text.
    if (g.SelRacer != 0 && Val(flxRacers->TextMatrix(row, colSlot).toStdString()) == g.SelRacer) {
      flxRacers->setTopRow(row);
      break;
    }
  }
}

// Both checks must pass before the copy window opens: the race is established, and it has no
// racers yet that a copy would mix with.
void frmRaceCard::cmdCopyRacers_Click() {
  if (!CheckRaceEstablished(txtRRRaceName->text().toStdString())) return;
  if (!CheckRaceHasNoRacers(g.SelRace)) return;
  frmCopyRacers copy(this);
  plat::ShowModal(&copy);
  if (!g.AbortFlag) Changed();
  MoveRacerToWindow(g.SelRace);
}

void frmRaceCard::cmdClearRacers_Click() {
  ClearRaceRacers(g.SelRace);
  MoveRacerToWindow(g.SelRace);
  Changed();
}

// CheckedRacerSort may answer with another mode than the one chosen, depending on whether post
// positions and program numbers are in use; the box is then moved to that mode.
void frmRaceCard::comRacerSort_Click() {
  if (comRacerSort->currentIndex() < 0) return;
  const QString chosen = comRacerSort->currentText();
  const QString mode = QString::fromStdString(
      CheckedRacerSort(chosen.toStdString(), chkUsePostPosition->isChecked(), chkUseProgramNbr->isChecked()));
  if (mode != chosen) {
    // Keeps the combo box from signalling the corrected index as a fresh choice. It ends with this
    // block, so signals are on again before the refill.
    const QSignalBlocker quiet(comRacerSort);
    comRacerSort->setCurrentIndex(comRacerSort->findText(mode));
  }
  // Until the window is loaded the choice is taken without filling the grid.
  if (loaded_) MoveRacerToWindow(g.SelRace);
  Changed();
}

}  // namespace q
