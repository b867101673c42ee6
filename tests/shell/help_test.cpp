// Help: the help commands and their no-help-file message, the help file and its viewer, F1, and
// the About box with its system information program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <stdexcept>

#include "core/store.h"
#include "platform/help.h"
#include "platform/modal.h"
#include "platform/settings.h"
#include "shell/frmAbout.h"
#include "shell/frmHelp.h"
#include "shell/frmInitialOpen.h"
#include "shell/frmLogo.h"
#include "shell/program_help.h"
#include "shell/shell_windows.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using q::g;

// The folder comes from the build, so these tests read the help file of the source and not an
// installed copy.
const QString kHelpFile = QStringLiteral(QUENDLE_HELP_DIR "/Qndhelp.html");
constexpr const char* kNoHelp = "Unable to display Help Contents. There is no Help associated with this project.";

// Sets the help file for the commands that follow. An empty path means that there is no help,
// which differs from leaving the setting out: then the default file applies.
void SetHelpFile(const QString& path) { plat::SaveSetting("Quendle", "Settings", "HelpFile", path.toStdString()); }

class HelpCommandsTest : public ShellTest {};

TEST_F(HelpCommandsTest, AnEmptyHelpFileSettingGivesTheNoHelpMessageEverywhere) {
  SetHelpFile(QString());
  g.card.RaceCardTitle = "Spring Meet";
  g.card.RaceCardId = 5;
  // The card's fields were set directly, so the caption has to be refreshed before it can serve as
  // the title of the boxes.
  main->UpdateCaption();
  const std::string caption = "Quendle - Spring Meet   (File ID = 5)";
  for (const char* m : {"mnuHelpContents", "mnuHelpWindow", "mnuHelpSearch"}) {
    // Cleared in each round, so the counts below are those of one command.
    ui.Clear();
    Menu(m);
    ASSERT_EQ(ui.Boxes().size(), 1u) << m;
    EXPECT_EQ(ui.LastBox().Prompt, kNoHelp) << m;
    EXPECT_EQ(ui.LastBox().Style, q::vbOKOnly + q::vbInformation) << m;
    EXPECT_EQ(ui.LastBox().Title, caption) << m;
    EXPECT_EQ(ui.Beeps(), 1) << m;
  }
  ui.Clear();
  main->DisplayHelp(4010);
  EXPECT_EQ(ui.LastBox().Title, caption);
  // The caller passes the file and the title here: the empty file name gives the same message, but
  // under the caller's title and not the main window's caption.
  main->DisplayContextHelp("", 4080, "Restore from Recovery File");
  EXPECT_EQ(ui.LastBox().Prompt, kNoHelp);
  EXPECT_EQ(ui.LastBox().Title, "Restore from Recovery File");
  Tool("Help");
  // One box each from DisplayHelp(), DisplayContextHelp() and the tool button.
  EXPECT_EQ(ui.Boxes().size(), 3u);
  // Without a help file the commands stop at the message and do not reach the help port.
  EXPECT_TRUE(help.Calls().empty());
}

TEST_F(HelpCommandsTest, TopicsOfTheActiveWindowOrOfTheCaller) {
  SetHelpFile(kHelpFile);
  Menu("mnuHelpWindow");  // the launch pad is the active child window
  main->DisplayHelp(4010);  // a dialog's own topic wins
  auto* bets = new QWidget;
  // The topic is attached to the widget inside the child window, and the help command finds it
  // through the active window.
  q::SetHelpContextId(bets, 4040);
  QMdiSubWindow* sub = main->AddChildWindow(bets);
  sub->show();
  main->MdiArea()->setActiveSubWindow(sub);
  Menu("mnuHelpWindow");
  // Gives 4010 although the active window now has topic 4040, so the order of precedence does not
  // depend on which window is active.
  main->DisplayHelp(4010);
  Menu("mnuHelpContents");
  Menu("mnuHelpSearch");
  // A file named by the caller is used in place of the one in the settings.
  main->DisplayContextHelp("/elsewhere/Other.html", 4070, "Bring in Bettors");
  const std::vector<qtest::HelpCall>& calls = help.Calls();
  ASSERT_EQ(calls.size(), 7u);
  // In call order: the launch pad, the caller's topic, the new child window, and the caller's
  // topic again.
  const int topics[] = {1000, 4010, 4040, 4010};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(calls[i].Kind, qtest::HelpKind::Topic) << i;
    EXPECT_EQ(calls[i].Topic, topics[i]) << i;
    EXPECT_EQ(calls[i].File, kHelpFile.toStdString()) << i;
  }
  EXPECT_EQ(calls[4].Kind, qtest::HelpKind::Contents);
  EXPECT_EQ(calls[5].Kind, qtest::HelpKind::Search);
  EXPECT_EQ(calls[6].File, "/elsewhere/Other.html");
  EXPECT_EQ(calls[6].Topic, 4070);
  EXPECT_TRUE(ui.Boxes().empty());
}

TEST_F(HelpCommandsTest, TheHelpFileSettingDefaultsToTheInstalledFile) {
  // No setting is written in this test, so the path is built from the program's own folder.
  EXPECT_EQ(q::HelpFile(), QDir(QCoreApplication::applicationDirPath()).filePath("help/Qndhelp.html").toStdString());
}

// A help port that fails in two ways, with the program's own error and with a standard exception.
// The commands have to report both and let neither escape.
class FailingHelp : public plat::HelpPort {
 public:
  void ShowTopic(const std::string&, int) override { q::Raise(q::ErrFileNotFound, "Quendle", "No such help file"); }
  void ShowContents(const std::string&) override { throw std::runtime_error("viewer failed"); }
  void ShowSearch(const std::string&) override { q::Raise(q::ErrFileNotFound, "Quendle", "No such help file"); }

 private:
  // Makes this object the help port for as long as it lives, so declaring a FailingHelp in a test
  // is enough.
  q::ScopedPort<plat::HelpPort> use_{*this};
};

TEST_F(HelpCommandsTest, HelpErrorsShowTheirDescription) {
  // The help file setting is left out, and its default is not empty, so the commands get past the
  // no-help message and reach this port.
  FailingHelp failing;
  for (const char* m : {"mnuHelpWindow", "mnuHelpContents", "mnuHelpSearch"}) {
    ui.Clear();
    Menu(m);
    ASSERT_EQ(ui.Boxes().size(), 1u) << m;
    EXPECT_EQ(ui.LastBox().Style, q::vbOKOnly) << m;
    EXPECT_EQ(ui.LastBox().Title, "Quendle") << m;
    EXPECT_EQ(ui.Beeps(), 1) << m;
  }
  // The last round was the search, so this is the text of the program's own error.
  EXPECT_EQ(ui.LastBox().Prompt, "No such help file");
  ui.Clear();
  main->DisplayContextHelp("x.html", 4080, "Restore");
  // DisplayContextHelp() reports through another path than the menu commands, with three beeps and
  // the error's number in the text.
  EXPECT_EQ(ui.Beeps(), 3);  // the error reporter's
  EXPECT_NE(ui.LastBox().Prompt.find("Error # 53:  No such help file"), std::string::npos);
}

// --- The help file. ---

TEST(HelpBook, TheInstalledHelpFileHasTheTopicsOfItsWindows) {
  q::HelpBook book = q::HelpBook::Load(kHelpFile);
  EXPECT_EQ(book.Title(), QStringLiteral("Quendle Help"));
  for (int topic : {1000, 1001, 4005}) {
    const q::HelpTopic* t = book.Topic(topic);
    ASSERT_NE(t, nullptr) << topic;
    EXPECT_FALSE(t->Title.isEmpty()) << topic;
    EXPECT_FALSE(t->Keywords.isEmpty()) << topic;
  }
  // An unknown topic gives a null pointer and no error, so callers have to test the result.
  EXPECT_EQ(book.Topic(9999), nullptr);
  EXPECT_GE(book.Index().size(), 20u);
  // Compares each entry with the one before it, hence the start at 1. Equal keywords may follow
  // each other, and case does not count.
  for (size_t i = 1; i < book.Index().size(); ++i)
    EXPECT_LE(book.Index()[i - 1].Keyword.compare(book.Index()[i].Keyword, Qt::CaseInsensitive), 0);
}

TEST(HelpBook, EveryLinkOfEveryPageLeadsToAPage) {
  q::HelpBook book = q::HelpBook::Load(kHelpFile);
  // The contents page is not one of the topics, so it is added by hand.
  QStringList pages{book.ContentsPath()};
  for (const auto& [n, t] : book.Topics()) pages << t.Path;
  static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
  int links = 0;
  for (const QString& page : pages) {
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << page.toStdString();
    QString html = QString::fromUtf8(f.readAll());
    for (auto it = href.globalMatch(html); it.hasNext();) {
      // Links are relative to the page that holds them. The target must be a file, so a web
      // address or a link with a "#" part would fail here.
      QString target = QFileInfo(page).absoluteDir().filePath(it.next().captured(1));
      EXPECT_TRUE(QFileInfo(target).isFile()) << page.toStdString() << " -> " << target.toStdString();
      ++links;
    }
  }
  // Without this the test would pass if the pattern matched no link at all.
  EXPECT_GT(links, 3);
}

TEST(HelpBook, PartialKeySearch) {
  q::HelpBook book = q::HelpBook::Load(kHelpFile);
  EXPECT_EQ(book.Search(QString()).size(), book.Index().size());
  // The blanks around the key are dropped and case is ignored, so this finds the keywords that
  // begin with "launch".
  std::vector<q::HelpIndexEntry> found = book.Search(QStringLiteral("  LAUNCH "));
  ASSERT_FALSE(found.empty());
  for (const q::HelpIndexEntry& e : found) EXPECT_TRUE(e.Keyword.startsWith(QStringLiteral("launch"), Qt::CaseInsensitive));
  EXPECT_EQ(found.front().Topic, 1000);
  EXPECT_TRUE(book.Search(QStringLiteral("zzz")).empty());
}

TEST(HelpBook, AMissingHelpFileIsErrorFiftyThree) {
  try {
    q::HelpBook::Load(QStringLiteral("/no/such/Qndhelp.html"));
    // Reached when Load() returns without an error; FAIL() then ends the test.
    FAIL() << "no error";
  } catch (const q::RuntimeError& e) {
    EXPECT_EQ(e.Number, q::ErrFileNotFound);
    EXPECT_NE(e.Description.find("/no/such/Qndhelp.html"), std::string::npos);
  }
}

// --- The viewer. ---

TEST(HelpViewer, ShowsTopicsContentsAndTheIndex) {
  // The viewer is used without being shown, so this test needs neither a help port nor a main
  // window.
  q::frmHelp viewer;
  viewer.Open(kHelpFile);
  viewer.ShowTopic(1000);
  EXPECT_EQ(viewer.CurrentTopic(), 1000);
  EXPECT_TRUE(viewer.PageText().contains(QStringLiteral("launch pad")));
  EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Quendle Help - The main window"));
  // A number that the book lacks is no error: the viewer shows a page that names it, and
  // CurrentTopic() goes to 0.
  viewer.ShowTopic(4999);
  EXPECT_EQ(viewer.CurrentTopic(), 0);
  EXPECT_TRUE(viewer.PageText().contains(QStringLiteral("no topic number 4999")));
  viewer.ShowContents();
  EXPECT_TRUE(viewer.PageText().contains(QStringLiteral("Getting started")));
  EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Quendle Help"));

  viewer.ShowSearch();
  EXPECT_TRUE(viewer.SearchShown());
  auto* key = viewer.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
  auto* list = viewer.findChild<QListWidget*>(QStringLiteral("lstIndex"));
  EXPECT_TRUE(key->text().isEmpty());
  EXPECT_EQ(static_cast<size_t>(list->count()), viewer.Book().Index().size());
  // Sends the keys one by one to the search field, and the list narrows to the keywords that begin
  // with the text.
  QTest::keyClicks(key, QStringLiteral("start w"));
  ASSERT_GE(list->count(), 1);
  EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("start window")));
  // The test picks no row first, so the button has to work from the state that the search left,
  // with "start window" on top.
  viewer.findChild<QPushButton*>(QStringLiteral("cmdDisplay"))->click();
  EXPECT_EQ(viewer.CurrentTopic(), 4005);
  // A link between topics.
  viewer.ShowTopic(4005);
  // Going back leaves a page ahead, which is what enables the Forward button.
  viewer.findChild<QPushButton*>(QStringLiteral("cmdBack"))->click();
  EXPECT_TRUE(viewer.findChild<QPushButton*>(QStringLiteral("cmdForward"))->isEnabled());
}

class ViewerPortTest : public ShellTest {
 protected:
  // CloseViewer() is static and the viewer window does not belong to viewer_, so it is closed
  // here. Left open, it could be found by Shown() in a later test.
  ~ViewerPortTest() override { q::ViewerHelp::CloseViewer(); }
  // Searches the top-level windows for a visible viewer and returns null if there is none. A
  // viewer with a dialog as its parent is still a window of its own, so it is found too.
  q::frmHelp* Shown() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* h = qobject_cast<q::frmHelp*>(w); h && h->isVisible()) return h;
    return nullptr;
  }
  q::ViewerHelp viewer_;
  // Declared after viewer_ and so destroyed before it: the port stops pointing at the viewer while
  // the viewer still exists.
  q::ScopedPort<plat::HelpPort> useViewer_{viewer_};
};

// What start-up plugs in for the shell: the viewer answers help, F1 asks it, windows carry the icon.
TEST_F(HelpCommandsTest, TheShellsRegistrationPlugsInTheViewerAndF1) {
  // Takes the fixture's recording port away, so the port found below must come from the
  // registration.
  q::ScopedPort<plat::HelpPort> none(nullptr);
  q::RegisterShellWindows(q::Windows());
  EXPECT_NE(dynamic_cast<q::ViewerHelp*>(&q::Port<plat::HelpPort>::Get()), nullptr);
  EXPECT_FALSE(QApplication::windowIcon().isNull());
  // With no help file F1 ends in a message box, which shows that the key arrived without opening
  // the viewer.
  SetHelpFile(QString());
  QTest::keyClick(main->LaunchPad()->findChild<QPushButton*>(QStringLiteral("cmdRaceCard")), Qt::Key_F1);
  ASSERT_EQ(ui.Boxes().size(), 1u);  // F1 went to the help, which has no file
  EXPECT_EQ(ui.LastBox().Prompt, kNoHelp);
}

TEST_F(ViewerPortTest, TheMainWindowsHelpEndsInTheViewer) {
  SetHelpFile(kHelpFile);
  main->DisplayHelp(4005);
  q::frmHelp* shown = Shown();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->CurrentTopic(), 4005);
  Menu("mnuHelpSearch");
  EXPECT_EQ(Shown(), shown);  // one viewer
  EXPECT_TRUE(shown->SearchShown());
  Menu("mnuHelpContents");
  // The contents page counts as topic 0, as does the page for an unknown topic.
  EXPECT_EQ(shown->CurrentTopic(), 0);
  EXPECT_TRUE(ui.Boxes().empty());
}

TEST_F(ViewerPortTest, HelpFromAModalDialogCanBeUsedBesideIt) {
  SetHelpFile(kHelpFile);
  // Opens the viewer from the main window first, so that the dialog below has to cope with one
  // that is already open.
  main->DisplayHelp(1000);
  q::frmHelp* before = Shown();
  ASSERT_NE(before, nullptr);
  QWidget* ownerSeen = nullptr;
  bool blocked = true;
  // Registered before ShowModal(), which does not return until the dialog is closed. The handler
  // runs meanwhile, and its accept() ends the wait.
  qtest::OnModal(QStringLiteral("frmTest"), [&](QDialog& dlg) {
    main->DisplayHelp(9999);
    q::frmHelp* viewer = Shown();
    ASSERT_NE(viewer, nullptr);
    // A modal dialog blocks the other windows but not its own children, so the viewer's parent
    // decides whether it can be used.
    ownerSeen = viewer->parentWidget();
    EXPECT_EQ(viewer->CurrentTopic(), 0);  // a topic the help file has not: the no-topic page
    EXPECT_TRUE(viewer->PageText().contains(QStringLiteral("9999")));
    blocked = QApplication::activeModalWidget() != &dlg;
    dlg.accept();
  });
  QDialog dlg(main.get());
  // OnModal() picks the dialog by this name.
  dlg.setObjectName(QStringLiteral("frmTest"));
  plat::ShowModal(&dlg);
  EXPECT_FALSE(blocked);
  EXPECT_EQ(ownerSeen, &dlg);  // a window of the dialog's own stays usable while it is open
}

TEST_F(ViewerPortTest, AHelpFileThatIsNotThereIsReported) {
  // The setting is not empty, so this is not the no-help case: the viewer tries to load the file,
  // and the error's own text is shown.
  SetHelpFile(QStringLiteral("/no/such/Qndhelp.html"));
  Menu("mnuHelpWindow");
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.LastBox().Prompt, "Cannot find the help file /no/such/Qndhelp.html.");
  EXPECT_EQ(ui.Beeps(), 1);
}

// --- F1. ---

TEST_F(HelpCommandsTest, F1ShowsTheTopicOfTheWindowWithTheKey) {
  q::InstallHelpKey();
  SetHelpFile(kHelpFile);
  q::frmInitialOpen* chooser = q::frmInitialOpen::ShowFor(*main);
  // The key goes to a list inside the window, so the help key has to look from there to the window
  // that carries topic 4005.
  QTest::keyClick(chooser->findChild<QListWidget*>(QStringLiteral("lstFiles")), Qt::Key_F1);
  QTest::keyClick(main->LaunchPad()->findChild<QPushButton*>(QStringLiteral("cmdRaceCard")), Qt::Key_F1);
  ASSERT_EQ(help.Calls().size(), 2u);
  EXPECT_EQ(help.Calls()[0].Topic, 4005);
  EXPECT_EQ(help.Calls()[1].Topic, 1000);
  SetHelpFile(QString());
  QTest::keyClick(chooser, Qt::Key_F1);
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.LastBox().Prompt, kNoHelp);
  // The title is that of the window where F1 was pressed, not of the main window.
  EXPECT_EQ(ui.LastBox().Title, "Open a Quendle File");
  chooser->close();
}

// --- The About box. ---

class AboutTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // PATH belongs to the whole process, so it is kept here and put back in TearDown() for the
    // tests that follow.
    path_ = qgetenv("PATH");
  }
  void TearDown() override {
    qputenv("PATH", path_);
    ShellTest::TearDown();
  }
  // A folder on the PATH holding these programs (each a script that notes it ran).
  QString ProgramsOnPath(const QStringList& names) {
    QString dir = folder.filePath(QStringLiteral("bin"));
    QDir().mkpath(dir);
    for (const QString& n : names) {
      QFile f(dir + u'/' + n);
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      // The script makes an empty file, for example hardinfo.ran, in the test's folder. The ":" is
      // built into the shell, so it works although PATH no longer leads to the usual commands.
      f.write(QStringLiteral("#!/bin/sh\n: > '%1/%2.ran'\n").arg(folder.path(), n).toUtf8());
      f.close();
      f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Replaces PATH and does not extend it, so programs installed on the machine cannot affect the
    // result.
    qputenv("PATH", dir.toUtf8());
    return dir;
  }
  QByteArray path_;
};

TEST_F(AboutTest, ShowsTheVersionAndClosesWithOK) {
  QString version;
  // Set up before the menu command, which does not return until the About box is closed. The
  // version is copied out because the dialog may be gone by then.
  qtest::OnModal(QStringLiteral("frmAbout"), [&](QDialog& dlg) {
    version = dlg.findChild<QLabel*>(QStringLiteral("lblVersion"))->text();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("About Quendle"));
    EXPECT_TRUE(dlg.findChild<QPushButton*>(QStringLiteral("cmdOK"))->isDefault());
    qtest::Click(dlg, QStringLiteral("cmdOK"));
  });
  Menu("mnuHelpAbout");
  // Shows that the handler really ran; otherwise its checks would be skipped without notice.
  EXPECT_EQ(qtest::ModalCount(QStringLiteral("frmAbout")), 1);
  EXPECT_EQ(version, QStringLiteral("Version " QUENDLE_VERSION));
}

TEST_F(AboutTest, SystemInformationIsUnavailableWithoutAProgram) {
  ProgramsOnPath({});
  q::frmAbout about(main.get());
  about.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->click();
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.LastBox().Prompt, "System Information Is Unavailable At This Time");
  EXPECT_EQ(ui.LastBox().Style, q::vbOKOnly);
  EXPECT_EQ(ui.LastBox().Title, "Quendle");
  EXPECT_EQ(ui.Beeps(), 1);
  // A setting naming a program that is not there does not fall back to another.
  ProgramsOnPath({QStringLiteral("hardinfo")});
  plat::SaveSetting("Quendle", "Settings", "SysInfoProgram", "/no/such/sysinfo");
  QString found;
  EXPECT_FALSE(q::frmAbout::GetSysInfoPath(found));
  about.StartSysInfo();
  EXPECT_EQ(ui.Boxes().size(), 2u);
}

TEST_F(AboutTest, TheSettingOrTheFirstCommonProgramOnThePath) {
  // Listed in the opposite order to the one expected, so the choice must follow the program's own
  // order of preference.
  QString dir = ProgramsOnPath({QStringLiteral("xfce4-taskmanager"), QStringLiteral("gnome-system-monitor")});
  QString found;
  ASSERT_TRUE(q::frmAbout::GetSysInfoPath(found));
  EXPECT_EQ(found, dir + QStringLiteral("/gnome-system-monitor"));
  // A bare name in the setting is looked up on PATH and comes back as a full path.
  plat::SaveSetting("Quendle", "Settings", "SysInfoProgram", "xfce4-taskmanager");
  ASSERT_TRUE(q::frmAbout::GetSysInfoPath(found));
  EXPECT_EQ(found, dir + QStringLiteral("/xfce4-taskmanager"));
}

TEST_F(AboutTest, SystemInfoStartsTheProgramDirectly) {
  ProgramsOnPath({QStringLiteral("hardinfo")});
  q::frmAbout about(main.get());
  about.StartSysInfo();
  EXPECT_TRUE(ui.Boxes().empty());
  QString marker = folder.filePath(QStringLiteral("hardinfo.ran"));
  // The program runs as a process of its own and may start late, so its marker file is awaited in
  // steps of 20 ms for at most 10 seconds.
  QDeadlineTimer deadline(10000);
  while (!QFile::exists(marker) && !deadline.hasExpired()) QThread::msleep(20);
  EXPECT_TRUE(QFile::exists(marker));
}

}  // namespace
}  // namespace shelltest
