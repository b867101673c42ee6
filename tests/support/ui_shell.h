#pragma once
// A shell that records what a window asks of the main window, for a window tested alone.
// Installs itself for its lifetime. What it answers is set by the test: the open card's path,
// the recent files, the owner of dialogs, the child windows, the window state and whether a save
// succeeds.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QString>
#include <QWidget>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/store.h"
#include "shell/shell.h"

namespace qtest {

class RecordingShell : public q::Shell {
 public:
  RecordingShell() : before_(q::InstallShell(this)) {}
  ~RecordingShell() override { q::InstallShell(before_); }
  RecordingShell(const RecordingShell&) = delete;
  RecordingShell& operator=(const RecordingShell&) = delete;

  // One line per request: "DisplayHelp 4005", "DisplayContextHelp file 4080 Source",
  // "UpdateCaption", "AdjustMenuForRaceCard", "SetStatusText text", "RunCommand mnuFileNew",
  // "InitialOpen", "mnuFileSave_Click", "mnuFilePageSetup_Click", "AddChildWindow name".
  const std::vector<std::string>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }

  // --- The answers. ---
  std::string FilePath;
  std::array<QString, q::kMruCount> Mru;
  QWidget* OwnerWidget = nullptr;
  // When set, child windows go into it (and the active one is read from it).
  QMdiArea* ChildArea = nullptr;
  q::MainWindowState State = q::MainWindowState::Normal;
  // A save leaves AbortFlag True, as a failed or cancelled save does.
  bool SaveFails = false;
  QString Status = QStringLiteral("Status");

  void DisplayHelp(int16_t ContextFromCalling) override { Note("DisplayHelp " + std::to_string(ContextFromCalling)); }
  void DisplayContextHelp(const std::string& HelpFile, int16_t ContextId, const std::string& Source) override {
    Note("DisplayContextHelp " + HelpFile + " " + std::to_string(ContextId) + " " + Source);
  }
  void UpdateCaption() override { Note("UpdateCaption"); }
  void AdjustMenuForRaceCard() override { Note("AdjustMenuForRaceCard"); }
  QString StatusText() const override { return Status; }
  void SetStatusText(const QString& text) override {
    Status = text;
    Note("SetStatusText " + text.toStdString());
  }
  void RunCommand(std::string_view name) override { Note("RunCommand " + std::string(name)); }
  const std::string& CurrentFilePath() const override { return FilePath; }
  QString MruCaption(int index) const override {
    return index >= 0 && index < q::kMruCount ? Mru[static_cast<size_t>(index)] : QString();
  }
  void InitialOpen() override { Note("InitialOpen"); }
  void mnuFileSave_Click() override {
    Note("mnuFileSave_Click");
    q::g.AbortFlag = SaveFails;
  }
  void mnuFilePageSetup_Click() override { Note("mnuFilePageSetup_Click"); }
  QWidget* Owner() override { return OwnerWidget; }
  QMdiSubWindow* AddChildWindow(QWidget* window) override {
    Note("AddChildWindow " + window->objectName().toStdString());
    if (!ChildArea) return nullptr;
    QMdiSubWindow* sub = ChildArea->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    return sub;
  }
  QWidget* ActiveChildWindow() const override {
    QMdiSubWindow* sub = ChildArea ? ChildArea->activeSubWindow() : nullptr;
    return sub ? sub->widget() : nullptr;
  }
  q::MainWindowState WindowState() const override { return State; }

 private:
  void Note(std::string call) { calls_.push_back(std::move(call)); }

  q::Shell* before_;
  std::vector<std::string> calls_;
};

}  // namespace qtest
