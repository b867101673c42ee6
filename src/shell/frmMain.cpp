/*
 * Builds the main window from the menu and command tables and runs the commands on the one open
 * race card. The constructor makes the bars and the child area and installs the window as the
 * shell; MDIForm_Load must follow to restore the place, the recent files and the launch pad.
 * Commands that throw the card away ask ReadyToDiscardCard first, and OpenRaceCardFile and
 * WriteRaceCardFile then work on currentFilePath_. Outcomes pass between methods in g.AbortFlag,
 * so where it is cleared and read matters. Other windows open through the hooks in Windows().
 */
#include "shell/frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "core/errors.h"
#include "core/store.h"
#include "core/text.h"
#include "core/ui_port.h"
#include "platform/window_helpers.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/modal.h"
#include "platform/settings.h"
#include "platform/twips.h"
#include "files/racecard_file.h"
#include "files/running_card.h"
#include "shell/commands.h"
#include "shell/frmAbout.h"
#include "shell/frmInitialOpen.h"
#include "shell/frmLogo.h"
#include "shell/main_window.h"
#include "shell/pictures.h"
#include "shell/program_help.h"
#include "shell/shell_windows.h"

namespace q {
namespace {

constexpr const char* kSection = "Settings";
constexpr const char* kNoFileCaption = "Quendle - No file open";
constexpr const char* kCaptionHead = "Quendle - ";
constexpr const char* kFileIdHead = "   (File ID =";
constexpr const char* kFileIdTail = ")";
constexpr const char* kSavePrompt = "Do you wish to save the changes to file:\n\r";
constexpr const char* kAlreadyOpen = "File already open.\n\n\rDo you wish to re-open?";
constexpr const char* kNoRacerSlot =
    "Race card must be set up before placing bets\r\nPlease set this parameter using Tools/Setup Race Card";
constexpr const char* kCardFilter = "Quendle Files (*.qnd)|*.qnd|All (*.*)|*.*";
constexpr const char* kImportFilter = "Quendle Files (*.qnd)|*.qnd";
constexpr const char* kUnableToOpen = "Unable to open file\n\n\r";
constexpr const char* kErrorWriting = "Error Writing File: ";
constexpr const char* kPageSetupError = "Error in Page Setup.\n\n\r";
constexpr const char* kStatusText = "Status";

// The stored geometry in twips: a window placed off the desktop (left or top below 1) comes back
// at 1000, 1000; the first run opens at 7500 by 5000, the smallest size.
constexpr plat::GeometrySettings kMainPlace = {.Left = "MainLeft", .Top = "MainTop", .Width = "MainWidth",
                                               .Height = "MainHeight", .DefaultLeft = 1000, .DefaultTop = 1000,
                                               .DefaultWidth = 4000, .DefaultHeight = 4000, .MinWidth = 7500,
                                               .MinHeight = 5000, .ResetBelow = 1};
// How far right and down the launch pad may sit in the client area.
constexpr double kPadMaxLeft = 1500, kPadMaxTop = 1000;

// The number is the slot's index, so the stored order is the menu order: MRU0 holds the most
// recent file.
std::string MruKey(int i) { return "MRU" + std::to_string(i); }

// A path shown as a menu caption: an "&" in it is a character, not an access key.
QString MenuText(const QString& caption) {
  QString text = caption;
  return text.replace(u'&', QStringLiteral("&&"));
}

// The length is passed along because a string_view need not end in a zero byte.
QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// Runs a step whose failure must not stop the caller, such as closing the boards on exit. The
// error is lost, so use it just where the outcome does not matter.
template <class F>
void IgnoringErrors(F&& f) {
  try {
    f();
  } catch (...) {
  }
}

// File dialogs start in the folder of the open card, else in that of the most recent file.
plat::FileDialogRequest CardFileRequest(const char* filter, const std::string& openCard, const QString& recentFile) {
  plat::FileDialogRequest request;
  request.Filter = QString::fromLatin1(filter);
  const QString from = openCard.empty() ? recentFile : QString::fromStdString(openCard);
  if (!from.isEmpty()) request.InitialDir = QFileInfo(from).absolutePath();
  return request;
}

}  // namespace

// Null when no shell is installed or when the installed one is another class, so callers have to
// test the result.
frmMain* MainForm() { return HasShell() ? dynamic_cast<frmMain*>(&TheShell()) : nullptr; }

// Loading is a second step after construction because it works on the menus, the child area and
// the recent-file entries that the constructor makes. The window is not shown here.
Shell& NewMainWindow() {
  auto* main = new frmMain;
  main->MDIForm_Load();
  return *main;
}

frmMain::frmMain(QWidget* parent) : QMainWindow(parent), geometry_(kMainPlace) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QString::fromLatin1(kAppTitle));
  setWindowIcon(AppIcon());
  SetHelpContextId(this, kHelpMainWindow);
  // The tool bar and status bar are switched from the View menu only.
  setContextMenuPolicy(Qt::PreventContextMenu);

  mdi_ = new QMdiArea(this);
  mdi_->setObjectName(QStringLiteral("mdiArea"));
  mdi_->setBackground(QColor(128, 128, 128));
  // Mouse presses on the empty area arrive at the viewport and not at the QMdiArea itself, so the
  // filter has to sit there.
  mdi_->viewport()->installEventFilter(this);
  setCentralWidget(mdi_);

  BuildMenus();
  BuildToolBar();
  BuildStatusBar();
  // Installed last, so code that reaches the window through TheShell() finds its menus and bars
  // already built.
  InstallShell(this);
}

frmMain::~frmMain() {
  // Another shell may have been installed since; the registration is removed just when it still
  // points to this window.
  if (HasShell() && &TheShell() == this) InstallShell(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Building the window.

void frmMain::BuildMenus() {
  std::map<std::string_view, QMenu*> menus;
  for (const MenuDef& m : MainMenus()) {
    QMenu* menu = menuBar()->addMenu(Latin1(m.Caption));
    menu->setObjectName(Latin1(m.Name));
    menu->menuAction()->setObjectName(Latin1(m.Name));
    menus[m.Name] = menu;
  }
  std::map<std::string_view, int> lastGroup;
  for (const CommandDef& c : MainCommands()) {
    if (c.Menu.Menu.empty()) continue;
    // at() throws when a command names a menu that is missing from MainMenus, so the two tables
    // have to agree.
    QMenu* menu = menus.at(c.Menu.Menu);
    auto last = lastGroup.find(c.Menu.Menu);
    // A separator marks each change of group within one menu: groups 1, 1, 2 get one before the
    // third entry. The commands of a group must stand together in the table, since 1, 2, 1 would
    // give two separators.
    if (last != lastGroup.end() && last->second != c.Menu.Group) menu->addSeparator();
    lastGroup[c.Menu.Menu] = c.Menu.Group;
    if (c.Flags & command::RecentFilesAbove) AddRecentFileEntries(menu);
    AddCommandEntry(menu, c);
  }
  mnuWindow_ = menus.at("mnuWindow");
  // Added after the commands, so the window entries that FillWindowList appends on each opening of
  // the menu fall below it.
  windowListSeparator_ = mnuWindow_->addSeparator();
  connect(mnuWindow_, &QMenu::aboutToShow, this, [this] { FillWindowList(); });
}

void frmMain::AddRecentFileEntries(QMenu* file) {
  for (int i = 0; i < kMruCount; ++i) {
    auto* a = new QAction(this);
    a->setObjectName(QStringLiteral("mnuFileMRU%1").arg(i));
    // The entries exist from the start but stay hidden until ShowMru gives them a caption, so
    // their place in the menu is fixed here.
    a->setVisible(false);
    file->addAction(a);
    menu_[a->objectName()] = a;
    connect(a, &QAction::triggered, this, [this, i] { Guard(this, [&] { mnuFileMRU_Click(i); }); });
    mnuFileMRU_[i] = a;
  }
}

QAction* frmMain::AddCommandEntry(QMenu* menu, const CommandDef& c) {
  auto* a = new QAction(Latin1(c.Caption), this);
  a->setObjectName(Latin1(c.Name));
  if (!c.Shortcut.empty()) a->setShortcut(QKeySequence(Latin1(c.Shortcut), QKeySequence::PortableText));
  menu->addAction(a);
  menu_[a->objectName()] = a;
  auto run = c.Run;
  if (c.Flags & command::Toggle) {
    a->setCheckable(true);
    // The mark starts set because both bars start visible. On the first choice Qt clears the mark,
    // the handler below sets it again, and the command then finds it set, hides the bar and clears
    // it.
    a->setChecked(true);
    // Choosing the entry has moved its mark already; put it back, as the handler goes by the mark
    // it finds (so a direct call toggles too).
    connect(a, &QAction::triggered, this, [this, a, run](bool checked) {
      a->setChecked(!checked);
      Guard(this, [&] { (this->*run)(); });
    });
  } else {
    connect(a, &QAction::triggered, this, [this, run] { Guard(this, [&] { (this->*run)(); }); });
  }
  return a;
}

void frmMain::BuildToolBar() {
  tbToolBar_ = new QToolBar(QStringLiteral("Toolbar"), this);
  tbToolBar_->setObjectName(QStringLiteral("tbToolBar"));
  tbToolBar_->setMovable(false);
  tbToolBar_->setFloatable(false);
  tbToolBar_->setIconSize(QSize(24, 24));
  tbToolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  addToolBar(Qt::TopToolBarArea, tbToolBar_);
  std::vector<const CommandDef*> buttons;
  for (const CommandDef& c : MainCommands()) {
    if (!c.Tool.Key.empty()) buttons.push_back(&c);
  }
  // The bar follows Tool.Order and not the order of the command table, which serves the menus.
  std::sort(buttons.begin(), buttons.end(),
            [](const CommandDef* a, const CommandDef* b) { return a->Tool.Order < b->Tool.Order; });
  // Starting from the first button's own group keeps a separator from appearing at the head of the
  // bar.
  int group = buttons.empty() ? 0 : buttons.front()->Tool.Group;
  for (const CommandDef* c : buttons) {
    if (c->Tool.Group != group) tbToolBar_->addSeparator();
    group = c->Tool.Group;
    QString key = Latin1(c->Tool.Key);
    // A button without a tool tip has no text either: Qt would show the text as its tip.
    auto* a = new QAction(ToolIcon(key), Latin1(c->Tool.Tip), this);
    a->setObjectName(key);
    a->setToolTip(Latin1(c->Tool.Tip));
    tbToolBar_->addAction(a);
    if (QWidget* button = tbToolBar_->widgetForAction(a)) {
      button->setObjectName(key);
      button->setAccessibleName(key);
    }
    // Tool buttons are kept by key and menu entries by name, in two maps; SetCommandEnabled has to
    // switch both.
    tools_[key] = a;
    connect(a, &QAction::triggered, this, [this, key] { Guard(this, [&] { tbToolBar_ButtonClick(key); }); });
  }
}

void frmMain::BuildStatusBar() {
  sbStatusBar_ = new QStatusBar(this);
  sbStatusBar_->setObjectName(QStringLiteral("sbStatusBar"));
  setStatusBar(sbStatusBar_);
  auto panel = [this](const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setContentsMargins(4, 0, 4, 0);
    // A QLabel has no click signal, so presses on the panels are picked up in eventFilter.
    l->installEventFilter(this);
    return l;
  };
  panelStatus_ = panel("pnlStatus");
  panelStatus_->setText(QString::fromLatin1(kStatusText));
  panelDate_ = panel("pnlDate");
  panelTime_ = panel("pnlTime");
  panelDate_->setAlignment(Qt::AlignCenter);
  panelTime_->setAlignment(Qt::AlignCenter);
  sbStatusBar_->addWidget(panelStatus_, 1);
  sbStatusBar_->addPermanentWidget(panelDate_);
  sbStatusBar_->addPermanentWidget(panelTime_);
  clockTimer_ = new QTimer(this);
  clockTimer_->setInterval(1000);
  connect(clockTimer_, &QTimer::timeout, this, [this] { TickClock(); });
  clockTimer_->start();
  // Filled once at once, as the timer's first tick comes a second later and the date and time
  // would be blank until then.
  TickClock();
}

void frmMain::TickClock() {
  // The time comes from the program's own Now() and is turned into Qt types just for the locale's
  // short formats.
  DateParts now = Now().Parts();
  QDateTime at(QDate(now.Year, now.Month, now.Day), QTime(now.Hour, now.Minute, now.Second));
  QLocale locale;
  panelDate_->setText(locale.toString(at.date(), QLocale::ShortFormat));
  panelTime_->setText(locale.toString(at.time(), QLocale::ShortFormat));
}

// ---------------------------------------------------------------------------------------------
// Life of the window.

void frmMain::MDIForm_Load() {
  Guard(this, [&] {
    // The order matters: the geometry is noted after it is restored, and the commands are disabled
    // before the launch pad is made, because that fills padEnabled_, from which the new pad takes
    // the state of its buttons.
    geometry_.Restore(this);
    for (int i = 0; i < kMruCount; ++i)
      ShowMru(i, QString::fromStdString(plat::GetSetting(kAppTitle, kSection, MruKey(i), "")));
    NoteGeometry();
    g.DataChanged = false;
    DisableAllCommands();
    ShowLaunchPad();
    PlaceLaunchPad();
    UpdateCaption();
  });
  // Until this is set, the resize, move and activation handlers leave their work undone, so events
  // raised while the window is built or restored do not reach a half-loaded window. It is set even
  // when loading failed.
  loaded_ = true;
}

void frmMain::MDIForm_Activate() {
  UpdateCaption();
  // The race commands are worked out anew on each activation, since a window used meanwhile may
  // have named or cleared races.
  AdjustMenuForRaceCard();
}

void frmMain::MDIForm_Click() { UpdateCaption(); }

void frmMain::MDIForm_Resize() {
  NoteGeometry();
  PlaceLaunchPad();
}

void frmMain::NoteGeometry() {
  plat::TwipsRect r = plat::GeometryTwips(this);
  g.MainTop = r.Top;
  g.MainHeight = r.Height;
  g.MainLeft = r.Left;
  g.MainWidth = r.Width;
}

void frmMain::closeEvent(QCloseEvent* event) {
  bool cancel = false;
  // Closing by the title bar and by File/Exit both come through here, so the save prompt cannot be
  // passed by. An ignored event keeps the window open.
  MDIForm_Unload(cancel);
  if (cancel) {
    event->ignore();
  } else {
    event->accept();
  }
}

void frmMain::MDIForm_Unload(bool& cancel) {
  bool done = Guard(this, [&] {
    // Nothing of the card has been cleared at this point, so a refusal leaves it as it was.
    if (!ReadyToDiscardCard(Discard::Exit)) {
      cancel = true;
      return;
    }
    currentFilePath_.clear();
    ResetRaceCard();
    UpdateCaption();
    DisableAllCommands();
    // The place is stored just when the exit goes ahead; a cancelled exit writes no settings.
    geometry_.Save(this);
  });
  // An error on the way out counts as a cancel, so the window stays open.
  if (!done) cancel = true;
  if (cancel) {
    // The child windows closed with the main window's close; the launch pad comes back.
    Guard(this, [&] {
      ShowLaunchPad();
      PlaceLaunchPad();
    });
    return;
  }
  // The recovery file is opened only for each append, so there is none to close here.
  IgnoringErrors([] {
    if (Windows().CloseTransaction) Windows().CloseTransaction();
  });
  CloseBoards();
  // The start chooser is modeless and a child of this window, so it can still be open here and is
  // found among the children.
  for (frmInitialOpen* chooser : findChildren<frmInitialOpen*>()) chooser->close();
  ViewerHelp::CloseViewer();
}

void frmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (loaded_) Guard(this, [&] { MDIForm_Resize(); });
}

void frmMain::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  // Windows centred on the main window go by where it is now.
  if (loaded_) NoteGeometry();
}

void frmMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Maximizing, minimizing and restoring arrive as a state change, which gets the same treatment
  // as a resize.
  if (event->type() == QEvent::WindowStateChange && loaded_) Guard(this, [&] { MDIForm_Resize(); });
}

bool frmMain::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && loaded_) Guard(this, [&] { MDIForm_Activate(); });
  return QMainWindow::event(event);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == mdi_->viewport()) {
      MDIForm_Click();
    } else if (watched == panelStatus_ || watched == panelDate_ || watched == panelTime_) {
      Guard(this, [&] { sbStatusBar_PanelClick(); });
    }
  }
  // The press is noted and not consumed: the base class's answer is returned, so the watched
  // widget still receives it.
  return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Caption and command sets.

void frmMain::UpdateCaption() {
  // The title in g.card decides whether a file counts as open, not currentFilePath_; a new card
  // that was never saved has a title but no path.
  if (g.card.RaceCardTitle.empty()) {
    setWindowTitle(QString::fromLatin1(kNoFileCaption));
    return;
  }
  setWindowTitle(QString::fromStdString(kCaptionHead + g.card.RaceCardTitle + kFileIdHead +
                                        Str(static_cast<long long>(g.card.RaceCardId)) + kFileIdTail));
}

void frmMain::SetCommandEnabled(const CommandDef& c, bool on) {
  // at() throws for a name or key that was not registered while building. A command with a name
  // must therefore also have a menu, because BuildMenus skips those without one.
  if (!c.Name.empty()) menu_.at(Latin1(c.Name))->setEnabled(on);
  if (!c.Tool.Key.empty()) tools_.at(Latin1(c.Tool.Key))->setEnabled(on);
  if (c.Pad.Button.empty()) return;
  QString name = Latin1(c.Pad.Button);
  // The state is remembered even while no launch pad is open; ShowLaunchPad applies it to the
  // buttons of the next one.
  padEnabled_[name] = on;
  if (frmLogo* pad = LaunchPad()) {
    if (auto* b = pad->findChild<QPushButton*>(name)) b->setEnabled(on);
  }
}

void frmMain::SetCommandSet(CommandSet set, bool on) {
  for (const CommandDef& c : MainCommands()) {
    if (c.Set == set) SetCommandEnabled(c, on);
  }
}

void frmMain::DisableAllCommands() {
  SetCommandSet(CommandSet::File, false);
  SetCommandSet(CommandSet::Race, false);
}

void frmMain::EnableFileCommands() {
  SetCommandSet(CommandSet::File, true);
  // The race commands depend on the card's contents and not just on a file being open, so they are
  // set separately.
  AdjustMenuForRaceCard();
}

void frmMain::AdjustMenuForRaceCard() {
  bool named = false;
  // Races count from 1. One named race is enough to enable the set, and the search stops at the
  // first.
  for (int r = 1; r <= kRaceCount && !named; ++r) named = !g.card.Races(r).Name.empty();
  SetCommandSet(CommandSet::Race, named);
}

// ---------------------------------------------------------------------------------------------
// Child windows and the launch pad.

QMdiSubWindow* frmMain::AddChildWindow(QWidget* window) {
  QMdiSubWindow* sub = mdi_->addSubWindow(window);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  return sub;
}

QWidget* frmMain::ActiveChildWindow() const {
  QMdiSubWindow* sub = mdi_->activeSubWindow();
  // Qt may report no active child, or one that is hidden. The fallback takes the topmost visible
  // one: StackingOrder lists from bottom to top, so the last match wins. The launch pad counts as
  // a child window here too.
  if (!sub || sub->isHidden()) {
    sub = nullptr;
    for (QMdiSubWindow* s : mdi_->subWindowList(QMdiArea::StackingOrder)) {
      if (!s->isHidden()) sub = s;
    }
  }
  return sub ? sub->widget() : nullptr;
}

frmLogo* frmMain::LaunchPad() const {
  // A hidden pad counts as none, so ShowLaunchPad then builds a new one instead of raising the
  // old.
  if (!logoWindow_ || logoWindow_->isHidden()) return nullptr;
  return qobject_cast<frmLogo*>(logoWindow_->widget());
}

void frmMain::ShowLaunchPad() {
  if (LaunchPad()) {
    logoWindow_->show();
    mdi_->setActiveSubWindow(logoWindow_);
    return;
  }
  auto* logo = new frmLogo(*this);
  // A new pad's buttons start enabled, so the states remembered by SetCommandEnabled are applied
  // before it is shown.
  for (const auto& [name, on] : padEnabled_) {
    if (auto* b = logo->findChild<QPushButton*>(name)) b->setEnabled(on);
  }
  QMdiSubWindow* sub = mdi_->addSubWindow(logo, Qt::SubWindow | Qt::FramelessWindowHint);
  sub->setObjectName(QStringLiteral("frmLogoWindow"));
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->adjustSize();
  // The pad keeps the size its contents need; the operator cannot stretch it.
  sub->setFixedSize(sub->size());
  logoWindow_ = sub;
  // A load handler that fails has closed the launch pad again.
  if (!logo->Form_Load()) return;
  sub->show();
  mdi_->setActiveSubWindow(sub);
}

void frmMain::PlaceLaunchPad() {
  frmLogo* pad = LaunchPad();
  if (!pad) return;
  CenterInMain(pad);
  plat::TwipsRect r = plat::GeometryTwips(logoWindow_);
  // The pad is centred in a small window but held near the top left in a large one: a centred
  // place of 2300, 700 becomes 1500, 700, while 900, 700 is left alone.
  double left = r.Left > kPadMaxLeft ? kPadMaxLeft : r.Left;
  double top = r.Top > kPadMaxTop ? kPadMaxTop : r.Top;
  if (left != r.Left || top != r.Top) plat::MoveTwips(logoWindow_, left, top);
}

void frmMain::CloseChildWindows() {
  g.AbortFlag = false;
  for (;;) {
    // The active child is looked up anew each round, because closing one changes which is next.
    // The loop ends when no visible child is left. This closes the launch pad as well.
    QWidget* child = ActiveChildWindow();
    if (!child) break;
    auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    if (!sub || !sub->close()) {
      // A child window that stays open ends the closing as an abandoned one would.
      g.AbortFlag = true;
      break;
    }
    // A child's own close handling may set the flag, and the remaining windows then stay open.
    if (g.AbortFlag) break;
  }
}

void frmMain::CloseBoards() {
  // Each board is closed under its own guard, so an error from the odds board does not keep the
  // payouts board open.
  IgnoringErrors([] {
    if (Windows().CloseDisplayOdds) Windows().CloseDisplayOdds();
  });
  IgnoringErrors([] {
    if (Windows().CloseDisplayPayouts) Windows().CloseDisplayPayouts();
  });
}

// Every command that discards the card (New, Open, Close, a recent file, the start chooser's
// recent file, Exit) asks here first, in this order:
//   1. the betting window closes, so its open transaction is finished or dropped into the card it
//      was sold on; while it stays open the command stops;
//   2. the child windows close (for Exit: as the main window closes them) and, but for Exit, the
//      launch pad is shown again in its place; an abandoned closing stops New, Open and a recent
//      file;
//   3. the save prompt: Cancel stops, and so does a Yes whose save failed or was cancelled, so a
//      card the operator asked to keep is never thrown away.
// Returns true when the command may discard the card.
bool frmMain::ReadyToDiscardCard(Discard command) {
  // With no hook set there is no betting window to ask, and the check goes on.
  if (Windows().CloseTransaction && !Windows().CloseTransaction()) {
    g.AbortFlag = true;
    return false;
  }
  CloseChildWindows();
  if (command == Discard::Exit) {
    // For Exit the test is whether a child is still visible, not the flag that CloseChildWindows
    // may have set; the flag is then cleared.
    if (ActiveChildWindow()) return false;
    g.AbortFlag = false;
  } else {
    // Close goes on even after an abandoned closing; the save prompt below can still stop it.
    if (g.AbortFlag && command != Discard::Close) return false;
    // Placed as at start-up, so it never drifts to the middle of a large window.
    ShowLaunchPad();
    PlaceLaunchPad();
  }
  // An unchanged card gives 0 and a No gives vbNo; both pass the two tests below.
  int answer = SaveFileChanges(g.DataChanged);
  if (answer == vbCancel) return false;
  // The save reports through g.AbortFlag. It is looked at just after a Yes, as otherwise it may
  // hold the outcome of an earlier step.
  if (answer == vbYes && g.AbortFlag) return false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// File commands.

int frmMain::SaveFileChanges(bool FileChanged) {
  // 0 means that no question was asked, which callers can tell from Yes and Cancel.
  if (!FileChanged) return 0;
  Beep();
  int answer = MsgBox(kSavePrompt + g.card.RaceCardTitle, vbYesNoCancel + vbDefaultButton1);
  if (answer == vbYes) mnuFileSave_Click();
  return answer;
}

void frmMain::NewRaceCard() {
  currentFilePath_.clear();
  ResetRaceCard();
  UpdateCaption();
  // The card is emptied before the setup window opens, so that window starts from a blank card
  // without a path.
  if (Windows().ShowNewRaceCardSetup) Windows().ShowNewRaceCardSetup(*this);
}

void frmMain::mnuFileNew_Click() {
  if (!ReadyToDiscardCard(Discard::New)) return;
  currentFilePath_.clear();
  NewRaceCard();
  // Runs after the setup window's call has returned, so races named there already count when the
  // race commands are set.
  EnableFileCommands();
}

void frmMain::mnuFileOpen_Click() {
  if (!ReadyToDiscardCard(Discard::Open)) return;
  // The card is discarded before the dialog appears, so cancelling the dialog leaves no file open.
  // The path is cleared later than the card because the dialog still takes its starting folder
  // from it.
  ResetRaceCard();
  DisableAllCommands();
  plat::FileDialogRequest request = CardFileRequest(kCardFilter, currentFilePath_, mruCaption_[0]);
  std::optional<QString> chosen;
  try {
    chosen = plat::ShowOpenDialog(this, request);
  } catch (const RuntimeError& e) {
    Beep();
    MsgBox(kUnableToOpen + e.Description, vbOKOnly);
    currentFilePath_.clear();
    UpdateCaption();
    return;
  }
  if (!chosen || chosen->isEmpty()) {
    currentFilePath_.clear();
    UpdateCaption();
    return;
  }
  currentFilePath_ = chosen->toStdString();
  OpenRaceCardFile();
}

void frmMain::mnuFileClose_Click() {
  if (ReadyToDiscardCard(Discard::Close)) {
    currentFilePath_.clear();
    // After a No to the save prompt the flag is still set; clearing it keeps the next command from
    // asking about a card that is gone.
    g.DataChanged = false;
    ResetRaceCard();
    UpdateCaption();
    DisableAllCommands();
  }
  // Also after Cancel. (The recovery file is opened only for each append: nothing to close.)
  CloseBoards();
}

void frmMain::mnuFileSave_Click() {
  // Cleared first, so that after the call the flag tells the outcome of this save alone, whether
  // it went straight to the file or through Save As.
  g.AbortFlag = false;
  if (!currentFilePath_.empty()) {
    WriteRaceCardFile();
  } else {
    mnuFileSaveAs_Click();
  }
}

void frmMain::mnuFileSaveAs_Click() {
  plat::FileDialogRequest request = CardFileRequest(kCardFilter, currentFilePath_, mruCaption_[0]);
  request.OverwritePrompt = true;
  request.FileName = QString::fromStdString(currentFilePath_);
  std::optional<QString> chosen;
  try {
    chosen = plat::ShowSaveDialog(this, request);
  } catch (const RuntimeError& e) {
    Beep();
    MsgBox(kErrorWriting + Str(static_cast<long long>(e.Number)), vbOKOnly);
    g.AbortFlag = true;
    return;
  }
  // Nothing was saved: a save prompt that asked for this save must not go on.
  if (!chosen || chosen->isEmpty()) {
    g.AbortFlag = true;
    return;
  }
  // The path changes after a file has been chosen, so a cancelled dialog leaves the card tied to
  // its old file.
  currentFilePath_ = chosen->toStdString();
  WriteRaceCardFile();
}

void frmMain::mnuFilePageSetup_Click() {
  try {
    plat::ShowPrinterSetup(this);
  } catch (const RuntimeError& e) {
    Beep();
    MsgBox(kPageSetupError + e.Description, vbOKOnly);
    RestoreDefaultPointer();
  }
}

void frmMain::mnuFilePrint_Click() {
  // A hook that is not set makes the command do nothing. The other commands that open windows
  // through Windows() test their hook in the same way.
  if (!Windows().ShowPrint) return;
  Windows().ShowPrint(*this);
  activateWindow();
}

void frmMain::mnuFileMRU_Click(int Index) {
  if (Index < 0 || Index >= kMruCount) return;
  // Copied before the prompts, because a save during them reorders the slots through AddMRU. With
  // A, B, C listed and C open, choosing slot 0 means A; saving C makes the list C, A, B, and slot
  // 0 would then name C.
  QString caption = mruCaption_[Index];
  // The tool bar's "MRU" button with no recent file.
  if (caption.isEmpty()) return;
  if (caption.toStdString() == currentFilePath_) {
    Beep();
    // A Yes still goes through the discard check below, so unsaved changes are asked about before
    // the file is read again.
    if (MsgBox(kAlreadyOpen, vbYesNo + vbExclamation + vbDefaultButton1) == vbNo) return;
  }
  if (!ReadyToDiscardCard(Discard::RecentFile)) return;
  ResetRaceCard();
  DisableAllCommands();
  currentFilePath_ = caption.toStdString();
  if (!currentFilePath_.empty()) OpenRaceCardFile();
}

void frmMain::OpenMostRecentFile() { mnuFileMRU_Click(0); }

// Goes through closeEvent, where the discard check can still refuse the exit.
void frmMain::mnuFileExit_Click() { close(); }

void frmMain::InitialOpen() {
  // The chooser stays open beside the main window, so a card may have been made meanwhile.
  if (!ReadyToDiscardCard(Discard::RecentFile)) return;
  currentFilePath_ = g.LastOpenedPath;
  OpenRaceCardFile();
}

void frmMain::WriteRaceCardFile() {
  // Any outcome other than Saved sets the flag, which is how ReadyToDiscardCard learns that a Yes
  // did not lead to a saved card. Such a file does not enter the recent list either.
  g.AbortFlag = SaveRaceCard(currentFilePath_) != SaveOutcome::Saved;
  if (g.AbortFlag) return;
  AddMRU(currentFilePath_);
  // The save may have given the card its identifier.
  UpdateCaption();
}

void frmMain::OpenRaceCardFile() {
  // Some callers have already emptied the card, but InitialOpen has not, so it is done here for
  // all of them before reading.
  ResetRaceCard();
  DisableAllCommands();
  g.AbortFlag = !OpenRaceCard(currentFilePath_);
  if (g.AbortFlag) {
    // After a failed open the path is dropped, so a later Save asks for a name instead of writing
    // over the file that could not be read.
    currentFilePath_.clear();
    UpdateCaption();
    return;
  }
  try {
    AddMRU(currentFilePath_);
    EnableFileCommands();
    UpdateCaption();
  } catch (...) {
    ReportUnexpectedFileError(ErrorFromException(std::current_exception()));
    currentFilePath_.clear();
    RestoreDefaultPointer();
  }
}

void frmMain::ReadImportBettors() {
  // Emptied first, so a failed import leaves no earlier list behind.
  g.setup.ImportBettors = {};
  g.setup.ImportBettorCount = 0;
  // The q:: is needed: inside the class the plain name would find this member and not the function
  // that reads the file.
  std::optional<ImportedBettors> imported = q::ReadImportBettors(importFilePath_);
  if (!imported) return;
  g.setup.ImportBettors = std::move(imported->Bettors);
  g.setup.ImportBettorCount = imported->Count;
  if (!Windows().ShowImportBettors) return;
  g.AbortFlag = false;
  Windows().ShowImportBettors(*this);
  activateWindow();
}

void frmMain::ShowMru(int index, const QString& caption) {
  // The plain path is kept here, while the menu shows a copy with doubled ampersands. Read paths
  // back from this array and not from the menu text.
  mruCaption_[index] = caption;
  mnuFileMRU_[index]->setText(MenuText(caption));
  mnuFileMRU_[index]->setVisible(!caption.isEmpty());
}

void frmMain::AddMRU(const std::string& SelFile) {
  QString sel = QString::fromStdString(SelFile);
  // Works from a copy, as ShowMru overwrites the slots while they are being read.
  std::array<QString, kMruCount> noted = mruCaption_;
  if (sel != noted[0]) {
    int entry = 1;
    for (int i = 0; i < kMruCount && entry < kMruCount; ++i) {
      // The chosen file is left out while the others move down, so it is not listed twice. With
      // four slots A, B, C, D, opening C gives C, A, B, D; opening a new E gives E, A, B, C, and D
      // drops off.
      if (noted[i] == sel) continue;
      ShowMru(entry++, noted[i]);
    }
  }
  ShowMru(0, sel);
  for (int i = 0; i < kMruCount; ++i) plat::SaveSetting(kAppTitle, kSection, MruKey(i), mruCaption_[i].toStdString());
}

QString frmMain::MruCaption(int index) const {
  // An index out of range gives the same empty string as an unused slot, so callers need a single
  // test.
  return index >= 0 && index < kMruCount ? mruCaption_[index] : QString();
}

bool frmMain::MruVisible(int index) const {
  return index >= 0 && index < kMruCount && mnuFileMRU_[index]->isVisible();
}

// ---------------------------------------------------------------------------------------------
// Edit, View, Tools and Window commands.

void frmMain::mnuEditSetupRaceCard_Click() {
  if (!Windows().ShowRaceCardSetup) return;
  Windows().ShowRaceCardSetup(*this);
  activateWindow();
  // Setup may have changed the card's title, which the caption shows.
  UpdateCaption();
}

void frmMain::mnuEditSetupBettors_Click() {
  if (!Windows().ShowSelectBettor) return;
  Windows().ShowSelectBettor(*this);
  activateWindow();
}

void frmMain::mnuEditPlaceBets_Click() {
  if (g.card.MaxRacerIdx == 0) {
    Beep();
    MsgBox(kNoRacerSlot, vbOKOnly);
    return;
  }
  if (!Windows().ShowTransaction) return;
  // These selections are shared state; they are reset before the window opens so that none carries
  // over from earlier use.
  g.SelRace = 0;
  g.SelBettor = 0;
  g.SelBetSlot = 0;
  Windows().ShowTransaction(*this);
}

void frmMain::mnuEditResults_Click() {
  if (!Windows().ShowEditResults) return;
  Windows().ShowEditResults(*this);
  // Brings an open payouts board forward after the results were edited; a failure there does not
  // affect the results.
  IgnoringErrors([] {
    if (Windows().FocusDisplayPayouts) Windows().FocusDisplayPayouts();
  });
  g.AbortFlag = false;
}

void frmMain::mnuViewToolbar_Click() {
  QAction* entry = menu_.at(QStringLiteral("mnuViewToolbar"));
  // The mark stands for the bar's present state, and both are flipped together: a set mark hides
  // the bar and is cleared. The status bar's command works in the same way.
  bool marked = entry->isChecked();
  tbToolBar_->setVisible(!marked);
  entry->setChecked(!marked);
}

void frmMain::mnuViewStatusBar_Click() {
  QAction* entry = menu_.at(QStringLiteral("mnuViewStatusBar"));
  bool marked = entry->isChecked();
  sbStatusBar_->setVisible(!marked);
  entry->setChecked(!marked);
}

void frmMain::mnuViewListBets_Click() {
  if (!Windows().ShowListBets) return;
  g.reports.WinnersOnly = false;
  Windows().ShowListBets(*this);
}

void frmMain::mnuViewDisplayOdds_Click() {
  if (!Windows().ShowDisplayOdds) return;
  Windows().ShowDisplayOdds(*this);
}

void frmMain::mnuViewDisplayPayouts_Click() {
  if (!Windows().ShowDisplayPayouts) return;
  // Cleared before the hook runs, so the board does not start from a race chosen elsewhere.
  g.SelRace = 0;
  Windows().ShowDisplayPayouts(*this);
}

void frmMain::mnuToolsImportBettors_Click() {
  plat::FileDialogRequest request = CardFileRequest(kImportFilter, currentFilePath_, mruCaption_[0]);
  request.FileName = QString::fromStdString(importFilePath_);
  std::optional<QString> chosen = plat::ShowOpenDialog(this, request);
  if (!chosen) return;
  if (chosen->isEmpty()) return;
  // Remembered for the next import, where it is offered as the file name, even if reading this
  // file fails.
  importFilePath_ = chosen->toStdString();
  ReadImportBettors();
}

void frmMain::mnuToolsRestore_Click() {
  if (!Windows().ShowRestore) return;
  Windows().ShowRestore(*this);
  activateWindow();
}

void frmMain::mnuWindowCascade_Click() { mdi_->cascadeSubWindows(); }

namespace {
std::vector<QMdiSubWindow*> Arrangeable(QMdiArea* mdi) {
  std::vector<QMdiSubWindow*> wins;
  for (QMdiSubWindow* s : mdi->subWindowList(QMdiArea::CreationOrder)) {
    // Hidden and minimized windows take no share of the area. Creation order keeps each window in
    // the same strip when the command is repeated, whichever one is on top.
    if (!s->isHidden() && !s->isMinimized()) wins.push_back(s);
  }
  return wins;
}
}  // namespace

void frmMain::mnuWindowTileHorizontal_Click() {
  std::vector<QMdiSubWindow*> wins = Arrangeable(mdi_);
  if (wins.empty()) return;
  QRect area = mdi_->viewport()->rect();
  int n = static_cast<int>(wins.size());
  for (int i = 0; i < n; ++i) {
    // Both edges come from the same formula, so each strip starts where the last one ended and the
    // rounding leaves no gap: a height of 100 for three windows gives edges 0, 33, 66, 100 and
    // heights 33, 33, 34.
    int top = area.height() * i / n, bottom = area.height() * (i + 1) / n;
    // A maximized window is restored first, so that it takes the geometry set next.
    wins[i]->showNormal();
    wins[i]->setGeometry(0, top, area.width(), bottom - top);
  }
}

void frmMain::mnuWindowTileVertical_Click() {
  std::vector<QMdiSubWindow*> wins = Arrangeable(mdi_);
  if (wins.empty()) return;
  QRect area = mdi_->viewport()->rect();
  int n = static_cast<int>(wins.size());
  for (int i = 0; i < n; ++i) {
    // Same division as for the rows: a width of 1000 for three windows gives edges 0, 333, 666 and
    // 1000.
    int left = area.width() * i / n, right = area.width() * (i + 1) / n;
    wins[i]->showNormal();
    wins[i]->setGeometry(left, 0, right - left, area.height());
  }
}

void frmMain::mnuWindowArrangeIcons_Click() {
  // Minimized child windows in rows along the bottom, left to right.
  QRect area = mdi_->viewport()->rect();
  int x = 0, rowBottom = area.height();
  for (QMdiSubWindow* s : mdi_->subWindowList(QMdiArea::CreationOrder)) {
    if (s->isHidden() || !s->isMinimized()) continue;
    QSize size = s->size();
    // The test for x > 0 keeps a window wider than the area from starting a new row when the row
    // is still empty. With an area 400 wide and windows 160 by 30, the third would end at 480, so
    // it goes to x 0, one row of 30 higher.
    if (x > 0 && x + size.width() > area.width()) {
      x = 0;
      rowBottom -= size.height();
    }
    s->move(x, rowBottom - size.height());
    x += size.width();
  }
}

void frmMain::FillWindowList() {
  for (QAction* a : mnuWindow_->actions()) {
    // The property marks the entries added by this method, so the menu's fixed commands and
    // separators stay when the list is rebuilt.
    if (a->property("windowListEntry").toBool()) {
      mnuWindow_->removeAction(a);
      a->deleteLater();
    }
  }
  int n = 0;
  QMdiSubWindow* active = mdi_->activeSubWindow();
  for (QMdiSubWindow* s : mdi_->subWindowList(QMdiArea::CreationOrder)) {
    if (s->isHidden()) continue;
    QString title = s->widget() ? s->widget()->windowTitle() : s->windowTitle();
    // The number serves as the access key, and from the tenth window on the digit 1 repeats. The
    // title is filled in last, so a percent sign with a digit in it is not taken for a
    // placeholder.
    auto* a = new QAction(QStringLiteral("&%1 %2").arg(++n).arg(MenuText(title)), mnuWindow_);
    a->setProperty("windowListEntry", true);
    a->setCheckable(true);
    a->setChecked(s == active);
    // The window may be deleted while its entry still exists; the QPointer then turns null and the
    // choice does nothing.
    QPointer<QMdiSubWindow> target(s);
    connect(a, &QAction::triggered, this, [this, target] {
      if (target) mdi_->setActiveSubWindow(target);
    });
    mnuWindow_->addAction(a);
  }
  windowListSeparator_->setVisible(n > 0);
}

// ---------------------------------------------------------------------------------------------
// Tool bar and status bar.

void frmMain::tbToolBar_ButtonClick(const QString& key) {
  UpdateCaption();
  // A key with no command is ignored here, while RunCommand raises an error for an unknown name.
  if (const CommandDef* c = FindToolCommand(key.toStdString())) (this->*c->Run)();
}

void frmMain::sbStatusBar_PanelClick() { UpdateCaption(); }

QString frmMain::StatusText() const { return panelStatus_->text(); }

void frmMain::SetStatusText(const QString& text) { panelStatus_->setText(text); }

void frmMain::RunCommand(std::string_view name) {
  const CommandDef* c = FindCommand(name);
  // Raise leaves by an exception, which the next line relies on, as it uses the pointer without a
  // further test.
  if (!c) Raise(ErrInvalidCall, kAppTitle, "No command " + std::string(name) + ".");
  (this->*c->Run)();
}

MainWindowState frmMain::WindowState() const {
  // Minimized is tested first because Qt can keep the maximized state set on a minimized window.
  // Full screen is reported as maximized.
  if (isMinimized()) return MainWindowState::Minimized;
  if (isMaximized() || isFullScreen()) return MainWindowState::Maximized;
  return MainWindowState::Normal;
}

// ---------------------------------------------------------------------------------------------
// Help.

void frmMain::DisplayHelp(int16_t ContextFromCalling) {
  std::string file = HelpFile();
  if (file.empty()) return ShowNoHelpFile(windowTitle());
  try {
    int topic = kHelpMainWindow;  // no child window open: the main window's own topic
    if (QWidget* child = ActiveChildWindow()) {
      if (int t = HelpContextIdOf(child)) topic = t;
    }
    // The caller's topic wins over the child window's, which wins over the main window's. The
    // start chooser passes 4005 and gets that topic whatever child is active; 0 means that the
    // caller has none.
    if (ContextFromCalling != 0) topic = ContextFromCalling;
    q::Port<plat::HelpPort>::Get().ShowTopic(file, topic);
  } catch (...) {
    RuntimeError e = ErrorFromException(std::current_exception());
    Beep();
    MsgBox(e.Description, vbOKOnly);
  }
}

void frmMain::DisplayContextHelp(const std::string& HelpFile, int16_t ContextId, const std::string& Source) {
  // The file comes from the caller here, and the parameter hides the HelpFile() function that the
  // other help commands use.
  if (HelpFile.empty()) return ShowNoHelpFile(QString::fromStdString(Source));
  Guard(this, [&] { q::Port<plat::HelpPort>::Get().ShowTopic(HelpFile, ContextId); });
}

void frmMain::mnuHelpContents_Click() {
  std::string file = HelpFile();
  if (file.empty()) return ShowNoHelpFile(windowTitle());
  try {
    q::Port<plat::HelpPort>::Get().ShowContents(file);
  } catch (...) {
    RuntimeError e = ErrorFromException(std::current_exception());
    Beep();
    MsgBox(e.Description, vbOKOnly);
  }
}

void frmMain::mnuHelpWindow_Click() { DisplayHelp(0); }

void frmMain::mnuHelpSearch_Click() {
  std::string file = HelpFile();
  if (file.empty()) return ShowNoHelpFile(windowTitle());
  try {
    q::Port<plat::HelpPort>::Get().ShowSearch(file);
  } catch (...) {
    RuntimeError e = ErrorFromException(std::current_exception());
    Beep();
    MsgBox(e.Description, vbOKOnly);
  }
}

void frmMain::mnuHelpAbout_Click() {
  frmAbout about(this);
  plat::ShowModal(&about);
  activateWindow();
}

// ---------------------------------------------------------------------------------------------

QAction* frmMain::MenuEntry(const QString& name) const {
  auto it = menu_.find(name);
  // An unknown name gives null, unlike the at() lookups used inside the class, which throw.
  return it == menu_.end() ? nullptr : it->second;
}

QAction* frmMain::ToolButton(const QString& key) const {
  auto it = tools_.find(key);
  return it == tools_.end() ? nullptr : it->second;
}

QStatusBar* frmMain::StatusBar() const { return sbStatusBar_; }
QToolBar* frmMain::ToolBar() const { return tbToolBar_; }

}  // namespace q
