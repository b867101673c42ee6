#pragma once
// Scripted common dialogs: every request is recorded; each dialog takes the next scripted answer
// of its kind, and a dialog with none fails the test (and comes back cancelled). The scripted
// file name stands for what the operator typed: the default extension is applied to it as the
// real dialog does.
#include <QString>
#include <deque>
#include <optional>
#include <variant>
#include <vector>

#include "platform/dialogs.h"

namespace qtest {

enum class DialogKind { Open, Save, PrinterSetup };

class ScriptedDialogs : public plat::DialogPort {
 public:
  // Installs itself for its lifetime; fails the test on answers left unused.
  ~ScriptedDialogs() override;

  // Answers of the next open or save-as dialog.
  void ChooseFile(const QString& path);
  void CancelFile();
  void FailFile(int errorNumber);  // the dialog raises this run-time error
  // Answers of the next printer setup.
  void AcceptPrinterSetup();
  void CancelPrinterSetup();
  void FailPrinterSetup(int errorNumber);

  struct Request {
    DialogKind Kind;
    plat::FileDialogRequest File;  // empty for printer setup
  };
  const std::vector<Request>& Requests() const { return requests_; }
  const Request& LastRequest() const;

  std::optional<QString> OpenFile(QWidget* owner, const plat::FileDialogRequest& request) override;
  std::optional<QString> SaveFile(QWidget* owner, const plat::FileDialogRequest& request) override;
  bool PrinterSetup(QWidget* owner) override;

 private:
  struct Cancel {};
  struct Fail {
    int Number;
  };
  using FileAnswer = std::variant<QString, Cancel, Fail>;
  using SetupAnswer = std::variant<bool, Fail>;
  std::optional<QString> AnswerFile(DialogKind kind, const plat::FileDialogRequest& request);

  q::ScopedPort<plat::DialogPort> use_{*this};
  std::deque<FileAnswer> files_;
  std::deque<SetupAnswer> setups_;
  std::vector<Request> requests_;
};

}  // namespace qtest
