/*
 * Runs the ticket chooser, which starts a new ticket, picks one to edit, or cashes one ticket or a
 * block, according to g.betting.TicketAction. The constructor wires the controls and Form_Load
 * fills them for the mode. The race and bettor boxes write g.SelRace and g.SelBettor, from which
 * FillTicketGrid rebuilds the list; the marked row is copied into the ticket box. Buttons, keys
 * and double-clicks lead to cmdEdit_Click, which works from the boxes or the marked block and
 * finishes in CommonEnd. A refused step returns early instead, leaving the window open with the
 * focus where the correction is needed.
 */
#include "betting/frmTicketHeader.h"

#include <QCheckBox>
#include <cmath>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "betting/betting_routines.h"
#include "betting/ticket_widgets.h"
#include "payouts/board_ui.h"
#include "core/keys.h"
#include "core/race_helpers.h"
#include "core/rounding.h"
#include "core/store.h"
#include "core/text.h"
#include "core/ui_port.h"
#include "platform/key_events.h"
#include "platform/text_events.h"
#include "platform/flexgrid.h"
#include "platform/layout.h"
#include "platform/list_click.h"
#include "platform/wait.h"
#include "platform/window_helpers.h"
#include "shell/shell.h"
#include "shell/shell_windows.h"

namespace q {
namespace {

constexpr const char* kCaptionNew = "Start a New Ticket";
constexpr const char* kCaptionEdit = "Select a Ticket to Edit";
constexpr const char* kCaptionCash = "Select a Ticket to Cash or Collect";
constexpr const char* kNoBetsPlaced = "Results for all races have been entered!\n\rNo bets can be placed!";
constexpr const char* kNoBetsEdited = "Results for all races have been entered!\n\rNo bets can be editted!";

constexpr const char* kPlaceBets = "Place Bets";
constexpr const char* kPlaceBetsTip = "Place bets on selected race and bettor. (F2 or Ctrl + P)";
constexpr const char* kEditTicket = "Edit Ticket";
constexpr const char* kEditTicketTip = "Edit bets for selected ticket. (F2 or Ctrl + E)";
constexpr const char* kCashTicket = "Cash/Collect Ticket";
constexpr const char* kCashTicketTip = "Cash or collect balance due on selected ticket. (F2 or Ctrl + C)";

// The wait after a double-click in the ticket list, so clicks and keys already on their way run
// before the ticket is acted on.
constexpr double kDoubleClickWait = 0.25;

// The character code the key press filter receives. The key-up handlers get Qt key codes instead
// and test Qt::Key_Return and Qt::Key_Enter.
constexpr int kKeyEnter = 13;

using namespace plat::layout;

constexpr plat::WindowDef kWindow = {.Name = "frmTicketHeader", .Caption = "Tickets", .Width = 7560, .Height = 4920,
                                     .Border = FixedSingle, .HelpTopic = kHelpTicketHeader};

// Neither Enter nor a default button closes the chooser; Esc presses Close.
constexpr plat::ControlDef kControls[] = {
    {.Name = "Label3", .Kind = Label, .Rect = {120, 150, 1320, 252}, .Text = "Ticket Number:",
     .ToolTip = "The number of the ticket to be worked on."},
    {.Name = "txtTicketNbr", .Kind = TextBox, .Rect = {1500, 120, 1200, 288}, .TabIndex = 0},
    {.Name = "Label1", .Kind = Label, .Rect = {120, 570, 1320, 252}, .Text = "Race:"},
    {.Name = "comRaceName", .Kind = ComboBox, .Rect = {1500, 540, 3600, 315}, .TabIndex = 1},
    {.Name = "chkDefault", .Kind = CheckBox, .Rect = {5280, 570, 1800, 252}, .Text = "Set as default", .TabIndex = 9},
    {.Name = "Label2", .Kind = Label, .Rect = {120, 990, 1320, 252}, .Text = "Bettor:"},
    {.Name = "comBettor", .Kind = ComboBox, .Rect = {1500, 960, 3600, 315}, .TabIndex = 2, .Flags = DropDownList},
    {.Name = "cmdNewBettor", .Kind = CommandButton, .Rect = {5280, 930, 1560, 375}, .Text = "Add New Bettor",
     .ToolTip = "Add new bettor to the race file.", .TabIndex = 5},
    {.Name = "flxBets", .Kind = Grid, .Rect = {120, 1440, 7320, 2760}, .TabIndex = 3, .FixedRows = 1, .FixedCols = 0,
     .Rows = 1, .Cols = 6},
    {.Name = "cmdEdit", .Kind = CommandButton, .Rect = {120, 4380, 1800, 375}, .Text = kEditTicket, .TabIndex = 4},
    {.Name = "cmdCancel", .Kind = CommandButton, .Rect = {2040, 4380, 1200, 375}, .Text = "Close",
     .ToolTip = "Return to the transaction summary.", .TabIndex = 6, .Flags = Cancel},
    {.Name = "cmdHelp", .Kind = CommandButton, .Rect = {3360, 4380, 1200, 375}, .Text = "Help", .TabIndex = 7},
    {.Name = "chkContinue", .Kind = CheckBox, .Rect = {4800, 4440, 2640, 252}, .Text = "Continue to Cash/Collect",
     .ToolTip = "If checked, stay here after cashing/collecting a ticket.", .TabIndex = 8},
};

// Reads a ticket number out of box or grid text. Halves round to the even neighbour, so "12.5"
// gives 12 and "13.5" gives 14. A value too large for 32 bits, such as "3000000000", gives 0,
// which callers treat as no ticket.
int32_t LeadingWhole(const QString& text) {
  double v = RoundHalfEven(Val(text.toStdString()), 0);
  return std::fabs(v) <= 2147483647.0 ? static_cast<int32_t>(v) : 0;
}

}  // namespace

// mode_ is fixed here for the life of the window, while cmdEdit_Click reads TicketAction afresh.
// The two agree only as long as TicketAction is left alone while the chooser is open.
frmTicketHeader::frmTicketHeader(QWidget* owner)
    : QDialog(owner), ui_(plat::BuildWindow(this, kWindow, kControls)), mode_(ChooserModeOf(g.betting.TicketAction)) {
  comRaceName = ui_.Get<QComboBox>("comRaceName");
  comBettor = ui_.Get<QComboBox>("comBettor");
  txtTicketNbr = ui_.Get<QLineEdit>("txtTicketNbr");
  flxBets = ui_.Get<plat::FlexGrid>("flxBets");
  cmdEdit = ui_.Get<QPushButton>("cmdEdit");
  cmdNewBettor = ui_.Get<QPushButton>("cmdNewBettor");
  cmdCancel = ui_.Get<QPushButton>("cmdCancel");
  cmdHelp = ui_.Get<QPushButton>("cmdHelp");
  chkDefault = ui_.Get<QCheckBox>("chkDefault");
  chkContinue = ui_.Get<QCheckBox>("chkContinue");
  // Typed text has to leave the box without a selection, because comRaceName_LostFocus looks the
  // text up only when RaceChosen() is false.
  TypingClearsSelection(comRaceName);
  for (QPushButton* b : {cmdEdit, cmdNewBettor, cmdCancel, cmdHelp}) EnterPressesButton(b);

  connect(cmdEdit, &QPushButton::clicked, this, Guarded(this, &frmTicketHeader::cmdEdit_Click));
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  connect(cmdHelp, &QPushButton::clicked, this, Guarded(this, &frmTicketHeader::cmdHelp_Click));
  connect(cmdNewBettor, &QPushButton::clicked, this, Guarded(this, &frmTicketHeader::cmdNewBettor_Click));
  connect(chkDefault, &QCheckBox::toggled, this, Guarded(this, &frmTicketHeader::chkDefault_Click));
  connect(chkContinue, &QCheckBox::toggled, this, Guarded(this, &frmTicketHeader::chkContinue_Click));
  connect(plat::ListClick::Of(comRaceName), &plat::ListClick::Click, this, Guarded(this, &frmTicketHeader::comRaceName_Click));
  connect(plat::ListClick::Of(comBettor), &plat::ListClick::Click, this, Guarded(this, &frmTicketHeader::comBettor_Click));
  connect(flxBets, &plat::FlexGrid::Click, this, Guarded(this, &frmTicketHeader::flxBets_Click));
  connect(flxBets, &plat::FlexGrid::DblClick, this, Guarded(this, &frmTicketHeader::flxBets_DblClick));

  plat::PreviewKeyUp(this, [this](int key, Qt::KeyboardModifiers shift) {
    return GuardedAnswer(this, false, [&] { return Form_KeyUp(key, shift); });
  });
  FilterKeys(comRaceName, [this](int k) { return GuardedAnswer(this, true, [&] { return comRaceName_KeyPress(k); }); });
  plat::OnKeyUp(comRaceName, [this](int k, Qt::KeyboardModifiers) { Guard(this, [&] { comRaceName_KeyUp(k); }); });
  connect(plat::TextEvents::Of(comRaceName), &plat::TextEvents::LostFocus, this,
          Guarded(this, &frmTicketHeader::comRaceName_LostFocus));
  // Entering the bettor box counts as a click, so g.SelBettor and the grid are brought in line
  // with the box even when the operator arrives with Tab.
  connect(plat::TextEvents::Of(comBettor), &plat::TextEvents::GotFocus, this, Guarded(this, &frmTicketHeader::comBettor_Click));
  plat::OnKeyUp(comBettor, [this](int k, Qt::KeyboardModifiers) { Guard(this, [&] { comBettor_KeyUp(k); }); });
  plat::TextEvents* ticketBox = plat::TextEvents::Of(txtTicketNbr);
  connect(ticketBox, &plat::TextEvents::GotFocus, this, [this] { Guard(this, [&] { SelectAllText(txtTicketNbr); }); });
  ticketBox->SetKeyFilter([](int k) { return FilterNumericKey(k, false); });
  plat::OnKeyUp(txtTicketNbr, [this](int k, Qt::KeyboardModifiers) { Guard(this, [&] { txtTicketNbr_KeyUp(k); }); });
  // Focus alone copies the current row into the ticket box, so the number there matches the marked
  // row before a key is pressed.
  connect(flxBets, &plat::FlexGrid::GotFocus, this, Guarded(this, &frmTicketHeader::flxBets_Click));
  connect(flxBets, &plat::FlexGrid::KeyUp, this,
          [this](int key, Qt::KeyboardModifiers) { Guard(this, [&] { flxBets_KeyUp(key); }); });
}

void frmTicketHeader::Form_Load() {
  BuildBettorList();
  // Taken back from the box, with 0 for no selection, so the grid filled below is limited to the
  // bettor actually shown.
  g.SelBettor = To16(SelectedData(comBettor).value_or(0));
  g.SelTicket = 0;
  // The toggled signal comes only with a change, so unticking a clear box does not reach
  // chkContinue_Click, which would close the window.
  chkContinue->setChecked(false);
  switch (mode_) {
    case ChooserMode::New: {
      setWindowTitle(kCaptionNew);
      chkContinue->setVisible(false);
      // A first result other than 0 closes a race to betting, so the search moves on to an open
      // one. The test for 0 comes first and keeps race 0 from being looked up in the card. If 0
      // remains afterwards, loading stops before a ticket number is used up.
      if (g.SelRace == 0 || g.card.Races(g.SelRace).Results(1) != 0) g.SelRace = NextOpenRace(g.SelRace);
      if (g.SelRace == 0) {
        Beep();
        MsgBox(kNoBetsPlaced, vbOKOnly + vbExclamation);
        return;
      }
      FillRaceList();
      SelectIfChanged(comRaceName, g.SelRace);
      txtTicketNbr->setText(Q(CStr(static_cast<long long>(TakeNewTicketNumber()))));
      // Remembers that a number is out, so cmdCancel_Click can return it. CommonEnd leaves the
      // number taken, since the ticket has been started by then.
      numberTaken_ = true;
      txtTicketNbr->setEnabled(false);
      // Grey like the window's 3-D light, the number still read as plainly as in an open box.
      QPalette p = txtTicketNbr->palette();
      p.setColor(QPalette::Disabled, QPalette::Base, p.color(QPalette::Midlight));
      p.setColor(QPalette::Disabled, QPalette::Text, p.color(QPalette::Active, QPalette::Text));
      txtTicketNbr->setPalette(p);
      cmdEdit->setText(kPlaceBets);
      cmdEdit->setToolTip(kPlaceBetsTip);
      flxBets->setVisible(false);
      break;
    }
    case ChooserMode::Edit:
      setWindowTitle(kCaptionEdit);
      chkContinue->setVisible(false);
      txtTicketNbr->setEnabled(true);
      cmdEdit->setText(kEditTicket);
      cmdEdit->setToolTip(kEditTicketTip);
      FillRaceList();
      SelectIfChanged(comRaceName, g.SelRace);
      // The race box keeps showing " All w/out Results" while the list is limited to this race.
      if (g.SelRace == 0) {
        // The card's default race is tried before searching. If the default is race 3 and it has
        // results, NextOpenRace(3) supplies the replacement; if that gives 0, loading ends without
        // filling the grid.
        g.SelRace = g.card.DefaultRace;
        if (g.SelRace == 0 || g.card.Races(g.SelRace).Results(1) != 0) g.SelRace = NextOpenRace(g.SelRace);
        if (g.SelRace == 0) {
          Beep();
          MsgBox(kNoBetsEdited, vbOKOnly + vbExclamation);
          return;
        }
      }
      FillTicketGrid();
      break;
    // No open race is looked for here: race 0 goes to the ticket list as it is, because tickets
    // are cashed on races that have results. This is also the mode that leaves chkContinue
    // visible.
    case ChooserMode::Cash:
      setWindowTitle(kCaptionCash);
      txtTicketNbr->setEnabled(true);
      cmdEdit->setText(kCashTicket);
      cmdEdit->setToolTip(kCashTicketTip);
      FillRaceList();
      SelectIfChanged(comRaceName, g.SelRace);
      FillTicketGrid();
      break;
    case ChooserMode::Other: break;
  }
  if (RaceChosen()) {
    // Ticking the box runs chkDefault_Click, which stores the chosen race as the default again.
    // The value is the same, so loading does not change the card's default.
    if (ChosenRace() == g.card.DefaultRace) chkDefault->setChecked(true);
  } else {
    chkDefault->setChecked(false);
  }
  ui_.Refit();
}

// Tests the list position, not the race number, because ChosenRace() gives 0 both for an empty
// selection and for the entry that stands for race 0.
bool frmTicketHeader::RaceChosen() const { return comRaceName->currentIndex() >= 0; }

int16_t frmTicketHeader::ChosenRace() const { return To16(SelectedData(comRaceName).value_or(0)); }

// races_ is kept because FindTypedRace answers with a position in it that is used directly as the
// box's index. The box must therefore hold the same entries in the same order.
void frmTicketHeader::FillRaceList() {
  races_ = ChooserRaceList(mode_);
  FillList(comRaceName, races_);
}

void frmTicketHeader::BuildBettorList() {
  // The dummy bettor joins the card first, so the list built below holds it.
  int16_t dummy = g.card.DefaultToDummy ? FindOrAddDummyBettor() : 0;
  FillList(comBettor, ChooserBettorList(mode_));
  // The dummy bettor, when the card asks for one, takes precedence over the bettor selected
  // before. A caller wanting another bettor must select it after this call.
  SelectIfChanged(comBettor, dummy ? dummy : g.SelBettor);
}

// Rebuilds the list from g.SelRace and g.SelBettor, so both must be set before the call. Redrawing
// is off in between so the half-built grid is not shown.
void frmTicketHeader::FillTicketGrid() {
  if (mode_ == ChooserMode::New) return;
  TicketList list = ChooserTicketList(mode_, g.SelRace, g.SelBettor);
  std::vector<GridColumn> columns;
  for (const TicketGridColumn& c : list.Columns) columns.push_back({c.Heading, c.Width});
  flxBets->setRedraw(false);
  FillGrid(*flxBets, columns, list.Rows);
  int r0 = 0, r1 = 0, c0 = 0, c1 = -1;
  CenterGridCells(*flxBets, r0, r1, c0, c1);
  // Row 0 holds the headings, so a count of 1 means there is nothing to align or mark. Otherwise
  // the last row becomes current: with three rows listed, Rows() is 4 and row 3 is marked.
  if (flxBets->Rows() > 1) {
    int first = 1, last = -1, money = list.FirstMoneyColumn, end = -1;
    RightAlignGridCells(*flxBets, first, last, money, end);
    flxBets->setRow(flxBets->Rows() - 1);
  }
  flxBets->setRedraw(true);
  // Cash mode takes a block of rows (Shift+click or Shift+arrows) to settle them together.
}

// P, E and C are each named in one mode's tooltip, but any of them works in every mode. The
// modifiers must be exactly Ctrl, so Ctrl+Shift+P is passed on, while F2 counts with any modifier.
bool frmTicketHeader::Form_KeyUp(int key, Qt::KeyboardModifiers shift) {
  const bool ctrlOnly = shift == Qt::ControlModifier;
  if (key == Qt::Key_F2 || (ctrlOnly && (key == Qt::Key_P || key == Qt::Key_E || key == Qt::Key_C))) {
    cmdEdit_Click();
    return true;
  }
  return false;
}

// Puts the operator where a refused step says the correction belongs. The ticket number is
// selected as well, so typing replaces it; None leaves the focus where it is.
void frmTicketHeader::Focus(ChooserFocus focus) {
  switch (focus) {
    case ChooserFocus::RaceBox: comRaceName->setFocus(); break;
    case ChooserFocus::BettorBox: comBettor->setFocus(); break;
    case ChooserFocus::TicketBox:
      txtTicketNbr->setFocus();
      SelectAllText(txtTicketNbr);
      break;
    case ChooserFocus::Grid: flxBets->setFocus(); break;
    case ChooserFocus::None: break;
  }
}

void frmTicketHeader::cmdEdit_Click() {
  // Cleared at the start so that a flag found afterwards comes from this attempt. The Enter
  // handlers of the ticket box and the grid read it to tell a fresh Enter from the one that
  // answered a message.
  g.AbortFlag = false;
  const std::string box = txtTicketNbr->text().toStdString();
  switch (ChooserModeOf(g.betting.TicketAction)) {
    case ChooserMode::New: {
      ChooserStep step =
          StartNewTicket(SelectedData(comRaceName), SelectedData(comBettor), LeadingWhole(txtTicketNbr->text()));
      if (!step.Done) return Focus(step.Focus);
      // The bet entry gets the chooser's parent as owner, not the chooser, which CommonEnd closes
      // right afterwards.
      if (Betting().ShowPlaceBets) Betting().ShowPlaceBets(parentWidget());
      break;
    }
    case ChooserMode::Edit: {
      ChooserStep step = ChooseTicketToEdit(box);
      if (!step.Done) return Focus(step.Focus);
      if (Betting().ShowPlaceBets) Betting().ShowPlaceBets(parentWidget());
      break;
    }
    case ChooserMode::Cash:
      // Equal ends mean a single row, and then the ticket box decides, so a number typed by hand
      // can be cashed too. With a block marked, the grid rows decide and the box is ignored.
      if (flxBets->RowSel() == flxBets->Row()) {
        ChooserStep step = CashTicket(box);
        if (!step.Done) return Focus(step.Focus);
      } else {
        // A block marked upwards has its current row at the bottom. With Row 5 and RowSel 3, top
        // is 3 and bottom 5, so three tickets are collected in grid order.
        const int top = std::min(flxBets->Row(), flxBets->RowSel());
        const int bottom = std::max(flxBets->Row(), flxBets->RowSel());
        txtTicketNbr->setText(" ");
        std::vector<int32_t> tickets;
        for (int r = top; r <= bottom; ++r) tickets.push_back(LeadingWhole(flxBets->TextMatrix(r, 0)));
        const std::string question = CashBlockQuestion(tickets);
        // Marks the block again across its full width, so the operator sees which tickets the
        // question is about. Col and Row set one corner, ColSel and RowSel the opposite one.
        flxBets->setCol(0);
        flxBets->setRow(top);
        flxBets->setColSel(flxBets->Cols() - 1);
        flxBets->setRowSel(bottom);
        Beep();
        if (MsgBox(question, vbOKCancel + vbQuestion) == vbCancel) {
          g.SelTicket = 0;
          // If Enter chose Cancel, its release can still arrive at the grid, which gets the focus
          // next. flxBets_KeyUp sees this flag and drops that Enter instead of asking again.
          g.AbortFlag = true;
          return Focus(ChooserFocus::Grid);
        }
        AddCashTickets(tickets);
      }
      break;
    case ChooserMode::Other: break;
  }
  CommonEnd();
}

// Reached only after a step succeeded. Clearing g.SelTicket keeps the finished ticket from being
// taken up again when the window stays open for the next one.
void frmTicketHeader::CommonEnd() {
  g.SelTicket = 0;
  if (!chkContinue->isChecked()) accept();
}

void frmTicketHeader::cmdCancel_Click() {
  // The number this opening took goes back, so the next new ticket gets it.
  if (numberTaken_) GiveBackNewTicketNumber();
  // Keeps a second Close from handing the same number back twice.
  numberTaken_ = false;
  reject();
}

void frmTicketHeader::cmdHelp_Click() { TheShell().DisplayHelp(kHelpTicketHeader); }

void frmTicketHeader::cmdNewBettor_Click() {
  // Set to 0 before the bettor window opens, so that the bettor who was selected before is not
  // carried into it.
  g.SelBettor = 0;
  if (Windows().ShowEditBettor) Windows().ShowEditBettor(TheShell().Owner());
  BuildBettorList();
  // Needed although BuildBettorList has just made a selection, because that one prefers the dummy
  // bettor when the card defaults to it.
  SelectIfChanged(comBettor, g.SelBettor);
}

// Without a race the tick is taken back, which runs this handler once more with the box clear and
// ends there. Unticking leaves DefaultRace alone; that matters because comRaceName_LostFocus
// unticks the box whenever a race other than the default is shown.
void frmTicketHeader::chkDefault_Click() {
  if (!RaceChosen()) {
    if (chkDefault->isChecked()) chkDefault->setChecked(false);
    return;
  }
  if (chkDefault->isChecked()) g.card.DefaultRace = ChosenRace();
}

// Unticking by hand ends the chooser at once, while ticking has no effect until CommonEnd reads
// the box. Code that unticks a ticked box closes the window as well.
void frmTicketHeader::chkContinue_Click() {
  if (!chkContinue->isChecked()) close();
}

void frmTicketHeader::comRaceName_Click() { comRaceName_LostFocus(); }

// Settles the race for a list click, for Enter and for leaving the box. Text that matches no race
// brings the focus back with g.SelRace unchanged, while an empty box is accepted and sets it to 0.
void frmTicketHeader::comRaceName_LostFocus() {
  if (!RaceChosen()) {
    const std::string typed = comRaceName->currentText().toStdString();
    int found = FindTypedRace(races_, typed);
    if (found >= 0) comRaceName->setCurrentIndex(found);
    if (!typed.empty() && !RaceChosen()) {
      Beep();
      comRaceName->setFocus();
      return;
    }
  }
  // An unchanged race stops here, which spares a refill that would move the marked row back to the
  // end of the grid.
  if (RaceChosen() && ChosenRace() == g.SelRace) return;
  g.SelRace = ChosenRace();
  chkDefault->setChecked(RaceChosen() && ChosenRace() == g.card.DefaultRace);
  FillTicketGrid();
}

bool frmTicketHeader::comRaceName_KeyPress(int keyAscii) {
  if (keyAscii == kKeyEnter) {
    // The typed race is settled on the key press, and the focus moves on only at the release, in
    // comRaceName_KeyUp.
    comRaceName_LostFocus();
    return false;
  }
  // Backspace, digits, and the control keys the window itself answers (Esc, Tab, Ctrl+letter).
  if (keyAscii < 32 || (keyAscii >= '0' && keyAscii <= '9')) return true;
  Beep();
  return false;
}

void frmTicketHeader::comRaceName_KeyUp(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) comBettor->setFocus();
}

void frmTicketHeader::comBettor_Click() {
  g.SelBettor = To16(SelectedData(comBettor).value_or(0));
  FillTicketGrid();
}

// Works only when starting a ticket. Backspace empties the box, which cannot be typed into, and
// cmdEdit_Click then passes on no bettor. Enter starts the ticket, or goes to the race box if no
// race is chosen yet.
void frmTicketHeader::comBettor_KeyUp(int key) {
  if (mode_ != ChooserMode::New) return;
  if (key == Qt::Key_Backspace) {
    comBettor->setCurrentIndex(-1);
  } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (RaceChosen()) cmdEdit_Click();
    else comRaceName->setFocus();
  }
}

void frmTicketHeader::txtTicketNbr_KeyUp(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  // The Enter that closed a refusal's message is swallowed.
  if (Val(txtTicketNbr->text().toStdString()) != 0 && !g.AbortFlag) cmdEdit_Click();
  else g.AbortFlag = false;
}

// Copies the current row's ticket number into the box and marks the whole row. A block in cash
// mode has no single number, so the box is blanked and the marking left alone. A heading without a
// leading number gives 0, which Enter in the ticket box does not act on.
void frmTicketHeader::flxBets_Click() {
  if (mode_ == ChooserMode::Cash && flxBets->RowSel() != flxBets->Row()) {
    txtTicketNbr->setText(" ");
    return;
  }
  const int row = flxBets->Row();
  flxBets->setCol(0);
  txtTicketNbr->setText(Q(CStr(static_cast<long long>(LeadingWhole(flxBets->TextMatrix(row, 0))))));
  flxBets->setColSel(flxBets->Cols() - 1);
}

void frmTicketHeader::flxBets_DblClick() {
  flxBets->setCol(0);
  g.SelTicket = LeadingWhole(flxBets->TextMatrix(flxBets->Row(), 0));
  txtTicketNbr->setText(Q(CStr(static_cast<long long>(g.SelTicket))));
  plat::PauseSeconds(kDoubleClickWait);
  // Tested after the wait, not before: if a key handled meanwhile already dealt with the ticket,
  // CommonEnd has set g.SelTicket to 0 and it is not handled a second time.
  if (g.SelTicket != 0) cmdEdit_Click();
}

void frmTicketHeader::flxBets_KeyUp(int key) {
  // The ticket box follows the row the arrow keys move to, as it follows a click, so F2 and the
  // Ctrl keys act on the ticket the operator sees marked.
  switch (key) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home:
    case Qt::Key_End:
      return flxBets_Click();
    default: break;
  }
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  if (g.AbortFlag) {
    g.AbortFlag = false;
    return;
  }
  // The box is reloaded first, so Enter in the grid acts on the marked row. A marked block in cash
  // mode stays marked and goes to the block question.
  flxBets_Click();
  cmdEdit_Click();
}

}  // namespace q
