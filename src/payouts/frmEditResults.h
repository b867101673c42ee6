#pragma once
// The results dialog "Edit Results": the first five finishers of a race, checked and stored by
// OK, which then has the payouts board work out the race's payouts and shows the board when the
// race has a winner.
#include <QDialog>
#include <array>

#include "platform/layout.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace q {

inline constexpr int kHelpEditResults = 4055;

class frmEditResults : public QDialog {
  Q_OBJECT

 public:
  explicit frmEditResults(QWidget* owner);

  QComboBox* comRaceName;
  std::array<QComboBox*, 6> comRacerName{};  // 1 to 5
  QPushButton* cmdClear;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QPushButton* cmdHelp;

  void Form_Load();
  void FillResultsRaceList();
  void FillFinisherLists();
  void comRaceName_Click();
  void comRacerName_Click(int index);
  void cmdClear_Click();
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdHelp_Click();

  // Set by every selection in a finisher list; cleared when the lists are filled, by a race
  // change, a successful OK and Cancel.
  bool ResultsChanged() const { return resultsChanged_; }

 protected:
  // The close box: the keep-changes question (Form_QueryUnload).
  void reject() override;

 private:
  void SetListRed(int index, bool red);

  plat::Ui ui_;
  bool resultsChanged_ = false;
};

// The results dialog, modal, owned by `owner`; returns when it has closed.
void ShowEditResultsDialog(QWidget* owner);

}  // namespace q
