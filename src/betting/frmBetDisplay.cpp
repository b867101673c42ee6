/*
 * Fills and shows a read-only grid with the picks of one bet, one row per racer. Form_Load has to
 * be called after construction and before showing: the constructor only builds the window and
 * wires the ways to close it, while Form_Load takes the rows from BetDisplayRows. That call has no
 * arguments, so the caller must have set the bet to show in the shared state g first. Keys and
 * clicks on the grid are caught separately from those on the dialog, because the grid would
 * otherwise keep them.
 */
#include "betting/frmBetDisplay.h"

#include <QEvent>
#include <QLabel>

#include "betting/bet_display.h"
#include "betting/ticket_widgets.h"
#include "core/store.h"
#include "platform/flexgrid.h"
#include "platform/twips.h"
#include "platform/window_helpers.h"

namespace q {
namespace {

constexpr const char* kClickToClose = "Click on this table or press any key to close";
// Zero-based positions in the column list of Form_Load; hiding and centring go by these numbers,
// so they must move with the list.
constexpr int kPgmColumn = 3, kPostColumn = 4;

using namespace plat::layout;

constexpr plat::WindowDef kWindow = {.Name = "frmBetDisplay", .Caption = kBetDisplayCaption, .Width = 4200,
                                     .Height = 2640, .Border = FixedSingle};

constexpr plat::ControlDef kControls[] = {
    {.Name = "flxPicks", .Kind = Grid, .Rect = {120, 120, 3960, 1980}, .FixedRows = 1, .FixedCols = 0, .Rows = 1,
     .Cols = 5},
    {.Name = "Label1", .Kind = Label, .Rect = {120, 2220, 3960, 252}, .Text = kClickToClose},
};

}  // namespace

frmBetDisplay::frmBetDisplay(QWidget* owner) : QDialog(owner), ui_(plat::BuildWindow(this, kWindow, kControls)) {
  // A small tool window over its owner.
  setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
  flxPicks = ui_.Get<plat::FlexGrid>("flxPicks");
  Label1 = ui_.Get<QLabel>("Label1");
  connect(flxPicks, &plat::FlexGrid::Click, this, [this] { close(); });
  flxPicks->installEventFilter(this);
  // For reading only: no cell is shown as the current one.
  flxPicks->setHighLight(plat::FlexGrid::flexHighlightNever);
  // 120 is also the left margin of the grid in the layout: 120 + 3960 + 120 gives the window width
  // of 4200.
  plat::FitWidthToChildren(this, 120);
}

void frmBetDisplay::Form_Load() {
  Guard(this, [&] {
    // Cells that repeat the pick and its number above them merge, so the racers of a coupled
    // entry stand under one pick.
    flxPicks->setMergeCells(plat::FlexGrid::flexMergeRestrictColumns);
    flxPicks->setMergeCol(0, true);
    flxPicks->setMergeCol(1, true);
    // Without a race the grid keeps just the heading row from the layout.
    if (g.SelRace == 0) return;
    std::vector<std::vector<std::string>> rows;
    for (const PickRow& r : BetDisplayRows()) rows.push_back({r.Pick, r.BetNbr, r.Name, r.ProgramNbr, r.PostPos});
    flxPicks->setRedraw(false);
    FillGrid(*flxPicks, {{"Pick", 500}, {"Bet#", 500}, {"Name", 1300}, {"Pgm#", 500}, {"PP", 500}}, rows);
    // A width of 0 hides a column but keeps its place, so the column numbers stay valid whichever
    // of the two is switched off.
    if (!g.card.UseProgramNbr) flxPicks->setColWidth(kPgmColumn, 0);
    if (!g.card.UsePostPosition) flxPicks->setColWidth(kPostColumn, 0);
    int r0 = 0, r1 = 0, c0 = 0, c1 = -1;
    CenterGridCells(*flxPicks, r0, r1, c0, c1);
    // With only the heading present there are no body rows to align. Otherwise columns 0 to 1 and
    // 3 to 4 are centred, which leaves the names in column 2 as they are.
    if (flxPicks->Rows() > 1) {
      for (auto [first, last] : {std::pair{0, 1}, std::pair{kPgmColumn, kPostColumn}}) {
        int top = 1, bottom = -1;
        CenterGridCells(*flxPicks, top, bottom, first, last);
      }
    }
    flxPicks->setRedraw(true);
  });
}

void frmBetDisplay::keyPressEvent(QKeyEvent*) { close(); }

void frmBetDisplay::mouseReleaseEvent(QMouseEvent*) { close(); }

// The grid gets the key when it has the focus, so keyPressEvent of the dialog may not see it.
// Returning true keeps the closing key from also moving about in the grid.
bool frmBetDisplay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == flxPicks && event->type() == QEvent::KeyPress) {
    close();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace q
