#pragma once
// The main window: a multiple-document window with the menus, the tool bar tbToolBar, the status
// bar sbStatusBar and the launch pad frmLogo as its one permanent child window. It runs the file
// commands, keeps the recent files and its geometry, switches the commands on and off, and opens
// the other windows through their routines (shell_windows.h).
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <string>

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

inline constexpr int kHelpMainWindow = 1000;
inline constexpr int kMruCount = 4;

class frmMain : public QMainWindow {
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

  // --- Public operations of the main window. ---
  // The start chooser's recent file: opens LastOpenedPath.
  void InitialOpen();
  // The race set on while some race 1 to 20 has a name, off otherwise.
  void AdjustMenuForRaceCard();
  void UpdateCaption();
  void DisableAllCommands();
  void EnableFileCommands();
  // Help of the calling window (0: the active child window's topic).
  void DisplayHelp(int16_t ContextFromCalling);
  void DisplayContextHelp(const std::string& HelpFile, int16_t ContextId, const std::string& Source);
  // The save prompt: 0 when FileChanged is False, else 6 (Yes, saved already), 7 (No) or 2.
  int SaveFileChanges(bool FileChanged);
  // Puts a path at the top of the recent files and stores them.
  void AddMRU(const std::string& SelFile);

  // --- Menu commands (the menus run them inside the error guard). ---
  void mnuFileNew_Click();
  void mnuFileOpen_Click();
  void mnuFileClose_Click();
  void mnuFileSave_Click();
  void mnuFileSaveAs_Click();
  void mnuFilePageSetup_Click();
  void mnuFilePrint_Click();
  void mnuFileMRU_Click(int Index);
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

  // --- For the other windows and the tests. ---
  // The caption (path) of recent-file entry 0 to 3; empty when the entry is hidden.
  QString MruCaption(int index) const;
  bool MruVisible(int index) const;
  const std::string& CurrentFilePath() const { return currentFilePath_; }
  const std::string& ImportFilePath() const { return importFilePath_; }
  QMdiArea* MdiArea() const { return mdi_; }
  // Puts a window into the main window as a child window (deleted when closed) and returns its
  // sub-window; the caller shows it.
  QMdiSubWindow* AddChildWindow(QWidget* window);
  // The window inside the active child window (or the front-most one when none is active).
  QWidget* ActiveChildWindow() const;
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
  void BuildToolBar();
  void BuildStatusBar();
  QAction* AddEntry(QMenu* menu, const char* name, const char* caption, void (frmMain::*handler)(),
                    const QKeySequence& shortcut);
  void SetMenuEnabled(const char* name, bool on);
  void SetToolEnabled(const char* key, bool on);
  void SetPadEnabled(const char* name, bool on);
  void SetRaceSet(bool on);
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
  // The geometry as stored at exit, while the window is neither minimized nor maximized.
  void SaveGeometrySettings();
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
  bool loaded_ = false;
};

// The one main window of the program (the one made last), or nullptr.
frmMain* MainForm();

}  // namespace q
