/*
 * Joins one text box to its window through three events: an edit, gaining focus and, for number
 * boxes, a key press.
 */
#include "racecard/setup_controls.h"

#include "core/keys.h"
#include "platform/text_events.h"

namespace q {

void ConnectTextBox(QWidget* window, QLineEdit* box, std::function<void()> changed, bool numberKeys) {
  // With the window as context object, Qt drops the connection when the window goes.
  QObject::connect(box, &QLineEdit::textChanged, window, [changed = std::move(changed)] { changed(); });
  plat::TextEvents* e = plat::TextEvents::Of(box);
  QObject::connect(e, &plat::TextEvents::GotFocus, window, [window, box] { Guard(window, [&] { SelectAllText(box); }); });
  if (numberKeys) e->SetKeyFilter([](int key) { return FilterNumericKey(key, false); });
}

}  // namespace q
