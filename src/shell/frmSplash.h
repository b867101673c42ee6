#pragma once
// The splash window shown while the program starts.
#include <QWidget>

#include "platform/layout.h"

class QLabel;

namespace q {

class frmSplash : public QWidget {
  Q_OBJECT

 public:
  frmSplash();
  // Centres it on the screen and shows the version.
  void Form_Load();

 private:
  plat::Ui ui_;
  QLabel* lblVersion_;
};

}  // namespace q
