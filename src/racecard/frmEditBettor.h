#pragma once
// The bettor editor: one bettor's name, phone, e-mail and further information, with what the
// bettor's stored tickets amount to. Works on SelBettor, or creates a bettor when it is 0; opened
// through ShowEditBettor (bettor_editor.h).
#include <QDialog>

#include "platform/layout.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace q {

inline constexpr int kHelpEditBettor = 4020;

class frmEditBettor : public QDialog {
  Q_OBJECT

 public:
  explicit frmEditBettor(QWidget* owner);

  QLineEdit* txtBettorName;
  QLineEdit* txtBettorPhone;
  QLineEdit* txtBettorEmail;
  QPlainTextEdit* txtBettorInfo;
  QLabel* lblBetAmt;
  QLabel* lblWonAmt;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QPushButton* cmdHelp;

  // Set by every change of the four boxes; cleared when the window has been filled and after a
  // save.
  bool FieldsChanged = false;

  void Form_Load();
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdHelp_Click();

  // Every way of closing but a successful OK asks first whether to keep the changes: Cancel keeps
  // the window open, Yes saves (and keeps it open when the save fails), No closes.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  plat::Ui ui_;
};

}  // namespace q
