#pragma once
// Making the main window, for the start-up (and the tools that show it) without its header.
namespace q {

class Shell;

// A new main window, loaded (its geometry, recent files, every command off, the launch pad) and
// installed as the shell. Its owner is the caller, through Owner(): the start-up lets it delete
// itself when it closes.
Shell& NewMainWindow();

}  // namespace q
