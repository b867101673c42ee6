#pragma once
// The closing dialog of the betting window: what the transaction owes in or out, the amount
// actually collected or paid out, and OK, which allocates that amount over the entries and
// finishes the transaction into the card. Modal, owned by the betting window.
#include <QDialog>

#include "betting/ticket_print.h"
#include "core/money.h"
#include "platform/layout.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace q {

inline constexpr int kHelpCloseTransaction = 4026;

class frmCloseTransaction : public QDialog {
  Q_OBJECT

 public:
  explicit frmCloseTransaction(QWidget* owner);

  // The transaction was committed (the dialog closed through a successful OK).
  bool Committed() const { return committed_; }

  void Form_Load();
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdHelp_Click();
  void cmdPrintTickets_Click();

  // The close box and Esc cancel.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  plat::Ui ui_;
  QLabel* lblCollect_;
  QLabel* lblCollDist_;
  QLineEdit* txtCollDist_;
  QPushButton* cmdPrintTickets_;
  Money due_;
  TicketPrintSession print_;
  bool attempted_ = false;   // OK allocated at least once
  bool committed_ = false;
  bool enterPressed_ = false;  // the Enter being released went down in the amount box
};

}  // namespace q
