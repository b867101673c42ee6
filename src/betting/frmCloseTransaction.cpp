/*
 * Asks for the amount collected or paid out, spreads it over the transaction's entries and
 * finishes the transaction into the card. The constructor loads the dialog itself; OK then runs
 * AllocateAmount and, if that passes, FinishTransaction, and closes only after a commit. A refusal
 * at either step leaves the dialog open for another try. Leaving by Cancel, Esc or the close box
 * goes through reject, which puts back what a failed try has moved. The flags attempted_ and
 * committed_ carry this state between the handlers.
 */
#include "betting/frmCloseTransaction.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "betting/allocation.h"
#include "betting/commit.h"
#include "core/keys.h"
#include "core/store.h"
#include "platform/window_helpers.h"
#include "shell/shell.h"

namespace q {
namespace {

using namespace plat::layout;

constexpr plat::WindowDef kWindow = {.Name = "frmCloseTransaction", .Caption = "Finish Transaction", .Width = 4800,
                                     .Height = 2280, .Border = FixedSingle, .HelpTopic = kHelpCloseTransaction};

// Esc cancels; Enter presses nothing but OK from the amount box (on its release there).
constexpr plat::ControlDef kControls[] = {
    {.Name = "lblCollect", .Kind = Label, .Rect = {240, 180, 4320, 360},
     .ToolTip = "Total that should be collected or paid out for transaction.", .FontSize = 12, .Flags = Bold},
    {.Name = "lblCollDist", .Kind = Label, .Rect = {240, 780, 1320, 300}, .ToolTip = "Total collected or paid out.",
     .FontSize = 10, .Align = AlignRight},
    {.Name = "txtCollDist", .Kind = TextBox, .Rect = {1680, 720, 1680, 360}, .FontSize = 10, .Align = AlignRight},
    {.Name = "cmdOK", .Kind = CommandButton, .Rect = {240, 1320, 1320, 420}, .Text = "OK",
     .ToolTip = "Save transaction and allocate money collected/paid-out to bets."},
    {.Name = "cmdCancel", .Kind = CommandButton, .Rect = {1740, 1320, 1320, 420}, .Text = "Cancel",
     .ToolTip = "Go back and continue work on current transaction.", .Flags = Cancel},
    {.Name = "cmdHelp", .Kind = CommandButton, .Rect = {3240, 1320, 1320, 420}, .Text = "Help"},
    {.Name = "cmdPrintTickets", .Kind = CommandButton, .Rect = {240, 1800, 4320, 360},
     .Text = "Print Tickets for Transaction", .ToolTip = "Send the tickets to the printer."},
};

// Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter.
bool IsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

}  // namespace

frmCloseTransaction::frmCloseTransaction(QWidget* owner)
    : QDialog(owner), ui_(plat::BuildWindow(this, kWindow, kControls)) {
  lblCollect_ = ui_.Get<QLabel>("lblCollect");
  lblCollDist_ = ui_.Get<QLabel>("lblCollDist");
  txtCollDist_ = ui_.Get<QLineEdit>("txtCollDist");
  cmdPrintTickets_ = ui_.Get<QPushButton>("cmdPrintTickets");
  // The filter sees the keys and the focus of the box before the box does; Enter as OK and the
  // numeric check both hang on it.
  txtCollDist_->installEventFilter(this);

  struct Handler {
    const char* Button;
    void (frmCloseTransaction::*Click)();
  };
  // One table wires the buttons, so each click runs under Guard in the same way. A new button
  // needs a line here and its control in kControls under the same name.
  const Handler handlers[] = {
      {"cmdOK", &frmCloseTransaction::cmdOK_Click},
      {"cmdCancel", &frmCloseTransaction::cmdCancel_Click},
      {"cmdHelp", &frmCloseTransaction::cmdHelp_Click},
      {"cmdPrintTickets", &frmCloseTransaction::cmdPrintTickets_Click},
  };
  for (const Handler& h : handlers) {
    // The member pointer is copied because h refers into a table that is gone when the constructor
    // returns, long before a click.
    auto click = h.Click;
    connect(ui_.Get<QPushButton>(h.Button), &QPushButton::clicked, this,
            [this, click] { Guard(this, [&] { (this->*click)(); }); });
  }
  // The load comes before Refit because it can hide the print button, which changes what the
  // window has to hold.
  Guard(this, [this] { Form_Load(); });
  ui_.Refit();
}

void frmCloseTransaction::Form_Load() {
  // Raised from the start, so that leaving without a commit reads as an abort; FinishTransaction
  // lowers it once the commit is complete.
  g.AbortFlag = true;
  // The button is offered only when finishing does not print the tickets by itself.
  cmdPrintTickets_->setVisible(!g.card.PrintTicketsOn);
  const AmountDue due = ClosingAmountDue();
  // Kept for OK, which allocates the typed amount against the sum shown when the dialog was
  // loaded.
  due_ = due.Due;
  lblCollDist_->setText(QString::fromStdString(due.CollDistCaption));
  lblCollect_->setText(QString::fromStdString(due.CollectText));
  txtCollDist_->setText(QString::fromStdString(due.BoxText));
  txtCollDist_->setFocus();
}

void frmCloseTransaction::cmdOK_Click() {
  // A second OK after a commit must not finish the transaction again.
  if (committed_) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  if (g.card.PrintTicketsOn) PrepareTicketPrinter();
  // Set before the allocation, not after it: a try that is refused may already have moved targets,
  // and reject must then restore them.
  attempted_ = true;
  if (!AllocateAmount(due_, txtCollDist_->text().toStdString())) {
    RestoreDefaultPointer();
    return;
  }
  // The steps reach the shell and this window through callbacks, so the commit code needs to know
  // neither. The callbacks run inside FinishTransaction, while this dialog is still alive.
  FinishSteps steps;
  steps.Save = [] { TheShell().mnuFileSave_Click(); };
  steps.ReportError = [this](const RuntimeError& e) { HandleError(this, false, e); };
  steps.PointerBack = [] { RestoreDefaultPointer(); };
  committed_ = FinishTransaction(print_, steps);
  RestoreDefaultPointer();
  // A refused commit has shown its message and changed nothing, so the dialog stays open and the
  // amount can be corrected or the transaction resumed.
  if (committed_) accept();
}

void frmCloseTransaction::cmdCancel_Click() { reject(); }

void frmCloseTransaction::reject() {
  // The targets an attempt moved go back, so the transaction is as it was before the dialog.
  if (attempted_ && !committed_) Guard(this, [] { RestoreAllocationTargets(); });
  // After a commit nothing is restored, since the allocated targets then belong to finished
  // tickets.
  QDialog::reject();
}

void frmCloseTransaction::cmdHelp_Click() { TheShell().DisplayHelp(static_cast<int16_t>(kHelpCloseTransaction)); }

// Uses the same print session as the printing in FinishTransaction, so both work on one state for
// the life of the dialog.
void frmCloseTransaction::cmdPrintTickets_Click() { PrintTicketsNow(print_); }

bool frmCloseTransaction::eventFilter(QObject* watched, QEvent* event) {
  if (watched != txtCollDist_) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::FocusIn:
      // After the click that gave the focus has placed the cursor.
      QTimer::singleShot(0, txtCollDist_, [this] { SelectAllText(txtCollDist_); });
      break;
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (IsEnter(key)) {
        // Only remembered here; OK runs on the release. Acting on the press would let the release
        // of the same key land in a message box or window opened by OK.
        enterPressed_ = true;
        break;
      }
      const QString text = key->text();
      // Keys without text, such as the arrows, are not characters to check and go on to the box.
      if (text.isEmpty()) break;
      // Digits, the point and the minus sign pass: a negative amount can be typed.
      if (FilterNumericKey(text.at(0).unicode(), true) == 0) return true;
      break;
    }
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Only an Enter that went down here: the Enter that closed a message box is not an OK.
      if (IsEnter(key) && !key->isAutoRepeat() && enterPressed_) {
        // Cleared before OK runs, so a message box opened from there cannot leave the flag up for
        // a later release.
        enterPressed_ = false;
        Guard(this, [this] { cmdOK_Click(); });
        return true;
      }
      break;
    }
    default: break;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace q
