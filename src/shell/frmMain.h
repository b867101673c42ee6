#pragma once
// The main window: a multiple-document window with the menus, the tool bar tbToolBar, the status
// bar sbStatusBar and the launch pad frmLogo as its one permanent child window. It runs the file
// commands, keeps the recent files and its geometry, switches the commands on and off, and opens
// the other windows through their routines (shell_windows.h). Its commands are the rows of one
// table (commands.h). The other windows reach it as the shell (shell.h), never through this
// header.
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "platform/window_geometry.h"
#include "shell/shell.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;

namespace q {

class frmLogo;
struct CommandDef;
enum class CommandSet : uint8_t;

class frmMain : public QMainWindow, public Shell {
  Q_OBJECT

 public:
  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  // --- Life of the window. ---
  // The load handler: geometry, recent files, every command off, the launch pad.
  void MDIForm_Load();
  void MDIForm_Activate();
  void MDIForm_Click();
  void MDIForm_Resize();

  // --- Public operations of the main window (the shell's, see shell.h). ---
  void InitialOpen() override;
  void AdjustMenuForRaceCard() override;
  void UpdateCaption() override;
  void DisableAllCommands();
  void EnableFileCommands();
  void DisplayHelp(int16_t ContextFromCalling) override;
  void DisplayContextHelp(const std::string& HelpFile, int16_t ContextId, const std::string& Source) override;
  // The save prompt: 0 when FileChanged is False, else 6 (Yes, saved already), 7 (No) or 2.
  int SaveFileChanges(bool FileChanged);
  // Puts a path at the top of the recent files and stores them.
  void AddMRU(const std::string& SelFile);

  // --- Menu commands (the menus run them inside the error guard). ---
  void mnuFileNew_Click();
  void mnuFileOpen_Click();
  void mnuFileClose_Click();
  void mnuFileSave_Click() override;
  void mnuFileSaveAs_Click();
  void mnuFilePageSetup_Click() override;
  void mnuFilePrint_Click();
  void mnuFileMRU_Click(int Index);
  // The tool-bar button "MRU": the first recent-file entry.
  void OpenMostRecentFile();
  void mnuFileExit_Click();
  void mnuEditSetupRaceCard_Click();
  void mnuEditSetupBettors_Click();
  void mnuEditPlaceBets_Click();
  void mnuEditResults_Click();
  void mnuViewToolbar_Click();
  void mnuViewStatusBar_Click();
  void mnuViewListBets_Click();
  void mnuViewDisplayOdds_Click();
  void mnuViewDisplayPayouts_Click();
  void mnuToolsImportBettors_Click();
  void mnuToolsRestore_Click();
  void mnuWindowCascade_Click();
  void mnuWindowTileHorizontal_Click();
  void mnuWindowTileVertical_Click();
  void mnuWindowArrangeIcons_Click();
  void mnuHelpContents_Click();
  void mnuHelpWindow_Click();
  void mnuHelpSearch_Click();
  void mnuHelpAbout_Click();
  // A tool-bar button by its key (exact, case included); another key does nothing.
  void tbToolBar_ButtonClick(const QString& key);
  void sbStatusBar_PanelClick();

  // --- The race card file, through the file logic. ---
  void WriteRaceCardFile();
  void OpenRaceCardFile();
  void ReadImportBettors();

  // --- The rest of the shell. ---
  QString MruCaption(int index) const override;
  const std::string& CurrentFilePath() const override { return currentFilePath_; }
  QString StatusText() const override;
  void SetStatusText(const QString& text) override;
  void RunCommand(std::string_view name) override;
  QWidget* Owner() override { return this; }
  QMdiSubWindow* AddChildWindow(QWidget* window) override;
  QWidget* ActiveChildWindow() const override;
  MainWindowState WindowState() const override;

  // --- Parts of the window, for its own files and the tests. ---
  bool MruVisible(int index) const;
  const std::string& ImportFilePath() const { return importFilePath_; }
  QMdiArea* MdiArea() const { return mdi_; }
  // The launch pad while it is open, else nullptr.
  frmLogo* LaunchPad() const;
  // Shows the launch pad, loading it first when it is not open; then places it.
  void ShowLaunchPad();
  void PlaceLaunchPad();
  // A menu entry by its name ("mnuFileOpen", "mnuFileMRU0" ...) and a tool button by its key.
  QAction* MenuEntry(const QString& name) const;
  QAction* ToolButton(const QString& key) const;
  QStatusBar* StatusBar() const;
  QToolBar* ToolBar() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Discard { New, Open, Close, RecentFile, Exit };

  void BuildMenus();
  void AddRecentFileEntries(QMenu* file);
  QAction* AddCommandEntry(QMenu* menu, const CommandDef& command);
  void BuildToolBar();
  void BuildStatusBar();
  // Every menu entry, tool button and launch-pad button of the set's commands.
  void SetCommandSet(CommandSet set, bool on);
  void SetCommandEnabled(const CommandDef& command, bool on);
  void ShowMru(int index, const QString& caption);
  void FillWindowList();
  void TickClock();
  // The unload sequence; sets `cancel` when the window stays open.
  void MDIForm_Unload(bool& cancel);
  void NewRaceCard();
  // Every command that discards the card asks here first (see the .cpp).
  bool ReadyToDiscardCard(Discard command);
  void CloseChildWindows();
  void CloseBoards();
  void NoteGeometry();

  QMdiArea* mdi_ = nullptr;
  QMenu* mnuWindow_ = nullptr;
  QAction* windowListSeparator_ = nullptr;
  std::map<QString, QAction*> menu_;
  std::array<QAction*, kMruCount> mnuFileMRU_{};
  std::array<QString, kMruCount> mruCaption_;
  QToolBar* tbToolBar_ = nullptr;
  std::map<QString, QAction*> tools_;
  QStatusBar* sbStatusBar_ = nullptr;
  QLabel* panelStatus_ = nullptr;
  QLabel* panelDate_ = nullptr;
  QLabel* panelTime_ = nullptr;
  QTimer* clockTimer_ = nullptr;
  QPointer<QMdiSubWindow> logoWindow_;
  // The launch-pad buttons' states, also for a launch pad loaded later.
  std::map<QString, bool> padEnabled_;
  std::string currentFilePath_;
  std::string importFilePath_;
  plat::RememberedGeometry geometry_;
  bool loaded_ = false;
};

// The installed shell when it is a main window (the one made last), or nullptr.
frmMain* MainForm();

}  // namespace q
