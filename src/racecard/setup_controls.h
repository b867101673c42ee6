#pragma once
// How the race card setup's windows wire their controls: buttons to their Click handlers, text
// boxes to the window's changed flag with their text selected on focus (and the keys of a number
// only, where the box holds one), and the close that asks its question first. Every handler runs
// in q::Guard.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <initializer_list>
#include <utility>

#include "platform/layout.h"
#include "platform/window_helpers.h"

namespace q {

template <class W>
void ConnectButtons(W* window, const plat::Ui& ui, std::initializer_list<std::pair<const char*, void (W::*)()>> buttons) {
  for (const auto& [name, click] : buttons) {
    QObject::connect(ui.Get<QPushButton>(name), &QPushButton::clicked, window,
                     [window, click = click] { Guard(window, [&] { (window->*click)(); }); });
  }
}

// Every change calls `changed`; the focus selects the whole text; with `numberKeys` only the keys
// of a number without a sign are taken (any other beeps).
void ConnectTextBox(QWidget* window, QLineEdit* box, std::function<void()> changed, bool numberKeys);

// The close of a window with a closing question: `queryUnload(cancel)` runs in the guard and the
// window closes unless it set `cancel` (or failed).
template <class F>
bool MayClose(QWidget* window, F&& queryUnload) {
  bool cancel = true;
  Guard(window, [&] { queryUnload(cancel); });
  return !cancel;
}

}  // namespace q
