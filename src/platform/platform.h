#pragma once
// The platform layer: every window and routine reaches the desktop only through these.
//   msgbox.h      message box and beep (q::MsgBox / q::Beep, plat::MsgBox for QStrings)
//   modal.h       ShowModal / ShowModeless
//   dialogs.h     open, save-as and printer setup dialogs
//   printer.h     the printer (Qt-free), printer_qt.h its Qt implementation
//   help.h        help by topic number, contents, search
//   settings.h    per-user settings store
//   twips.h       twips and pixels, geometry in twips
//   wait.h        PauseSeconds
//   list_click.h  the Click event of lists and combo boxes
// Every window and control carries its name as its object name (frmMain, cmdOK, txtRaceName,
// flxRacers, mnuFileOpen), so tests and people find it by name; modal drivers go by it too.
#include <memory>

#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/list_click.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/printer_qt.h"
#include "platform/settings.h"
#include "platform/twips.h"
#include "platform/wait.h"

namespace plat {

// The program's platform: the Qt message box and beep, Qt's common dialogs, the system's default
// printer and the help stand-in. Made once by main after the QApplication, and kept for the life
// of the program; an open print job is sent when it goes.
class QtPlatform {
 public:
  QtPlatform();
  ~QtPlatform();
  QtPlatform(const QtPlatform&) = delete;
  QtPlatform& operator=(const QtPlatform&) = delete;

  QtPrinter& SystemPrinter() { return *printer_; }

 private:
  std::unique_ptr<QtUi> ui_;
  std::unique_ptr<QtDialogs> dialogs_;
  std::unique_ptr<QtPrinter> printer_;
  q::UiPort* uiBefore_;
  DialogPort* dialogsBefore_;
  plat::Printer* printerBefore_;
};

}  // namespace plat
