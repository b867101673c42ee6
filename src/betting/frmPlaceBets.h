#pragma once
// The bet entry: the bets of one ticket of the open transaction, worked on as a copy (TempBets)
// that goes back into the transaction only when the ticket is accepted. One bet at a time is in
// the edit area; the grid lists the ticket's bets. From the keyboard alone: amount, Enter, bet
// type letter, Enter, (Boxed, Enter,) picks with Enter, Enter on Accept Bet; F2, Shift+Enter or
// Ctrl+B accept the bet, F3, Ctrl+Enter or Ctrl+T the ticket, Ctrl+C cancels the bet, Ctrl+D
// deletes it, Esc cancels the ticket.
#include <QDialog>
#include <array>
#include <vector>

#include "betting/bet_rules.h"
#include "core/money.h"
#include "platform/layout.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plat {
class FlexGrid;
}

namespace q {

class frmPlaceBets : public QDialog {
  Q_OBJECT

 public:
  explicit frmPlaceBets(QWidget* owner);

  QGroupBox* fraTicket;
  QLabel* lblRaceName;
  QLabel* lblBettorName;
  QLabel* lblAmtBet;
  QLabel* lblOriginal;
  QLabel* lblOriginalAmtBet;
  QLineEdit* txtBetAmt;
  QLabel* lblExtendedBetAmt;
  QComboBox* comBetType;
  QCheckBox* chkBoxed;
  std::array<QPushButton*, 6> cmdBetAmt{};   // 1..5
  std::array<QPushButton*, 12> cmdBetType{};  // 1..11
  std::array<QComboBox*, 7> comPick{};        // 1..6
  std::array<QLabel*, 7> lblPick{};           // 1..6
  QPushButton* cmdAcceptBet;
  QPushButton* cmdCancelBet;
  QPushButton* cmdDelete;
  plat::FlexGrid* flxBets;
  QPushButton* cmdAcceptTicket;
  QPushButton* cmdCancel;
  QPushButton* cmdHelp;

  // Form-level state of the window.
  int16_t EditBetType = 0;
  bool BetChanged = false;
  Money EditBetTotal;
  bool TicketChanged = false;
  Money TicketTotal;
  bool ChangesSaved = false;

  void Form_Load();
  bool Form_KeyUp(int key, Qt::KeyboardModifiers shift);
  void cmdAcceptBet_Click();
  void cmdCancelBet_Click();
  void cmdDelete_Click();
  void cmdAcceptTicket_Click();
  void cmdCancel_Click();
  void cmdHelp_Click();
  void cmdBetAmt_Click(int index);
  void cmdBetType_Click(int index);
  void comBetType_Click();
  bool comBetType_KeyPress(int keyAscii);
  void comBetType_KeyUp(int key);
  void chkBoxed_Click();
  void comPick_Click(int index);
  bool comPick_KeyPress(int index, int keyAscii);
  void comPick_KeyUp(int index, int key);
  void comPick_LostFocus(int index);
  void txtBetAmt_Change();
  void txtBetAmt_KeyUp(int key);
  void txtBetAmt_LostFocus();
  void flxBets_Click();
  void flxBets_DblClick();

  // Every way of closing runs the closing rules; a close they refuse keeps the window open.
  void done(int result) override;

 private:
  void FillBetTypeList();
  void SetBetType();
  void SetupPicks(bool refresh);
  void UpdateBetTotal();
  void ClearBet();
  void RefreshBetGrid();
  BetDraft Draft() const;
  Money Amount() const;
  void WhitePick(int index);
  void DropPick(int index);  // the pick box loses its selection
  void Refuse(const BetRefusal& refusal);

  plat::Ui ui_;
  PickListPlanner planner_;
  std::array<std::vector<PickItem>, 7> pickItems_;  // the items of pick lists 1..6
  int shownPicks_ = 1;
  bool locked_ = false;   // the race has results: the bets are only looked at
  bool joined_ = false;   // the entry joined the transaction for this opening
  bool closing_ = false;
};

}  // namespace q
