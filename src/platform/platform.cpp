#include "platform/platform.h"

namespace plat {

QtPlatform::QtPlatform()
    : ui_(std::make_unique<QtUi>()),
      dialogs_(std::make_unique<QtDialogs>()),
      printer_(std::make_unique<QtPrinter>()),
      uiBefore_(q::SetUiPort(ui_.get())),
      dialogsBefore_(SetDialogPort(dialogs_.get())),
      printerBefore_(SetPrinter(printer_.get())) {}

QtPlatform::~QtPlatform() {
  SetPrinter(printerBefore_);
  SetDialogPort(dialogsBefore_);
  q::SetUiPort(uiBefore_);
}

}  // namespace plat
