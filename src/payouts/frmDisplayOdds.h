#pragma once
// The odds board "Display Odds": for one race at a time the betting pools or the current odds of
// one bet type, paging by itself through the grid, the views and the races on auto-run. It works
// the figures out afresh whenever its race or view changes and after each auto-run cycle through
// a view's pages; it never changes the race card (the default-race box aside).
#include "payouts/board_window.h"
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

inline constexpr int kHelpDisplayOdds = 4050;

class frmDisplayOdds : public BoardWindow {
  Q_OBJECT

 public:
  frmDisplayOdds();

  // The board while it is open, else nullptr.
  static frmDisplayOdds* IfOpen();
  // Shows the board, making and loading it first when it is not open, and gives it the focus.
  // A board that finds no race to show closes itself while loading; then nothing is shown.
  static void ShowBoard();
  // Closes the board when it is open (its place is stored).
  static void CloseBoard();

  QGroupBox* fraRaces;
  QGroupBox* fraAutoRun;
  QRadioButton* optRacesUnfinished;
  QRadioButton* optRacesAll;
  QCheckBox* chkDefault;
  QComboBox* comRaceName;
  QComboBox* comBetType;
  plat::FlexGrid* flxOdds;
  QRadioButton* optAutoOn;
  QRadioButton* optAutoOff;
  QRadioButton* optAutoRaceAll;
  QRadioButton* optAutoRaceSelected;
  QRadioButton* optAutoBetAll;
  QRadioButton* optAutoBetSelected;
  QLineEdit* txtInterval;
  QPushButton* cmdCancel;

  int16_t OddsRace() const { return oddsRace_; }
  int CurBetType() const { return curBetType_; }
  int NextTopRow() const { return nextTopRow_; }

  void Form_Load();
  void FillRaceList();
  void FillBetTypeList();
  void RefreshOdds();
  void comRaceName_Click();
  void chkDefault_Click();
  void Timer1_Timer() override;
  void cmdCancel_Click();
  void Form_Resize() override;

 private:
  void ShowView();

  plat::Ui ui_;
  int16_t oddsRace_ = 0;
  int curBetType_ = -1;
  int nextTopRow_ = 0;
  // The view the auto-run keeps showing race after race with bets "Selected", also across races
  // that do not offer it.
  int autoRunView_ = 0;
};

}  // namespace q
