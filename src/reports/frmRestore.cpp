/*
 * Lists recovery records in a grid, lets the user mark them, and restores or deletes the marked
 * ones. The constructor builds the controls from the tables below, wires the buttons and then
 * loads; a load reads list_ again and rebuilds the grid from it. Marks are held in list_, not in
 * the grid: the mark buttons change list_, and the first column is then rewritten from it. Grid
 * row 0 is the heading, so records sit in rows 1 to Count().
 */
#include "reports/frmRestore.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include "core/store.h"
#include "platform/flexgrid.h"
#include "platform/twips.h"
#include "platform/window_helpers.h"
#include "reports/grid_columns.h"
#include "shell/program_help.h"
#include "shell/shell.h"

namespace q {
namespace {

using namespace plat::layout;

constexpr const char* kCaption = "Restore from Recovery File";

constexpr plat::WindowDef kWindow = {.Name = "frmRestore", .Caption = kCaption, .Width = 7332, .Height = 5292,
                                     .Border = FixedSingle, .HelpTopic = kHelpRestore};

// The constructor fetches controls by these names, and Form_Load fetches Label2, so a name changed
// here must change there too.
constexpr plat::ControlDef kControls[] = {
    {.Name = "Label2", .Kind = Label, .Rect = {120, 120, 2712, 192}, .Text = "Last save date and time for current file:"},
    {.Name = "lblSaved", .Kind = Label, .Rect = {3000, 120, 552, 192}, .Flags = Bold},
    {.Name = "flxRecovery", .Kind = Grid, .Rect = {120, 480, 7092, 2652}},
    {.Name = "cmdInclude", .Kind = CommandButton, .Rect = {480, 3240, 1692, 375}, .Text = "Include"},
    {.Name = "cmdOK", .Kind = CommandButton, .Rect = {2760, 3240, 1692, 372}, .Text = "Restore"},
    {.Name = "cmdClear", .Kind = CommandButton, .Rect = {5040, 3240, 1812, 372}, .Text = "Clear Recovery File"},
    {.Name = "cmdDoNotInclude", .Kind = CommandButton, .Rect = {480, 3840, 1692, 372}, .Text = "Do Not Include"},
    {.Name = "Label1", .Kind = Label, .Rect = {2520, 3720, 2172, 732},
     .Text = "Restore all tickets marked as \"Yes\" to the open Quendle file.", .Align = AlignCenter, .Flags = WordWrap},
    {.Name = "Label3", .Kind = Label, .Rect = {4800, 3720, 2292, 612},
     .Text = "Delete all tickets marked with \"Yes\" from your recovery file.", .Align = AlignCenter, .Flags = WordWrap},
    {.Name = "Label4", .Kind = Label, .Rect = {360, 4440, 3720, 732},
     .Text = "Select rows and set the 'Include?' column using the buttons above.", .Align = AlignCenter,
     .Flags = WordWrap},
    {.Name = "cmdCancel", .Kind = CommandButton, .Rect = {4320, 4800, 1092, 372}, .Text = "Close",
     .ToolTip = "Exit this window.", .Flags = Cancel},
    {.Name = "cmdHelp", .Kind = CommandButton, .Rect = {5760, 4800, 1092, 372}, .Text = "Help"},
};

struct Column {
  const char* Head;
  int Width;
  int Align;  // -1: the grid's own
};
constexpr int kCentre = plat::FlexGrid::flexAlignCenterCenter, kRight = plat::FlexGrid::flexAlignRightCenter;
// One index picks the heading, width and alignment here and the text in RecoveryCells, so the
// order must match that of the cells. The last column has width 0, which WidenColumnsToText leaves
// alone, so it stays hidden.
constexpr Column kColumns[kRecoveryCols] = {
    {"Include?", 800, kCentre}, {"Ticket#", 800, kCentre},  {"Date/Time", 1500, kCentre}, {"Race", 800, kCentre},
    {"Bettor", 1000, -1},       {"Action", 800, kCentre},   {"Coll'd", 800, kRight},      {"Distrib'd", 800, kRight},
    {"Bet Amt", 700, kRight},   {"Bet Type", 800, kRight},  {"Box", 400, kCentre},        {"Bet Total", 800, -1},
    {"Picks", 1800, kRight},    {"", 0, -1},
};

// Holds the wait pointer for one scope. The destructor also runs on an early return or an
// exception, as when the reload in cmdClear_Click closes the window.
struct Hourglass {
  Hourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Hourglass() { RestoreDefaultPointer(); }
};

}  // namespace

QString GeneralDateText(DateTime when) {
  const DateParts p = when.Parts();
  const QLocale locale = QLocale::system();
  QString text = locale.toString(QDate(p.Year, p.Month, p.Day), QLocale::ShortFormat);
  if (p.Hour == 0 && p.Minute == 0 && p.Second == 0) return text;
  // The long time format without its time zone.
  QString time = locale.timeFormat(QLocale::LongFormat).remove(QLatin1Char('t')).trimmed();
  // A long format such as h:mm:ss AP t has become h:mm:ss AP here; a QTime carries no zone for the
  // t to show.
  return text + u' ' + locale.toString(QTime(p.Hour, p.Minute, p.Second), time);
}

frmRestore::frmRestore(QWidget* owner) : QDialog(owner), ui_(plat::BuildWindow(this, kWindow, kControls)) {
  lblSaved = ui_.Get<QLabel>("lblSaved");
  flxRecovery = ui_.Get<plat::FlexGrid>("flxRecovery");
  cmdInclude = ui_.Get<QPushButton>("cmdInclude");
  cmdOK = ui_.Get<QPushButton>("cmdOK");
  cmdClear = ui_.Get<QPushButton>("cmdClear");
  cmdDoNotInclude = ui_.Get<QPushButton>("cmdDoNotInclude");
  cmdCancel = ui_.Get<QPushButton>("cmdCancel");
  cmdHelp = ui_.Get<QPushButton>("cmdHelp");
  // Push buttons in a QDialog are auto-default unless told otherwise; with that off, Enter in the
  // grid does not press one of them.
  for (QPushButton* b : {cmdInclude, cmdOK, cmdClear, cmdDoNotInclude, cmdCancel, cmdHelp}) b->setAutoDefault(false);

  connect(cmdInclude, &QPushButton::clicked, this, Guarded(this, &frmRestore::cmdInclude_Click));
  connect(cmdDoNotInclude, &QPushButton::clicked, this, Guarded(this, &frmRestore::cmdDoNotInclude_Click));
  connect(cmdOK, &QPushButton::clicked, this, Guarded(this, &frmRestore::cmdOK_Click));
  connect(cmdClear, &QPushButton::clicked, this, Guarded(this, &frmRestore::cmdClear_Click));
  connect(cmdHelp, &QPushButton::clicked, this, Guarded(this, &frmRestore::cmdHelp_Click));
  connect(cmdCancel, &QPushButton::clicked, this, Guarded(this, &frmRestore::cmdCancel_Click));
  connect(flxRecovery, &plat::FlexGrid::DblClick, this, Guarded(this, &frmRestore::flxRecovery_DblClick));
  // Comes last because Form_Load uses the pointers fetched above. A reject() from here happens
  // while the window is still being constructed, so closedWhileLoading_ has to tell the owner that
  // there is nothing to show.
  Guard(this, [&] { Form_Load(); });
}

void frmRestore::Form_Load() {
  lblSaved->setText(GeneralDateText(g.FileSavedAt));
  ui_.Refit();
  // The caption before it may run wider than designed: the date follows it.
  auto* caption = ui_.Get<QLabel>("Label2");
  // The date keeps its place unless the caption reaches too far. At 15 twips to the pixel the gap
  // is 8 pixels, so a caption ending at pixel 210 moves a date placed at 200 to 218.
  const int left = std::max(lblSaved->x(), caption->geometry().right() + plat::TwipsToPixelsX(120));
  lblSaved->move(left, lblSaved->y());
  flxRecovery->setFixedCols(0);
  flxRecovery->setCols(kRecoveryCols);
  if (!LoadRecoveryGrid()) return;
  // The heading becomes the current row, which SetIncludeMarks takes as nothing selected.
  flxRecovery->setRow(0);
  flxRecovery->setCol(0);
}

bool frmRestore::LoadRecoveryGrid() {
  const RecoveryLoad outcome = list_.Load();
  if (outcome == RecoveryLoad::OtherVersion) {
    // Recovery is off now; nothing more runs in this window.
    closedWhileLoading_ = true;
    reject();
    return false;
  }
  const int32_t n = list_.Count();
  flxRecovery->setRedraw(false);
  flxRecovery->setRows(1);
  flxRecovery->Clear();
  flxRecovery->setRows(n + 1);
  for (int c = 0; c < kRecoveryCols; ++c) {
    flxRecovery->setTextMatrix(0, c, QString::fromLatin1(kColumns[c].Head));
    flxRecovery->setColWidth(c, kColumns[c].Width);
  }
  RecoveryCells cells;
  for (int32_t row = 1; row <= n; ++row) {
    const int32_t record = list_.RecordOfRow(row);
    list_.Cells(record, cells);
    // Replaces the Date/Time text from Cells with the record's stamp in the system's own format.
    cells[2] = GeneralDateText(g.reports.RecoveryRecs(record).Stamp).toStdString();
    for (int c = 0; c < kRecoveryCols; ++c) flxRecovery->setTextMatrix(row, c, QString::fromStdString(cells[static_cast<size_t>(c)]));
  }
  WidenColumnsToText(*flxRecovery, n);
  int top = 0, bottom = 0, left = 0, right = 0;
  flxRecovery->setRow(0);
  flxRecovery->setCol(0);
  flxRecovery->setCellAlignment(kCentre);
  // With no records the range would run from row 1 back to row 0, so alignment is skipped.
  if (n > 0) {
    for (int c = 0; c < kRecoveryCols; ++c) {
      if (kColumns[c].Align < 0) continue;
      top = 1, bottom = n, left = c, right = c;
      if (kColumns[c].Align == kCentre) CenterGridCells(*flxRecovery, top, bottom, left, right);
      else RightAlignGridCells(*flxRecovery, top, bottom, left, right);
    }
  }
  flxRecovery->setRedraw(true);
  return true;
}

// Rewrites the whole first column, not just the selected rows: marking goes by ticket, so lines
// outside the selection may have changed as well.
void frmRestore::ShowMarks() {
  for (int32_t row = 1; row <= list_.Count(); ++row)
    flxRecovery->setTextMatrix(row, 0, QString::fromLatin1(list_.Marked(list_.RecordOfRow(row)) ? kIncludeYes : kIncludeNo));
}

void frmRestore::SetIncludeMarks(MarkMode mode) {
  const int a = flxRecovery->Row(), b = flxRecovery->RowSel();
  // The heading current and nothing selected yet: no row to mark.
  if (list_.Count() == 0 || (a == 0 && b == 0)) return;
  // The selection's ends come in either order and may include the heading. Row 5 with RowSel 2
  // gives rows 2 to 5; row 0 with RowSel 3 gives rows 1 to 3.
  const int first = std::max(1, std::min(a, b)), last = std::max(a, b);
  flxRecovery->setRedraw(false);
  list_.SetIncludeMarks(mode, first, last);
  ShowMarks();
  flxRecovery->setRow(first);
  flxRecovery->setCol(0);
  flxRecovery->setRowSel(last);
  flxRecovery->setColSel(kRecoveryCols - 1);
  flxRecovery->setRedraw(true);
}

void frmRestore::cmdInclude_Click() { SetIncludeMarks(MarkMode::Yes); }
void frmRestore::cmdDoNotInclude_Click() { SetIncludeMarks(MarkMode::No); }
void frmRestore::flxRecovery_DblClick() { SetIncludeMarks(MarkMode::Toggle); }

void frmRestore::cmdOK_Click() {
  if (!ConfirmRestore(list_)) return;
  RestoreOutcome outcome;
  {
    // The block ends before the result is shown, so the message appears under the normal pointer.
    Hourglass wait;
    outcome = RestoreMarkedLines(list_);
  }
  ShowRestoreDone(outcome);
}

void frmRestore::cmdClear_Click() {
  if (!ConfirmClear(list_)) return;
  int32_t deleted;
  {
    Hourglass wait;
    deleted = ClearMarkedLines(list_);
    // Deleting lines changes which record a row stands for, so the list is loaded again before the
    // count is reported. On false the window has closed itself and no count is shown.
    if (!LoadRecoveryGrid()) return;
  }
  ShowClearDone(deleted);
}

void frmRestore::cmdHelp_Click() {
  TheShell().DisplayContextHelp(HelpFile(), static_cast<int16_t>(kHelpRestore), kCaption);
}

void frmRestore::cmdCancel_Click() { reject(); }

}  // namespace q
