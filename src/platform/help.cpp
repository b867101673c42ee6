#include "platform/help.h"

namespace plat {
namespace {

class NoHelp : public HelpPort {
 public:
  void ShowTopic(const std::string&, int) override {}
  void ShowContents(const std::string&) override {}
  void ShowSearch(const std::string&) override {}
};

NoHelp noHelp;
HelpPort* installed = nullptr;

}  // namespace

HelpPort& Help() { return installed ? *installed : noHelp; }

HelpPort* SetHelpPort(HelpPort* help) {
  HelpPort* before = installed;
  installed = help;
  return before;
}

}  // namespace plat
