/*
 * Shows one race's finishers and pool payouts, and steps through the races with results on a
 * timer. The race list drives the display: a selection, made by hand or by code, runs
 * comRaceName_Click, which moves g.SelRace and calls DisplayPayouts; that puts the list's race
 * into board_, and FillPayoutGrids draws it. The static methods make, find, show and close the one
 * shared instance, and Shared() loads a new one before handing it out. g.SelRace carries the race
 * between this board and the results dialog.
 */
#include "payouts/frmDisplayPayouts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "core/race_helpers.h"
#include "core/store.h"
#include "core/text.h"
#include "core/ui_port.h"
#include "payouts/board_ui.h"
#include "payouts/frmEditResults.h"
#include "payouts/payouts_board.h"
#include "platform/flexgrid.h"
#include "platform/list_click.h"
#include "platform/modal.h"
#include "platform/twips.h"
#include "platform/window_helpers.h"
#include "shell/shell.h"

namespace q {
namespace {

using namespace plat::layout;

constexpr int kExoticRows = 8;  // the heads and one row for each of bet types 4 to 10
// Eight rows of 240 twips take 1920 of the 1932 twips flxPayouts is high. The grid has no scroll
// bars, so a larger product would cut off the last row.
constexpr int kExoticRowTwips = 240;

constexpr plat::WindowDef kWindow = {.Name = "frmDisplayPayouts", .Caption = "Display Payouts", .Width = 6572,
                                     .Height = 6500, .Border = Sizable, .HelpTopic = kHelpDisplayPayouts};

constexpr plat::ControlDef kControls[] = {
    {.Name = "fraResults", .Kind = Frame, .Rect = {0, 120, 2895, 2772}, .Text = "Results"},
    {.Name = "Label1", .Kind = Label, .Container = "fraResults", .Rect = {0, 240, 972, 252}, .Text = "For Race:",
     .Align = AlignRight},
    {.Name = "chkDefault", .Kind = CheckBox, .Container = "fraResults", .Rect = {1440, 240, 1332, 192},
     .Text = "Set as default", .TabIndex = 0, .Flags = GrowLeftward},
    {.Name = "comRaceName", .Kind = ComboBox, .Container = "fraResults", .Rect = {240, 480, 2535, 315},
     .TabIndex = 1, .Flags = DropDownList},
    {.Name = "Label5", .Kind = Label, .Container = "fraResults", .Rect = {0, 840, 492, 252}, .Text = "1st:",
     .Align = AlignRight},
    {.Name = "Label6", .Kind = Label, .Container = "fraResults", .Rect = {0, 1200, 492, 252}, .Text = "2nd:",
     .Align = AlignRight},
    {.Name = "Label7", .Kind = Label, .Container = "fraResults", .Rect = {0, 1560, 492, 252}, .Text = "3rd:",
     .Align = AlignRight},
    {.Name = "Label8", .Kind = Label, .Container = "fraResults", .Rect = {0, 1920, 492, 252}, .Text = "4th:",
     .Align = AlignRight},
    {.Name = "Label2", .Kind = Label, .Container = "fraResults", .Rect = {0, 2280, 492, 252}, .Text = "5th:",
     .Align = AlignRight},
    {.Name = "txtRacerName", .Index = 1, .Kind = TextBox, .Container = "fraResults", .Rect = {600, 840, 2175, 288},
     .Flags = ReadOnly},
    {.Name = "txtRacerName", .Index = 2, .Kind = TextBox, .Container = "fraResults", .Rect = {600, 1200, 2175, 288},
     .Flags = ReadOnly},
    {.Name = "txtRacerName", .Index = 3, .Kind = TextBox, .Container = "fraResults", .Rect = {600, 1560, 2175, 288},
     .Flags = ReadOnly},
    {.Name = "txtRacerName", .Index = 4, .Kind = TextBox, .Container = "fraResults", .Rect = {600, 1920, 2175, 288},
     .Flags = ReadOnly},
    {.Name = "txtRacerName", .Index = 5, .Kind = TextBox, .Container = "fraResults", .Rect = {600, 2280, 2175, 288},
     .Flags = ReadOnly},
    {.Name = "fraPayouts", .Kind = Frame, .Rect = {2880, 120, 3492, 3855}, .Text = "Payouts for a $2.00 Bet"},
    {.Name = "flxWPS", .Kind = Grid, .Container = "fraPayouts", .Rect = {120, 360, 3252, 1332}, .FixedRows = 1,
     .FixedCols = 1, .Rows = 4, .Cols = 4},
    {.Name = "flxPayouts", .Kind = Grid, .Container = "fraPayouts", .Rect = {120, 1680, 3252, 1932}, .FixedRows = 0,
     .FixedCols = 1, .Rows = 8, .Cols = 2},
    {.Name = "fraAutoRun", .Kind = Frame, .Rect = {0, 2880, 2895, 1095}, .Text = "Auto Run Settings"},
    {.Name = "fraOnOff", .Kind = Frame, .Container = "fraAutoRun", .Rect = {1680, 240, 852, 732}},
    {.Name = "optAutoOn", .Kind = OptionButton, .Container = "fraOnOff", .Rect = {120, 120, 612, 252}, .Text = "On",
     .TabIndex = 3},
    {.Name = "optAutoOff", .Kind = OptionButton, .Container = "fraOnOff", .Rect = {120, 360, 612, 252}, .Text = "Off",
     .TabIndex = 4},
    {.Name = "Label3", .Kind = Label, .Container = "fraAutoRun", .Rect = {240, 360, 1110, 195},
     .Text = "Interval (sec'ds)",
     .ToolTip = "Enter the number of seconds to wait before switching to the next race.", .Align = AlignCenter},
    {.Name = "txtInterval", .Kind = TextBox, .Container = "fraAutoRun", .Rect = {600, 600, 372, 288}, .Text = "5",
     .TabIndex = 2},
    {.Name = "fraButtons", .Kind = Frame, .Rect = {0, 3960, 6372, 732}},
    {.Name = "cmdEditResults", .Kind = CommandButton, .Container = "fraButtons", .Rect = {2760, 240, 1452, 372},
     .Text = "Record Results", .ToolTip = "Add or change the top finishers of the current race.", .TabIndex = 5},
    {.Name = "cmdCancel", .Kind = CommandButton, .Container = "fraButtons", .Rect = {4800, 240, 1092, 372},
     .Text = "Close", .ToolTip = "Exit this window.", .TabIndex = 6},
};

constexpr plat::GeometrySettings kPlace = {.Left = "PayLeft", .Top = "PayTop", .Width = "PayWidth",
                                           .Height = "PayHeight", .DefaultWidth = 6500, .DefaultHeight = 6500};

// Smallest size that holds the frames: the button strip's width and the payouts frame over the
// button strip (twips).
constexpr int kMinWidth = 6372 + 200;
// The total is 5087 twips. Its last 500 are the spare height that Form_Resize also takes off
// before centring, so at this height the frames start at the window's top edge.
constexpr int kMinHeight = 732 + 3855 + 500;

// The QPointer turns null by itself when the board is destroyed. It stays set while a closed board
// still exists, which is why the callers test Closed() as well.
QPointer<frmDisplayPayouts>& SharedBoard() {
  static QPointer<frmDisplayPayouts> board;
  return board;
}

// Alignment and bold act on the grid's current cell, so the cell is made current first. A plain
// cell is written without moving the current cell.
void WriteCell(plat::FlexGrid* grid, int row, int col, const std::string& text, bool centred, bool bold = false) {
  grid->setTextMatrix(row, col, QString::fromStdString(text));
  if (!centred && !bold) return;
  grid->setRow(row);
  grid->setCol(col);
  if (centred) grid->setCellAlignment(plat::FlexGrid::flexAlignCenterCenter);
  if (bold) grid->setCellFontBold(true);
}

}  // namespace

frmDisplayPayouts::frmDisplayPayouts() : BoardWindow(kPlace), ui_(plat::BuildWindow(this, kWindow, kControls)) {
  fraResults = ui_.Get<QGroupBox>("fraResults");
  fraPayouts = ui_.Get<QGroupBox>("fraPayouts");
  fraAutoRun = ui_.Get<QGroupBox>("fraAutoRun");
  fraButtons = ui_.Get<QGroupBox>("fraButtons");
  chkDefault = ui_.Get<QCheckBox>("chkDefault");
  comRaceName = ui_.Get<QComboBox>("comRaceName");
  const QColor menu = QApplication::palette().color(QPalette::Window);
  for (int p = 1; p <= kFinishingPositions; ++p) {
    QLineEdit* box = ui_.Get<QLineEdit>("txtRacerName", p);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, menu);
    box->setPalette(pal);
    box->setFocusPolicy(Qt::NoFocus);  // shown, never edited: Tab passes them by
    txtRacerName[static_cast<size_t>(p)] = box;
  }
  flxWPS = ui_.Get<plat::FlexGrid>("flxWPS");
  flxPayouts = ui_.Get<plat::FlexGrid>("flxPayouts");
  // Both grids hold what their design size holds: no scrolling, and nothing for Tab to stop at.
  for (plat::FlexGrid* grid : {flxWPS, flxPayouts}) {
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  optAutoOn = ui_.Get<QRadioButton>("optAutoOn");
  optAutoOff = ui_.Get<QRadioButton>("optAutoOff");
  txtInterval = ui_.Get<QLineEdit>("txtInterval");
  MakeSecondsBox(txtInterval);
  cmdEditResults = ui_.Get<QPushButton>("cmdEditResults");
  cmdCancel = ui_.Get<QPushButton>("cmdCancel");
  setMinimumSize(plat::TwipsToPixelsX(kMinWidth), plat::TwipsToPixelsY(kMinHeight));

  connect(plat::ListClick::Of(comRaceName), &plat::ListClick::Click, this,
          [this] { Guard(this, [this] { comRaceName_Click(); }); });
  connect(chkDefault, &QCheckBox::toggled, this, [this] { Guard(this, [this] { chkDefault_Click(); }); });
  connect(cmdEditResults, &QPushButton::clicked, this, [this] { Guard(this, [this] { cmdEditResults_Click(); }); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { Guard(this, [this] { cmdCancel_Click(); }); });
}

frmDisplayPayouts& frmDisplayPayouts::Shared() {
  QPointer<frmDisplayPayouts>& shared = SharedBoard();
  // A closed board that is not yet destroyed is replaced like a missing one. The pointer is stored
  // before Form_Load runs, so code reached from the load finds the new board and does not make a
  // second one.
  if (!shared || shared->Closed()) {
    shared = new frmDisplayPayouts;
    frmDisplayPayouts* board = shared;
    Guard(board, [board] { board->Form_Load(); });
  }
  return *shared;
}

frmDisplayPayouts* frmDisplayPayouts::IfOpen() {
  frmDisplayPayouts* board = SharedBoard();
  return board && !board->Closed() ? board : nullptr;
}

void frmDisplayPayouts::ShowShared() {
  frmDisplayPayouts& board = Shared();
  plat::ShowModeless(&board);
  board.activateWindow();
}

void frmDisplayPayouts::CloseShared() {
  if (frmDisplayPayouts* board = IfOpen()) board->close();
}

void frmDisplayPayouts::Form_Load() {
  RestorePlace();
  optAutoOff->setChecked(true);
  AdvanceToNamedRace();
  // 0 stands for no race chosen. The selection has to be settled before FillRaceList, whose own
  // selection in the list runs comRaceName_Click and overwrites g.SelRace.
  if (g.SelRace == 0) g.SelRace = g.card.DefaultRace;
  FillRaceList();
  // With an empty list the selection above displays nothing, since comRaceName_Click returns when
  // it finds no race. This call then tells the user that there is nothing to show.
  DisplayPayouts();
}

void frmDisplayPayouts::FillRaceList() {
  races_ = NamedRaceEntries();
  FillList(comRaceName, races_);
  board_.PayRace = PayoutsBoardOpeningRace(races_);
  SelectByItemData(comRaceName, board_.PayRace);
}

// Example: with default race 3, picking race 5 unticks the box, sets g.SelRace to 5 and leaves the
// default at 3; picking race 3 again ticks the box. With nothing selected the handler changes
// nothing.
void frmDisplayPayouts::comRaceName_Click() {
  const std::optional<int32_t> race = SelectedData(comRaceName);
  if (!race) return;
  chkDefault->setChecked(*race == g.card.DefaultRace);
  g.SelRace = static_cast<int16_t>(*race);
  DisplayPayouts();
}

// Runs on toggled, so also when comRaceName_Click sets the box from code; the race stored then is
// the default already. Unticking is ignored: a default is replaced by ticking another race, not
// cleared here.
void frmDisplayPayouts::chkDefault_Click() {
  const std::optional<int32_t> race = SelectedData(comRaceName);
  if (chkDefault->isChecked() && race) g.card.DefaultRace = static_cast<int16_t>(*race);
}

// The race comes from the list, not from g.SelRace, so a caller has to have the wanted race
// selected there. With nothing selected the user gets a message, and board_ and the grids keep
// their contents.
void frmDisplayPayouts::DisplayPayouts() {
  const std::optional<int32_t> race = SelectedData(comRaceName);
  if (!race) {
    Beep();
    MsgBox(kNoRacesToDisplay, vbOKOnly);
    return;
  }
  board_.PayRace = static_cast<int16_t>(*race);
  FillPayoutGrids();
}

void frmDisplayPayouts::FillPayoutGrids() {
  const PayoutsBoardView view = PayoutsBoardFor(board_.PayRace);
  board_.WinNbrs = view.WinNbrs;
  for (int p = 1; p <= kFinishingPositions; ++p)
    txtRacerName[static_cast<size_t>(p)]->setText(QString::fromStdString(view.Finishers[static_cast<size_t>(p)]));

  // The grids stay hidden while their cells are rewritten one by one, so a half-filled table is
  // not seen.
  flxWPS->hide();
  flxPayouts->hide();
  static const char* const kHeads[] = {"Bet #", "Win", "Place", "Show"};
  for (int c = 0; c <= 3; ++c) {
    WriteCell(flxWPS, 0, c, kHeads[c], true, true);
    flxWPS->setColWidth(c, 805);
  }
  for (int r = 1; r <= 3; ++r) {
    WriteCell(flxWPS, r, 0, CStr(static_cast<long long>(view.WinNbrs(r))), true, true);
    for (int c = 1; c <= 3; ++c)
      WriteCell(flxWPS, r, c, view.Wps[static_cast<size_t>(r)][static_cast<size_t>(c)], true);
  }
  // Emptying the rows below the heads.
  flxPayouts->setRows(1);
  flxPayouts->setRows(kExoticRows);
  // The eight rows fill the grid's design height.
  for (int r = 0; r < kExoticRows; ++r) flxPayouts->setRowHeight(r, kExoticRowTwips);
  WriteCell(flxPayouts, 0, 0, "Bet Type", true, true);
  WriteCell(flxPayouts, 0, 1, "Wins", true, true);
  // 2415 is three times 805, so the amounts line up under the last column of the grid above. Both
  // grids come to 3220 of their 3252 twips.
  flxPayouts->setColWidth(0, 2415);
  flxPayouts->setColWidth(1, 805);
  int row = 0;
  // Row 0 holds the heads, so the first entry goes to row 1. There is room for seven entries; with
  // fewer, the rows left over stay blank.
  for (const ExoticPayoutRow& e : view.Exotics) {
    ++row;
    flxPayouts->setTextMatrix(row, 0, QString::fromStdString(e.Label));
    flxPayouts->setTextMatrix(row, 1, QString::fromStdString(e.Payout));
  }
  flxWPS->show();
  flxPayouts->show();
}

void frmDisplayPayouts::CalcPayouts() {
  // The q:: prefix is needed: inside the class the bare name finds this member, which takes no
  // arguments. The display goes along as a callback, so the calculation can redraw without knowing
  // the window.
  q::CalcPayouts(board_, [this] { DisplayPayouts(); });
}

void frmDisplayPayouts::Timer1_Timer() {
  if (!optAutoOn->isChecked()) return;
  // The interval is taken from its box at each tick with auto-run on, so a new number of seconds
  // takes effect while the board is running.
  ApplyAutoRunInterval(Timer1, txtInterval);
  const std::optional<int32_t> shown = SelectedData(comRaceName);
  const int16_t next = NextRaceWithResults(races_, static_cast<int16_t>(shown.value_or(0)));
  if (next == 0) return;  // no listed race has results: the board stays as it is
  comRaceName->hide();
  flxWPS->hide();
  flxPayouts->hide();
  // Selecting the race runs comRaceName_Click, so auto-run also moves g.SelRace and sets the
  // default box, just as a pick by hand does.
  SelectByItemData(comRaceName, next);
  comRaceName->show();
  flxWPS->show();
  flxPayouts->show();
  DisplayPayouts();
}

void frmDisplayPayouts::cmdEditResults_Click() {
  // The dialog opens on the race in g.SelRace. Without a selection it gets 0, and its Form_Load
  // then calls SyncSelectedRace. The shell's window owns the dialog, because this board is closed
  // before it opens.
  g.SelRace = static_cast<int16_t>(SelectedData(comRaceName).value_or(0));
  close();
  // A save runs the calculation on a fresh board, which comes back on the race just recorded.
  ShowEditResultsDialog(TheShell().Owner());
}

void frmDisplayPayouts::cmdCancel_Click() { CloseAndFocusMain(); }

void frmDisplayPayouts::Form_Resize() {
  // The four frames keep their sizes and stay centred as a block.
  const int w = width(), h = height();
  const int buttonsLeft = (w - fraButtons->width()) / 2;
  // The height left after the payouts frame, the button strip and 500 twips is split in two. For
  // 6500 twips that is (6500 - 3855 - 732 - 500) / 2 = 706.
  const int top = (h - fraPayouts->height() - fraButtons->height() - plat::TwipsToPixelsY(500)) / 2;
  fraButtons->move(buttonsLeft, top + fraPayouts->height() + plat::TwipsToPixelsY(100));
  fraResults->move(buttonsLeft, top);
  fraPayouts->move(buttonsLeft + fraButtons->width() - fraPayouts->width(), top);
  // The bottom edges of the auto-run and payouts frames line up. In design sizes the auto-run
  // frame starts 3855 - 1095 = 2760 twips below the results frame's top.
  fraAutoRun->move(buttonsLeft, top + fraPayouts->height() - fraAutoRun->height());
}

}  // namespace q
