#include "files/win1252.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

#include "core/errors.h"

namespace q {
namespace {

// Opened once a thread (a descriptor is not to be used by two threads at once) and closed with
// it; a single-byte code page keeps no shift state between calls.
class Descriptor {
 public:
  Descriptor(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) Raise(ErrInvalidCall, "Quendle", "Windows-1252 conversion is not available");
  }
  ~Descriptor() { iconv_close(cd_); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  iconv_t Get() const { return cd_; }

 private:
  iconv_t cd_;
};

iconv_t ToUtf8() {
  thread_local const Descriptor cd("UTF-8", "WINDOWS-1252");
  return cd.Get();
}

iconv_t FromUtf8() {
  thread_local const Descriptor cd("WINDOWS-1252", "UTF-8");
  return cd.Get();
}

bool IsUndefinedByte(unsigned char b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

// Converts in[0..n) with iconv, appending to out. Returns the number of input bytes consumed;
// stops at the first sequence iconv refuses.
size_t RunIconv(iconv_t cd, const char* in, size_t n, std::string& out) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* ip = const_cast<char*>(in);
  size_t left = n;
  while (left > 0) {
    char buf[16 * 1024];
    char* op = buf;
    size_t room = sizeof buf;
    size_t rc = iconv(cd, &ip, &left, &op, &room);
    out.append(buf, static_cast<size_t>(op - buf));
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) break;
  }
  return n - left;
}

// Length of the UTF-8 sequence starting at s[i] and its code point; 0 when it is not valid.
size_t DecodeUtf8(std::string_view s, size_t i, uint32_t& cp) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) return 0;
  cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (size_t k = 1; k < len; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc >> 6) != 2) return 0;
    cp = (cp << 6) | (cc & 0x3F);
  }
  static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

std::string Win1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  size_t i = 0;
  while (i < bytes.size()) {
    // Plain ASCII needs no conversion; hand iconv only the runs that do.
    size_t j = i;
    while (j < bytes.size() && static_cast<unsigned char>(bytes[j]) < 0x80) ++j;
    out.append(bytes.data() + i, j - i);
    i = j;
    while (j < bytes.size() && static_cast<unsigned char>(bytes[j]) >= 0x80 && !IsUndefinedByte(static_cast<unsigned char>(bytes[j]))) ++j;
    if (j > i) {
      size_t run = j - i;
      size_t used = RunIconv(ToUtf8(), bytes.data() + i, run, out);
      i += used;
      if (used < run) {  // not expected for a defined byte; keep it as the character of its value
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        out += static_cast<char>(0xC0 | (b >> 6));
        out += static_cast<char>(0x80 | (b & 0x3F));
        ++i;
      }
      continue;
    }
    if (i < bytes.size()) {
      unsigned char b = static_cast<unsigned char>(bytes[i]);
      out += static_cast<char>(0xC2);
      out += static_cast<char>(b);  // U+0081 .. U+009D: C2 followed by the byte itself
      ++i;
    }
  }
  return out;
}

std::string Utf8ToWin1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    size_t j = i;
    while (j < text.size() && static_cast<unsigned char>(text[j]) < 0x80) ++j;
    out.append(text.data() + i, j - i);
    i = j;
    if (i >= text.size()) break;
    // One non-ASCII character at a time: the five undefined bytes and refusals are ours to map.
    uint32_t cp = 0;
    size_t len = DecodeUtf8(text, i, cp);
    if (len == 0) {
      out += '?';
      ++i;
      continue;
    }
    if (cp == 0x81 || cp == 0x8D || cp == 0x8F || cp == 0x90 || cp == 0x9D) {
      out += static_cast<char>(cp);
    } else {
      size_t before = out.size();
      size_t used = RunIconv(FromUtf8(), text.data() + i, len, out);
      if (used != len) {
        out.resize(before);
        out += '?';
      }
    }
    i += len;
  }
  return out;
}

}  // namespace q
