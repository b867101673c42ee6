/*
 * Accepts help requests and drops them without an error.
 */
#include "platform/help.h"

namespace plat {
namespace {

class NoHelp : public HelpPort {
 public:
  void ShowTopic(const std::string&, int) override {}
  void ShowContents(const std::string&) override {}
  void ShowSearch(const std::string&) override {}
};

}  // namespace

HelpPort& HelpPort::Fallback() {
  // Static, so the returned reference outlives the call; all callers share it.
  static NoHelp noHelp;
  return noHelp;
}

}  // namespace plat
