/*
 * Asks the operator how to pay a bet type that nobody won and leaves the answer in
 * g.payouts.PayoutPolicy. The bet type and the best number of correct picks come in through
 * g.payouts too, so the caller sets them before the dialog is made. Form_Load presets an option
 * from them, cmdOK_Click stores the choice, and reject() sends an unanswered close through the
 * same path.
 */
#include "payouts/frmPayoutHandling.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/store.h"
#include "core/ui_port.h"
#include "platform/window_helpers.h"
#include "platform/modal.h"
#include "platform/layout.h"
#include "platform/twips.h"
#include "shell/shell.h"

namespace q {
namespace {

using namespace plat::layout;

constexpr plat::WindowDef kWindow = {.Name = "frmPayoutHandling", .Caption = kNoWinnerCaption, .Width = 4920,
                                     .Height = 3720, .Border = FixedSingle, .HelpTopic = kNoWinnerHelpTopic};

// No default and no cancel button: neither Enter nor Esc answers for the operator.
constexpr plat::ControlDef kControls[] = {
    {.Name = "Label1", .Kind = Label, .Rect = {240, 120, 2508, 192}, .Text = kNoWinnerHeading, .FontSize = 8.25,
     .Flags = Bold},
    {.Name = "lblBetType", .Kind = Label, .Rect = {1800, 480, 1260, 300}, .FontSize = 12, .Flags = Bold},
    {.Name = "Label2", .Kind = Label, .Rect = {360, 1080, 4164, 192}, .Text = kNoWinnerPrompt, .FontSize = 8.25,
     .Flags = Bold},
    {.Name = "Frame1", .Kind = Frame, .Rect = {840, 1440, 3132, 1332}},
    {.Name = "optNoPay", .Kind = OptionButton, .Container = "Frame1", .Rect = {240, 240, 2772, 192}, .Text = kOptNoPay},
    {.Name = "optPayback", .Kind = OptionButton, .Container = "Frame1", .Rect = {240, 600, 2772, 192},
     .Text = kOptPayback},
    {.Name = "optMost", .Kind = OptionButton, .Container = "Frame1", .Rect = {240, 960, 2772, 192}, .Text = kOptMost},
    {.Name = "cmdOK", .Kind = CommandButton, .Rect = {2040, 3120, 1092, 372}, .Text = "OK"},
    {.Name = "cmdHelp", .Kind = CommandButton, .Rect = {3360, 3120, 1092, 372}, .Text = "Help"},
};

}  // namespace

frmPayoutHandling::frmPayoutHandling(QWidget* owner) : QDialog(owner), ui_(plat::BuildWindow(this, kWindow, kControls)) {
  Label1 = ui_.Get<QLabel>("Label1");
  lblBetType = ui_.Get<QLabel>("lblBetType");
  Label2 = ui_.Get<QLabel>("Label2");
  Frame1 = ui_.Get<QGroupBox>("Frame1");
  optNoPay = ui_.Get<QRadioButton>("optNoPay");
  optPayback = ui_.Get<QRadioButton>("optPayback");
  optMost = ui_.Get<QRadioButton>("optMost");
  cmdOK = ui_.Get<QPushButton>("cmdOK");
  cmdHelp = ui_.Get<QPushButton>("cmdHelp");

  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdHelp, &QPushButton::clicked, this, [this] { Guard(this, [this] { cmdHelp_Click(); }); });

  Guard(this, [this] { Form_Load(); });

  // The bet type's name is known only now; texts that run wider than their boxes widen them,
  // and the frame and the window with them.
  ui_.Refit();
  // The frame is widened before the window, since the window's width depends on the frame's.
  plat::FitWidthToChildren(Frame1, 120);
  plat::FitWidthToChildren(this, 240);
}

void frmPayoutHandling::Form_Load() {
  lblBetType->setText(QString::fromStdString(g.BetTypeName(g.payouts.SelBetType) + " Bets"));
  // Decides whether the "most correct" option is offered and which option starts out selected.
  // Selected may be empty, and then no option is preset here.
  NoWinnerChoices choices = NoWinnerChoicesFor(g.payouts.SelBetType, g.payouts.MostCorrect);
  optMost->setVisible(choices.MostShown);
  if (choices.Selected) {
    switch (*choices.Selected) {
      case PayoutHandling::Most: optMost->setChecked(true); break;
      case PayoutHandling::Payback: optPayback->setChecked(true); break;
      case PayoutHandling::NoPay: optNoPay->setChecked(true); break;
    }
  }
  Beep();
}

void frmPayoutHandling::cmdOK_Click() {
  std::optional<PayoutHandling> selected;
  if (optMost->isChecked()) selected = PayoutHandling::Most;
  else if (optPayback->isChecked()) selected = PayoutHandling::Payback;
  else if (optNoPay->isChecked()) selected = PayoutHandling::NoPay;
  // With no option checked, selected is empty and NoWinnerAnswer settles which policy that means,
  // so a policy is stored in that case too.
  g.payouts.PayoutPolicy = NoWinnerAnswer(selected);
  // Set before the dialog closes, so that a later reject() does not answer a second time.
  answered_ = true;
  accept();
}

void frmPayoutHandling::cmdHelp_Click() {
  TheShell().DisplayHelp(static_cast<int16_t>(kNoWinnerHelpTopic));
}

// Closing the window without OK counts as pressing OK with the option now selected. The
// calculation waiting for a policy therefore gets one whichever way the dialog is left.
void frmPayoutHandling::reject() {
  if (!answered_) {
    cmdOK_Click();
    return;
  }
  QDialog::reject();
}

void PayoutHandlingPort::AskPayoutHandling() {
  // Without a shell the dialog opens with no owner. The call is modal, so the answer is in
  // g.payouts.PayoutPolicy when it returns.
  frmPayoutHandling dlg(HasShell() ? TheShell().Owner() : nullptr);
  plat::ShowModal(&dlg);
}

}  // namespace q
