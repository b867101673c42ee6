// One of the main window's own files: the rows run its handlers.
#include "shell/commands.h"

#include "shell/frmMain.h"
#include "shell/shell_windows.h"

namespace q {
namespace {

// The order here is the order on the menu bar. A row of kCommands joins a menu by repeating its
// Name as text, so a Name changed here must change in those rows too. The File menu shows how
// groups work: New, Open and Close are group 1, Save and Save As group 2, Page Setup and Print
// group 3 and Exit group 4, which gives three separators.
constexpr MenuDef kMenus[] = {
    {"mnuFile", "&File"}, {"mnuEdit", "&Edit"},     {"mnuView", "&View"},
    {"mnuTools", "&Tools"}, {"mnuWindow", "&Window"}, {"mnuHelp", "&Help"},
};

using W = ShellWindows;
using enum CommandSet;

// In menu order. Tool-bar order: New 2, Open 3 ... with the recent file first and Help last.
constexpr CommandDef kCommands[] = {
    {.Name = "mnuFileNew", .Caption = "&New", .Shortcut = "Ctrl+N", .Menu = {"mnuFile", 1},
     .Tool = {"New", "", 1, 2}, .Set = Always, .Run = &frmMain::mnuFileNew_Click, .Opens = &W::ShowNewRaceCardSetup},
    {.Name = "mnuFileOpen", .Caption = "&Open", .Shortcut = "Ctrl+O", .Menu = {"mnuFile", 1},
     .Tool = {"Open", "Open", 1, 3}, .Set = Always, .Run = &frmMain::mnuFileOpen_Click},
    {.Name = "mnuFileClose", .Caption = "&Close", .Menu = {"mnuFile", 1}, .Set = File,
     .Run = &frmMain::mnuFileClose_Click},
    {.Name = "mnuFileSave", .Caption = "&Save", .Shortcut = "Ctrl+S", .Menu = {"mnuFile", 2},
     .Tool = {"Save", "Save", 1, 4}, .Set = File, .Run = &frmMain::mnuFileSave_Click},
    {.Name = "mnuFileSaveAs", .Caption = "Save &As...", .Menu = {"mnuFile", 2}, .Set = File,
     .Run = &frmMain::mnuFileSaveAs_Click},
    {.Name = "mnuFilePageSetup", .Caption = "Page Set&up...", .Menu = {"mnuFile", 3}, .Set = File,
     .Run = &frmMain::mnuFilePageSetup_Click},
    {.Name = "mnuFilePrint", .Caption = "&Print...", .Shortcut = "Ctrl+P", .Menu = {"mnuFile", 3},
     .Tool = {"Print", "Print", 1, 5}, .Set = File, .Run = &frmMain::mnuFilePrint_Click, .Opens = &W::ShowPrint},
    // The first recent-file entry, from the tool bar only.
    {.Tool = {"MRU", "Open Most Recent File", 1, 1}, .Set = Always, .Run = &frmMain::OpenMostRecentFile},
    {.Name = "mnuFileExit", .Caption = "E&xit", .Menu = {"mnuFile", 4}, .Set = Always,
     .Run = &frmMain::mnuFileExit_Click, .Flags = command::RecentFilesAbove},

    {.Name = "mnuEditSetupRaceCard", .Caption = "Setup Race &Card", .Menu = {"mnuEdit", 1},
     .Tool = {"SetupRaceCard", "Setup Race Card", 3, 7}, .Pad = {"cmdRaceCard", "Setup Race Card", 1, 1}, .Set = File,
     .Run = &frmMain::mnuEditSetupRaceCard_Click, .Opens = &W::ShowRaceCardSetup},
    {.Name = "mnuEditSetupBettors", .Caption = "&Setup Bettors", .Menu = {"mnuEdit", 1},
     .Tool = {"SetupBettors", "Setup Bettors", 3, 8}, .Pad = {"cmdEditBettors", "Setup Bettors", 1, 2}, .Set = File,
     .Run = &frmMain::mnuEditSetupBettors_Click, .Opens = &W::ShowSelectBettor},
    {.Name = "mnuEditPlaceBets", .Caption = "&Betting Window", .Menu = {"mnuEdit", 2},
     .Tool = {"PlaceBets", "Betting Window", 4, 9}, .Pad = {"cmdBettingWindow", "Betting Window", 1, 3}, .Set = Race,
     .Run = &frmMain::mnuEditPlaceBets_Click, .Opens = &W::ShowTransaction},
    {.Name = "mnuEditResults", .Caption = "&Record Race Results", .Menu = {"mnuEdit", 2},
     .Tool = {"EditResults", "Record Race Results", 4, 12}, .Pad = {"cmdEnterResults", "Record Results", 2, 2},
     .Set = Race, .Run = &frmMain::mnuEditResults_Click, .Opens = &W::ShowEditResults},

    {.Name = "mnuViewToolbar", .Caption = "&Toolbar", .Menu = {"mnuView", 1}, .Set = Always,
     .Run = &frmMain::mnuViewToolbar_Click, .Flags = command::Toggle},
    {.Name = "mnuViewStatusBar", .Caption = "Status &Bar", .Menu = {"mnuView", 1}, .Set = Always,
     .Run = &frmMain::mnuViewStatusBar_Click, .Flags = command::Toggle},
    {.Name = "mnuViewListBets", .Caption = "&List Bets", .Menu = {"mnuView", 2},
     .Tool = {"ListBets", "List Bets", 4, 10}, .Pad = {"cmdListBets", "List Bets", 1, 4}, .Set = Race,
     .Run = &frmMain::mnuViewListBets_Click, .Opens = &W::ShowListBets},
    {.Name = "mnuViewDisplayOdds", .Caption = "Display &Odds", .Menu = {"mnuView", 2},
     .Tool = {"DisplayOdds", "Display Odds", 4, 11}, .Pad = {"cmdDisplayOdds", "Display Odds", 2, 1}, .Set = Race,
     .Run = &frmMain::mnuViewDisplayOdds_Click, .Opens = &W::ShowDisplayOdds},
    {.Name = "mnuViewDisplayPayouts", .Caption = "Display &Payouts", .Menu = {"mnuView", 2},
     .Tool = {"DisplayPayouts", "Display Payouts", 4, 13}, .Pad = {"cmdDisplayPayouts", "Display Payouts", 2, 3},
     .Set = Race, .Run = &frmMain::mnuViewDisplayPayouts_Click, .Opens = &W::ShowDisplayPayouts},

    {.Name = "mnuToolsImportBettors", .Caption = "&Bring in Bettors from another File", .Menu = {"mnuTools", 1},
     .Set = File, .Run = &frmMain::mnuToolsImportBettors_Click, .Opens = &W::ShowImportBettors},
    {.Name = "mnuToolsRestore", .Caption = "&Restore from Recovery File", .Menu = {"mnuTools", 2}, .Set = File,
     .Run = &frmMain::mnuToolsRestore_Click, .Opens = &W::ShowRestore},

    {.Name = "mnuWindowCascade", .Caption = "&Cascade", .Menu = {"mnuWindow", 1},
     .Tool = {"Cascade", "Cascade Windows", 2, 6}, .Set = File, .Run = &frmMain::mnuWindowCascade_Click},
    {.Name = "mnuWindowTileHorizontal", .Caption = "Tile &Horizontally", .Menu = {"mnuWindow", 1}, .Set = File,
     .Run = &frmMain::mnuWindowTileHorizontal_Click},
    {.Name = "mnuWindowTileVertical", .Caption = "Tile &Vertically", .Menu = {"mnuWindow", 1}, .Set = File,
     .Run = &frmMain::mnuWindowTileVertical_Click},
    {.Name = "mnuWindowArrangeIcons", .Caption = "&Arrange Icons", .Menu = {"mnuWindow", 1}, .Set = Always,
     .Run = &frmMain::mnuWindowArrangeIcons_Click},

    {.Name = "mnuHelpContents", .Caption = "&Overview", .Menu = {"mnuHelp", 1}, .Set = Always,
     .Run = &frmMain::mnuHelpContents_Click},
    {.Name = "mnuHelpWindow", .Caption = "&Window Help", .Menu = {"mnuHelp", 1}, .Tool = {"Help", "Help", 5, 14},
     .Set = Always, .Run = &frmMain::mnuHelpWindow_Click},
    {.Name = "mnuHelpSearch", .Caption = "&Search For Help On...", .Menu = {"mnuHelp", 1}, .Set = Always,
     .Run = &frmMain::mnuHelpSearch_Click},
    {.Name = "mnuHelpAbout", .Caption = "&About Quendle...", .Menu = {"mnuHelp", 2}, .Set = Always,
     .Run = &frmMain::mnuHelpAbout_Click},
};

}  // namespace

// The span views the constant array itself, so it stays valid for the whole run and its size
// follows the rows.
std::span<const MenuDef> MainMenus() { return kMenus; }
// Row order matters only to the menus, where it sets the order of entries. Tool-bar places come
// from Tool.Order instead: Cascade stands late in the table, yet its 6 puts it between Print at 5
// and Setup Race Card at 7. The pointers the two finders return point into this same array.
std::span<const CommandDef> MainCommands() { return kCommands; }

// Compares the name with each row's Id, so a menu command answers only to its object name:
// "mnuFileNew" is found, while its tool key "New" is not. The row without a Name is the exception
// and is found as "MRU". The result points into the static table and must not be deleted.
const CommandDef* FindCommand(std::string_view name) {
  // The loop variable has to be a reference, because its address is returned; a copy would be gone
  // once the function ends.
  for (const CommandDef& c : kCommands) {
    // The first match wins, so ids must stay unique across the table. An empty name matches
    // nothing, since each row has a Name or a tool key.
    if (c.Id() == name) return &c;
  }
  // An unknown name is an ordinary result here, so a caller has to test the pointer before it uses
  // Run or Opens.
  return nullptr;
}

// Searches by Tool.Key alone and ignores the menu name: "Save" leads to the mnuFileSave row, while
// "mnuFileSave" finds nothing.
const CommandDef* FindToolCommand(std::string_view key) {
  // Rows without a button have an empty Tool.Key. Without this test an empty key would match the
  // first of them, mnuFileClose, and a caller running the result would close the card.
  if (key.empty()) return nullptr;
  for (const CommandDef& c : kCommands) {
    // Tips and captions play no part: "PlaceBets" matches, "Betting Window" does not.
    if (c.Tool.Key == key) return &c;
  }
  // Also the answer for a command that has no button, such as Exit.
  return nullptr;
}

}  // namespace q
