/*
 * Turns a style number into a QMessageBox and the clicked button back into an answer number.
 * BuildBox decodes the style's bit fields and stores each button's answer on it as a dynamic
 * property, which AnswerOf reads once exec() has returned. AnswerOf needs the same style the box
 * was built with, because it derives the answer from it when no button was clicked.
 */
#include "platform/msgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

#include "platform/layout.h"

namespace plat {
namespace {

constexpr const char* kAnswerProperty = "quendleAnswer";

struct ButtonDef {
  QMessageBox::StandardButton Button;
  int Answer;
};

// The buttons of each button set, in their order on the box.
std::vector<ButtonDef> ButtonsOf(int style) {
  // The low three bits choose the set; a value without a case gets a single OK button.
  switch (style & 7) {
    case q::vbOKCancel: return {{QMessageBox::Ok, q::vbOK}, {QMessageBox::Cancel, q::vbCancel}};
    case q::vbAbortRetryIgnore:
      return {{QMessageBox::Abort, q::vbAbort}, {QMessageBox::Retry, q::vbRetry}, {QMessageBox::Ignore, q::vbIgnore}};
    case q::vbYesNoCancel:
      return {{QMessageBox::Yes, q::vbYes}, {QMessageBox::No, q::vbNo}, {QMessageBox::Cancel, q::vbCancel}};
    case q::vbYesNo: return {{QMessageBox::Yes, q::vbYes}, {QMessageBox::No, q::vbNo}};
    case q::vbRetryCancel: return {{QMessageBox::Retry, q::vbRetry}, {QMessageBox::Cancel, q::vbCancel}};
    default: return {{QMessageBox::Ok, q::vbOK}};
  }
}

QMessageBox::Icon IconOf(int style) {
  switch (style & 0x70) {
    case q::vbCritical: return QMessageBox::Critical;
    case q::vbQuestion: return QMessageBox::Question;
    case q::vbExclamation: return QMessageBox::Warning;
    case q::vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

QString BoxText(const std::string& prompt) {
  QString in = QString::fromStdString(prompt);
  QString out;
  out.reserve(in.size());
  for (qsizetype i = 0; i < in.size(); ++i) {
    QChar c = in[i];
    // "\r\n\r\n" gives two breaks: each CR takes the LF after it along.
    if (c == u'\r' || c == u'\n') {
      // A CR LF or LF CR pair is one break; two of the same kind are two.
      if (i + 1 < in.size() && (in[i + 1] == u'\r' || in[i + 1] == u'\n') && in[i + 1] != c) ++i;
      out += u'\n';
    } else {
      out += c;
    }
  }
  return out;
}

std::unique_ptr<QMessageBox> BuildBox(const std::string& prompt, int style, const std::string& title,
                                      QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(parent);
  SetBorderStyle(box.get(), BorderStyle::FixedSingle);
  box->setWindowTitle(QString::fromStdString(title.empty() ? q::kAppTitle : title));
  // Without this Qt guesses the format, and a prompt that looks like HTML would be rendered as
  // markup.
  box->setTextFormat(Qt::PlainText);
  box->setText(BoxText(prompt));
  box->setIcon(IconOf(style));
  std::vector<ButtonDef> defs = ButtonsOf(style);
  std::vector<QPushButton*> buttons;
  for (const ButtonDef& d : defs) {
    QPushButton* b = box->addButton(d.Button);
    b->setProperty(kAnswerProperty, d.Answer);
    buttons.push_back(b);
  }
  // Bits 8 and 9 hold the default button's zero-based index. 0x200 gives 2, the third button; on a
  // two-button box that is out of range, so the first is used.
  size_t def = static_cast<size_t>((style >> 8) & 3);
  if (def >= buttons.size()) def = 0;
  box->setDefaultButton(buttons[def]);
  // Esc and the close box are left to Qt: Cancel where the box has one, OK on an OK-only box,
  // No on a Yes/No box.
  return box;
}

int AnswerOf(const QAbstractButton* button, int style) {
  if (!button) return q::DefaultAnswer(style);
  bool ok = false;
  // A button without the property leaves ok false, so 0 is not mistaken for an answer.
  int answer = button->property(kAnswerProperty).toInt(&ok);
  return ok ? answer : q::DefaultAnswer(style);
}

int QtUi::MsgBox(const std::string& prompt, int style, const std::string& title) {
  std::unique_ptr<QMessageBox> box = BuildBox(prompt, style, title, QApplication::activeWindow());
  box->exec();
  // The box owns its buttons, so the answer is read before the box is destroyed on return.
  return AnswerOf(box->clickedButton(), style);
}

void QtUi::Beep() { QApplication::beep(); }

int MsgBox(const QString& prompt, int style, const QString& title) {
  return q::MsgBox(prompt.toStdString(), style, title.toStdString());
}

}  // namespace plat
