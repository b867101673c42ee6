#pragma once
// The betting window: the summary of the open transaction, its totals and the buttons that add,
// change, remove, finish and trash entries. An ordinary top-level window without modality; its
// dialogs (the ticket chooser, the bet entry, the closing dialog) are modal and owned by it. It
// sees every key released in it: a single letter presses its button.
#include <QWidget>
#include <cstdint>
#include <vector>

#include "platform/layout.h"
#include "platform/window_geometry.h"

class QLabel;
class QPushButton;

namespace plat {
class FlexGrid;
}

namespace q {

inline constexpr int kHelpTransaction = 4025;

class frmTransaction : public QWidget {
  Q_OBJECT

 public:
  explicit frmTransaction(QWidget* parent = nullptr);
  ~frmTransaction() override;

  // The betting window: made and loaded on first use and shown; an open one comes to the front.
  static frmTransaction* Open();
  // The open betting window, or nullptr.
  static frmTransaction* Current();
  // Closes the open one through its closing rules; false when it stays open (no window: true).
  static bool CloseCurrent();

  void Form_Load();
  void RefreshTransaction();
  void UpdatePrintQueueLabel();
  void SaveWindowPosition();

  void cmdNew_Click();
  void cmdEdit_Click();
  void cmdCash_Click();
  void cmdDelete_Click();
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdClose_Click();
  void cmdRelease_Click();
  void cmdHelp_Click();
  void flxTran_DblClick();
  void flxTran_KeyUp(int key);
  void Form_KeyUp(int key);
  // The closing rules: true when the window may close.
  bool Form_QueryUnload();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void OpenTicketHeader(const char* action);

  plat::Ui ui_;
  plat::FlexGrid* flxTran_;
  QLabel* lblBetAmt_;
  QLabel* lblCashed_;
  QLabel* lblCollected_;
  QLabel* lblNet_;
  QLabel* lblTransInPrinter_;
  QPushButton* cmdRelease_;
  // The entry each data row shows (row r: rowEntries_[r - 1]).
  std::vector<int32_t> rowEntries_;
  plat::RememberedGeometry place_;
  bool closing_ = false;
};

}  // namespace q
