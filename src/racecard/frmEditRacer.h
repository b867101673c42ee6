#pragma once
// The racer editor: adds, changes or deletes one racer of the race being set up (SelRace; SelRacer
// is the racer's slot, 0 for a new one), in the setup's working racers. Afterwards AbortFlag False
// means that a racer was saved or deleted during the opening.
#include <QDialog>
#include <functional>

#include "platform/layout.h"
#include "racecard/racer_editor.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace q {

inline constexpr int kHelpEditRacer = 4013;

// Which identifiers the setup's General Setup tab uses right now (saved or not).
struct RacerIds {
  bool BetNbr = true, ProgramNbr = true, PostPosition = true;
};

class frmEditRacer : public QDialog {
  Q_OBJECT

 public:
  // `racersChanged` refreshes the setup's racers grid after a delete.
  frmEditRacer(QWidget* owner, RacerIds ids, std::function<void()> racersChanged);

  void Form_Load();
  void cmdOK_Click();
  void cmdDelete_Click();
  void cmdCancel_Click();
  void cmdHelp_Click();
  void Form_QueryUnload(bool& cancel);
  bool FieldsChanged() const { return edit_.FieldsChanged; }

  void reject() override;
  void done(int result) override;

 private:
  RacerBoxes Read() const;
  void Show(const RacerBoxes& boxes);
  // The save and its outcome shown (the failing box focused); true when saved.
  bool Save();
  void Box_GotFocus(QLineEdit* box);

  plat::Ui ui_;
  RacerIds ids_;
  std::function<void()> racersChanged_;
  RacerEdit edit_;
  QLineEdit *txtRacerName, *txtBetNbr, *txtProgramNbr, *txtPostPos, *txtOdds1, *txtOdds2;
  QCheckBox *chkScratched, *chkContinueToAdd;
  QPushButton* cmdCancel;
};

}  // namespace q
