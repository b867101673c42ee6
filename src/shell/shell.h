#pragma once
// What the other windows need of the main window, reached without its header: help by topic,
// the caption and the command enabling, the status bar text, the open card's path and the
// recent files, saving the card, Page Setup, the owner of dialogs, the child windows, the main
// window's window state and its commands.
//
// The main window implements it and installs itself when it is made; a window tested alone
// installs a recording one (tests/support/ui_shell.h). A window reaches it through TheShell():
//   void frmRestore::cmdHelp_Click() {
//     q::TheShell().DisplayContextHelp(q::HelpFile(), kHelpRestore, windowTitle().toStdString());
//   }
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

class QMdiSubWindow;
class QWidget;

namespace q {

inline constexpr int kMruCount = 4;

enum class MainWindowState { Normal, Minimized, Maximized };

class Shell {
 public:
  virtual ~Shell() = default;

  // --- Help, for every Help button. ---
  // Topic ContextFromCalling of the help file; 0 gives the topic of the active child window.
  virtual void DisplayHelp(int16_t ContextFromCalling) = 0;
  // Topic ContextId of HelpFile; Source titles the message shown when HelpFile is empty.
  virtual void DisplayContextHelp(const std::string& HelpFile, int16_t ContextId, const std::string& Source) = 0;

  // --- The main window's caption, commands and status bar. ---
  virtual void UpdateCaption() = 0;
  // The race set on while some race 1 to 20 has a name, off otherwise (the race card setup's OK).
  virtual void AdjustMenuForRaceCard() = 0;
  virtual QString StatusText() const = 0;
  virtual void SetStatusText(const QString& text) = 0;
  // Runs a command of the main window's command table by its name: its menu entry's name
  // ("mnuFileNew"), or its tool key for the one command without a menu entry ("MRU"). It runs
  // whether or not the command is enabled, as a direct call of its handler does; the caller
  // traps its errors. An unknown name raises error 5.
  virtual void RunCommand(std::string_view name) = 0;

  // --- The race card file. ---
  // Full path of the open race card file; empty when none.
  virtual const std::string& CurrentFilePath() const = 0;
  // Recent-file entry 0 to kMruCount - 1 (0 the most recent): its caption, a full path; empty
  // when the entry is hidden. The print dialog heads its reports with entry 0.
  virtual QString MruCaption(int index) const = 0;
  // The start chooser's recent file: opens LastOpenedPath.
  virtual void InitialOpen() = 0;
  // File/Save; the outcome is AbortFlag (False when the card was saved).
  virtual void mnuFileSave_Click() = 0;
  // File/Save, true when the card was saved.
  bool SaveCard();
  // File/Page Setup.
  virtual void mnuFilePageSetup_Click() = 0;

  // --- Windows. ---
  // The owner of the dialogs that the main window owns.
  virtual QWidget* Owner() = 0;
  // Puts a window into the main window as a child window (deleted when it closes) and returns
  // its sub-window; the caller shows it.
  virtual QMdiSubWindow* AddChildWindow(QWidget* window) = 0;
  // The window inside the active child window (the front-most one when none is active), or
  // nullptr when no child window is open.
  virtual QWidget* ActiveChildWindow() const = 0;
  virtual MainWindowState WindowState() const = 0;
};

// The installed shell. Raises error 5 while none is installed (no main window has been made).
Shell& TheShell();
bool HasShell();
// Installs `shell` (nullptr: none) and returns the one installed before.
Shell* InstallShell(Shell* shell);

}  // namespace q
