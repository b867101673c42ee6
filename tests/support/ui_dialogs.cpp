/*
 * Plays the operator's part in file and printer dialogs. Tests queue answers beforehand; each
 * dialog records its request, takes the front answer of its queue and returns a value, returns a
 * cancellation or raises an error. Open and save-as share one queue, so their answers must be
 * queued in the order the dialogs appear.
 */
#include "support/ui_dialogs.h"

#include <gtest/gtest.h>

#include "core/errors.h"

namespace qtest {

ScriptedDialogs::~ScriptedDialogs() {
  if (!files_.empty() || !setups_.empty())
    ADD_FAILURE() << files_.size() + setups_.size() << " scripted dialog answer(s) left unused";
}

void ScriptedDialogs::ChooseFile(const QString& path) { files_.emplace_back(path); }
void ScriptedDialogs::CancelFile() { files_.emplace_back(Cancel{}); }
void ScriptedDialogs::FailFile(int errorNumber) { files_.emplace_back(Fail{errorNumber}); }
void ScriptedDialogs::AcceptPrinterSetup() { setups_.emplace_back(true); }
void ScriptedDialogs::CancelPrinterSetup() { setups_.emplace_back(false); }
void ScriptedDialogs::FailPrinterSetup(int errorNumber) { setups_.emplace_back(Fail{errorNumber}); }

const ScriptedDialogs::Request& ScriptedDialogs::LastRequest() const {
  static const Request none{DialogKind::Open, {}};
  if (requests_.empty()) {
    ADD_FAILURE() << "No dialog was shown";
    return none;
  }
  return requests_.back();
}

std::optional<QString> ScriptedDialogs::AnswerFile(DialogKind kind, const plat::FileDialogRequest& request) {
  // Recorded before the answer is looked up, so a request shows even when the dialog fails.
  requests_.push_back({kind, request});
  if (files_.empty()) {
    ADD_FAILURE() << (kind == DialogKind::Open ? "Open" : "Save As") << " dialog without a scripted answer (filter \""
                  << request.Filter.toStdString() << "\")";
    // Comes back as cancelled, so the code under test can carry on after the failure.
    return std::nullopt;
  }
  FileAnswer answer = std::move(files_.front());
  // Removed before an error can be raised, so a failing answer is used once and not met again.
  files_.pop_front();
  if (auto* path = std::get_if<QString>(&answer)) return plat::ApplyDefaultExtension(*path, request.DefaultExt);
  if (auto* fail = std::get_if<Fail>(&answer)) q::Raise(fail->Number);
  // Reached by Cancel, the one kind left.
  return std::nullopt;
}

std::optional<QString> ScriptedDialogs::OpenFile(QWidget*, const plat::FileDialogRequest& request) {
  return AnswerFile(DialogKind::Open, request);
}

std::optional<QString> ScriptedDialogs::SaveFile(QWidget*, const plat::FileDialogRequest& request) {
  return AnswerFile(DialogKind::Save, request);
}

bool ScriptedDialogs::PrinterSetup(QWidget*) {
  requests_.push_back({DialogKind::PrinterSetup, {}});
  if (setups_.empty()) {
    ADD_FAILURE() << "Printer setup without a scripted answer";
    return false;
  }
  SetupAnswer answer = setups_.front();
  setups_.pop_front();
  if (auto* fail = std::get_if<Fail>(&answer)) q::Raise(fail->Number);
  // Raise has thrown for a Fail, so the answer holds a bool here.
  return std::get<bool>(answer);
}

}  // namespace qtest
