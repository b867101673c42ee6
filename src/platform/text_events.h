#pragma once
// The GotFocus, LostFocus and KeyPress events of a text box (or of an editable combo box's text),
// which Qt has no signals for. Windows connect their handlers here:
//   auto* e = plat::TextEvents::Of(txtMinBet);
//   connect(e, &plat::TextEvents::GotFocus, this, [this] { txtMinBet_GotFocus(); });
//   e->SetKeyFilter([](int key) { return q::FilterNumericKey(key, false); });
// GotFocus fires with every focus the box takes (user tells whether the operator brought it
// there with the mouse, Tab or a shortcut, or code did). LostFocus fires when the focus has moved
// to another control of the program (from the event loop, once the move is done, so a handler
// may show a message and put the focus back); not when another window or a message box merely
// becomes active.
#include <QObject>
#include <functional>

class QWidget;

namespace plat {

class TextEvents : public QObject {
  Q_OBJECT

 public:
  // The box's events, made on first use (they live as long as the box).
  static TextEvents* Of(QWidget* box);

  // Each typed character passes through the filter first: it returns the character code to let
  // through, or 0 to drop the key. Keys that type nothing (arrows, Delete) are not filtered.
  void SetKeyFilter(std::function<int(int key)> filter) { filter_ = std::move(filter); }

 signals:
  void GotFocus(bool user);
  void LostFocus();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit TextEvents(QWidget* box);
  QWidget* box_;
  std::function<int(int)> filter_;
};

}  // namespace plat
