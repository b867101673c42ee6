#pragma once
// The message box and the beep on Qt. The logic library shows its boxes through q::UiPort
// (core/ui_port.h); QtUi is the program's implementation of it, so windows and logic share one box.
#include <QString>
#include <memory>
#include <string>

#include "core/ui_port.h"

class QMessageBox;
class QAbstractButton;
class QWidget;

namespace plat {

// The box text as Qt shows it: CR, LF, CR LF and LF CR each become one line break, so
// "a\n\rb" is two lines and "a\r\n\nb" has an empty line between a and b.
QString BoxText(const std::string& prompt);

// Builds the box for a style (buttons + icon + default button) without showing it.
std::unique_ptr<QMessageBox> BuildBox(const std::string& prompt, int style, const std::string& title,
                                      QWidget* parent = nullptr);
// The answer code (vbOK 1, vbCancel 2, vbYes 6, vbNo 7 ...) of a button of a box from BuildBox;
// the default button's answer when there is none.
int AnswerOf(const QAbstractButton* button, int style);

class QtUi : public q::UiPort {
 public:
  int MsgBox(const std::string& prompt, int style, const std::string& title) override;
  void Beep() override;
};

// For windows holding QStrings: the same box as q::MsgBox. An empty title is "Quendle".
int MsgBox(const QString& prompt, int style = q::vbOKOnly, const QString& title = QString());

}  // namespace plat
