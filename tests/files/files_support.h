#pragma once
// Shared pieces of the race card file tests: a scratch folder, whole-file helpers, a fault
// hook that ends with the test, and a card that holds every kind of record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "core/store.h"
#include "files/file_io.h"

namespace shelltest {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quendle-files-XXXXXX").string();
    char* made = ::mkdtemp(tmpl.data());
    if (!made) ADD_FAILURE() << "cannot make a scratch folder";
    path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }
  const std::string& Root() const { return path_; }
  // Names in the folder, sorted (to see that no temporary file is left behind).
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path_;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::string DataPath(const std::string& name) { return std::string(QUENDLE_TEST_DATA) + "/data/" + name; }

// A fault hook made of a function, installed for the life of the object.
class FaultScope : public q::fileio::FaultHook {
 public:
  using Fn = std::function<int(q::fileio::Op op, const std::string& path)>;
  explicit FaultScope(Fn fault) : fault_(std::move(fault)) {}
  int Fault(q::fileio::Op op, const std::string& path) override { return fault_(op, path); }

 private:
  Fn fault_;
  q::ScopedPort<q::fileio::FaultHook> use_{*this};
};

// A card with every kind of record: races with gaps in their racer slots and results, a race
// without racers, deleted bettors, straight, boxed, across-the-board and multi-race bets, a ticket
// of three bets, a ticket whose bets were deleted (slot kept), a ticket with a balance but no bet
// slot at all, a ticket number not in use, and payout cells.
q::RaceCard SampleCard();
// The sample card as the running card, changed since it was last saved.
void BuildSampleCard();

}  // namespace shelltest
