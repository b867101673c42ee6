// Any bytes as one line of the recovery file. The parser must neither crash nor accept a line
// it cannot write back: a line it reads as a record encodes and decodes to the same record
// (up to the quote replacement of texts).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/store.h"
#include "files/recovery_file.h"
#include "files/win1252.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = q::Win1252ToUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  q::RecoveryRecord rec;
  try {
    if (q::DecodeRecoveryLine(text, rec) != q::RecoveryLineKind::Record) return 0;
  } catch (const q::RuntimeError&) {
    return 0;
  }
  std::string line = q::EncodeRecoveryLine(rec);
  // The writer turns a double quote into an apostrophe, as in every text it writes.
  for (char& c : rec.Action)
    if (c == '"') c = '\'';
  q::RecoveryRecord again;
  if (q::DecodeRecoveryLine(line, again) != q::RecoveryLineKind::Record || !(again == rec)) __builtin_trap();
  if (q::Utf8ToWin1252(q::Win1252ToUtf8(q::Utf8ToWin1252(line))) != q::Utf8ToWin1252(line)) __builtin_trap();
  return 0;
}
