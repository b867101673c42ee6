/*
 * Drives the betting window over the open transaction in g.betting: a summary of the entries
 * becomes grid rows and totals, and buttons, letter keys and double-clicks become calls on the
 * ticket chooser, the bet entry and the closing dialog. The window holds no bets itself;
 * rowEntries_ ties each grid row to an entry number, so the rows are rebuilt once a dialog or a
 * removal may have changed the entries. Form_Load starts a fresh transaction, on opening and again
 * after a commit. Closing runs through closeEvent and Form_QueryUnload, which learns from
 * g.AbortFlag whether finishing was refused.
 */
#include "betting/frmTransaction.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <iterator>
#include <utility>

#include "betting/betting_routines.h"
#include "betting/commit.h"
#include "betting/frmCloseTransaction.h"
#include "betting/ticket_print.h"
#include "betting/transaction.h"
#include "core/race_helpers.h"
#include "core/store.h"
#include "core/text.h"
#include "core/ui_port.h"
#include "platform/flexgrid.h"
#include "platform/modal.h"
#include "platform/window_helpers.h"
#include "shell/shell.h"

namespace q {
namespace {

constexpr const char* kCaption = "Betting Window Transaction";
constexpr const char* kSummaryCaption = "Transaction Summary:         (double-click to edit ticket in list)";
constexpr const char* kMsgSelectRow = "Select a row in the transaction summary to remove\n\rfrom the transaction.";
constexpr const char* kMsgRemoveHead = "Are you sure you want to remove the changes that you made to \r\nticket #";
constexpr const char* kMsgRemoveTail = " from this transaction?";
constexpr const char* kMsgResultsEntered = "Race results are entered.  This bet cannot be edited!";
constexpr const char* kMsgTrash = "Are you sure you want to trash this transaction?";

using namespace plat::layout;

constexpr plat::WindowDef kWindow = {.Name = "frmTransaction", .Caption = kCaption, .Width = 8100, .Height = 4920,
                                     .Border = FixedSingle, .HelpTopic = kHelpTransaction};

// Esc presses Quit; no button answers Enter (in the grid Enter opens the current entry).
constexpr plat::ControlDef kControls[] = {
    {.Name = "Label1", .Kind = Label, .Rect = {120, 120, 5760, 240}, .Text = kSummaryCaption},
    {.Name = "flxTran", .Kind = Grid, .Rect = {120, 360, 5760, 2880}, .FixedRows = 1, .FixedCols = 0, .Rows = 1, .Cols = 5},
    {.Name = "fraContinue", .Kind = Frame, .Rect = {6000, 120, 1980, 2280}, .Text = "Continue transaction:"},
    {.Name = "cmdNew", .Kind = CommandButton, .Container = "fraContinue", .Rect = {120, 300, 1740, 420},
     .Text = "Start New Ticket", .ToolTip = "Add bets to a new ticket. (Press S)"},
    {.Name = "cmdEdit", .Kind = CommandButton, .Container = "fraContinue", .Rect = {120, 780, 1740, 420},
     .Text = "Edit a Ticket", .ToolTip = "Change the bets on an existing ticket. (Press E)"},
    {.Name = "cmdCash", .Kind = CommandButton, .Container = "fraContinue", .Rect = {120, 1260, 1740, 420},
     .Text = "Cash/Collect", .ToolTip = "Collect or payout money for existing ticket. (Press C)"},
    {.Name = "cmdDelete", .Kind = CommandButton, .Container = "fraContinue", .Rect = {120, 1740, 1740, 420},
     .Text = "Remove Ticket...", .ToolTip = "Remove a ticket from the transaction summary list (Press R)"},
    {.Name = "cmdOK", .Kind = CommandButton, .Rect = {6000, 2520, 1980, 420}, .Text = "Finish Transaction",
     .ToolTip = "End the current transaction. (Press F)"},
    {.Name = "cmdCancel", .Kind = CommandButton, .Rect = {6000, 3000, 1980, 420}, .Text = "Trash Transaction",
     .ToolTip = "Do not save the current transaction.  (Press T)"},
    {.Name = "cmdClose", .Kind = CommandButton, .Rect = {6000, 3480, 1980, 420}, .Text = "Quit",
     .ToolTip = "Leave the betting window. (Press Q)", .Flags = Cancel},
    {.Name = "cmdHelp", .Kind = CommandButton, .Rect = {6000, 3960, 1980, 420}, .Text = "Help"},
    {.Name = "fraAmounts", .Kind = Frame, .Rect = {120, 3360, 5760, 1020}, .Text = "Transaction Totals:"},
    {.Name = "Label2", .Kind = Label, .Container = "fraAmounts", .Rect = {120, 300, 1080, 240}, .Text = "Bet:",
     .ToolTip = "Total of bets placed.  (Net of original bet amounts.)", .Align = AlignRight},
    {.Name = "lblBetAmt", .Kind = Label, .Container = "fraAmounts", .Rect = {1260, 300, 1500, 240}, .Align = AlignRight},
    {.Name = "Label3", .Kind = Label, .Container = "fraAmounts", .Rect = {2940, 300, 1080, 240}, .Text = "Cashed:",
     .Align = AlignRight},
    {.Name = "lblCashed", .Kind = Label, .Container = "fraAmounts", .Rect = {4080, 300, 1500, 240}, .Align = AlignRight},
    {.Name = "Label4", .Kind = Label, .Container = "fraAmounts", .Rect = {120, 660, 1080, 240}, .Text = "Collected:",
     .Align = AlignRight},
    {.Name = "lblCollected", .Kind = Label, .Container = "fraAmounts", .Rect = {1260, 660, 1500, 240},
     .Align = AlignRight},
    {.Name = "Label5", .Kind = Label, .Container = "fraAmounts", .Rect = {2940, 660, 1080, 240}, .Text = "Net:",
     .ToolTip = "Net due in or out for the transaction.  (positive = due in, negative = due out.)", .Align = AlignRight,
     .Flags = Bold},
    {.Name = "lblNet", .Kind = Label, .Container = "fraAmounts", .Rect = {4080, 660, 1500, 240},
     .ToolTip = "Net owed.  Positive is owed by bettor.  Negative owed to bettor.", .Align = AlignRight, .Flags = Bold},
    {.Name = "lblTransInPrinter", .Kind = Label, .Rect = {120, 4560, 3900, 240}},
    {.Name = "cmdRelease", .Kind = CommandButton, .Rect = {4440, 4500, 1440, 360}, .Text = "Release Print",
     .ToolTip = "Send the transactions waiting to print to the printer (Press P)"},
};

// Only a left and a top are named, no size; the window has a fixed border.
constexpr plat::GeometrySettings kPlace = {.Left = "TranLeft", .Top = "TranTop"};

struct Column {
  const char* Head;
  int Width;
};
// The order is that of the column numbers RefreshTransaction writes and aligns, 0 for the action
// up to 4 for the amount, so a column moved here has to move there too.
constexpr Column kColumns[] = {{"Action", 1200}, {"Ticket#", 700}, {"Bettor", 900}, {"Race", 900}, {"Trans Amt", 900}};

// A QPointer turns null by itself when its window is destroyed, so the deletion on close leaves no
// dangling pointer here.
QPointer<frmTransaction>& OpenWindow() {
  static QPointer<frmTransaction> window;
  return window;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Builds the controls and wires them but loads nothing; Open calls Form_Load afterwards. Controls
// are fetched by name, so the names used here have to match those in kControls.
frmTransaction::frmTransaction(QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(plat::BuildWindow(this, kWindow, kControls)), place_(kPlace) {
  flxTran_ = ui_.Get<plat::FlexGrid>("flxTran");
  lblBetAmt_ = ui_.Get<QLabel>("lblBetAmt");
  lblCashed_ = ui_.Get<QLabel>("lblCashed");
  lblCollected_ = ui_.Get<QLabel>("lblCollected");
  lblNet_ = ui_.Get<QLabel>("lblNet");
  lblTransInPrinter_ = ui_.Get<QLabel>("lblTransInPrinter");
  cmdRelease_ = ui_.Get<QPushButton>("cmdRelease");
  // An accepted close also deletes the window, but Qt does so later, from the event loop. Until
  // then the object still exists, and closing_ marks it as gone.
  setAttribute(Qt::WA_DeleteOnClose);

  struct Handler {
    const char* Button;
    void (frmTransaction::*Click)();
  };
  const Handler handlers[] = {
      {"cmdNew", &frmTransaction::cmdNew_Click},       {"cmdEdit", &frmTransaction::cmdEdit_Click},
      {"cmdCash", &frmTransaction::cmdCash_Click},     {"cmdDelete", &frmTransaction::cmdDelete_Click},
      {"cmdOK", &frmTransaction::cmdOK_Click},         {"cmdCancel", &frmTransaction::cmdCancel_Click},
      {"cmdClose", &frmTransaction::cmdClose_Click},   {"cmdRelease", &frmTransaction::cmdRelease_Click},
      {"cmdHelp", &frmTransaction::cmdHelp_Click},
  };
  for (const Handler& h : handlers) {
    // The member pointer is copied into the lambda by value: h and the handlers array are local
    // and no longer exist when a button is clicked.
    auto click = h.Click;
    connect(ui_.Get<QPushButton>(h.Button), &QPushButton::clicked, this,
            [this, click] { Guard(this, [&] { (this->*click)(); }); });
  }
  connect(flxTran_, &plat::FlexGrid::DblClick, this, [this] { Guard(this, [&] { flxTran_DblClick(); }); });
  connect(flxTran_, &plat::FlexGrid::KeyUp, this, [this](int key, Qt::KeyboardModifiers) {
    Guard(this, [&] { flxTran_KeyUp(key); });
  });
}

// The pointer is cleared only while it still names this window. After cmdCancel_Click a new window
// is already registered when the old one is destroyed, and clearing without the test would lose
// the new one.
frmTransaction::~frmTransaction() {
  if (OpenWindow() == this) OpenWindow() = nullptr;
}

// A new window is registered before Form_Load runs, so Current already finds it during loading. It
// is shown only after the load succeeded; on failure it is closed and the caller gets nullptr.
frmTransaction* frmTransaction::Open() {
  if (frmTransaction* open = Current()) {
    plat::ShowModeless(open);
    return open;
  }
  auto* window = new frmTransaction;
  OpenWindow() = window;
  // A card that was replaced while the window was closed has slots of its own.
  ForgetFreeSlotHints();
  if (!Guard(window, [&] { window->Form_Load(); })) {
    window->close();
    return nullptr;
  }
  plat::ShowModeless(window);
  return window;
}

// A window that has accepted its close counts as none although it is not deleted yet. Open relies
// on this to make a new window instead of raising the one that is going away.
frmTransaction* frmTransaction::Current() {
  frmTransaction* w = OpenWindow();
  return w && !w->closing_ ? w : nullptr;
}

bool frmTransaction::CloseCurrent() {
  frmTransaction* w = Current();
  return !w || w->close();
}

// Begins with ResetTransaction, so it must not be used merely to redraw; RefreshTransaction does
// that and leaves the entries alone.
void frmTransaction::Form_Load() {
  place_.Restore(this);
  ResetTransaction();
  SyncSelectedRace();
  for (QLabel* total : {lblBetAmt_, lblCashed_, lblCollected_, lblNet_}) total->setText(QString::fromLatin1(kZeroTotal));
  // Redrawing stays off until the grid is complete, so the half-built table is not painted. Each
  // setRedraw(false) needs its setRedraw(true) at the end.
  flxTran_->setRedraw(false);
  flxTran_->setRows(1);
  flxTran_->setCols(static_cast<int>(std::size(kColumns)));
  for (int c = 0; c < static_cast<int>(std::size(kColumns)); ++c) {
    flxTran_->setTextMatrix(0, c, QString::fromLatin1(kColumns[c].Head));
    flxTran_->setColWidth(c, kColumns[c].Width);
  }
  int firstRow = 0, lastRow = 0, firstCol = 0, lastCol = -1;
  CenterGridCells(*flxTran_, firstRow, lastRow, firstCol, lastCol);
  // Row 0 is the heading, and being on it stands for "nothing selected": cmdDelete_Click and
  // flxTran_DblClick turn away any row below 1.
  flxTran_->setRow(0);
  flxTran_->setRowSel(0);
  flxTran_->setRedraw(true);
  // Emptied together with the data rows; a leftover number would let a row lead to an entry of the
  // previous transaction.
  rowEntries_.clear();
  UpdatePrintQueueLabel();
}

// Rebuilds every data row from SummarizeTransaction instead of patching single ones, and drops the
// selection. Rows and entry numbers need not agree: if the summary gives rows for entries 1 and 3,
// rowEntries_ becomes {1, 3} and grid row 2 leads to entry 3.
void frmTransaction::RefreshTransaction() {
  const TransactionSummary s = SummarizeTransaction();
  flxTran_->setRedraw(false);
  flxTran_->setRows(1);
  rowEntries_.clear();
  for (const SummaryRow& row : s.Rows) {
    // The row count before growing is the index of the new row: with only the heading there are 1
    // rows, so the first entry lands in row 1.
    const int r = flxTran_->Rows();
    flxTran_->setRows(r + 1);
    flxTran_->setTextMatrix(r, 0, Q(row.Action));
    flxTran_->setTextMatrix(r, 1, Q(row.Ticket));
    flxTran_->setTextMatrix(r, 2, Q(row.Bettor));
    flxTran_->setTextMatrix(r, 3, Q(row.Race));
    flxTran_->setTextMatrix(r, 4, Q(row.Amount));
    rowEntries_.push_back(row.Entry);
  }
  // Without entries there is no row 1 to align.
  if (!s.Rows.empty()) {
    int firstRow = 1, lastRow = -1, firstCol = 1, lastCol = 1;
    CenterGridCells(*flxTran_, firstRow, lastRow, firstCol, lastCol);
    // All four bounds are set again, so the second call does not depend on whether the first one
    // changed its arguments.
    firstRow = 1, lastRow = -1, firstCol = 4, lastCol = 4;
    RightAlignGridCells(*flxTran_, firstRow, lastRow, firstCol, lastCol);
  }
  lblBetAmt_->setText(Q(s.BetText));
  lblCashed_->setText(Q(s.CashedText));
  lblCollected_->setText(Q(s.CollectedText));
  lblNet_->setText(Q(s.NetText));
  flxTran_->setRow(0);
  flxTran_->setRowSel(0);
  flxTran_->setRedraw(true);
  UpdatePrintQueueLabel();
}

// The queue text is shown only while ticket printing is on, and the release button only if tickets
// are waiting as well. Call it again after anything that changes PendingPrintCount.
void frmTransaction::UpdatePrintQueueLabel() {
  const bool printing = g.card.PrintTicketsOn;
  if (printing) lblTransInPrinter_->setText(Q(PrintQueueText()));
  lblTransInPrinter_->setVisible(printing);
  cmdRelease_->setVisible(printing && g.betting.PendingPrintCount != 0);
}

void frmTransaction::SaveWindowPosition() { place_.Save(this); }

// TicketAction has to be set before the chooser opens, because the chooser takes its mode from it.
// The chooser is modal, so the refresh runs after it has closed and shows what it and the bet
// entry changed. If no ShowTicketHeader is installed, only the refresh happens.
void frmTransaction::OpenTicketHeader(const char* action) {
  g.betting.TicketAction = action;
  if (Betting().ShowTicketHeader) Betting().ShowTicketHeader(this);
  RefreshTransaction();
}

void frmTransaction::cmdNew_Click() { OpenTicketHeader(kActNew); }
void frmTransaction::cmdEdit_Click() { OpenTicketHeader(kActEdit); }
void frmTransaction::cmdCash_Click() { OpenTicketHeader(kActCash); }

void frmTransaction::cmdDelete_Click() {
  const int r = flxTran_->Row();
  if (r < 1) {
    Beep();
    MsgBox(kMsgSelectRow, vbOKOnly + vbExclamation);
    return;
  }
  // A row without an entry number behind it is ignored, which keeps the index below in range.
  if (r > static_cast<int>(rowEntries_.size())) return;
  const int32_t entry = rowEntries_[static_cast<size_t>(r - 1)];
  // The entry becomes the current one even if the question is then answered No. The decltype keeps
  // the cast in step with the type of the field.
  g.betting.CurTranTicket = static_cast<decltype(g.betting.CurTranTicket)>(entry);
  const int32_t t = g.betting.TranTickets(entry).TicketNbr;
  Beep();
  if (MsgBox(kMsgRemoveHead + CStr(static_cast<long long>(t)) + kMsgRemoveTail, vbYesNo + vbExclamation) == vbNo) return;
  CancelEntry(entry);
  RefreshTransaction();
}

// Reopens the entry behind the selected row in the bet entry. The action is written both to
// TicketAction, which UpdateAcceptedEntry later reads, and to the entry itself.
void frmTransaction::flxTran_DblClick() {
  const int r = flxTran_->Row();
  if (r < 1 || r > static_cast<int>(rowEntries_.size())) return;
  const int32_t entry = rowEntries_[static_cast<size_t>(r - 1)];
  BettingState& b = g.betting;
  TranTicket& e = b.TranTickets(entry);
  b.CurTranTicket = static_cast<decltype(b.CurTranTicket)>(entry);
  g.SelTicket = e.TicketNbr;
  // New tickets are sorted out first because their numbers lie above LastTicketNbr: they have no
  // record in g.card.Tickets from which a race could be looked up.
  if (IsNewTicket(e)) {
    b.TicketAction = e.Action = kActENew;
  } else if (IsStoredTicket(e)) {
    // A first result other than 0 means the race has been run, and its bets are frozen. The
    // refusal leaves both actions as they were, though SelTicket and CurTranTicket already point
    // at this entry. The as_const calls keep this test to read-only access to the card.
    if (std::as_const(g.card).Races(std::as_const(g.card).Tickets(g.SelTicket).Race).Results(1) != 0) {
      Beep();
      MsgBox(kMsgResultsEntered, vbOKOnly + vbExclamation);
      return;
    }
    b.TicketAction = e.Action = kActReEd;
  } else {
    // An entry that is neither new nor stored cannot be opened; the grid is rebuilt to match the
    // entries.
    RefreshTransaction();
    return;
  }
  if (Betting().ShowPlaceBets) Betting().ShowPlaceBets(this);
  RefreshTransaction();
}

void frmTransaction::flxTran_KeyUp(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    flxTran_DblClick();
  } else if (key == Qt::Key_Backspace) {
    // Backspace goes back to the heading row, which means no selection.
    flxTran_->setRow(0);
    flxTran_->setRowSel(0);
  }
}

// Finishes the transaction in two stages: TransactionRefusal must return an empty text, then the
// closing dialog decides. An empty transaction returns at once, without a message and without
// touching AbortFlag.
void frmTransaction::cmdOK_Click() {
  if (g.betting.TranTicketCount == 0) return;
  // A ticket that can no longer be committed as it stands is named before any money is counted.
  const std::string refusal = TransactionRefusal();
  if (!refusal.empty()) {
    Beep();
    MsgBox(refusal, vbOKOnly + vbExclamation);
    // Form_QueryUnload reads this flag after calling here, and so keeps the window open when the
    // commit was refused during a close.
    g.AbortFlag = true;
    return;
  }
  bool committed = false;
  {
    // The answer is copied out because the dialog is destroyed at the end of this block, before
    // the window is reloaded or refreshed.
    frmCloseTransaction dialog(this);
    plat::ShowModal(&dialog);
    committed = dialog.Committed();
  }
  // A commit ends this transaction, so the same window starts the next one; otherwise the entries
  // stay open and are only redrawn.
  if (committed) Form_Load();
  else RefreshTransaction();
}

// Trashing swaps the window for a new one. Open may run inside the old window's own handler
// because closing_ already hides that window from Current, and its deletion waits for the event
// loop.
void frmTransaction::cmdCancel_Click() {
  if (g.betting.TranTicketCount == 0) return;
  if (MsgBox(kMsgTrash, vbYesNo + vbExclamation) == vbNo) return;
  g.betting.TranTicketCount = 0;
  // Closed with nothing to ask, then opened afresh.
  if (close()) Open();
}

void frmTransaction::cmdClose_Click() {
  close();
  // Whether or not the window closed, the tickets waiting in the open job are sent.
  if (g.betting.PendingPrintCount > 0) ReleasePrintJob();
}

void frmTransaction::cmdRelease_Click() {
  ReleasePrintJob();
  // Sending the job can change the number of waiting tickets, on which the release button's
  // visibility depends.
  UpdatePrintQueueLabel();
}

void frmTransaction::cmdHelp_Click() { TheShell().DisplayHelp(static_cast<int16_t>(kHelpTransaction)); }

// Letters call the handlers directly, without regard to whether the button is visible, so the
// handlers must cope with an empty transaction or a missing selection themselves.
void frmTransaction::Form_KeyUp(int key) {
  switch (key) {
    case Qt::Key_F: cmdOK_Click(); break;
    case Qt::Key_T: cmdCancel_Click(); break;
    case Qt::Key_Q: cmdClose_Click(); break;
    case Qt::Key_S: cmdNew_Click(); break;
    case Qt::Key_C: cmdCash_Click(); break;
    case Qt::Key_E: cmdEdit_Click(); break;
    case Qt::Key_H: cmdHelp_Click(); break;
    case Qt::Key_P: cmdRelease_Click(); break;
    case Qt::Key_R: cmdDelete_Click(); break;
    default: break;
  }
}

void frmTransaction::keyReleaseEvent(QKeyEvent* event) {
  // A held key can deliver repeated releases; without this test, holding S could open the chooser
  // over and over.
  if (!event->isAutoRepeat()) Guard(this, [&] { Form_KeyUp(event->key()); });
  QWidget::keyReleaseEvent(event);
}

// Cancel keeps the window open, Yes first tries to finish the transaction, and any other answer
// lets the window close without saving.
bool frmTransaction::Form_QueryUnload() {
  // Cleared first, since a refusal from an earlier attempt may have left it set and would block
  // this close after a successful commit.
  g.AbortFlag = false;
  const int answer = AskKeepChanges(TransactionChanged(), this);
  if (answer == vbCancel) {
    g.AbortFlag = true;
    return false;
  }
  if (answer == vbYes) {
    cmdOK_Click();
    if (g.AbortFlag) return false;
  }
  return true;
}

void frmTransaction::closeEvent(QCloseEvent* event) {
  bool close = false;
  // An error inside the closing rules counts as a refusal: the window then stays open and the
  // transaction is not lost.
  if (!Guard(this, [&] { close = Form_QueryUnload(); }) || !close) {
    event->ignore();
    return;
  }
  // Set only once the close is certain; from here on Current no longer returns this window.
  closing_ = true;
  // The result of Guard is ignored, so a position that cannot be saved does not stop the close.
  Guard(this, [&] { SaveWindowPosition(); });
  ForgetFreeSlotHints();
  event->accept();
}

}  // namespace q
