#pragma once
// The KeyUp event of controls and of windows that see every key before their controls, which Qt
// has no signals for (KeyPress, GotFocus and LostFocus of text boxes: platform/text_events.h).
//   KeyUp  the key released (a Qt::Key) and the state of Shift, Ctrl and Alt (those held at the
//          release, and those held when the key was pressed).
// A window that sees every key first (PreviewKeyUp) gets each key released anywhere inside it
// before the control does, and a key it uses never reaches the control:
//   plat::PreviewKeyUp(this, [this](int key, Qt::KeyboardModifiers shift) { return Form_KeyUp(key, shift); });
//   plat::OnKeyUp(txtBetAmt, [this](int key, Qt::KeyboardModifiers) { txtBetAmt_KeyUp(key); });
#include <Qt>
#include <functional>

class QWidget;

namespace plat {

using KeyUpHandler = std::function<void(int key, Qt::KeyboardModifiers shift)>;
using PreviewKeyHandler = std::function<bool(int key, Qt::KeyboardModifiers shift)>;  // true: the key is used

// Shift, Ctrl and Alt of a key event, nothing else (the keypad flag left out).
Qt::KeyboardModifiers ShiftState(Qt::KeyboardModifiers modifiers);

void OnKeyUp(QWidget* control, KeyUpHandler handler);
void PreviewKeyUp(QWidget* window, PreviewKeyHandler handler);

}  // namespace plat
