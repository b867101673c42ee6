#pragma once
// The main window's commands, one row each (commands.cpp): the menu entry with its caption,
// shortcut and place, the tool-bar button with its key, tip and place, the launch-pad button with
// its caption and place, the command set that switches it, the handler that runs it and the
// window it opens. The menus, the tool bar, the launch pad, the enabling of the command sets and
// the tool-bar dispatch are all built from this one table. Menu entries that are no command (the
// separators, the recent files, the window list) are the main window's own.
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace q {

class frmMain;
class Shell;
struct ShellWindows;

enum class CommandSet : uint8_t {
  File,    // on while a race card is open
  Race,    // on while a race card is open and at least one race 1 to 20 has a name
  Always,  // never switched
};

// A menu of the menu bar, in order.
struct MenuDef {
  std::string_view Name = {};
  std::string_view Caption = {};
};

// The rows of one menu come in table order; a separator goes between two groups.
struct MenuPlace {
  std::string_view Menu = {};  // empty: no menu entry
  int Group = 0;
};

// The tool-bar buttons go by Order; a separator goes between two groups. A button shows the
// picture drawn for its key (pictures.h) and has no text: a tip left empty shows none.
struct ToolPlace {
  std::string_view Key = {};  // empty: no tool-bar button
  std::string_view Tip = {};
  int Group = 0;
  int Order = 0;
};

// The launch pad's buttons stand in two columns of rows, counted from 1 at its top left; Tab
// walks them column by column. A button shows its command's tool-bar picture.
struct PadPlace {
  std::string_view Button = {};  // empty: no launch-pad button
  std::string_view Caption = {};
  int Column = 0;
  int Row = 0;
};

namespace command {
inline constexpr uint32_t Toggle = 1u << 0;            // a checked entry that its handler unchecks and checks
inline constexpr uint32_t RecentFilesAbove = 1u << 1;  // the recent-file entries come just above it
}  // namespace command

struct CommandDef {
  std::string_view Name = {};      // the menu entry's object name; empty for the one tool-bar-only command
  std::string_view Caption = {};   // the menu entry's
  std::string_view Shortcut = {};  // portable key text ("Ctrl+N"), empty for none
  MenuPlace Menu = {};
  ToolPlace Tool = {};
  PadPlace Pad = {};
  CommandSet Set = CommandSet::Always;
  void (frmMain::*Run)() = nullptr;
  // The routine (shell_windows.h) through which the command opens its window, if it opens one.
  std::function<void(Shell&)> ShellWindows::*Opens = nullptr;
  uint32_t Flags = 0;

  // The name that Shell::RunCommand knows it by.
  std::string_view Id() const { return Name.empty() ? Tool.Key : Name; }
};

std::span<const MenuDef> MainMenus();
std::span<const CommandDef> MainCommands();
// The command by its name (Id), or by its tool key (exact, case included); nullptr when none.
const CommandDef* FindCommand(std::string_view name);
const CommandDef* FindToolCommand(std::string_view key);

}  // namespace q
