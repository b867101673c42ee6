#include "platform/control_events.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace plat {
namespace {

// The handlers of one control, made on first use and living as long as the control.
class ControlEvents : public QObject {
 public:
  static ControlEvents* Of(QWidget* control) {
    for (QObject* child : control->children())
      if (auto* e = dynamic_cast<ControlEvents*>(child)) return e;
    return new ControlEvents(control);
  }

  KeyPressHandler KeyPress;
  KeyUpHandler KeyUp;
  std::function<void()> GotFocus;
  std::function<void()> LostFocus;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != control_) return false;
    switch (event->type()) {
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!KeyPress || key->text().isEmpty()) return false;
        return !KeyPress(key->text().at(0).unicode());
      }
      case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (KeyUp && !key->isAutoRepeat()) KeyUp(key->key(), ShiftState(key->modifiers()));
        return false;
      }
      case QEvent::FocusIn:
        if (GotFocus && MovedWithin(static_cast<QFocusEvent*>(event))) GotFocus();
        return false;
      case QEvent::FocusOut: {
        if (!LostFocus || delivering_) return false;
        // The control takes its own leave first (a text box drops its selection), so what the
        // handler does to it (selecting its text again, taking the focus back) stays.
        delivering_ = true;
        QCoreApplication::sendEvent(control_, event);
        delivering_ = false;
        // The focus has already moved on: a move inside the window leaves it on one of the
        // window's own controls.
        QWidget* now = QApplication::focusWidget();
        if (MovedWithin(static_cast<QFocusEvent*>(event)) && now && now->window() == control_->window()) LostFocus();
        return true;
      }
      default: return false;
    }
  }

 private:
  explicit ControlEvents(QWidget* control) : QObject(control), control_(control) { control->installEventFilter(this); }

  static bool MovedWithin(const QFocusEvent* e) {
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
  }

  QWidget* control_;
  bool delivering_ = false;
};

// Sees every key released in the window before the control it is sent to. A release the
// control does not take travels on to the control's parents, which is still the same key.
class KeyPreview : public QObject {
 public:
  KeyPreview(QWidget* window, PreviewKeyHandler handler) : QObject(window), window_(window), handler_(std::move(handler)) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyRelease || !watched->isWidgetType()) return false;
    auto* target = static_cast<QWidget*>(watched);
    if (target->window() != window_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat()) return false;
    // Travelling on: the same event, now at a parent of the widget that had it before.
    const bool travelling = event == lastEvent_ && lastTarget_ && target != lastTarget_ && target->isAncestorOf(lastTarget_);
    lastEvent_ = event;
    lastTarget_ = target;
    if (travelling) return false;
    return handler_(key->key(), ShiftState(key->modifiers()));
  }

 private:
  QWidget* window_;
  PreviewKeyHandler handler_;
  const QEvent* lastEvent_ = nullptr;
  QPointer<QWidget> lastTarget_;
};

}  // namespace

Qt::KeyboardModifiers ShiftState(Qt::KeyboardModifiers modifiers) {
  return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

void OnKeyPress(QWidget* control, KeyPressHandler handler) { ControlEvents::Of(control)->KeyPress = std::move(handler); }
void OnKeyUp(QWidget* control, KeyUpHandler handler) { ControlEvents::Of(control)->KeyUp = std::move(handler); }
void OnGotFocus(QWidget* control, std::function<void()> handler) {
  ControlEvents::Of(control)->GotFocus = std::move(handler);
}
void OnLostFocus(QWidget* control, std::function<void()> handler) {
  ControlEvents::Of(control)->LostFocus = std::move(handler);
}
void PreviewKeyUp(QWidget* window, PreviewKeyHandler handler) { new KeyPreview(window, std::move(handler)); }

}  // namespace plat
