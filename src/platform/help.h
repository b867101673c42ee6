#pragma once
// Help display: a topic by its number, the contents, the search, through q::Port<HelpPort>. The
// program's viewer is the main window's business; until it is installed the fallback shows
// nothing. Tests install a recording one.
#include <string>

#include "core/port.h"

namespace plat {

class HelpPort {
 public:
  static HelpPort& Fallback();  // shows nothing
  virtual ~HelpPort() = default;
  virtual void ShowTopic(const std::string& helpFile, int topic) = 0;
  virtual void ShowContents(const std::string& helpFile) = 0;
  virtual void ShowSearch(const std::string& helpFile) = 0;
};

}  // namespace plat
