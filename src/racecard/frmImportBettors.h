#pragma once
// Bringing in bettors from another card file: the bettors the main window read into
// ImportBettors, each with what will happen to it; the operator changes that by clicking the
// grid, and Process Bettors merges the list into the card.
#include <QDialog>

#include "platform/layout.h"
#include "racecard/import_plan.h"

class QLabel;
class QPushButton;

namespace plat {
class FlexGrid;
}

namespace q {

inline constexpr int kHelpImportBettors = 4070;

class frmImportBettors : public QDialog {
  Q_OBJECT

 public:
  explicit frmImportBettors(QWidget* owner);

  plat::FlexGrid* flxBettor;
  QLabel* lblInstructions2;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  QPushButton* cmdHelp;

  void Form_Load();
  void flxBettor_Click();
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdHelp_Click();

  // The plan row shown in grid row `row`, and back.
  ImportRow ReadRow(int row) const;
  void WriteRow(int row, const ImportRow& plan);

  // Closing without processing is a cancel: AbortFlag is set.
  void reject() override;

 private:
  plat::Ui ui_;
};

}  // namespace q
