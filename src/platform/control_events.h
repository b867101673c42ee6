#pragma once
// The key and focus events of controls, as the windows' handlers take them:
//   KeyPress   the character typed (8 Backspace, 9 Tab, 13 Enter, 27 Esc, 1..26 Ctrl+letter, or
//              the character's code); the handler lets it through or drops it. Keys that type no
//              character (arrows, function keys) do not come here.
//   KeyUp      the key released (a Qt::Key) and the state of Shift, Ctrl and Alt.
//   GotFocus / LostFocus  the focus moving to or away from the control inside its window; a
//              window merely losing or regaining activation (a message box on top of it) and a
//              control's own drop-down list taking the focus are not such moves.
// A window that sees every key before its controls (PreviewKeyUp) gets each key released
// anywhere inside it first, and a key it uses never reaches the control:
//   plat::PreviewKeyUp(this, [this](int key, Qt::KeyboardModifiers shift) { return Form_KeyUp(key, shift); });
//   plat::OnKeyPress(txtBetAmt, [](int ascii) { return q::FilterNumericKey(ascii, false) != 0; });
#include <Qt>
#include <functional>

class QWidget;

namespace plat {

using KeyPressHandler = std::function<bool(int keyAscii)>;  // true lets the key through
using KeyUpHandler = std::function<void(int key, Qt::KeyboardModifiers shift)>;
using PreviewKeyHandler = std::function<bool(int key, Qt::KeyboardModifiers shift)>;  // true: the key is used

// Shift, Ctrl and Alt of a key event, nothing else (the keypad flag left out).
Qt::KeyboardModifiers ShiftState(Qt::KeyboardModifiers modifiers);

void OnKeyPress(QWidget* control, KeyPressHandler handler);
void OnKeyUp(QWidget* control, KeyUpHandler handler);
void OnGotFocus(QWidget* control, std::function<void()> handler);
void OnLostFocus(QWidget* control, std::function<void()> handler);
void PreviewKeyUp(QWidget* window, PreviewKeyHandler handler);

}  // namespace plat
