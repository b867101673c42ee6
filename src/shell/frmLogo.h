#pragma once
// The launch pad: a borderless child window of the main window with the emblem and the large
// buttons that run the main commands (the commands with a launch-pad button in commands.h).
#include <QWidget>

#include "platform/layout.h"

namespace q {

class Shell;

class frmLogo : public QWidget {
  Q_OBJECT

 public:
  explicit frmLogo(Shell& shell);

  // Centres the launch pad in the main window. An error closes it: false.
  bool Form_Load();

 private:
  plat::Ui ui_;
};

}  // namespace q
