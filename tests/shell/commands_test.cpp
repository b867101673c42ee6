// The main window's command table: every command's menu entry, tool-bar button and launch-pad
// button are the table's, with its captions, and follow its command set; the table is the only
// list of commands; and the window a command opens is whatever its subsystem registered for it.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <set>
#include <string>

#include "core/clock.h"
#include "core/store.h"
#include "files/racecard_file.h"
#include "shell/commands.h"
#include "shell/frmLogo.h"
#include "shell/shell_windows.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using q::CommandDef;
using q::CommandSet;
using q::g;

QString Q(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

class CommandTableTest : public ShellTest {
 protected:
  QPushButton* PadButton(std::string_view name) const {
    return main->LaunchPad() ? main->LaunchPad()->findChild<QPushButton*>(Q(name)) : nullptr;
  }
  // Every command of the table is on exactly when its set is.
  void ExpectTableSets(bool fileSet, bool raceSet, const char* when) const {
    for (const CommandDef& c : q::MainCommands()) {
      bool on = c.Set == CommandSet::Always || (c.Set == CommandSet::File ? fileSet : raceSet);
      std::string id(c.Id());
      if (!c.Name.empty()) {
        EXPECT_EQ(main->MenuEntry(Q(c.Name))->isEnabled(), on) << id << " " << when;
      }
      if (!c.Tool.Key.empty()) {
        EXPECT_EQ(main->ToolButton(Q(c.Tool.Key))->isEnabled(), on) << id << " " << when;
      }
      if (!c.Pad.Button.empty()) {
        EXPECT_EQ(PadButton(c.Pad.Button)->isEnabled(), on) << id << " " << when;
      }
    }
  }
  void OpenCardWithRacer() {
    Menu("mnuFileNew");
    g.card.Races(1).Name = "First";
    q::GrowRacers();
    main->AdjustMenuForRaceCard();
  }
};

TEST_F(CommandTableTest, EveryCommandHasItsMenuEntryToolButtonAndPadButtonWithTheirTexts) {
  QToolBar* bar = main->ToolBar();
  for (const CommandDef& c : q::MainCommands()) {
    std::string id(c.Id());
    ASSERT_TRUE(!c.Name.empty() || !c.Tool.Key.empty()) << "a command nobody can run";
    ASSERT_NE(c.Run, nullptr) << id;
    if (!c.Name.empty()) {
      QAction* entry = main->MenuEntry(Q(c.Name));
      ASSERT_NE(entry, nullptr) << id;
      EXPECT_EQ(entry->text(), Q(c.Caption)) << id;
      EXPECT_EQ(entry->shortcut(), QKeySequence(Q(c.Shortcut), QKeySequence::PortableText)) << id;
      EXPECT_EQ(entry->isCheckable(), (c.Flags & q::command::Toggle) != 0) << id;
      auto* menu = main->findChild<QMenu*>(Q(c.Menu.Menu));
      ASSERT_NE(menu, nullptr) << id;
      EXPECT_TRUE(menu->actions().contains(entry)) << id;
    }
    if (!c.Tool.Key.empty()) {
      QAction* tool = main->ToolButton(Q(c.Tool.Key));
      ASSERT_NE(tool, nullptr) << id;
      EXPECT_TRUE(bar->actions().contains(tool)) << id;
      EXPECT_EQ(bar->widgetForAction(tool)->toolTip(), Q(c.Tool.Tip)) << id;
      EXPECT_FALSE(tool->icon().isNull()) << id;
    }
    if (!c.Pad.Button.empty()) {
      QPushButton* button = PadButton(c.Pad.Button);
      ASSERT_NE(button, nullptr) << id;
      EXPECT_EQ(button->text(), Q(c.Pad.Caption)) << id;
      EXPECT_FALSE(button->icon().isNull()) << id;
    }
  }
}

// What the operator can choose is in the table, and nothing else is: every menu entry but the
// recent files and the window list, every tool-bar button and every launch-pad button.
TEST_F(CommandTableTest, TheTableIsTheOnlyListOfCommands) {
  std::set<QString> entries, tools, pad;
  for (const CommandDef& c : q::MainCommands()) {
    if (!c.Name.empty()) entries.insert(Q(c.Name));
    if (!c.Tool.Key.empty()) {
      EXPECT_TRUE(tools.insert(Q(c.Tool.Key)).second) << "key twice: " << c.Tool.Key;
    }
    if (!c.Pad.Button.empty()) pad.insert(Q(c.Pad.Button));
  }
  std::set<QString> menus;
  for (const q::MenuDef& m : q::MainMenus()) menus.insert(Q(m.Name));
  std::set<QString> shownMenus, shownEntries, shownTools, shownPad;
  for (QAction* m : main->menuBar()->actions()) {
    shownMenus.insert(m->objectName());
    for (QAction* a : m->menu()->actions()) {
      if (a->isSeparator() || a->objectName().startsWith(u"mnuFileMRU") || a->property("windowListEntry").toBool())
        continue;
      shownEntries.insert(a->objectName());
    }
  }
  for (QAction* a : main->ToolBar()->actions())
    if (!a->isSeparator()) shownTools.insert(a->objectName());
  for (QPushButton* b : main->LaunchPad()->findChildren<QPushButton*>()) shownPad.insert(b->objectName());
  EXPECT_EQ(shownMenus, menus);
  EXPECT_EQ(shownEntries, entries);
  EXPECT_EQ(shownTools, tools);
  EXPECT_EQ(shownPad, pad);
}

TEST_F(CommandTableTest, EveryCommandFollowsItsSet) {
  ExpectTableSets(false, false, "loaded");
  Menu("mnuFileNew");
  ExpectTableSets(true, false, "new card");
  g.card.Races(7).Name = "Seventh";
  main->AdjustMenuForRaceCard();
  ExpectTableSets(true, true, "a named race");
  main->MDIForm_Activate();
  ExpectTableSets(true, true, "activated");
  Menu("mnuFileClose");
  ExpectTableSets(false, false, "closed");
}

TEST_F(CommandTableTest, RunCommandKnowsEachCommandByItsNameAndRefusesAnyOther) {
  for (const CommandDef& c : q::MainCommands()) {
    EXPECT_EQ(q::FindCommand(c.Id()), &c);
    if (!c.Tool.Key.empty()) {
      EXPECT_EQ(q::FindToolCommand(c.Tool.Key), &c);
    }
  }
  EXPECT_EQ(q::FindToolCommand("help"), nullptr);  // keys compare exactly
  EXPECT_EQ(q::FindToolCommand(""), nullptr);
  main->RunCommand("mnuViewStatusBar");
  EXPECT_FALSE(main->MenuEntry(QStringLiteral("mnuViewStatusBar"))->isChecked());
  try {
    main->RunCommand("mnuFileFly");
    ADD_FAILURE() << "no error";
  } catch (const q::RuntimeError& e) {
    EXPECT_EQ(e.Number, q::ErrInvalidCall);
  }
}

// A subsystem's registration fills a routine; the commands whose row names that routine open
// their window through it, from the menu, the tool bar and the launch pad alike.
TEST_F(CommandTableTest, ARegisteredRoutineIsWhatItsCommandsRun) {
  q::RaceCard bettors;
  q::ResetRaceCard(bettors);
  bettors.Bettors(q::GrowBettors(bettors)).Name = "Ann";
  std::string bettorFile = Path("bettors.qnd");
  ASSERT_EQ(q::WriteRaceCardFile(bettors, bettorFile, q::Now()), q::SaveOutcome::Saved);

  int commands = 0;
  for (const CommandDef& c : q::MainCommands()) {
    if (!c.Opens) continue;
    ++commands;
    std::string id(c.Id());
    q::Windows() = {};
    OpenCardWithRacer();
    std::vector<std::string> opened;
    q::Windows().*c.Opens = [&](q::Shell& shell) {
      EXPECT_EQ(&shell, static_cast<q::Shell*>(main.get())) << id;
      opened.push_back(id);
    };
    // Bring in Bettors opens its window once a file of bettors is chosen.
    bool needsFile = c.Opens == &q::ShellWindows::ShowImportBettors;
    auto choose = [&] {
      if (needsFile) dialogs.ChooseFile(QString::fromStdString(bettorFile));
    };
    choose();
    Menu(std::string(c.Name).c_str());
    if (!c.Tool.Key.empty()) {
      choose();
      Tool(std::string(c.Tool.Key).c_str());
    }
    if (!c.Pad.Button.empty()) {
      choose();
      PadButton(c.Pad.Button)->click();
    }
    size_t ways = 1 + !c.Tool.Key.empty() + !c.Pad.Button.empty();
    EXPECT_EQ(opened, std::vector<std::string>(ways, id));
  }
  EXPECT_EQ(commands, 11);
  EXPECT_TRUE(ui.Boxes().empty());
}

}  // namespace
}  // namespace shelltest
