/*
 * Edits one bettor in a modal window, or enters a new one, and leaves the outcome in the shared
 * state g. Form_Load fills the boxes from the card when SelBettor is not 0; edits after that set
 * FieldsChanged. OK gathers the boxes into a BettorEntry, lets CheckBettor judge it and hands it
 * to StoreBettor, whose result becomes SelBettor. Other ways of closing run through reject, which
 * decides by FieldsChanged whether there is something to keep. AbortFlag turns False only at the
 * end of a completed save.
 */
#include "racecard/frmEditBettor.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/store.h"
#include "core/ui_port.h"
#include "platform/modal.h"
#include "platform/window_helpers.h"
#include "racecard/bettor_editor.h"
#include "racecard/bettors.h"
#include "shell/shell.h"

namespace q {
namespace {

constexpr const char* kCaption = "Edit Bettor";
constexpr const char* kNameRequired = "Bettor Name is required.";
constexpr const char* kNameTaken = "Bettor with this name already exists!";

using namespace plat::layout;

constexpr plat::WindowDef kWindow = {.Name = "frmEditBettor", .Caption = kCaption, .Width = 5640, .Height = 3840,
                                     .Border = FixedSingle, .HelpTopic = kHelpEditBettor};

// Esc cancels; Enter presses nothing (in the information box it starts a new line).
constexpr plat::ControlDef kControls[] = {
    {.Name = "lblName", .Kind = Label, .Rect = {120, 150, 1200, 255}, .Text = "Bettor Name:"},
    {.Name = "txtBettorName", .Kind = TextBox, .Rect = {1500, 120, 3960, 315},
     .ToolTip = "Name of bettor.  (You may want to use Last, First format.)"},
    {.Name = "lblPhone", .Kind = Label, .Rect = {120, 570, 1200, 255}, .Text = "Phone:"},
    {.Name = "txtBettorPhone", .Kind = TextBox, .Rect = {1500, 540, 2400, 315},
     .ToolTip = "Phone number of bettor.  Not required."},
    {.Name = "lblEmail", .Kind = Label, .Rect = {120, 990, 1200, 255}, .Text = "E-mail:"},
    {.Name = "txtBettorEmail", .Kind = TextBox, .Rect = {1500, 960, 3960, 315},
     .ToolTip = "E-mail address of bettor.  Not required"},
    {.Name = "lblInfo", .Kind = Label, .Rect = {120, 1410, 1200, 255}, .Text = "Add'l Info:"},
    {.Name = "txtBettorInfo", .Kind = TextBox, .Rect = {1500, 1380, 3960, 900},
     .ToolTip = "Address, comments, etc.  Not required.", .Flags = MultiLine},
    {.Name = "lblTotalBet", .Kind = Label, .Rect = {120, 2460, 1200, 255}, .Text = "Total Bet:"},
    {.Name = "lblBetAmt", .Kind = Label, .Rect = {1500, 2460, 1800, 255}, .Flags = Bold},
    {.Name = "lblTotalWon", .Kind = Label, .Rect = {120, 2820, 1200, 255}, .Text = "Total Won:"},
    {.Name = "lblWonAmt", .Kind = Label, .Rect = {1500, 2820, 1800, 255}, .Flags = Bold},
    {.Name = "cmdOK", .Kind = CommandButton, .Rect = {1980, 3300, 1092, 372}, .Text = "OK",
     .ToolTip = "Save bettor information and exit."},
    {.Name = "cmdCancel", .Kind = CommandButton, .Rect = {3180, 3300, 1092, 372}, .Text = "Cancel",
     .ToolTip = "Do not save the bettor information and exit.", .Flags = Cancel},
    {.Name = "cmdHelp", .Kind = CommandButton, .Rect = {4380, 3300, 1092, 372}, .Text = "Help"},
};

}  // namespace

// ui_ is built in the initializer list, so the lookups below find their controls; the names must
// match those in kControls. Form_Load comes last because it writes through these pointers.
frmEditBettor::frmEditBettor(QWidget* owner) : QDialog(owner), ui_(plat::BuildWindow(this, kWindow, kControls)) {
  txtBettorName = ui_.Get<QLineEdit>("txtBettorName");
  txtBettorPhone = ui_.Get<QLineEdit>("txtBettorPhone");
  txtBettorEmail = ui_.Get<QLineEdit>("txtBettorEmail");
  txtBettorInfo = ui_.Get<QPlainTextEdit>("txtBettorInfo");
  lblBetAmt = ui_.Get<QLabel>("lblBetAmt");
  lblWonAmt = ui_.Get<QLabel>("lblWonAmt");
  cmdOK = ui_.Get<QPushButton>("cmdOK");
  cmdCancel = ui_.Get<QPushButton>("cmdCancel");
  cmdHelp = ui_.Get<QPushButton>("cmdHelp");

  // Tab leaves the information box as it leaves the others.
  txtBettorInfo->setTabChangesFocus(true);
  txtBettorInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  for (QLineEdit* box : {txtBettorName, txtBettorPhone, txtBettorEmail}) {
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, [this] { FieldsChanged = true; });
  }
  connect(txtBettorInfo, &QPlainTextEdit::textChanged, this, [this] { FieldsChanged = true; });

  connect(cmdOK, &QPushButton::clicked, this, [this] { Guard(this, [&] { cmdOK_Click(); }); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { Guard(this, [&] { cmdCancel_Click(); }); });
  connect(cmdHelp, &QPushButton::clicked, this, [this] { Guard(this, [&] { cmdHelp_Click(); }); });

  Guard(this, [this] { Form_Load(); });
}

// The constructor installs this filter on the three line edits only, so the cast to QWidget holds.
// Installing it on an object that is not a widget would break that.
bool frmEditBettor::eventFilter(QObject* watched, QEvent* event) {
  // The name, phone and e-mail boxes select their whole text when they get the focus.
  if (event->type() == QEvent::FocusIn) Guard(this, [&] { SelectAllText(static_cast<QWidget*>(watched)); });
  // The event is passed on rather than swallowed, so the box still does its own focus handling.
  return QDialog::eventFilter(watched, event);
}

// With SelBettor 0 the boxes and both totals stay empty, ready for a new bettor.
void frmEditBettor::Form_Load() {
  CenterInMain(this);
  if (g.SelBettor != 0) {
    const Bettor& b = g.card.Bettors(g.SelBettor);
    txtBettorName->setText(QString::fromStdString(b.Name));
    txtBettorPhone->setText(QString::fromStdString(b.Phone));
    txtBettorEmail->setText(QString::fromStdString(b.Email));
    txtBettorInfo->setPlainText(QString::fromStdString(b.Info));
    // Both totals are worked out from the card at each opening and shown in labels; they are not
    // part of the entry that OK stores.
    lblBetAmt->setText(QString::fromStdString(TotalText(TotalBetOf(g.card, g.SelBettor))));
    lblWonAmt->setText(QString::fromStdString(TotalText(TotalWonOf(g.card, g.SelBettor))));
  }
  // Has to stay last: filling the boxes raises textChanged, and without this reset an untouched
  // bettor would count as edited.
  FieldsChanged = false;
}

void frmEditBettor::cmdOK_Click() {
  // True from the start, so that a failed check or an error while storing leaves the flag saying
  // that nothing was saved.
  g.AbortFlag = true;
  const BettorEntry entry = {txtBettorName->text().toStdString(), txtBettorPhone->text().toStdString(),
                             txtBettorEmail->text().toStdString(), txtBettorInfo->toPlainText().toStdString()};
  switch (CheckBettor(g.card, g.SelBettor, entry)) {
    case BettorCheck::NameRequired:
      Beep();
      MsgBox(kNameRequired, vbOKOnly);
      return;
    case BettorCheck::NameTaken:
      Beep();
      MsgBox(kNameTaken, vbOKOnly + vbExclamation);
      txtBettorName->setFocus();
      SelectAllText(txtBettorName);
      return;
    case BettorCheck::Ok: break;
  }
  // SelBettor goes in as 0 for a new bettor and is replaced by the number StoreBettor returns, so
  // the opener can find the bettor afterwards.
  g.SelBettor = StoreBettor(g.card, g.betting, g.SelBettor, entry);
  // OK on an untouched bettor stores it but does not mark the card as changed. This test has to
  // come before FieldsChanged is cleared.
  if (FieldsChanged) g.DataChanged = true;
  FieldsChanged = false;
  g.AbortFlag = false;
  // accept does not pass through reject, so a saved bettor closes the window without a question.
  accept();
}

void frmEditBettor::cmdCancel_Click() {
  // Cancel drops the edits without asking.
  FieldsChanged = false;
  reject();
}

void frmEditBettor::cmdHelp_Click() { TheShell().DisplayHelp(kHelpEditBettor); }

// Leaving the lambda without QDialog::reject keeps the window open. After Yes it is accept, inside
// cmdOK_Click, that closes it; when a check fails there, the window stays with the typed text.
void frmEditBettor::reject() {
  Guard(this, [this] {
    switch (AskKeepChanges(FieldsChanged, this)) {
      case vbCancel: return;
      case vbYes: cmdOK_Click(); return;  // closes when the bettor is saved
      default: QDialog::reject();
    }
  });
}

// The dialog can live on the stack because ShowModal runs it to its end. Nothing is returned: the
// opener reads AbortFlag and SelBettor.
void ShowEditBettor(QWidget* owner) {
  frmEditBettor dlg(owner);
  plat::ShowModal(&dlg);
}

}  // namespace q
