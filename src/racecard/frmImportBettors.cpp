/*
 * Shows the bettors read from another card file with the planned treatment of each, lets the
 * operator change it by clicking, and merges the result into the card. PlanImport makes the rows
 * and WriteRow puts them in the grid, which from then on is the only place the plan is kept: a
 * click reads its row back, changes it and writes it again, and OK reads the rows once more for
 * MergeImport. The hidden columns carry the numbers that tie a row to its bettors, so sorting does
 * no harm.
 */
#include "racecard/frmImportBettors.h"

#include <QLabel>
#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <vector>

#include "core/errors.h"
#include "core/store.h"
#include "core/text.h"
#include "core/ui_port.h"
#include "platform/flexgrid.h"
#include "platform/twips.h"
#include "platform/window_helpers.h"
#include "shell/program_help.h"
#include "shell/shell.h"

namespace q {
namespace {

constexpr const char* kCaption = "Bring in Bettors from another File";
constexpr const char* kInstructions =
    "Click on Action, E-mail, Phone, or Info flag to toggle those values."
    "    'Y' indicates to overlay, 'N' do not overlay, 'ND' indicates that new data will replace an "
    "empty data field, and ' * ' indicates that the current data will not be affected.";
constexpr const char* kImported = "Bettors imported successfully.";

struct GridColumn {
  const char* Head;
  int Width;  // twips; 0 hides the column
};
// The entries stand in the order of the column constants, since kColumns is indexed with colAction
// and colName. The two columns of width 0 hold a row's numbers out of sight.
constexpr GridColumn kColumns[kImportColumns] = {
    {"Bettor Name", 1300}, {"Action", 1000}, {"IBR", 0}, {"E-m", 400}, {"Ph", 400}, {"Info", 400}, {"BR", 0},
};
constexpr int kHeadHeight = 450;

using namespace plat::layout;

constexpr plat::WindowDef kWindow = {.Name = "frmImportBettors", .Caption = kCaption, .Width = 5400, .Height = 4860,
                                     .Border = FixedSingle, .HelpTopic = kHelpImportBettors};

// Esc cancels; Enter presses nothing.
constexpr plat::ControlDef kControls[] = {
    {.Name = "lblBroughtIn", .Kind = Label, .Rect = {120, 120, 5160, 255}, .Text = "Bettor info to be brought in:"},
    {.Name = "flxBettor", .Kind = Grid, .Rect = {120, 420, 5160, 2640}, .FixedRows = 1, .FixedCols = 0, .Rows = 1,
     .Cols = kImportColumns},
    {.Name = "lblInstructions2", .Kind = Label, .Rect = {120, 3180, 5160, 1080}, .Flags = WordWrap},
    {.Name = "cmdOK", .Kind = CommandButton, .Rect = {1356, 4380, 1500, 372}, .Text = "Process Bettors",
     .ToolTip = "Bring the displayed bettors into the open file."},
    {.Name = "cmdCancel", .Kind = CommandButton, .Rect = {2976, 4380, 1092, 372}, .Text = "Cancel",
     .ToolTip = "Exit without performing import.", .Flags = Cancel},
    {.Name = "cmdHelp", .Kind = CommandButton, .Rect = {4188, 4380, 1092, 372}, .Text = "Help"},
};

// The given widths are the least each column gets: the Action column holds its longest text in
// the desktop's font, and the name column takes what the grid has to spare, so names show whole.
void FitColumns(plat::FlexGrid& grid) {
  // Measured in pixels, while the grid's column widths are in twips, hence the conversions below.
  const QFontMetrics metrics = grid.fontMetrics();
  int action = 0;
  for (ImportAction a : {ImportAction::AddAsNew, ImportAction::Overlay, ImportAction::NewData,
                         ImportAction::KeepCurrent, ImportAction::NoChange})
    action = std::max(action, metrics.horizontalAdvance(QString::fromLatin1(ActionText(a))));
  // If the longest text takes 80 pixels and an average character 6, the column needs 92. At 15
  // twips a pixel that is 1380, which beats the minimum of 1000.
  action += 2 * metrics.averageCharWidth();  // the cell's margins
  grid.setColWidth(colAction, std::max(kColumns[colAction].Width, plat::PixelsToTwipsX(action)));
  // Room for a vertical scroll bar is always set aside, so a long list does not push the last
  // column out of view.
  const int inner = grid.width() - 2 * grid.frameWidth() - grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  int others = 0;
  for (int c = 0; c < kImportColumns; ++c)
    if (c != colName) others += grid.ColWidth(c);
  // With Action at 1000 and the three flags at 400 each, the others take 2200; an inner width of
  // 4800 leaves 2600 for names. If less than 1300 were left, the name column would keep 1300.
  grid.setColWidth(colName, std::max(kColumns[colName].Width, plat::PixelsToTwipsX(inner) - others));
}

}  // namespace

frmImportBettors::frmImportBettors(QWidget* owner) : QDialog(owner), ui_(plat::BuildWindow(this, kWindow, kControls)) {
  flxBettor = ui_.Get<plat::FlexGrid>("flxBettor");
  lblInstructions2 = ui_.Get<QLabel>("lblInstructions2");
  cmdOK = ui_.Get<QPushButton>("cmdOK");
  cmdCancel = ui_.Get<QPushButton>("cmdCancel");
  cmdHelp = ui_.Get<QPushButton>("cmdHelp");

  connect(flxBettor, &plat::FlexGrid::Click, this, [this] { Guard(this, [&] { flxBettor_Click(); }); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { Guard(this, [&] { cmdOK_Click(); }); });
  // An error in Cancel is reported and the window closes all the same.
  connect(cmdCancel, &QPushButton::clicked, this, [this] { Guard(this, [&] { cmdCancel_Click(); }, true); });
  connect(cmdHelp, &QPushButton::clicked, this, [this] { Guard(this, [&] { cmdHelp_Click(); }); });

  Guard(this, [this] { Form_Load(); });
}

void frmImportBettors::Form_Load() {
  lblInstructions2->setText(QString::fromLatin1(kInstructions));
  plat::FlexGrid& grid = *flxBettor;
  // Painting stays off until the list is filled and sorted; every path through here must reach the
  // matching call at the end.
  grid.setRedraw(false);
  grid.Clear();
  grid.setRows(1);
  grid.setCols(kImportColumns);
  for (int c = 0; c < kImportColumns; ++c) {
    grid.setTextMatrix(0, c, QString::fromLatin1(kColumns[c].Head));
    grid.setColWidth(c, kColumns[c].Width);
  }
  grid.setRowHeight(0, kHeadHeight);
  // Needs the widths set in the loop above, because it adds up the columns as they stand.
  FitColumns(grid);
  const std::vector<ImportRow> plan = PlanImport(g.card, g.setup.ImportBettors, g.setup.ImportBettorCount);
  for (const ImportRow& row : plan) {
    grid.AddItem(QString());
    // The row just added is the last one, hence Rows() - 1.
    WriteRow(grid.Rows() - 1, row);
  }
  if (grid.Rows() > 1) {
    // A name that is a number sorts by its value.
    grid.SortRows(1, grid.Rows() - 1, colName, colName, plat::FlexGrid::flexSortGenericAscending);
    int firstRow = 1, lastRow = -1, firstCol = colEmail, lastCol = colInfo;
    CenterGridCells(grid, firstRow, lastRow, firstCol, lastCol);
    // The current cell starts on the first bettor. With no bettors only the header row exists and
    // there is nothing to select.
    grid.setRow(1);
    grid.setCol(colName);
  }
  grid.setRedraw(true);
}

// The inverse of WriteRow: whatever one writes the other must be able to read, or a change is lost
// at the next click. A new field of the plan needs a column and a line in both.
ImportRow frmImportBettors::ReadRow(int row) const {
  const plat::FlexGrid& grid = *flxBettor;
  ImportRow plan;
  plan.Name = grid.TextMatrix(row, colName).toStdString();
  plan.Action = ActionFromText(grid.TextMatrix(row, colAction).toStdString());
  // Import is the number by which the merge finds the bettor among ImportBettors; the row's
  // position will not do after sorting.
  plan.Import = To16(static_cast<long long>(Val(grid.TextMatrix(row, colIBR).toStdString())));
  plan.Match = To16(static_cast<long long>(Val(grid.TextMatrix(row, colBR).toStdString())));
  for (int c : kFlagColumns) plan.Flag(c) = FlagFromText(grid.TextMatrix(row, c).toStdString());
  return plan;
}

void frmImportBettors::WriteRow(int row, const ImportRow& plan) {
  plat::FlexGrid& grid = *flxBettor;
  grid.setTextMatrix(row, colName, QString::fromStdString(plan.Name));
  grid.setTextMatrix(row, colAction, QString::fromLatin1(ActionText(plan.Action)));
  grid.setTextMatrix(row, colIBR, QString::fromStdString(CStr(static_cast<long long>(plan.Import))));
  grid.setTextMatrix(row, colBR, QString::fromStdString(CStr(static_cast<long long>(plan.Match))));
  for (int c : kFlagColumns) grid.setTextMatrix(row, c, QString::fromLatin1(FlagText(plan.Flag(c))));
}

void frmImportBettors::flxBettor_Click() {
  plat::FlexGrid& grid = *flxBettor;
  const int row = grid.Row();
  if (row < grid.FixedRows()) return;  // the header row: the list is empty
  const int column = grid.Col();
  ImportRow plan = ReadRow(row);
  // The click works on a copy of the row and may change more than the clicked cell, so the whole
  // row is written back. The result is the column where the cursor belongs afterwards.
  const int moved = ClickImportRow(plan, column, g.card, g.setup.ImportBettors);
  WriteRow(row, plan);
  if (moved != column) grid.setCol(moved);
}

void frmImportBettors::cmdOK_Click() {
  plat::FlexGrid& grid = *flxBettor;
  // With only the header there is nothing to merge; the window stays open and the card is not
  // marked as changed.
  if (grid.Rows() <= grid.FixedRows()) return;
  std::vector<ImportRow> plan;
  // Starts below the header. The rows go to the merge in the order shown, not in the order
  // PlanImport made them.
  for (int r = grid.FixedRows(); r < grid.Rows(); ++r) plan.push_back(ReadRow(r));
  MergeImport(g.card, plan, g.setup.ImportBettors);
  Beep();
  MsgBox(kImported, vbOKOnly);
  g.DataChanged = true;
  accept();
}

void frmImportBettors::cmdCancel_Click() { reject(); }

void frmImportBettors::cmdHelp_Click() { TheShell().DisplayContextHelp(HelpFile(), kHelpImportBettors, kCaption); }

// Cancel and the window's close box both end here. accept does not, so processing the list leaves
// AbortFlag alone.
void frmImportBettors::reject() {
  g.AbortFlag = true;
  QDialog::reject();
}

}  // namespace q
