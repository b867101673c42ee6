// Any bytes as the content of a race card file. The reader must neither crash nor hang nor
// leak, and a card it accepts must come back from its own file unchanged: written, read and
// written again, the two files are the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/store.h"
#include "fuzz_ports.h"
#include "files/racecard_file.h"
#include "files/win1252.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool installed = (fuzzsupport::InstallPorts(), true);
  (void)installed;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  q::ResetProgramState();
  q::InitStoreAtStartup();
  if (q::LoadRaceCardBytes(bytes)) {
    const q::DateTime at = q::DateTime::FromParts(2026, 6, 1, 12, 0, 0);
    std::string first = q::EncodeRaceCard(at);
    if (!q::LoadRaceCardBytes(q::Utf8ToWin1252(first))) __builtin_trap();
    if (q::EncodeRaceCard(at) != first) __builtin_trap();
  }
  try {
    q::ImportBettorsFromBytes(bytes);
  } catch (const q::RuntimeError&) {
  }
  return 0;
}
