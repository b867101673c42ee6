/*
 * Shows the odds of one race in a grid, one view at a time, and can page through rows, views and
 * races on a timer. Control runs downwards: a race option fills the race list, selecting a race
 * refills the bet types, and selecting a bet type redraws the grid through RefreshOdds and
 * ShowView. The shared state is oddsRace_ and curBetType_, which RefreshOdds takes again from the
 * lists before drawing. RefreshOdds closes the board when there is no race to show, which is why
 * Form_Load and ShowBoard test Closed() after work that may reach it.
 */
#include "payouts/frmDisplayOdds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>

#include "core/store.h"
#include "core/ui_port.h"
#include "payouts/board_ui.h"
#include "payouts/odds_board.h"
#include "payouts/payouts_board.h"
#include "platform/flexgrid.h"
#include "platform/list_click.h"
#include "platform/modal.h"
#include "platform/twips.h"
#include "platform/window_helpers.h"

namespace q {
namespace {

using namespace plat::layout;

constexpr plat::WindowDef kWindow = {.Name = "frmDisplayOdds", .Caption = "Display Odds", .Width = 6252,
                                     .Height = 6532, .Border = Sizable, .HelpTopic = kHelpDisplayOdds};

// Each Rect is left, top, width and height in twips, measured from the Container where one is
// named. The constructor looks the controls up by these names, so a name changed here must be
// changed there too.
constexpr plat::ControlDef kControls[] = {
    {.Name = "fraRaces", .Kind = Frame, .Rect = {600, 0, 5052, 852}, .Text = "Display odds for:"},
    {.Name = "optRacesUnfinished", .Kind = OptionButton, .Container = "fraRaces", .Rect = {120, 240, 1212, 252},
     .Text = "Unfinished", .TabIndex = 0},
    {.Name = "optRacesAll", .Kind = OptionButton, .Container = "fraRaces", .Rect = {120, 480, 1092, 252},
     .Text = "All", .TabIndex = 1},
    {.Name = "chkDefault", .Kind = CheckBox, .Container = "fraRaces", .Rect = {1920, 120, 1332, 192},
     .Text = "Set as default", .TabIndex = 2},
    // The race label and list start a little right of their design place, clear of "Unfinished",
    // which the desktop's font draws wider.
    {.Name = "Label1", .Kind = Label, .Container = "fraRaces", .Rect = {1440, 240, 504, 192}, .Text = "Race:",
     .ToolTip = "Select the race to display.", .Flags = Bold},
    {.Name = "comRaceName", .Kind = ComboBox, .Container = "fraRaces", .Rect = {1440, 480, 1692, 288},
     .TabIndex = 3, .Flags = DropDownList},
    {.Name = "Label2", .Kind = Label, .Container = "fraRaces", .Rect = {3240, 240, 1212, 252},
     .Text = "For Bet Type:", .ToolTip = "Select the type of bet to display.", .Flags = Bold},
    {.Name = "comBetType", .Kind = ComboBox, .Container = "fraRaces", .Rect = {3240, 480, 1692, 288},
     .TabIndex = 4, .Flags = DropDownList},
    {.Name = "flxOdds", .Kind = Grid, .Rect = {600, 960, 5055, 3855}},
    {.Name = "fraAutoRun", .Kind = Frame, .Rect = {600, 4920, 4932, 1212}, .Text = "Auto Run Settings"},
    {.Name = "fraOnOff", .Kind = Frame, .Container = "fraAutoRun", .Rect = {120, 240, 852, 852}},
    {.Name = "optAutoOn", .Kind = OptionButton, .Container = "fraOnOff", .Rect = {120, 240, 612, 252}, .Text = "On",
     .TabIndex = 5},
    {.Name = "optAutoOff", .Kind = OptionButton, .Container = "fraOnOff", .Rect = {120, 480, 612, 252},
     .Text = "Off", .TabIndex = 6},
    {.Name = "fraRaceSetting", .Kind = Frame, .Container = "fraAutoRun", .Rect = {1080, 240, 1212, 852},
     .Text = "Show races:"},
    {.Name = "optAutoRaceAll", .Kind = OptionButton, .Container = "fraRaceSetting", .Rect = {120, 240, 972, 252},
     .Text = "All", .TabIndex = 7},
    {.Name = "optAutoRaceSelected", .Kind = OptionButton, .Container = "fraRaceSetting",
     .Rect = {120, 480, 972, 252}, .Text = "Selected", .TabIndex = 8},
    {.Name = "fraBetSetting", .Kind = Frame, .Container = "fraAutoRun", .Rect = {2400, 240, 1212, 852},
     .Text = "Show bets:"},
    {.Name = "optAutoBetAll", .Kind = OptionButton, .Container = "fraBetSetting", .Rect = {120, 240, 972, 252},
     .Text = "All", .TabIndex = 9},
    {.Name = "optAutoBetSelected", .Kind = OptionButton, .Container = "fraBetSetting", .Rect = {120, 480, 972, 252},
     .Text = "Selected", .TabIndex = 10},
    {.Name = "txtInterval", .Kind = TextBox, .Container = "fraAutoRun", .Rect = {3720, 240, 372, 288}, .Text = "5",
     .TabIndex = 11},
    {.Name = "Label3", .Kind = Label, .Container = "fraAutoRun", .Rect = {4200, 240, 700, 372},
     .Text = "Interval (sec's)", .ToolTip = "Enter the number of seconds between updates of the window.",
     .Flags = WordWrap},
    {.Name = "cmdCancel", .Kind = CommandButton, .Container = "fraAutoRun", .Rect = {3720, 720, 1092, 372},
     .Text = "Close", .ToolTip = "Exit this window.", .TabIndex = 12},
};

// A board opened for the first time takes its design size, in which the grid holds its columns;
// a stored size is taken when above 5000, else 5000.
constexpr plat::GeometrySettings kPlace = {.Left = "OddsLeft", .Top = "OddsTop", .Width = "OddsWidth",
                                           .Height = "OddsHeight", .DefaultWidth = 6252, .DefaultHeight = 6532,
                                           .MinWidth = 5000, .MinHeight = 5000};

// Smallest size that holds the frames (twips).
constexpr int kMinWidth = 4932 + 200;
// The two frames' heights and 1000 for the grid and the gaps, 3064 in all. The wider frame, 5052,
// still fits the 5132 of kMinWidth.
constexpr int kMinHeight = 852 + 1212 + 1000;

// The one board there can be. The pointer turns null by itself when the board is deleted, but
// between closing and deletion it still points to the closed board, so users of it test Closed()
// as well.
QPointer<frmDisplayOdds>& OpenBoard() {
  static QPointer<frmDisplayOdds> board;
  return board;
}

// Selects the entry after the selected one, from the last (or none) the first; returns whether
// that went round to the first. Selecting runs the list's Click, also on the entry already shown.
bool SelectNextEntry(QComboBox* list) {
  // An empty list counts as gone round, so the auto-run moves on to the next race instead of
  // staying with it.
  if (list->count() == 0) return true;
  // With three entries, index 1 moves to 2 and the result is false; index 2 gives next = 3, so
  // entry 0 is selected and the result is true. No selection is index -1, which gives entry 0.
  const int next = list->currentIndex() + 1;
  const bool wrapped = next >= list->count();
  SelectByItemData(list, list->itemData(wrapped ? 0 : next).toInt());
  return wrapped;
}

}  // namespace

// Only finds and connects the controls. The lists and the grid are filled by Form_Load, which
// ShowBoard runs under Guard once the object is complete.
frmDisplayOdds::frmDisplayOdds() : BoardWindow(kPlace), ui_(plat::BuildWindow(this, kWindow, kControls)) {
  fraRaces = ui_.Get<QGroupBox>("fraRaces");
  fraAutoRun = ui_.Get<QGroupBox>("fraAutoRun");
  optRacesUnfinished = ui_.Get<QRadioButton>("optRacesUnfinished");
  optRacesAll = ui_.Get<QRadioButton>("optRacesAll");
  chkDefault = ui_.Get<QCheckBox>("chkDefault");
  comRaceName = ui_.Get<QComboBox>("comRaceName");
  comBetType = ui_.Get<QComboBox>("comBetType");
  flxOdds = ui_.Get<plat::FlexGrid>("flxOdds");
  flxOdds->setFocusPolicy(Qt::NoFocus);  // a board to read: Tab goes from the lists to the auto-run
  optAutoOn = ui_.Get<QRadioButton>("optAutoOn");
  optAutoOff = ui_.Get<QRadioButton>("optAutoOff");
  optAutoRaceAll = ui_.Get<QRadioButton>("optAutoRaceAll");
  optAutoRaceSelected = ui_.Get<QRadioButton>("optAutoRaceSelected");
  optAutoBetAll = ui_.Get<QRadioButton>("optAutoBetAll");
  optAutoBetSelected = ui_.Get<QRadioButton>("optAutoBetSelected");
  txtInterval = ui_.Get<QLineEdit>("txtInterval");
  MakeSecondsBox(txtInterval);
  cmdCancel = ui_.Get<QPushButton>("cmdCancel");
  setMinimumSize(plat::TwipsToPixelsX(kMinWidth), plat::TwipsToPixelsY(kMinHeight));

  // A change of option toggles both buttons, one off and one on; acting only on the one going on
  // fills the list once.
  for (QRadioButton* option : {optRacesAll, optRacesUnfinished})
    connect(option, &QRadioButton::toggled, this, [this](bool on) {
      if (on) Guard(this, [this] { FillRaceList(); });
    });
  connect(plat::ListClick::Of(comRaceName), &plat::ListClick::Click, this,
          [this] { Guard(this, [this] { comRaceName_Click(); }); });
  connect(plat::ListClick::Of(comBetType), &plat::ListClick::Click, this,
          [this] { Guard(this, [this] { RefreshOdds(); }); });
  connect(chkDefault, &QCheckBox::toggled, this, [this] { Guard(this, [this] { chkDefault_Click(); }); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { Guard(this, [this] { cmdCancel_Click(); }); });
}

frmDisplayOdds* frmDisplayOdds::IfOpen() {
  frmDisplayOdds* board = OpenBoard();
  return board && !board->Closed() ? board : nullptr;
}

void frmDisplayOdds::ShowBoard() {
  QPointer<frmDisplayOdds>& open = OpenBoard();
  // A closed board still waiting for its deletion counts as gone: a new one takes its place in the
  // pointer.
  if (!open || open->Closed()) {
    open = new frmDisplayOdds;
    // Form_Load can end with the board closed, so it is held weakly and tested before it is shown.
    QPointer<frmDisplayOdds> board = open.data();
    Guard(board, [&] { board->Form_Load(); });
    if (!board || board->Closed()) return;
  }
  plat::ShowModeless(open);
  open->activateWindow();
}

void frmDisplayOdds::CloseBoard() {
  if (frmDisplayOdds* board = IfOpen()) board->close();
}

void frmDisplayOdds::Form_Load() {
  RestorePlace();
  // The timer has been running since construction; with Off checked its ticks return at once.
  for (QRadioButton* option : {optAutoOff, optAutoRaceAll, optAutoBetAll}) option->setChecked(true);
  {
    // A default race whose first finisher is entered would be missing from the unfinished races,
    // so All is chosen for it. The signals are blocked because the list is filled explicitly just
    // below.
    const QSignalBlocker quietAll(optRacesAll), quietUnfinished(optRacesUnfinished);
    (g.card.Races(g.card.DefaultRace).Results(1) != 0 ? optRacesAll : optRacesUnfinished)->setChecked(true);
  }
  FillRaceList();
  if (Closed()) return;
  FillBetTypeList();
  // When no race could be selected but a default race is set, selecting the view has already run
  // RefreshOdds, which may have shown its message and closed the board.
  if (Closed()) return;
  // Also covers a board where nothing could be selected: RefreshOdds then tries all races before
  // giving up.
  RefreshOdds();
}

void frmDisplayOdds::FillRaceList() {
  const bool unfinished = optRacesUnfinished->isChecked();
  const std::vector<ListEntry> races = NamedRaceEntries(unfinished);
  FillList(comRaceName, races);
  oddsRace_ = g.card.DefaultRace;
  const int16_t race = OddsBoardListRace(races, unfinished, oddsRace_);
  if (race == 0) return;  // no entry selected; OddsRace keeps the default race
  oddsRace_ = race;
  // Runs comRaceName_Click, which refills the bet types and draws the odds, so filling the race
  // list also renews the rest of the board.
  SelectByItemData(comRaceName, race);
}

void frmDisplayOdds::comRaceName_Click() {
  const std::optional<int32_t> race = SelectedData(comRaceName);
  if (!race) return;
  // Setting the box can run chkDefault_Click. That does no harm: when it goes on, the selected
  // race is already the default and the same number is stored; when it goes off, nothing is
  // stored.
  chkDefault->setChecked(*race == g.card.DefaultRace);
  oddsRace_ = static_cast<int16_t>(*race);
  // Puts the view back to the pools, so a change of race does not keep the bet type shown before.
  FillBetTypeList();
  RefreshOdds();
}

void frmDisplayOdds::FillBetTypeList() {
  FillList(comBetType, OddsViewEntries(oddsRace_));
  // Without a race the list is left with no entry selected.
  if (oddsRace_ == 0) return;
  // Runs RefreshOdds through the list's Click, so the grid is drawn before this call returns.
  SelectByItemData(comBetType, kViewPools);
  curBetType_ = kViewPools;
}

void frmDisplayOdds::RefreshOdds() {
  if (Closed()) return;  // a board that closed itself ends its work there
  // No race is selected when, for instance, Unfinished is checked and every named race has its
  // first finisher. All races are tried before the board gives up.
  if (!SelectedData(comRaceName)) {
    {
      // Blocked so that the change of option does not fill the list a first time before the call
      // below.
      const QSignalBlocker quiet(optRacesAll), quietUnfinished(optRacesUnfinished);
      optRacesAll->setChecked(true);
    }
    // A race selected here re-enters RefreshOdds through the list's Click; with a selection
    // present, that inner call does not come into this branch again.
    FillRaceList();
    if (!SelectedData(comRaceName)) {
      Beep();
      MsgBox(kNoRacesToDisplay, vbOKOnly);
      close();
      return;
    }
  }
  oddsRace_ = static_cast<int16_t>(*SelectedData(comRaceName));
  // No selected view becomes -1, for which ShowView leaves the grid as it is.
  curBetType_ = SelectedData(comBetType).value_or(-1);
  ShowView();
}

void frmDisplayOdds::ShowView() {
  if (curBetType_ < 0) return;
  const OddsViewGrid view = OddsViewFor(oddsRace_, curBetType_);
  if (view.Heads.empty()) return;
  plat::FlexGrid* grid = flxOdds;
  const int cols = static_cast<int>(view.Heads.size());
  // Hidden while it is rebuilt, so the half-filled steps are not seen.
  grid->hide();
  // Cut down to the heading row first, so the rows of the previous view are gone before the
  // columns change.
  grid->setRows(1);
  grid->setCols(cols);
  grid->setFixedRows(1);
  grid->setFixedCols(2);
  for (int c = 0; c < cols; ++c) {
    grid->setTextMatrix(0, c, QString::fromStdString(view.Heads[static_cast<size_t>(c)]));
    grid->setColWidth(c, view.Widths[static_cast<size_t>(c)]);
  }
  int first = 0, last = 0, left = 0, right = cols - 1;
  CenterGridCells(*grid, first, last, left, right);
  grid->setRows(1 + static_cast<int>(view.Rows.size()));
  for (size_t r = 0; r < view.Rows.size(); ++r)
    for (int c = 0; c < cols; ++c)
      grid->setTextMatrix(static_cast<int>(r) + 1, c, QString::fromStdString(view.Rows[r][static_cast<size_t>(c)]));
  // Done once the grid has all its rows; the heading row was centered on its own above.
  for (int col : view.CenteredCols) {
    int top = 1, bottom = -1, l = col, rt = col;
    CenterGridCells(*grid, top, bottom, l, rt);
  }
  // A column too narrow for its texts in the desktop's font is widened just enough.
  const QFontMetrics metrics = grid->fontMetrics();
  const int padding = metrics.horizontalAdvance(QLatin1Char('0'));
  for (int c = 0; c < cols; ++c) {
    // A column the view gives width 0 keeps it, whatever its texts.
    if (view.Widths[static_cast<size_t>(c)] == 0) continue;
    int widest = metrics.horizontalAdvance(QString::fromStdString(view.Heads[static_cast<size_t>(c)]));
    for (const auto& row : view.Rows)
      widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(row[static_cast<size_t>(c)])));
    // Texts are measured in pixels but column widths are in twips. At 15 twips a pixel, a text of
    // 60 with padding of 8 needs 1020: a column of 900 is widened, one of 1200 stays.
    const int needed = plat::PixelsToTwipsX(widest + padding);
    if (needed > view.Widths[static_cast<size_t>(c)]) grid->setColWidth(c, needed);
  }
  grid->setRow(1);
  grid->setCol(cols - 1);
  grid->show();
}

void frmDisplayOdds::chkDefault_Click() {
  const std::optional<int32_t> race = SelectedData(comRaceName);
  // Clearing the box stores nothing; the card keeps its default race until the box is checked for
  // another one.
  if (chkDefault->isChecked() && race) g.card.DefaultRace = static_cast<int16_t>(*race);
}

void frmDisplayOdds::Timer1_Timer() {
  if (!optAutoOn->isChecked()) return;
  // A box that gives no time stops the timer, but the current tick still finishes its step.
  ApplyAutoRunInterval(Timer1, txtInterval);
  // The next page: the first row from the last page's top on that the grid does not show whole.
  // A row that does not fit even at the top is passed over, so the pages always move on.
  for (int r = nextTopRow_; r < flxOdds->Rows(); ++r) {
    // With 25 rows below the heading and 10 fitting, the ticks make row 11 and then row 21 the
    // top; on the tick after that no row is left to show and the loop runs out.
    if (!flxOdds->RowIsVisible(r) && r != flxOdds->TopRow()) {
      flxOdds->setTopRow(r);
      nextTopRow_ = r;
      return;
    }
  }
  // The whole view has been shown: the next view, and after the last view the next race.
  const bool wrapped = optAutoBetAll->isChecked() ? SelectNextEntry(comBetType) : true;
  // With Selected bets every view counts as the last, so the race changes each time its rows have
  // been shown. With Selected races as well, nothing moves on and RefreshOdds below draws the same
  // view again.
  if (wrapped && optAutoRaceAll->isChecked()) {
    // Noted before the race changes, because comRaceName_Click puts the view back to the pools and
    // the operator's selected view would be lost.
    if (std::optional<int32_t> view = SelectedData(comBetType)) autoRunView_ = *view;
    // The result is not needed: after the last race the first simply follows.
    SelectNextEntry(comRaceName);
    if (std::optional<int32_t> race = SelectedData(comRaceName)) oddsRace_ = static_cast<int16_t>(*race);
    FillBetTypeList();
    if (optAutoBetSelected->isChecked()) SelectByItemData(comBetType, autoRunView_);
    else SelectByItemData(comBetType, kViewPools);
  }
  RefreshOdds();
  // A view without rows has only the heading, so there is no row 1 to scroll to.
  if (flxOdds->Rows() > 1) flxOdds->setTopRow(1);
  nextTopRow_ = 1;
}

void frmDisplayOdds::cmdCancel_Click() { CloseAndFocusMain(); }

void frmDisplayOdds::Form_Resize() {
  const int w = width(), h = height();
  // At a height of 6532 twips the grid gets 6532 - 852 - 1212 - 600 = 3868. From its top at 960 it
  // ends at 4828, just above the auto-run frame, which starts at 4920. The lower bound keeps the
  // height positive in a very low window.
  const int gridHeight =
      std::max(h - fraRaces->height() - fraAutoRun->height() - plat::TwipsToPixelsY(600), plat::TwipsToPixelsY(200));
  // Up to 6000 twips the grid follows the window with 300 free on each side; above that it keeps
  // 5052 and is centered, which at a width of 6252 gives the design's left edge of 600.
  const int gridWidth = w > plat::TwipsToPixelsX(6000) ? plat::TwipsToPixelsX(5052) : w - plat::TwipsToPixelsX(600);
  flxOdds->setGeometry((w - gridWidth) / 2, flxOdds->y(), gridWidth, gridHeight);
  fraRaces->move((w - fraRaces->width()) / 2, fraRaces->y());
  fraAutoRun->move((w - fraAutoRun->width()) / 2, h - fraAutoRun->height() - plat::TwipsToPixelsY(400));
}

}  // namespace q
