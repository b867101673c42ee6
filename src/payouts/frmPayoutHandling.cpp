#include "payouts/frmPayoutHandling.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/store.h"
#include "core/ui_port.h"
#include "platform/window_helpers.h"
#include "platform/modal.h"
#include "platform/twips.h"
#include "shell/frmMain.h"

namespace q {
namespace {

QFont SansSerif(double points, bool bold) {
  QFont f;
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

}  // namespace

frmPayoutHandling::frmPayoutHandling(QWidget* owner) : QDialog(owner) {
  setObjectName("frmPayoutHandling");
  setWindowTitle(kNoWinnerCaption);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setProperty("HelpContextID", kNoWinnerHelpTopic);
  setFixedSize(plat::TwipsToPixelsX(4920), plat::TwipsToPixelsY(3720));

  Label1 = new QLabel(kNoWinnerHeading, this);
  Label1->setObjectName("Label1");
  Label1->setFont(SansSerif(8.25, true));
  plat::PlaceTwipsFitted(Label1, 240, 120, 2508, 192);

  lblBetType = new QLabel(this);
  lblBetType->setObjectName("lblBetType");
  lblBetType->setFont(SansSerif(12, true));

  Label2 = new QLabel(kNoWinnerPrompt, this);
  Label2->setObjectName("Label2");
  Label2->setFont(SansSerif(8.25, true));
  plat::PlaceTwipsFitted(Label2, 360, 1080, 4164, 192);

  Frame1 = new QGroupBox(this);
  Frame1->setObjectName("Frame1");
  plat::PlaceTwips(Frame1, 840, 1440, 3132, 1332);
  optNoPay = new QRadioButton(kOptNoPay, Frame1);
  optNoPay->setObjectName("optNoPay");
  plat::PlaceTwipsFitted(optNoPay, 240, 240, 2772, 192);
  optPayback = new QRadioButton(kOptPayback, Frame1);
  optPayback->setObjectName("optPayback");
  plat::PlaceTwipsFitted(optPayback, 240, 600, 2772, 192);
  optMost = new QRadioButton(kOptMost, Frame1);
  optMost->setObjectName("optMost");
  plat::PlaceTwipsFitted(optMost, 240, 960, 2772, 192);

  cmdOK = new QPushButton("OK", this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setAutoDefault(false);
  plat::PlaceTwips(cmdOK, 2040, 3120, 1092, 372);
  cmdHelp = new QPushButton("Help", this);
  cmdHelp->setObjectName("cmdHelp");
  cmdHelp->setAutoDefault(false);
  plat::PlaceTwips(cmdHelp, 3360, 3120, 1092, 372);

  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdHelp, &QPushButton::clicked, this, [this] { Guard(this, [this] { cmdHelp_Click(); }); });

  Guard(this, [this] { Form_Load(); });

  // The bet type's name is known only now; texts that run wider than their boxes widen them,
  // and the frame and the window with them.
  plat::PlaceTwipsFitted(lblBetType, 1800, 480, 1260, 300);
  plat::FitWidthToChildren(Frame1, 120);
  plat::FitWidthToChildren(this, 240);
}

void frmPayoutHandling::Form_Load() {
  lblBetType->setText(QString::fromStdString(g.BetTypeName(g.SelBetType) + " Bets"));
  NoWinnerChoices choices = NoWinnerChoicesFor(g.SelBetType, g.MostCorrect);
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
  g.PayoutPolicy = NoWinnerAnswer(selected);
  answered_ = true;
  accept();
}

void frmPayoutHandling::cmdHelp_Click() {
  if (frmMain* main = MainForm()) main->DisplayHelp(static_cast<int16_t>(kNoWinnerHelpTopic));
}

void frmPayoutHandling::reject() {
  if (!answered_) {
    cmdOK_Click();
    return;
  }
  QDialog::reject();
}

void PayoutHandlingPort::AskPayoutHandling() {
  frmPayoutHandling dlg(MainForm());
  plat::ShowModal(&dlg);
}

void InstallPayoutHandlingDialog() {
  static PayoutHandlingPort port;
  Port<NoWinnerPort>::Install(&port);
}

}  // namespace q
