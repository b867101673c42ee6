#include "platform/layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>
#include <tuple>

#include "core/errors.h"
#include "platform/flexgrid.h"
#include "platform/sstab.h"
#include "platform/twips.h"

namespace plat {

namespace {

constexpr int kErrNoSuchControl = 730;
constexpr int kErrNoSuchElement = 340;
constexpr char kTabSeparator = '|';

QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::string SourceOf(const QWidget* window) {
  return window && !window->objectName().isEmpty() ? window->objectName().toStdString() : std::string("Quendle");
}

bool TakesFocus(ControlKind kind) {
  switch (kind) {
    case ControlKind::TextBox:
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::CommandButton:
    case ControlKind::Grid:
    case ControlKind::TabControl: return true;
    default: return false;
  }
}

// Controls whose one-line caption is widened rather than clipped.
bool FitsItsText(ControlKind kind, uint32_t flags) {
  switch (kind) {
    case ControlKind::Label: return !(flags & layout::WordWrap);
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::CommandButton: return true;
    default: return false;
  }
}

Qt::Alignment Horizontal(Alignment a) {
  switch (a) {
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Center: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

QWidget* Make(const ControlDef& c, QWidget* parent) {
  const QString text = Text(c.Text);
  switch (c.Kind) {
    case ControlKind::Label: {
      auto* l = new QLabel(text, parent);
      l->setWordWrap(c.Flags & layout::WordWrap);
      l->setAlignment(Horizontal(c.Align) | (c.Flags & layout::WordWrap ? Qt::AlignTop : Qt::AlignVCenter));
      return l;
    }
    case ControlKind::TextBox: {
      if (c.Flags & layout::MultiLine) {
        auto* t = new QPlainTextEdit(text, parent);
        t->setReadOnly(c.Flags & layout::ReadOnly);
        return t;
      }
      auto* t = new QLineEdit(text, parent);
      t->setReadOnly(c.Flags & layout::ReadOnly);
      if (c.Align != Alignment::Default) t->setAlignment(Horizontal(c.Align) | Qt::AlignVCenter);
      return t;
    }
    case ControlKind::ComboBox: {
      auto* b = new QComboBox(parent);
      b->setEditable(!(c.Flags & layout::DropDownList));
      // Typed text stays in the box; the window decides what joins the list.
      if (b->isEditable()) {
        b->setInsertPolicy(QComboBox::NoInsert);
        b->setEditText(text);
      }
      return b;
    }
    case ControlKind::ListBox: {
      auto* l = new QListWidget(parent);
      l->setSortingEnabled(c.Flags & layout::Sorted);
      return l;
    }
    case ControlKind::CheckBox:
    case ControlKind::OptionButton: {
      QAbstractButton* b = c.Kind == ControlKind::CheckBox ? static_cast<QAbstractButton*>(new QCheckBox(text, parent))
                                                           : new QRadioButton(text, parent);
      // Right alignment puts the box after the caption.
      if (c.Align == Alignment::Right) b->setLayoutDirection(Qt::RightToLeft);
      return b;
    }
    case ControlKind::CommandButton: {
      auto* b = new QPushButton(text, parent);
      // Only the table's default button answers Enter, never the button that has the focus.
      b->setAutoDefault(false);
      b->setDefault(c.Flags & layout::Default);
      return b;
    }
    case ControlKind::Frame: return new QGroupBox(text, parent);
    case ControlKind::Panel: return new QWidget(parent);
    case ControlKind::PictureBox:
    case ControlKind::Image: return new QLabel(parent);
    case ControlKind::Grid: {
      auto* g = new FlexGrid(parent);
      if (c.Rows >= 0) g->setRows(c.Rows);
      if (c.Cols >= 0) g->setCols(c.Cols);
      if (c.FixedRows >= 0) g->setFixedRows(c.FixedRows);
      if (c.FixedCols >= 0) g->setFixedCols(c.FixedCols);
      return g;
    }
    case ControlKind::TabControl: {
      auto* t = new SSTab(parent);
      for (const QString& caption : text.split(QLatin1Char(kTabSeparator))) t->addTab(new QWidget, caption);
      return t;
    }
    case ControlKind::Line: {
      auto* f = new QFrame(parent);
      f->setFrameShape(c.Rect.Width >= c.Rect.Height ? QFrame::HLine : QFrame::VLine);
      f->setFrameShadow(QFrame::Sunken);
      return f;
    }
  }
  return new QWidget(parent);
}

// The width a control needs to show its caption whole. A button's own size hint would also hold
// the style's smallest button width, which is no clipping of its text.
int WidthForText(const QWidget* w) {
  auto* b = qobject_cast<const QPushButton*>(w);
  if (!b) return w->sizeHint().width();
  QString caption = b->text();
  // "&&" shows one ampersand; a single one only underlines the next letter.
  caption.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&'));
  caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  int width = b->fontMetrics().horizontalAdvance(caption);
  if (!b->icon().isNull()) width += b->iconSize().width() + 4;
  const QStyle* style = b->style();
  return width + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
         2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
}

// Places a control at its design rectangle, `origin` pixels off its container's (a tab page lies
// below the tab strip, the rectangle counts from the tab control), widened to its text when the
// text would be clipped.
void Place(QWidget* w, const TwipsBox& r, QPoint origin, bool fit, bool leftward) {
  PlaceTwips(w, r.Left, r.Top, r.Width, r.Height);
  w->move(w->pos() - origin);
  if (!fit) return;
  int needed = WidthForText(w);
  if (needed <= w->width()) return;
  int left = leftward ? w->x() + w->width() - needed : w->x();
  w->setGeometry(left, w->y(), needed, w->height());
}

}  // namespace

// Enter for the default button, Esc for the cancel button, whichever control has the focus (the
// control gets the key first: a multi-line box keeps its Enter, an open list its Esc). A dialog
// without such a button does nothing on the key, where Qt would close it on Esc.
class WindowKeys : public QObject {
 public:
  explicit WindowKeys(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

  QPointer<QAbstractButton> DefaultButton;
  QPointer<QAbstractButton> CancelButton;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    QAbstractButton* button = nullptr;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) button = DefaultButton;
    else if (key->key() == Qt::Key_Escape) button = CancelButton;
    else return false;
    if (!button) return qobject_cast<QDialog*>(window_) != nullptr;
    if (button->isEnabled() && button->isVisibleTo(window_)) button->click();
    return true;
  }

 private:
  QWidget* window_;
};

std::string ControlName(std::string_view name, int index) {
  std::string s(name);
  if (index != kNoIndex) s += "(" + std::to_string(index) + ")";
  return s;
}

void SetBorderStyle(QWidget* window, BorderStyle border) {
  const Qt::WindowFlags type = window->windowType();
  switch (border) {
    case BorderStyle::FixedSingle:
      window->setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
      break;
    case BorderStyle::Sizable:
      window->setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
      return;
    case BorderStyle::None: window->setWindowFlags(type | Qt::FramelessWindowHint); break;
  }
  // A window laid out by a layout of its own (a message box) fixes its size through it. The
  // window manager leaves a window of one fixed size unsizable and without a maximise button.
  if (!window->layout()) window->setFixedSize(window->size());
}

Ui BuildWindow(QWidget* window, const WindowDef& def, std::span<const ControlDef> controls) {
  Ui ui;
  ui.window_ = window;
  window->setObjectName(Text(def.Name));
  window->setWindowTitle(Text(def.Caption));
  if (def.HelpTopic) window->setProperty(kHelpContextProperty, def.HelpTopic);
  ResizeTwips(window, def.Width, def.Height);
  SetBorderStyle(window, def.Border);
  ui.keys_ = new WindowKeys(window);
  ui.Add(controls);
  return ui;
}

void Ui::Add(std::span<const ControlDef> controls) {
  for (const ControlDef& c : controls) {
    const std::string name = ControlName(c.Name, c.Index);
    if (Lookup(c.Name, c.Index)) q::Raise(q::ErrInvalidCall, SourceOf(window_), "Control " + name + " is built twice");
    int originX = 0, originY = 0;
    QWidget* container = ContainerOf(c, originX, originY);
    QWidget* w = Make(c, container);
    w->setObjectName(QString::fromStdString(name));
    if (!c.ToolTip.empty()) w->setToolTip(Text(c.ToolTip));
    if (c.FontSize > 0 || (c.Flags & layout::Bold)) {
      QFont f = w->font();
      if (c.FontSize > 0) f.setPointSizeF(c.FontSize);
      f.setBold(c.Flags & layout::Bold);
      w->setFont(f);
    } else if (container != window_ && container->testAttribute(Qt::WA_SetFont)) {
      // A frame's own font is its caption's; the controls in it keep the window's.
      QFont f = window_->font();
      f.setResolveMask(QFont::AllPropertiesResolved);
      w->setFont(f);
    }
    if (c.Flags & layout::Hidden) w->setHidden(true);
    if (c.Flags & layout::Disabled) w->setEnabled(false);
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      if (c.Flags & layout::Default) keys_->DefaultButton = button;
      if (c.Flags & layout::Cancel) keys_->CancelButton = button;
    }
    Place(w, c.Rect, QPoint(originX, originY), FitsItsText(c.Kind, c.Flags), c.Flags & layout::GrowLeftward);
    built_.push_back(
        {name, c.Index, c.Kind, c.Rect, c.Flags, c.TabIndex, static_cast<int>(built_.size()), originX, originY, w});
  }
  ApplyTabOrder();
}

void Ui::Refit() {
  for (const Built& b : built_) {
    if (FitsItsText(b.Kind, b.Flags)) {
      Place(b.Widget, b.Rect, QPoint(b.OriginX, b.OriginY), true, b.Flags & layout::GrowLeftward);
    }
  }
}

bool Ui::Has(std::string_view name, int index) const { return Lookup(name, index) != nullptr; }

const Ui::Built* Ui::Lookup(std::string_view name, int index) const {
  for (const Built& b : built_) {
    if (b.Index == index && b.Name == ControlName(name, index)) return &b;
  }
  return nullptr;
}

QWidget* Ui::Find(std::string_view name, int index, const QMetaObject& type) const {
  const Built* b = Lookup(name, index);
  if (!b) {
    bool isArray = index != kNoIndex && std::any_of(built_.begin(), built_.end(), [&](const Built& x) {
      return x.Index != kNoIndex && x.Name.starts_with(std::string(name) + "(");
    });
    if (isArray) {
      q::Raise(kErrNoSuchElement, SourceOf(window_),
               "Control array element '" + std::to_string(index) + "' doesn't exist (" + std::string(name) + ")");
    }
    q::Raise(kErrNoSuchControl, SourceOf(window_), "Control '" + ControlName(name, index) + "' not found");
  }
  if (!b->Widget->metaObject()->inherits(&type)) {
    q::Raise(q::ErrTypeMismatch, SourceOf(window_),
             "Control '" + b->Name + "' is a " + b->Widget->metaObject()->className() + ", not a " + type.className());
  }
  return b->Widget;
}

QWidget* Ui::ContainerOf(const ControlDef& c, int& originX, int& originY) const {
  originX = originY = 0;
  if (c.Container.empty()) return window_;
  QWidget* container = Find(c.Container, kNoIndex, QWidget::staticMetaObject);
  auto* tab = qobject_cast<SSTab*>(container);
  if (!tab) return container;
  if (c.Page < 0 || c.Page >= tab->count()) {
    q::Raise(kErrNoSuchElement, SourceOf(window_),
             "Control " + ControlName(c.Name, c.Index) + " is on tab " + std::to_string(c.Page) + " of " +
                 std::string(c.Container) + ", which has " + std::to_string(tab->count()) + " tabs");
  }
  QPoint origin = tab->PageOrigin();
  originX = origin.x();
  originY = origin.y();
  return tab->widget(c.Page);
}

void Ui::ApplyTabOrder() const {
  std::vector<const Built*> order;
  for (const Built& b : built_) {
    if (TakesFocus(b.Kind)) order.push_back(&b);
  }
  // Explicit tab indexes first, in their order; then the rest in table order.
  std::stable_sort(order.begin(), order.end(), [](const Built* a, const Built* b) {
    return std::make_tuple(a->TabIndex < 0, a->TabIndex, a->Sequence) <
           std::make_tuple(b->TabIndex < 0, b->TabIndex, b->Sequence);
  });
  for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1]->Widget, order[i]->Widget);
}

}  // namespace plat
