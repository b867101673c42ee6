#pragma once
// A help display that records what it was asked to show. Installs itself for its lifetime.
#include <string>
#include <vector>

#include "platform/help.h"

namespace qtest {

enum class HelpKind { Topic, Contents, Search };

struct HelpCall {
  HelpKind Kind;
  std::string File;
  int Topic = 0;  // for Topic
};

class RecordingHelp : public plat::HelpPort {
 public:
  void ShowTopic(const std::string& helpFile, int topic) override { calls_.push_back({HelpKind::Topic, helpFile, topic}); }
  void ShowContents(const std::string& helpFile) override { calls_.push_back({HelpKind::Contents, helpFile, 0}); }
  void ShowSearch(const std::string& helpFile) override { calls_.push_back({HelpKind::Search, helpFile, 0}); }
  const std::vector<HelpCall>& Calls() const { return calls_; }

 private:
  q::ScopedPort<plat::HelpPort> use_{*this};
  std::vector<HelpCall> calls_;
};

}  // namespace qtest
