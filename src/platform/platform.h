#pragma once
// The platform layer: every window and routine reaches the desktop only through these.
//   msgbox.h      message box and beep (q::MsgBox / q::Beep, plat::MsgBox for QStrings)
//   modal.h       ShowModal / ShowModeless
//   dialogs.h     open, save-as and printer setup dialogs
//   printer_qt.h  the printer on Qt (the printer itself, Qt-free, is core/printer.h)
//   help.h        help by topic number, contents, search
//   settings.h    per-user settings store
//   twips.h       twips and pixels, geometry in twips
//   wait.h        PauseSeconds
//   list_click.h  the Click event of lists and combo boxes
//   text_events.h the GotFocus, LostFocus and KeyPress events of text boxes
//   key_events.h  the KeyUp of controls, and keys a window sees before its controls
// Every window and control carries its name as its object name (frmMain, cmdOK, txtRaceName,
// flxRacers, mnuFileOpen), so tests and people find it by name; modal drivers go by it too.
// Each port is reached through q::Port (core/port.h).
#include "core/port.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/list_click.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/printer_qt.h"
#include "platform/settings.h"
#include "platform/twips.h"
#include "platform/wait.h"

namespace plat {

// The program's platform: the Qt message box and beep and the system's printer installed over
// the logic's fallbacks (the common dialogs, help and modal windows fall back to Qt's already),
// and Qt's own dialog state kept with the program's settings. Made once by main after the
// QApplication, and kept for the life of the program; an open print job is sent when it goes.
class QtPlatform {
 public:
  QtPlatform();
  QtPlatform(const QtPlatform&) = delete;
  QtPlatform& operator=(const QtPlatform&) = delete;

  QtPrinter& SystemPrinter() { return printer_; }

 private:
  QtUi ui_;
  QtPrinter printer_;
  q::ScopedPort<q::UiPort> useUi_{ui_};
  q::ScopedPort<q::Printer> usePrinter_{printer_};
};

}  // namespace plat
