#pragma once
// Help display: a topic by its number, the contents, the search. The program's viewer is the
// main window's business; until it is installed the Qt stand-in shows nothing. Tests install a
// recording one.
#include <string>

namespace plat {

class HelpPort {
 public:
  virtual ~HelpPort() = default;
  virtual void ShowTopic(const std::string& helpFile, int topic) = 0;
  virtual void ShowContents(const std::string& helpFile) = 0;
  virtual void ShowSearch(const std::string& helpFile) = 0;
};

// The help in use (a stand-in that shows nothing while none is installed).
HelpPort& Help();
// Installs `help` (nullptr: the stand-in); returns the one installed before (nullptr: none).
HelpPort* SetHelpPort(HelpPort* help);

}  // namespace plat
