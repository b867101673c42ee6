#pragma once
// The launch pad: a borderless child window of the main window with the emblem and seven large
// buttons that run the main commands.
#include <QWidget>

#include "platform/layout.h"

namespace q {

class frmMain;

class frmLogo : public QWidget {
  Q_OBJECT

 public:
  explicit frmLogo(frmMain& main);

  // Centres the launch pad in the main window. An error closes it: false.
  bool Form_Load();

  void cmdRaceCard_Click();
  void cmdEditBettors_Click();
  void cmdBettingWindow_Click();
  void cmdListBets_Click();
  void cmdDisplayOdds_Click();
  void cmdEnterResults_Click();
  void cmdDisplayPayouts_Click();

 private:
  frmMain& main_;
  plat::Ui ui_;
};

}  // namespace q
