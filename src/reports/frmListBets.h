#pragma once
// The bet list window: the stored bets under three filter lists and a choice between all bets
// and winners only, grouped by ticket, with their totals; a child window of the main window,
// rebuilt whenever it becomes the active child window. A click on a bet shows its picks.
#include <QWidget>

#include "platform/layout.h"
#include "reports/bet_list.h"
#include "reports/reports.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace plat {
class FlexGrid;
}

namespace q {

inline constexpr int kHelpListBets = 4040;

class frmListBets : public QWidget, public BetListView {
  Q_OBJECT

 public:
  explicit frmListBets(QWidget* parent = nullptr);

  QCheckBox* chkDefault = nullptr;
  QComboBox* comRaceName = nullptr;
  QComboBox* comBettor = nullptr;
  QComboBox* comBetType = nullptr;
  QRadioButton* optAllBets = nullptr;
  QRadioButton* optWinnersOnly = nullptr;
  plat::FlexGrid* flxBets = nullptr;
  QGroupBox* fraTotals = nullptr;
  QLabel* lblTotal = nullptr;
  QLabel* lblWon = nullptr;
  QLabel* lblCollectedCap = nullptr;
  QLabel* lblCollected = nullptr;
  QLabel* lblDistributedCap = nullptr;
  QLabel* lblDistributed = nullptr;
  QLabel* lblDue = nullptr;
  QLabel* lblEditMsg = nullptr;
  QPushButton* cmdCancel = nullptr;

  // Sizes the window from the main window's, fills the lists and builds the list.
  void Form_Load();
  void Form_Activate();
  void Form_Resize();
  void comRaceName_Click();
  void comBettor_Click();
  void comBetType_Click();
  void optAllBets_Click();
  void optWinnersOnly_Click();
  void chkDefault_Click();
  void flxBets_Click();
  void cmdCancel_Click();
  void BuildBetList(bool ReshowOldRow);

  // What the listed-bets report reads.
  int Rows() const override;
  std::string Cell(int row, int col) const override;
  std::string RaceText() const override;
  std::string BettorText() const override;
  std::string BetTypeText() const override;
  bool AllBets() const override;
  std::string TotalCaption() const override;
  std::string WonCaption() const override;
  std::string CollectedCaption() const override;
  std::string DistributedCaption() const override;
  std::string DueCaption() const override;
  void SetGridVisible(bool visible) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceFromMainWindow();
  void SetUpGrid();
  void FitTopRow();
  void WidenNameColumns();
  void FillRaceList();
  void FillBettorList();
  void FillBetTypeList();
  void HighlightBetColumns(int row, bool on);
  bool Minimized() const;

  plat::Ui ui_;
  bool loaded_ = false;
  // While the window loads or refills its lists, selecting an entry builds nothing: the list is
  // built once afterwards.
  int quiet_ = 0;
  int amountWidth_ = 0;  // the collected and distributed columns while they show
};

}  // namespace q
