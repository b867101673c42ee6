#pragma once
// The restore window: the open card's lines of the recovery file, newest first, marked ticket by
// ticket; Restore brings the marked tickets back into the race card, Clear deletes the marked
// lines from the file.
#include <QDialog>

#include "platform/layout.h"
#include "reports/restore.h"

class QLabel;
class QPushButton;

namespace plat {
class FlexGrid;
}

namespace q {

inline constexpr int kHelpRestore = 4080;

class frmRestore : public QDialog {
  Q_OBJECT

 public:
  explicit frmRestore(QWidget* owner);

  QLabel* lblSaved = nullptr;
  plat::FlexGrid* flxRecovery = nullptr;
  QPushButton* cmdInclude = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdClear = nullptr;
  QPushButton* cmdDoNotInclude = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdHelp = nullptr;

  void Form_Load();
  void cmdInclude_Click();
  void cmdDoNotInclude_Click();
  void flxRecovery_DblClick();
  void cmdOK_Click();
  void cmdClear_Click();
  void cmdHelp_Click();
  void cmdCancel_Click();

  // Whether the window closed itself while it loaded (a line of another version): there is then
  // nothing to show.
  bool ClosedWhileLoading() const { return closedWhileLoading_; }
  const RecoveryList& List() const { return list_; }

 private:
  // Reads the file again and fills the grid; false when the window closed itself.
  bool LoadRecoveryGrid();
  void SetIncludeMarks(MarkMode mode);
  void ShowMarks();

  plat::Ui ui_;
  RecoveryList list_;
  bool closedWhileLoading_ = false;
};

// A date and time as the system shows it in general: the short date, then the time with seconds
// (the date alone at midnight).
QString GeneralDateText(DateTime when);

}  // namespace q
