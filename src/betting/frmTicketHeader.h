#pragma once
// The ticket chooser: in the mode of TicketAction it picks the race and the bettor of a new
// ticket, a ticket to edit, or one or a block of tickets to cash or collect, and brings it into
// the open transaction (the bet entry opens on a new or edited ticket). Its window keys: F2 and
// Ctrl+P / Ctrl+E / Ctrl+C act, Esc closes.
#include <QDialog>
#include <vector>

#include "betting/ticket_chooser.h"
#include "platform/layout.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace plat {
class FlexGrid;
}

namespace q {

class frmTicketHeader : public QDialog {
  Q_OBJECT

 public:
  explicit frmTicketHeader(QWidget* owner);

  QComboBox* comRaceName;
  QComboBox* comBettor;
  QLineEdit* txtTicketNbr;
  plat::FlexGrid* flxBets;
  QPushButton* cmdEdit;
  QPushButton* cmdNewBettor;
  QPushButton* cmdCancel;
  QPushButton* cmdHelp;
  QCheckBox* chkDefault;
  QCheckBox* chkContinue;

  void Form_Load();
  bool Form_KeyUp(int key, Qt::KeyboardModifiers shift);
  void BuildBettorList();
  void cmdEdit_Click();
  void cmdCancel_Click();
  void cmdHelp_Click();
  void cmdNewBettor_Click();
  void chkDefault_Click();
  void chkContinue_Click();
  void comRaceName_Click();
  void comRaceName_LostFocus();
  bool comRaceName_KeyPress(int keyAscii);
  void comRaceName_KeyUp(int key);
  void comBettor_Click();
  void comBettor_KeyUp(int key);
  void txtTicketNbr_KeyUp(int key);
  void flxBets_Click();
  void flxBets_DblClick();
  void flxBets_KeyUp(int key);

 private:
  void FillRaceList();
  void FillTicketGrid();
  void Focus(ChooserFocus focus);
  void CommonEnd();
  bool RaceChosen() const;
  int16_t ChosenRace() const;  // the race entry's number, 0 when none is selected

  plat::Ui ui_;
  ChooserMode mode_;
  std::vector<ListEntry> races_;
  bool numberTaken_ = false;  // this opening took a new ticket number
};

}  // namespace q
