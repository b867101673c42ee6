#pragma once
// The payouts board "Display Payouts": one race's finishers and what its pools pay for a $2.00
// bet, paging by itself through the races with results on auto-run. Its one shared instance
// hosts the payout calculation, which the results dialog runs on it (loading it without showing
// it when it is not open). Showing a race only reads the race card.
#include <array>
#include <vector>

#include "payouts/board_common.h"
#include "payouts/board_window.h"
#include "payouts/payout_engine.h"
#include "platform/layout.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace plat {
class FlexGrid;
}

namespace q {

inline constexpr int kHelpDisplayPayouts = 4060;

class frmDisplayPayouts : public BoardWindow {
  Q_OBJECT

 public:
  frmDisplayPayouts();

  // The shared instance, made and loaded (its opening run in full) without being shown when it
  // is not open.
  static frmDisplayPayouts& Shared();
  // The shared instance while it is open, else nullptr.
  static frmDisplayPayouts* IfOpen();
  // Shows the shared instance (loading it first when it is not open) and gives it the focus.
  static void ShowShared();
  // Closes the shared instance when it is open (its place is stored).
  static void CloseShared();

  QGroupBox* fraResults;
  QGroupBox* fraPayouts;
  QGroupBox* fraAutoRun;
  QGroupBox* fraButtons;
  QCheckBox* chkDefault;
  QComboBox* comRaceName;
  std::array<QLineEdit*, 6> txtRacerName{};  // 1 to 5
  plat::FlexGrid* flxWPS;
  plat::FlexGrid* flxPayouts;
  QRadioButton* optAutoOn;
  QRadioButton* optAutoOff;
  QLineEdit* txtInterval;
  QPushButton* cmdEditResults;
  QPushButton* cmdCancel;

  // Public operations: the display of the race selected in the list, and the payout calculation
  // of race g.SelRace, which ends with that display.
  void DisplayPayouts();
  void CalcPayouts();
  const PayoutBoardState& Board() const { return board_; }

  void Form_Load();
  void comRaceName_Click();
  void chkDefault_Click();
  void cmdEditResults_Click();
  void cmdCancel_Click();
  void Timer1_Timer() override;
  void Form_Resize() override;

 private:
  void FillRaceList();
  void FillPayoutGrids();

  plat::Ui ui_;
  PayoutBoardState board_;
  std::vector<ListEntry> races_;
};

}  // namespace q
