#pragma once
// The odds report chooser: which race (or all races) and which part of the odds report to print.
// OK leaves the race in SelRace and the report code in SelBetType and clears AbortFlag; any
// other way out leaves AbortFlag set.
#include <QDialog>

#include "platform/layout.h"

class QComboBox;
class QPushButton;

namespace q {

inline constexpr int kHelpPrint = 2000;

class frmSelectRaceAndBetType : public QDialog {
  Q_OBJECT

 public:
  explicit frmSelectRaceAndBetType(QWidget* owner);

  QComboBox* comRaceName = nullptr;
  QComboBox* comBetType = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

  void Form_Load();
  void comRaceName_Click();
  void cmdOK_Click();
  void cmdCancel_Click();

 private:
  plat::Ui ui_;
};

}  // namespace q
