#include "reports/frmListBets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QAbstractItemView>
#include <array>
#include <unordered_map>

#include "core/display.h"
#include "core/race_helpers.h"
#include "core/store.h"
#include "core/text.h"
#include "platform/flexgrid.h"
#include "platform/layout.h"
#include "platform/list_click.h"
#include "platform/twips.h"
#include "platform/window_helpers.h"
#include "reports/grid_columns.h"
#include "payouts/board_ui.h"
#include "reports/pick_lists.h"
#include "shell/shell.h"
#include "shell/shell_windows.h"

namespace q {
namespace {

using namespace plat::layout;

constexpr const char* kEditMsg = "To edit a bet, click on the row containing the bet in the list above.";

constexpr plat::WindowDef kWindow = {.Name = "frmListBets", .Caption = "List Bets", .Width = 7700, .Height = 5500,
                                     .Border = Sizable, .HelpTopic = kHelpListBets};

constexpr plat::ControlDef kControls[] = {
    {.Name = "Label1", .Kind = Label, .Rect = {-120, 0, 732, 252}, .Text = "Race:", .Align = AlignRight},
    {.Name = "chkDefault", .Kind = CheckBox, .Rect = {960, 0, 1332, 192}, .Text = "Set as default", .TabIndex = 0},
    {.Name = "Label3", .Kind = Label, .Rect = {2280, 0, 612, 252}, .Text = "Bettor:", .Align = AlignRight},
    {.Name = "Label2", .Kind = Label, .Rect = {4440, 0, 852, 252}, .Text = "Bet Type:", .Align = AlignRight},
    {.Name = "comRaceName", .Kind = ComboBox, .Rect = {120, 240, 2052, 288}, .TabIndex = 1, .Flags = DropDownList},
    {.Name = "comBettor", .Kind = ComboBox, .Rect = {2400, 240, 1932, 288}, .TabIndex = 2, .Flags = DropDownList},
    {.Name = "comBetType", .Kind = ComboBox, .Rect = {4560, 240, 1212, 288}, .TabIndex = 3, .Flags = DropDownList},
    {.Name = "fraWin", .Kind = Frame, .Rect = {6000, 0, 1572, 612}},
    {.Name = "optAllBets", .Kind = OptionButton, .Container = "fraWin", .Rect = {120, 120, 1212, 192}, .Text = "All Bets",
     .TabIndex = 4},
    {.Name = "optWinnersOnly", .Kind = OptionButton, .Container = "fraWin", .Rect = {120, 360, 1332, 192},
     .Text = "Winners Only", .TabIndex = 5},
    {.Name = "flxBets", .Kind = Grid, .Rect = {120, 600, 7452, 3612}, .TabIndex = 7},
    {.Name = "fraTotals", .Kind = Frame, .Rect = {120, 4320, 4572, 1092}, .Text = "Totals for listed bets"},
    {.Name = "lblTotalCap", .Kind = Label, .Container = "fraTotals", .Rect = {120, 360, 972, 252}, .Text = "Amount Bet:",
     .Align = AlignRight},
    {.Name = "lblTotal", .Kind = Label, .Container = "fraTotals", .Rect = {1200, 360, 1092, 252}, .Flags = Bold},
    {.Name = "lblWonCap", .Kind = Label, .Container = "fraTotals", .Rect = {2520, 360, 732, 252}, .Text = " Won:",
     .Align = AlignRight, .Flags = GrowLeftward},
    {.Name = "lblWon", .Kind = Label, .Container = "fraTotals", .Rect = {3360, 360, 1092, 252}, .Flags = Bold},
    {.Name = "lblCollectedCap", .Kind = Label, .Container = "fraTotals", .Rect = {120, 600, 972, 252},
     .Text = " Collected:", .Align = AlignRight},
    {.Name = "lblCollected", .Kind = Label, .Container = "fraTotals", .Rect = {1200, 600, 1092, 252}, .Flags = Bold},
    {.Name = "lblDistributedCap", .Kind = Label, .Container = "fraTotals", .Rect = {2280, 600, 972, 252},
     .Text = "Distributed:", .Align = AlignRight, .Flags = GrowLeftward},
    {.Name = "lblDistributed", .Kind = Label, .Container = "fraTotals", .Rect = {3360, 600, 1092, 252}, .Flags = Bold},
    {.Name = "lblDue", .Kind = Label, .Container = "fraTotals", .Rect = {120, 840, 4332, 252}, .Align = AlignCenter,
     .Flags = Bold},
    {.Name = "lblEditMsg", .Kind = Label, .Rect = {4800, 4440, 1212, 1092}, .Text = kEditMsg, .FontSize = 8,
     .Align = AlignCenter, .Flags = WordWrap},
    {.Name = "cmdCancel", .Kind = CommandButton, .Rect = {6120, 5040, 1452, 372}, .Text = "Close",
     .ToolTip = "Close the List Bets window.", .TabIndex = 6, .Flags = Cancel},
};

// Widths of the grid's columns (twips); the collected and distributed columns (5, 6) show only
// while their totals do.
constexpr int kColWidths[kBetListCols] = {0, 0, 600, 800, 800, 700, 700, 700, 700, 700, 750, 400, 2500, 0};
constexpr int kSeparatorHeight = 10;

// The window's size when it opens, from the main window's, and the smallest it may be made (the
// sizes of the whole window, frame included).
constexpr int kMinHeight = 3500, kMinWidth = 7700;
// What the frame of a child window takes of those sizes, and the room around the grid: the grid
// is the client area less 1900 twips high and 250 wide, the totals 100 below it.
constexpr int kFrameHeight = 400, kFrameWidth = 80;
constexpr int kGridTop = 600, kGridLeft = 120, kBelowGrid = 1900, kBesideGrid = 250;

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// A control's rectangle as designed.
plat::TwipsBox DesignRect(std::string_view name) {
  for (const plat::ControlDef& c : kControls)
    if (c.Name == name) return c.Rect;
  return {};
}

// Counts a stretch of work during which the list is not built.
struct Quiet {
  explicit Quiet(int& n) : N(n) { ++N; }
  ~Quiet() { --N; }
  int& N;
};

// The number of the selected entry; 0 when none is selected.
int16_t Selected(const QComboBox* list) { return static_cast<int16_t>(SelectedData(list).value_or(0)); }

}  // namespace

frmListBets::frmListBets(QWidget* parent) : QWidget(parent), ui_(plat::BuildWindow(this, kWindow, kControls)) {
  chkDefault = ui_.Get<QCheckBox>("chkDefault");
  comRaceName = ui_.Get<QComboBox>("comRaceName");
  comBettor = ui_.Get<QComboBox>("comBettor");
  comBetType = ui_.Get<QComboBox>("comBetType");
  optAllBets = ui_.Get<QRadioButton>("optAllBets");
  optWinnersOnly = ui_.Get<QRadioButton>("optWinnersOnly");
  flxBets = ui_.Get<plat::FlexGrid>("flxBets");
  fraTotals = ui_.Get<QGroupBox>("fraTotals");
  lblTotal = ui_.Get<QLabel>("lblTotal");
  lblWon = ui_.Get<QLabel>("lblWon");
  lblCollectedCap = ui_.Get<QLabel>("lblCollectedCap");
  lblCollected = ui_.Get<QLabel>("lblCollected");
  lblDistributedCap = ui_.Get<QLabel>("lblDistributedCap");
  lblDistributed = ui_.Get<QLabel>("lblDistributed");
  lblDue = ui_.Get<QLabel>("lblDue");
  lblEditMsg = ui_.Get<QLabel>("lblEditMsg");
  cmdCancel = ui_.Get<QPushButton>("cmdCancel");
  setMinimumSize(plat::TwipsToPixelsX(kMinWidth - kFrameWidth), plat::TwipsToPixelsY(kMinHeight - kFrameHeight));
  // A caption widened to its text keeps its figure beside it, not under it.
  for (auto [caption, value] : {std::pair{"lblTotalCap", lblTotal}, std::pair{"lblCollectedCap", lblCollected}}) {
    const int right = ui_.Get<QLabel>(caption)->geometry().right() + plat::TwipsToPixelsX(60);
    if (value->x() < right) value->move(right, value->y());
  }

  connect(plat::ListClick::Of(comRaceName), &plat::ListClick::Click, this, Guarded(this, &frmListBets::comRaceName_Click));
  connect(plat::ListClick::Of(comBettor), &plat::ListClick::Click, this, Guarded(this, &frmListBets::comBettor_Click));
  connect(plat::ListClick::Of(comBetType), &plat::ListClick::Click, this, Guarded(this, &frmListBets::comBetType_Click));
  connect(optAllBets, &QRadioButton::clicked, this, Guarded(this, &frmListBets::optAllBets_Click));
  connect(optWinnersOnly, &QRadioButton::clicked, this, Guarded(this, &frmListBets::optWinnersOnly_Click));
  connect(chkDefault, &QCheckBox::clicked, this, Guarded(this, &frmListBets::chkDefault_Click));
  connect(flxBets, &plat::FlexGrid::Click, this, Guarded(this, &frmListBets::flxBets_Click));
  connect(cmdCancel, &QPushButton::clicked, this, Guarded(this, &frmListBets::cmdCancel_Click));
}

bool frmListBets::Minimized() const {
  const QWidget* frame = parentWidget() ? parentWidget() : this;
  return frame->isMinimized();
}

void frmListBets::Form_Load() {
  PlaceFromMainWindow();
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  {
    Quiet quiet(quiet_);
    SetUpGrid();
    FillRaceList();
    FillBettorList();
    FillBetTypeList();
    if (g.reports.WinnersOnly) optWinnersOnly->setChecked(true);
    else optAllBets->setChecked(true);
    FitTopRow();
  }
  BuildBetList(false);
  loaded_ = true;
  RestoreDefaultPointer();
}

void frmListBets::PlaceFromMainWindow() {
  auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
  const double height = std::max<double>(g.MainHeight < 5500 ? kMinHeight : g.MainHeight - 2000, kMinHeight);
  const double width = std::max<double>(g.MainWidth < 6400 ? 6000 : g.MainWidth - 400, kMinWidth);
  if (!frame) {
    plat::ResizeTwips(this, width - kFrameWidth, height - kFrameHeight);
    return;
  }
  frame->setMinimumSize(plat::TwipsToPixelsX(kMinWidth), plat::TwipsToPixelsY(kMinHeight));
  plat::ResizeTwips(frame, width, height);
  // The bet list rebuilds whenever it becomes the active child window, also when the main window
  // comes back to the front with it active.
  connect(frame, &QMdiSubWindow::aboutToActivate, this, [this] { Guard(this, [&] { Form_Activate(); }); });
  if (QWidget* top = frame->window()) top->installEventFilter(this);
}

void frmListBets::SetUpGrid() {
  flxBets->setRedraw(false);
  flxBets->setCols(kBetListCols);
  flxBets->setRows(1);
  flxBets->setFixedRows(1);
  flxBets->setFixedCols(3);
  // A clicked bet shows itself by its colours, so the grid draws no selection of its own.
  flxBets->setHighLight(plat::FlexGrid::flexHighlightNever);
  for (int c = 0; c < kBetListCols; ++c) {
    flxBets->setTextMatrix(0, c, QString::fromLatin1(kBetListHeads[c]));
    flxBets->setColWidth(c, kColWidths[c]);
  }
  WidenColumnsToText(*flxBets, 0);
  amountWidth_ = flxBets->ColWidth(blcCollected);
  WidenNameColumns();
  // A ticket's number, race, bettor and amounts show once over its bet rows.
  flxBets->setMergeCells(plat::FlexGrid::flexMergeRestrictColumns);
  for (int c = blcTicket; c <= blcDistributed; ++c) flxBets->setMergeCol(c, true);
  flxBets->setRedraw(true);
}

void frmListBets::Form_Activate() {
  if (!loaded_) return;
  // The List Bets command may have put the choice back to all bets.
  (g.reports.WinnersOnly ? optWinnersOnly : optAllBets)->setChecked(true);
  BuildBetList(false);
}

bool frmListBets::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::WindowActivate && watched == window()) {
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (frame && frame->mdiArea() && frame->mdiArea()->activeSubWindow() == frame)
      Guard(this, [&] { Form_Activate(); });
  }
  return QWidget::eventFilter(watched, event);
}

void frmListBets::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Guard(this, [&] { Form_Resize(); });
}

void frmListBets::Form_Resize() {
  if (!flxBets || Minimized()) return;
  const plat::TwipsRect client = plat::GeometryTwips(this);
  const int gridHeight = std::max(0, client.Height - kBelowGrid);
  const int gridWidth = std::max(0, client.Width - kBesideGrid);
  plat::PlaceTwips(flxBets, kGridLeft, kGridTop, gridWidth, gridHeight);
  const plat::TwipsRect totals = plat::GeometryTwips(fraTotals);
  const int totalsTop = kGridTop + gridHeight + 100;
  plat::MoveTwips(fraTotals, totals.Left, totalsTop);
  const plat::TwipsRect close = plat::GeometryTwips(cmdCancel);
  plat::MoveTwips(cmdCancel, close.Left, totalsTop + 100);
  // The note beside the Close button takes the room from the totals' top down to the window's
  // bottom, so its lines show whole in the desktop's font.
  const int noteLeft = DesignRect("lblEditMsg").Left;
  plat::PlaceTwips(lblEditMsg, noteLeft, totalsTop, std::max(DesignRect("lblEditMsg").Width, close.Left - 60 - noteLeft),
                   std::max(DesignRect("lblEditMsg").Height, client.Height - totalsTop));
}

void frmListBets::FitTopRow() {
  using plat::TwipsToPixelsX;
  const int gap = TwipsToPixelsX(228);  // between the lists, as designed
  // A list is widened to its longest entry, up to half as wide again; its drop-down shows every
  // entry whole.
  auto fitList = [&](QComboBox* list, std::string_view name, int left) {
    const plat::TwipsBox r = DesignRect(name);
    int text = 0;
    for (int i = 0; i < list->count(); ++i) text = std::max(text, list->fontMetrics().horizontalAdvance(list->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(list);
    const int needed = list->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text, list->height()), list).width();
    const int design = TwipsToPixelsX(r.Width);
    list->view()->setMinimumWidth(needed);
    list->setGeometry(left, list->y(), std::clamp(needed, design, design * 3 / 2), list->height());
  };
  auto label = [&](const char* name) { return ui_.Get<QLabel>(name); };
  // The label above a list moves with it, keeping its design place to the list.
  auto placeLabel = [&](QLabel* l, std::string_view name, std::string_view listName, int listLeft) {
    const int offset = TwipsToPixelsX(DesignRect(name).Left - DesignRect(listName).Left);
    l->move(listLeft + offset, l->y());
  };

  fitList(comRaceName, "comRaceName", comRaceName->x());
  // "Bettor:" reads right-aligned in its box; its text starts after "Set as default".
  QLabel* bettorCaption = label("Label3");
  const int captionWidth = bettorCaption->fontMetrics().horizontalAdvance(bettorCaption->text());
  const int bettorDesign = TwipsToPixelsX(DesignRect("comBettor").Left);
  const int captionRight = TwipsToPixelsX(DesignRect("Label3").Left + DesignRect("Label3").Width);
  const int push = std::max({0, chkDefault->geometry().right() + gap / 2 - (captionRight - captionWidth),
                             comRaceName->geometry().right() + gap - bettorDesign});
  fitList(comBettor, "comBettor", bettorDesign + push);
  placeLabel(bettorCaption, "Label3", "comBettor", comBettor->x());
  const int typeLeft = std::max(TwipsToPixelsX(DesignRect("comBetType").Left), comBettor->geometry().right() + gap);
  fitList(comBetType, "comBetType", typeLeft);
  placeLabel(label("Label2"), "Label2", "comBetType", comBetType->x());
  QWidget* options = ui_.Get<QGroupBox>("fraWin");
  plat::FitWidthToChildren(options, 60);
  options->move(std::max(TwipsToPixelsX(DesignRect("fraWin").Left), comBetType->geometry().right() + gap), options->y());
  // The window is never made narrower than its top row.
  const int least = std::max(TwipsToPixelsX(kMinWidth - kFrameWidth), options->geometry().right() + TwipsToPixelsX(128));
  setMinimumWidth(least);
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
    frame->setMinimumWidth(least + frame->width() - width());
}

void frmListBets::WidenNameColumns() {
  // The races, bettors and bet types a row can name are few: the columns that show them are made
  // wide enough for the longest (a bettor's name up to three times the designed width).
  const QFontMetrics fm(flxBets->font());
  const int pad = 10;
  auto widen = [&](int col, const std::vector<std::string>& texts, int most) {
    int needed = 0;
    for (const std::string& t : texts) needed = std::max(needed, fm.horizontalAdvance(Q(t)));
    const int twips = std::min(plat::PixelsToTwipsX(needed + pad), most);
    if (twips > flxBets->ColWidth(col)) flxBets->setColWidth(col, twips);
  };
  std::vector<std::string> races, bettors, types;
  for (int16_t r = 1; r <= kRaceCount; ++r)
    if (!g.card.Races(r).Name.empty()) races.push_back(Str(static_cast<long long>(r)) + " - " + g.card.Races(r).Name);
  for (const ListEntry& e : BettorEntries()) bettors.push_back(e.Text);
  for (int16_t k = btWin; k <= btAcrossTheBoard; ++k) types.push_back(g.BetTypeName(k));
  widen(blcRaceName, races, 3 * kColWidths[blcRaceName]);
  widen(blcBettor, bettors, 3 * kColWidths[blcBettor]);
  widen(blcBetType, types, 3 * kColWidths[blcBetType]);
  // Picks with what they won: an Exacta's room for its note.
  widen(blcPicks, {" 12,14 (2 correct, 12 winning bets)"}, 2 * kColWidths[blcPicks]);
}

void frmListBets::FillRaceList() {
  std::vector<ListEntry> races = RaceEntries(true);
  FillList(comRaceName, races);
  // The default race, moved forward to a named race (without setting DataChanged).
  AdvanceToNamedRace();
  g.SelRace = g.card.DefaultRace;
  // A default race missing from the list (no named race from it on) opens on "All Races".
  if (IndexOfData(races, g.SelRace) < 0) g.SelRace = 0;
  SelectByItemData(comRaceName, g.SelRace);
}

void frmListBets::FillBettorList() {
  FillList(comBettor, BettorEntries());
  SelectByItemData(comBettor, 0);
}

void frmListBets::FillBetTypeList() {
  FillList(comBetType, BetTypeEntries(true, false, false, true, g.SelRace));
  SelectByItemData(comBetType, 0);
}

void frmListBets::comRaceName_Click() {
  if (comRaceName->currentIndex() < 0) return;
  const int16_t race = Selected(comRaceName);
  chkDefault->setChecked(race == g.card.DefaultRace);
  g.SelRace = race;
  {
    Quiet quiet(quiet_);
    FillBetTypeList();
    FitTopRow();
  }
  BuildBetList(false);
}

void frmListBets::comBettor_Click() { BuildBetList(false); }

void frmListBets::comBetType_Click() { BuildBetList(false); }

void frmListBets::optAllBets_Click() {
  if (!g.reports.WinnersOnly) return;
  g.reports.WinnersOnly = false;
  BuildBetList(false);
}

void frmListBets::optWinnersOnly_Click() {
  if (g.reports.WinnersOnly) return;
  g.reports.WinnersOnly = true;
  BuildBetList(false);
}

void frmListBets::chkDefault_Click() {
  if (!chkDefault->isChecked()) return;  // unchecking keeps the default race
  if (comRaceName->currentIndex() < 0) {
    chkDefault->setChecked(false);
    return;
  }
  g.card.DefaultRace = Selected(comRaceName);
}

void frmListBets::BuildBetList(bool ReshowOldRow) {
  if (quiet_ > 0) return;
  if (comRaceName->currentIndex() >= 0) g.SelRace = Selected(comRaceName);
  if (comBettor->currentIndex() >= 0) g.SelBettor = Selected(comBettor);
  const BetListFilter filter{g.SelRace, g.SelBettor, Selected(comBetType), g.reports.WinnersOnly};
  const BetList list = q::BuildBetList(filter);

  // Filled while it does not repaint, shown once at the end. The rows the grid has already are
  // written over, every cell and height, rather than cut and made again.
  flxBets->setRedraw(false);
  flxBets->setRows(static_cast<int>(list.Rows.size()) + 1);
  // A ticket's texts stand on each of its rows, and amounts and bet types repeat through the
  // list: each is made into the grid's text once and shared.
  BetListCellWriter writer(list);
  std::array<QString, kBetListCols> ticketTexts;
  int32_t ticketOfTexts = 0;
  std::unordered_map<std::string, QString> repeated;
  auto shared = [&](const std::string& text) -> const QString& {
    auto [it, made] = repeated.try_emplace(text);
    if (made) it->second = Q(text);
    return it->second;
  };
  auto isTicketCol = [](int c) { return c == blcRace || (c >= blcTicket && c <= blcDistributed) || c == blcKey; };
  const QString none;
  int r = 1;
  for (const BetListRow& row : list.Rows) {
    const BetListCells& cells = writer.Cells(row);
    if (row.Separator) {
      for (int c = 0; c < kBetListCols; ++c) flxBets->setTextMatrix(r, c, c == blcKey ? Q(cells[blcKey]) : none);
      flxBets->setRowHeight(r, kSeparatorHeight);
      ticketOfTexts = 0;
      ++r;
      continue;
    }
    if (row.Ticket != ticketOfTexts) {
      for (int c = 0; c < kBetListCols; ++c)
        if (isTicketCol(c)) ticketTexts[static_cast<size_t>(c)] = Q(cells[static_cast<size_t>(c)]);
      ticketOfTexts = row.Ticket;
    }
    for (int c = 0; c < kBetListCols; ++c) {
      const std::string& text = cells[static_cast<size_t>(c)];
      if (isTicketCol(c)) flxBets->setTextMatrix(r, c, ticketTexts[static_cast<size_t>(c)]);
      else if (text.empty()) flxBets->setTextMatrix(r, c, none);
      else if (c == blcSlot || c == blcPicks) flxBets->setTextMatrix(r, c, Q(text));
      else flxBets->setTextMatrix(r, c, shared(text));
    }
    flxBets->setRowHeight(r, -1);
    ++r;
  }
  lblTotal->setText(Q(FormatAmount(list.TotalBet)));
  lblWon->setText(Q(FormatAmount(list.TotalWon)));
  lblCollected->setText(Q(FormatAmount(list.TotalCollected)));
  lblDistributed->setText(Q(FormatAmount(list.TotalDistributed)));
  lblDue->setText(Q(list.DueText()));
  for (QLabel* l : {lblCollectedCap, lblCollected, lblDistributedCap, lblDistributed, lblDue}) l->setVisible(list.ShowCollected);
  flxBets->setColWidth(blcCollected, list.ShowCollected ? amountWidth_ : 0);
  flxBets->setColWidth(blcDistributed, list.ShowCollected ? amountWidth_ : 0);
  flxBets->setVisible(true);
  flxBets->setRedraw(true);
  if (ReshowOldRow && flxBets->Rows() > 1) flxBets->setTopRow(1);
}

void frmListBets::HighlightBetColumns(int row, bool on) {
  const QPalette& p = flxBets->palette();
  flxBets->setRedraw(false);
  flxBets->setRow(row);
  flxBets->setCol(blcTotal);
  flxBets->setRowSel(row);
  flxBets->setColSel(blcKey);
  flxBets->setFillStyle(plat::FlexGrid::flexFillRepeat);
  // Off: no colour of its own, so the row looks as the grid draws it.
  flxBets->setCellBackColor(on ? p.color(QPalette::Highlight) : QColor());
  flxBets->setCellForeColor(on ? p.color(QPalette::HighlightedText) : QColor());
  flxBets->setFillStyle(plat::FlexGrid::flexFillSingle);
  flxBets->setRedraw(true);
}

void frmListBets::flxBets_Click() {
  const int row = flxBets->Row();
  if (row < 1) return;  // the head row: no bet chosen
  g.SelRace = To16(static_cast<long long>(Val(S(flxBets->TextMatrix(row, blcRace)))));
  g.SelBetSlot = To32(static_cast<long long>(Val(S(flxBets->TextMatrix(row, blcSlot)))));
  g.betting.SelTranBet = 0;
  HighlightBetColumns(row, true);
  if (Windows().ShowBetDisplay) Windows().ShowBetDisplay(HasShell() ? TheShell().Owner() : window());
  HighlightBetColumns(row, false);
  activateWindow();
}

void frmListBets::cmdCancel_Click() {
  QWidget* frame = parentWidget() && qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
  frame->close();
}

int frmListBets::Rows() const { return flxBets->Rows(); }
std::string frmListBets::Cell(int row, int col) const { return S(flxBets->TextMatrix(row, col)); }
std::string frmListBets::RaceText() const { return S(comRaceName->currentText()); }
std::string frmListBets::BettorText() const { return S(comBettor->currentText()); }
std::string frmListBets::BetTypeText() const { return S(comBetType->currentText()); }
bool frmListBets::AllBets() const { return optAllBets->isChecked(); }
std::string frmListBets::TotalCaption() const { return S(lblTotal->text()); }
std::string frmListBets::WonCaption() const { return S(lblWon->text()); }
std::string frmListBets::CollectedCaption() const { return S(lblCollected->text()); }
std::string frmListBets::DistributedCaption() const { return S(lblDistributed->text()); }
std::string frmListBets::DueCaption() const { return S(lblDue->text()); }
void frmListBets::SetGridVisible(bool visible) { flxBets->setVisible(visible); }

}  // namespace q
