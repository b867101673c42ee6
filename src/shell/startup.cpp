#include "shell/startup.h"

#include <QCoreApplication>
#include <QWidget>
#include <memory>

#include "core/store.h"
#include "core/ui_port.h"
#include "platform/wait.h"
#include "shell/frmInitialOpen.h"
#include "shell/frmSplash.h"
#include "shell/main_window.h"
#include "shell/shell.h"

namespace q {

void Main() {
  try {
    auto splash = std::make_unique<frmSplash>();
    splash->Form_Load();
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();
    plat::PauseSeconds(2);
    splash->close();
    splash.reset();

    // Made through main_window.h: start-up is none of the main window's own files.
    Shell& main = NewMainWindow();
    main.Owner()->setAttribute(Qt::WA_DeleteOnClose);
    g.DataChanged = false;
    // The empty tables, the bet type names and "Not Available" in racer slot 0.
    InitStoreAtStartup();
    main.Owner()->show();
    frmInitialOpen::ShowFor(main);
  } catch (...) {
    Beep();
    MsgBox(kStartupError, vbOKOnly);
  }
}

}  // namespace q
