#pragma once
// The race card setup: five tabs over the working copies of the races and racers (General
// Setup, Race Defaults, Race Setup, Racer Setup, Backup/Recov) and OK, Cancel and Help. Nothing
// reaches the card before OK commits; the logic is in the racecard/ logic files, the window reads
// its controls, calls it and shows what it says. Its code is split by tab: this file's .cpp holds
// the frame (opening, checks, OK, closing, changing tabs, help), frmRaceCard_<tab>.cpp each tab.
#include <QDialog>
#include <memory>

#include "platform/layout.h"
#include "racecard/setup_boxes.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plat {
class FlexGrid;
class SSTab;
}  // namespace plat

namespace q {

class RaceBoxGroup;

inline constexpr int kHelpRaceCard = 4010;
// The Help button's topic for each tab, 0 to 4.
inline constexpr int kHelpRaceCardTabs[] = {4011, 4012, 4013, 4014, 4015};
inline constexpr const char* kMsgInvalidRaceId = "Unexpected Error - Invalid Race Id";

class frmRaceCard : public QDialog {
  Q_OBJECT

 public:
  // Builds the window and opens it on the card (Form_Load). `owner` is the main window, or none
  // for the fresh card of File/New.
  explicit frmRaceCard(QWidget* owner);
  ~frmRaceCard() override;

  // --- The frame. ---
  void Form_Load();
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdHelp_Click();
  void Form_QueryUnload(bool& cancel);
  void SSTab1_Click(int previousTab);
  void SSTab1_DblClick();
  // The checks; true when every check passed. A failure has shown its message, brought its tab
  // forward and focused its field with the text selected.
  bool ValidateSettings();
  bool FieldsChanged() const { return fieldsChanged_; }

  // --- Race Setup tab and the race navigation. ---
  void ShowRace(int race);
  void ApplyDefaultsToRace();
  void SaveRaceTab(int race);
  void SaveDefaultsTab();
  void FillRaceNameCombos();
  void GoToRace(int race);
  void SyncDefaultRaceChecks();
  void cmdNext_Click();
  void cmdPrev_Click();
  void cmdReset_Click();
  void cmdDelete_Click();

  // --- Racer Setup tab. ---
  // Refills and sorts the racers grid for race `race`, with the tab's name, label, list and locks.
  void MoveRacerToWindow(int race);
  void flxRacers_dblClick();
  void cmdNew_Click();
  void cmdCopyRacers_Click();
  void cmdClearRacers_Click();
  void comRacerSort_Click();

  // --- General Setup and Backup/Recov tabs. ---
  void UpdatePrintingControls();
  void UpdateBackupControls();
  void UpdateRecoveryControls();
  void cmdBrowse_Click();

 public:
  // Closing by Esc, the close box or Cancel asks the keep-changes question first.
  void reject() override;

 private:
  // Building, one per tab.
  void BuildGeneralTab();
  void BuildDefaultsTab();
  void BuildRaceTab();
  void BuildRacersTab();
  void BuildBackupTab();

  SetupBoxes ReadBoxes() const;
  GeneralBoxes ReadGeneral() const;
  void ShowGeneral(const GeneralBoxes& boxes);
  void BringForward(const SetupField& field);
  // Next and Prev (step +1 or -1), and a Go To Race choice (the race to go to).
  void StepRace(int step);
  void LeaveRaceFor(int race);
  void GoToRaceList_Click(QComboBox* list);
  void RaceName_GotFocus(bool user, QLineEdit* box);
  void txtRaceName_Change();
  void txtRRRaceName_Change();
  void DefaultBox_Click(QCheckBox* box);
  void FontSize_LostFocus(QLineEdit* box);
  void UseIdentifier_Click(QCheckBox* box);
  void ShowRaceEntry(int race);
  void RacerEditor(QWidget* owner);
  std::string CardPath() const;
  void Changed() { fieldsChanged_ = true; }

  plat::Ui ui_;
  plat::SSTab* SSTab1 = nullptr;
  // General Setup.
  QLineEdit *txtFileName = nullptr, *txtReportFontSize = nullptr, *txtTicketFontSize = nullptr,
            *txtMaxTransInPrinter = nullptr;
  QComboBox *comRaceType = nullptr, *comRacerSort = nullptr;
  QCheckBox *chkPrintBets = nullptr, *chkCollectZero = nullptr, *chkDefaultToDummy = nullptr, *chkUseBetNbr = nullptr,
            *chkUseProgramNbr = nullptr, *chkUsePostPosition = nullptr;
  // Race Defaults and Race Setup.
  std::unique_ptr<RaceBoxGroup> defaults_, race_;
  QLabel *lblRace = nullptr, *lblResultsMessage = nullptr;
  QLineEdit* txtRaceName = nullptr;
  QComboBox* comRaceName = nullptr;
  QCheckBox* chkDefault = nullptr;
  QGroupBox* fraRace = nullptr;
  QPushButton* cmdReset = nullptr;
  // Racer Setup.
  QLabel *lblRRRace = nullptr, *lblRResultsMessage = nullptr;
  QLineEdit* txtRRRaceName = nullptr;
  QComboBox* comRRRaceName = nullptr;
  QCheckBox* chkRRDefault = nullptr;
  plat::FlexGrid* flxRacers = nullptr;
  QPushButton *cmdNew = nullptr, *cmdClearRacers = nullptr, *cmdCopyRacers = nullptr;
  // Backup/Recov.
  QCheckBox *chkBackup = nullptr, *chkRecoveryFlag = nullptr, *chkClearRecovery = nullptr;
  QLineEdit *txtSaveAfter = nullptr, *txtRecoveryFile = nullptr, *txtClearDays = nullptr;

  bool fieldsChanged_ = false;
  int racerTopRow_ = 1;
  bool bringingForward_ = false;  // a failed check brings its tab forward: that is no leaving of a tab
  bool fillingLists_ = false;     // the Go To Race lists are being refilled
  bool loaded_ = false;           // the opening has shown its race
};

}  // namespace q
