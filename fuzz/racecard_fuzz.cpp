// Any bytes as the content of a race card file. The reader must neither crash nor hang nor
// leak, and a card it accepts must come back from its own file unchanged: written, read and
// written again, the two files are the same. Reading and writing work on values: the store is
// never touched.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/race_card.h"
#include "fuzz_ports.h"
#include "files/racecard_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool installed = (fuzzsupport::InstallPorts(), true);
  (void)installed;
  static const q::RaceCard base = [] {
    q::RaceCard card;
    q::ResetRaceCard(card);
    return card;
  }();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (std::optional<q::LoadedCard> loaded = q::ReadRaceCard(bytes, base)) {
    const q::DateTime at = q::DateTime::FromParts(2026, 6, 1, 12, 0, 0);
    std::string first = q::EncodeRaceCard(loaded->Card, at);
    std::optional<q::LoadedCard> again = q::ReadRaceCard(first, base);
    if (!again) __builtin_trap();
    if (q::EncodeRaceCard(again->Card, at) != first) __builtin_trap();
  }
  try {
    q::ImportBettorsFromBytes(bytes);
  } catch (const q::RuntimeError&) {
  }
  return 0;
}
