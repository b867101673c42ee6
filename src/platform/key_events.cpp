#include "platform/key_events.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <unordered_map>

namespace plat {
namespace {

bool IsModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta;
}

// Shift, Ctrl and Alt as they were when each key was last pressed, anywhere in the program. A
// release is reported with them too: the desktop may deliver the release of a quick chord without
// the Ctrl still held (Ctrl+Enter arrives released as a bare Enter), and the key the operator
// pressed is the chord.
class PressedModifiers : public QObject {
 public:
  static Qt::KeyboardModifiers OfRelease(const QKeyEvent* release) {
    const Qt::KeyboardModifiers now = ShiftState(release->modifiers());
    if (IsModifierKey(release->key())) return now;
    const auto found = Instance().atPress_.find(release->key());
    return found == Instance().atPress_.end() ? now : now | found->second;
  }
  static void Watch() { Instance(); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (!key->isAutoRepeat()) atPress_[key->key()] = ShiftState(key->modifiers());
    }
    return false;
  }

 private:
  PressedModifiers() : QObject(qApp) { qApp->installEventFilter(this); }
  static PressedModifiers& Instance() {
    static PressedModifiers* watcher = new PressedModifiers;
    return *watcher;
  }
  std::unordered_map<int, Qt::KeyboardModifiers> atPress_;
};

// The KeyUp handler of one control, made on first use and living as long as the control.
class KeyUpEvents : public QObject {
 public:
  static KeyUpEvents* Of(QWidget* control) {
    for (QObject* child : control->children())
      if (auto* e = dynamic_cast<KeyUpEvents*>(child)) return e;
    return new KeyUpEvents(control);
  }

  KeyUpHandler Handler;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != control_ || event->type() != QEvent::KeyRelease) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (Handler && !key->isAutoRepeat()) Handler(key->key(), PressedModifiers::OfRelease(key));
    return false;
  }

 private:
  explicit KeyUpEvents(QWidget* control) : QObject(control), control_(control) {
    PressedModifiers::Watch();
    control->installEventFilter(this);
  }
  QWidget* control_;
};

// Sees every key released in the window before the control it is sent to. A release the
// control does not take travels on to the control's parents, which is still the same key.
class KeyPreview : public QObject {
 public:
  KeyPreview(QWidget* window, PreviewKeyHandler handler) : QObject(window), window_(window), handler_(std::move(handler)) {
    PressedModifiers::Watch();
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
    return handler_(key->key(), PressedModifiers::OfRelease(key));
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

void OnKeyUp(QWidget* control, KeyUpHandler handler) { KeyUpEvents::Of(control)->Handler = std::move(handler); }
void PreviewKeyUp(QWidget* window, PreviewKeyHandler handler) { new KeyPreview(window, std::move(handler)); }

}  // namespace plat
