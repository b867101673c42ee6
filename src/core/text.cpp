/*
 * Converts numbers to text and typed text back to numbers or money, with a few small string edits.
 * For doubles, Str and CStr both start from ShortestNumberText; Str adds the leading blank, while
 * CStr puts back the zero before a bare point. Val and ValMoney first copy the usable leading
 * characters into a buffer, then convert only that. ReplaceText edits its argument in place and
 * also returns a copy; FixQuotes relies on it.
 */
#include "core/text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <algorithm>

namespace q {
namespace {

// Up to 15 significant digits, no exponent for ordinary magnitudes, no trailing zeros, and no
// digit before the point below 1 (as the number-to-text rules show them: .5, -.25).
std::string ShortestNumberText(double v) {
  // Catches negative zero too, which would otherwise print as "-0".
  if (v == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  std::string s = buf;
  // The format switches to an exponent from 1E+15 upward and below .0001.
  if (s.find('e') != std::string::npos) {
    // Large or tiny numbers keep the exponent form "1.5E+20".
    for (char& c : s) if (c == 'e') c = 'E';
    return s;
  }
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return s;
}

}  // namespace

std::string Str(long long v) { return v < 0 ? std::to_string(v) : " " + std::to_string(v); }
std::string Str(double v) { return v < 0 ? ShortestNumberText(v) : " " + ShortestNumberText(v); }
std::string CStr(long long v) { return std::to_string(v); }
std::string CStr(double v) {
  std::string s = ShortestNumberText(v);
  if (s.rfind(".", 0) == 0) s.insert(0, "0");
  else if (s.rfind("-.", 0) == 0) s.insert(1, "0");
  return s;
}

double Val(std::string_view text) {
  std::string plain;
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) plain += text[i++];
  bool point = false, any = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == ',') continue;
    if (c >= '0' && c <= '9') { plain += c; any = true; continue; }
    if (c == '.' && !point) { point = true; plain += c; continue; }
    break;
  }
  // A lone sign or point holds no digit and counts as 0.
  if (!any) return 0;
  // The C locale, so the user's locale cannot change the decimal point.
  static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  // An exponent letter has already ended the scan, so "1,250.5E3" arrives here as 1250.5.
  return strtod_l(plain.c_str(), nullptr, cLocale);
}

Money ValMoney(std::string_view text) {
  std::string kept;
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  for (; i < text.size(); ++i) {
    char c = text[i];
    bool ok = (c >= '0' && c <= '9') || c == '.' || c == ',' || ((c == '-' || c == '+') && kept.empty());
    if (!ok) break;
    // A second point ends the number: "1.2.3" keeps "1.2".
    if (c == '.' && kept.find('.') != std::string::npos) break;
    kept += c;
  }
  auto m = Money::Parse(kept);
  return m ? *m : Money{};
}

std::string ReplaceText(std::string& s, const std::string& find, const std::string& repl) {
  if (find.empty()) return s;
  size_t pos = s.find(find);
  while (pos != std::string::npos) {
    // The shorter of the two texts sets how much is overwritten: with find "ab" and repl "x",
    // "abab" becomes "xbxb".
    size_t n = std::min({find.size(), repl.size(), s.size() - pos});
    s.replace(pos, n, repl, 0, n);
    size_t next = s.find(find);
    if (next == pos && n == 0) break;  // nothing could be overwritten; avoid looping forever
    pos = next;
  }
  return s;
}

std::string FixQuotes(std::string& s) { return ReplaceText(s, "\"", "'"); }

std::string ToUpperAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r) if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string Trim(std::string_view s) {
  // Only blanks are cut, tabs stay; text of blanks alone gives an empty string.
  size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace q
