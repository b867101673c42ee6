#pragma once
// The print dialog: one of the four reports and a font size; OK prints the report on the
// default printer, Page Setup hands over to the main window's printer setup.
#include <QDialog>

#include "platform/layout.h"
#include "reports/print_report.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace q {

class frmPrint : public QDialog, private PrintHost {
  Q_OBJECT

 public:
  explicit frmPrint(QWidget* owner);

  QListWidget* lstReports = nullptr;
  QLineEdit* txtFontSize = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdHelp = nullptr;
  QPushButton* cmdPageSetup = nullptr;

  void Form_Load();
  void txtFontSize_gotfocus();
  void lstReports_DblClick();
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdHelp_Click();
  void cmdPageSetup_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FocusFontSize() override;
  BetListView* ActiveBetList() override;
  bool ChooseOddsReport() override;
  void SetBusy(bool busy) override;
  PageHead Head() override;

  plat::Ui ui_;
};

// The page header's date: today in the system's long date format.
std::string LongDateToday();

}  // namespace q
