// Peak memory of opening a card file, against the file's size: the large card, a card of one
// million bets in one race, and a settings record naming 50,000,000 tickets padded out with
// blanks (refused). Each file is opened by a fresh process of this program, which reports the
// peak of its resident memory before and after the open (VmHWM).
//   racecard_memory            makes the files in a scratch folder and prints the table
//   racecard_memory --open F   opens F and prints "<peak before> <peak after> <opened>" in kB
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/port.h"
#include "core/race_card.h"
#include "core/ui_port.h"
#include "files/racecard_file.h"
#include "generated_card.h"

using namespace q;

namespace {

long PeakKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// No one to answer: the refusal's message goes nowhere.
class Quiet : public UiPort {
 public:
  int MsgBox(const std::string&, int style, const std::string&) override { return DefaultAnswer(style); }
  void Beep() override {}
};

int OpenOnly(const char* path) {
  Quiet quiet;
  ScopedPort<UiPort> useQuiet(quiet);
  RaceCard base;
  ResetRaceCard(base);
  const long before = PeakKb();
  std::optional<LoadedCard> loaded = ReadRaceCardFile(path, base);
  std::printf("%ld %ld %d\n", before, PeakKb(), loaded ? 1 : 0);
  return 0;
}

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes; }

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--open") == 0) return OpenOnly(argv[2]);

  char self[4096] = {};
  if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
  std::string tmpl = (std::filesystem::temp_directory_path() / "quendle-memory-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) return 1;
  const DateTime at = DateTime::FromParts(2026, 6, 1);

  struct Case {
    std::string what, file;
  };
  std::vector<Case> cases = {{"large card (250,000 bets)", tmpl + "/large.qnd"},
                             {"1,000,000 bets in one race", tmpl + "/one-race.qnd"},
                             {"last ticket 50,000,000, padded", tmpl + "/tickets.qnd"}};
  Write(cases[0].file, EncodeRaceCard(GeneratedCard(250'000, 100'000, 5'000, false), at));
  Write(cases[1].file, EncodeRaceCard(GeneratedCard(1'000'000, 400'000, 5'000, true), at));
  {
    RaceCard card = GeneratedCard(20, 10, 2, false);
    std::string bytes = EncodeRaceCard(card, at);
    const std::string from = ",0,10,#", to = ",0,50000000,#";  // the settings' ReservedParm and LastTicketNbr
    bytes.replace(bytes.find(from), from.size(), to);
    bytes += std::string(52'000'000 - bytes.size(), ' ');
    Write(cases[2].file, bytes);
  }
  std::printf("%-34s %10s %10s %8s  %s\n", "file", "file MB", "peak MB", "x file", "outcome");
  for (const Case& c : cases) {
    const std::string command = std::string(self) + " --open " + c.file;
    FILE* child = ::popen(command.c_str(), "r");
    long before = 0, after = 0;
    int opened = 0;
    if (!child || std::fscanf(child, "%ld %ld %d", &before, &after, &opened) != 3) return 1;
    ::pclose(child);
    const double fileMb = static_cast<double>(std::filesystem::file_size(c.file)) / 1e6;
    const double peakMb = static_cast<double>(after - before) * 1024 / 1e6;
    std::printf("%-34s %10.1f %10.1f %8.2f  %s\n", c.what.c_str(), fileMb, peakMb, peakMb / fileMb, opened ? "opened" : "refused");
  }
  std::filesystem::remove_all(tmpl);
  return 0;
}
