#include "shell/startup.h"

#include <QCoreApplication>
#include <memory>

#include "core/store.h"
#include "core/ui_port.h"
#include "platform/wait.h"
#include "shell/frmInitialOpen.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"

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

    auto* main = new frmMain;
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->MDIForm_Load();
    g.DataChanged = false;
    // The empty tables, the bet type names and "Not Available" in racer slot 0.
    InitStoreAtStartup();
    main->show();
    frmInitialOpen::ShowFor(*main);
  } catch (...) {
    Beep();
    MsgBox(kStartupError, vbOKOnly);
  }
}

}  // namespace q
