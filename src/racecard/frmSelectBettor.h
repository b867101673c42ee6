#pragma once
// The bettor list: every bettor of the card by name, with Edit, New and Delete. Opened modally
// by the main window's Setup Bettors, on SelBettor when that bettor is listed.
#include <QDialog>

#include "platform/layout.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace q {

inline constexpr int kHelpSelectBettor = 4023;

class frmSelectBettor : public QDialog {
  Q_OBJECT

 public:
  explicit frmSelectBettor(QWidget* owner);

  QListWidget* lstBettors;
  QPushButton* cmdEdit;
  QPushButton* cmdNew;
  QPushButton* cmdDelete;
  QPushButton* cmdHelp;
  QPushButton* cmdCancel;

  // Also run again after each Edit and New.
  void Form_Load();
  void cmdEdit_Click();
  void cmdNew_Click();
  void cmdDelete_Click();
  void cmdHelp_Click();
  void cmdCancel_Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Selects SelBettor when it is listed, scrolled near the top of the visible part.
  void SelectChosenBettor();
  // The selected bettor's item, with the hourglass shown; or, when none is selected, the
  // message after one beep, with the default pointer, and nullptr.
  QListWidgetItem* SelectedOrSay(const char* message);

  plat::Ui ui_;
};

}  // namespace q
