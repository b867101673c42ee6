#pragma once
// Copy Racers: fills the race being set up (SelRace) with the racers of another race of the card,
// in the setup's working racers. Afterwards AbortFlag False means that racers were copied.
#include <QDialog>

#include "platform/layout.h"

class QComboBox;

namespace q {

inline constexpr int kHelpCopyRacers = 4014;

class frmCopyRacers : public QDialog {
  Q_OBJECT

 public:
  explicit frmCopyRacers(QWidget* owner);

  void Form_Load();
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdHelp_Click();

 private:
  plat::Ui ui_;
  QComboBox* comRaceName;
};

}  // namespace q
