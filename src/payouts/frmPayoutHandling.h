#pragma once
// The no-winner dialog: asked by the payout calculation for a pool without winning money, it
// names the pool and leaves the operator's way of handling it in g.payouts.PayoutPolicy.
#include <QDialog>

#include "payouts/no_winner.h"
#include "platform/layout.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace q {

class frmPayoutHandling : public QDialog {
  Q_OBJECT

 public:
  explicit frmPayoutHandling(QWidget* owner);

  QLabel* Label1;
  QLabel* lblBetType;
  QLabel* Label2;
  QGroupBox* Frame1;
  QRadioButton* optNoPay;
  QRadioButton* optPayback;
  QRadioButton* optMost;
  QPushButton* cmdOK;
  QPushButton* cmdHelp;

  void Form_Load();
  void cmdOK_Click();
  void cmdHelp_Click();

 public:
  // The close box answers as OK does, with the option shown selected, so the calculation never
  // reads the answer given for an earlier pool. Esc does nothing: the dialog has no cancel button.
  void reject() override;

 private:
  plat::Ui ui_;
  bool answered_ = false;
};

// The program's way of asking: opens the dialog modally, owned by the main window (by no window
// while there is none). RegisterPayoutsWindows installs it.
class PayoutHandlingPort : public NoWinnerPort {
 public:
  void AskPayoutHandling() override;
};

}  // namespace q
