#include "files/item_codec.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/errors.h"
#include "files/win1252.h"

namespace q {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A decimal number as the files hold it: [sign] digits [. digits] [E [sign] digits].
struct Number {
  bool Negative = false;
  std::string_view Whole, Fraction;
  long long Exponent = 0;
  std::string_view Body;  // the text without a leading "+"
};

bool ScanNumber(std::string_view s, Number& n) {
  size_t i = 0;
  n.Body = s;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    n.Negative = s[i] == '-';
    if (s[i] == '+') n.Body = s.substr(1);
    ++i;
  }
  size_t w = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  n.Whole = s.substr(w, i - w);
  if (i < s.size() && s[i] == '.') {
    size_t f = ++i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    n.Fraction = s.substr(f, i - f);
  }
  if (n.Whole.empty() && n.Fraction.empty()) return false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    size_t e = i;
    long long exp = 0;
    while (i < s.size() && IsDigit(s[i])) {
      if (exp < 1000000000) exp = exp * 10 + (s[i] - '0');
      ++i;
    }
    if (i == e) return false;
    n.Exponent = neg ? -exp : exp;
  }
  return i == s.size();
}

// Where the decimal point falls in the significant digits, for telling overflow from underflow.
long long PointPosition(const Number& n) {
  size_t lead = 0;
  while (lead < n.Whole.size() && n.Whole[lead] == '0') ++lead;
  if (lead < n.Whole.size()) return static_cast<long long>(n.Whole.size() - lead) + n.Exponent;
  size_t z = 0;
  while (z < n.Fraction.size() && n.Fraction[z] == '0') ++z;
  return -static_cast<long long>(z) + n.Exponent;
}

bool AllZero(const Number& n) {
  for (char c : n.Whole) if (c != '0') return false;
  for (char c : n.Fraction) if (c != '0') return false;
  return true;
}

[[noreturn]] void Mismatch() { Raise(ErrTypeMismatch); }

std::string_view NumberText(const Item& item) {
  if (item.Kind == ItemKind::Hashed) Mismatch();
  return TrimBlanks(item.Text);
}

template <class F>
F ItemFloat(const Item& item) {
  std::string_view t = NumberText(item);
  if (t.empty()) return 0;
  Number n;
  if (!ScanNumber(t, n)) Mismatch();
  if (AllZero(n)) return n.Negative ? -F(0) : F(0);
  F v{};
  auto r = std::from_chars(n.Body.data(), n.Body.data() + n.Body.size(), v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    if (PointPosition(n) <= 0) return n.Negative ? -F(0) : F(0);  // too small to hold: zero
    Raise(ErrOverflow);
  }
  if (r.ec != std::errc{} || r.ptr != n.Body.data() + n.Body.size() || !std::isfinite(v)) Mismatch();
  return v;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// Up to `maxDigits` digits, then `sep` (or the end when sep is 0).
bool TakeField(std::string_view& s, char sep, size_t maxDigits, int& value) {
  size_t i = 0;
  value = 0;
  while (i < s.size() && IsDigit(s[i]) && i < maxDigits) value = value * 10 + (s[i++] - '0');
  if (i == 0) return false;
  if (sep == 0) {
    s.remove_prefix(i);
    return true;
  }
  if (i >= s.size() || s[i] != sep) return false;
  s.remove_prefix(i + 1);
  return true;
}

bool ParseDatePart(std::string_view s, int& y, int& m, int& d) {
  return TakeField(s, '-', 4, y) && TakeField(s, '-', 2, m) && TakeField(s, 0, 2, d) && s.empty() && IsValidDate(y, m, d);
}

bool ParseTimePart(std::string_view s, int& h, int& mi, int& se) {
  se = 0;
  if (!TakeField(s, ':', 2, h)) return false;
  if (!TakeField(s, 0, 2, mi)) return false;
  if (!s.empty()) {
    if (s[0] != ':') return false;
    s.remove_prefix(1);
    if (!TakeField(s, 0, 2, se) || !s.empty()) return false;
  }
  return h < 24 && mi < 60 && se < 60;
}

void AppendChars(std::string& out, const char* b, const char* e) { out.append(b, static_cast<size_t>(e - b)); }

}  // namespace

int64_t ItemInteger(const Item& item, int64_t lo, int64_t hi) {
  std::string_view t = NumberText(item);
  if (t.empty()) {
    if (0 < lo || 0 > hi) Raise(ErrOverflow);
    return 0;
  }
  size_t i = 0;
  bool neg = false;
  if (t[0] == '+' || t[0] == '-') {
    neg = t[0] == '-';
    ++i;
  }
  if (i == t.size()) Mismatch();
  int64_t v = 0;
  bool over = false;
  for (; i < t.size(); ++i) {
    if (!IsDigit(t[i])) Mismatch();
    if (!over) {
      if (v > (std::numeric_limits<int64_t>::max() - 9) / 10) over = true;
      else v = v * 10 + (t[i] - '0');
    }
  }
  if (over) Raise(ErrOverflow);
  if (neg) v = -v;
  if (v < lo || v > hi) Raise(ErrOverflow);
  return v;
}

namespace {

// The form writers give amounts, [sign] digits [. up to four digits], read straight into the
// ten-thousandths; false for every other form (the general reading below takes those).
bool PlainAmount(std::string_view t, int64_t& raw) {
  size_t i = 0;
  bool neg = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) neg = t[i++] == '-';
  int64_t whole = 0;
  const size_t w = i;
  for (; i < t.size() && IsDigit(t[i]); ++i)
    if (i - w < 15) whole = whole * 10 + (t[i] - '0');
  const size_t wholeDigits = i - w;
  if (wholeDigits > 14) return false;  // beyond here the range needs checking
  int64_t frac = 0;
  size_t fracDigits = 0;
  if (i < t.size() && t[i] == '.') {
    ++i;
    const size_t f = i;
    for (; i < t.size() && IsDigit(t[i]); ++i)
      if (i - f < 5) frac = frac * 10 + (t[i] - '0');
    fracDigits = i - f;
    if (fracDigits > 4) return false;
  }
  if (i != t.size() || wholeDigits + fracDigits == 0) return false;
  static constexpr int64_t kScaleOf[] = {10000, 1000, 100, 10, 1};
  raw = whole * Money::kScale + frac * kScaleOf[fracDigits];
  if (neg) raw = -raw;
  return true;
}

}  // namespace

Money ItemMoney(const Item& item) {
  std::string_view t = NumberText(item);
  if (t.empty()) return Money{};
  if (int64_t raw; PlainAmount(t, raw)) return Money::FromRaw(raw);
  Number n;
  if (!ScanNumber(t, n)) Mismatch();
  if (AllZero(n)) return Money{};
  // Move the decimal point by the exponent in the digits themselves, so the value stays exact.
  std::string digits;
  digits.reserve(n.Whole.size() + n.Fraction.size());
  digits.append(n.Whole).append(n.Fraction);
  long long point = static_cast<long long>(n.Whole.size()) + n.Exponent;
  size_t lead = 0;
  while (lead < digits.size() && digits[lead] == '0') ++lead;
  digits.erase(0, lead);
  point -= static_cast<long long>(lead);
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (point > 20) Raise(ErrOverflow);
  if (point < -6) return Money{};  // below half a ten-thousandth
  std::string plain = n.Negative ? "-" : "";
  if (point <= 0) {
    plain += "0.";
    plain.append(static_cast<size_t>(-point), '0');
    plain += digits;
  } else if (static_cast<size_t>(point) >= digits.size()) {
    plain += digits;
    plain.append(static_cast<size_t>(point) - digits.size(), '0');
  } else {
    plain.append(digits, 0, static_cast<size_t>(point));
    plain += '.';
    plain.append(digits, static_cast<size_t>(point), std::string::npos);
  }
  auto m = Money::Parse(plain);
  if (!m) Raise(ErrOverflow);
  return *m;
}

double ItemDouble(const Item& item) { return ItemFloat<double>(item); }
float ItemSingle(const Item& item) { return ItemFloat<float>(item); }

bool ItemFlag(const Item& item) {
  if (item.Kind == ItemKind::Hashed) {
    std::string_view t = TrimBlanks(item.Text);
    if (EqualsNoCase(t, "TRUE")) return true;
    if (EqualsNoCase(t, "FALSE")) return false;
    Mismatch();
  }
  return ItemInteger(item, std::numeric_limits<int64_t>::min() + 1, std::numeric_limits<int64_t>::max()) != 0;
}

DateTime ItemDate(const Item& item) {
  if (item.Kind == ItemKind::Empty) return DateTime{};
  if (item.Kind != ItemKind::Hashed) Mismatch();
  std::string_view t = TrimBlanks(item.Text);
  int y = 1899, mo = 12, d = 30, h = 0, mi = 0, se = 0;
  size_t space = t.find(' ');
  if (space != std::string_view::npos) {
    std::string_view datePart = t.substr(0, space);
    std::string_view timePart = TrimBlanks(t.substr(space + 1));
    if (!ParseDatePart(datePart, y, mo, d) || !ParseTimePart(timePart, h, mi, se)) Mismatch();
  } else if (t.find(':') != std::string_view::npos) {
    if (!ParseTimePart(t, h, mi, se)) Mismatch();
  } else if (!ParseDatePart(t, y, mo, d)) {
    Mismatch();
  }
  return DateTime::FromParts(y, mo, d, h, mi, se);
}

bool ItemReader::Next(Item& item) {
  const size_t n = s_.size();
  for (;;) {
    while (pos_ < n && IsBlank(s_[pos_])) ++pos_;
    if (pos_ >= n) {
      if (!afterComma_) return false;
      afterComma_ = false;
      item = last_ = Item{};
      return true;
    }
    const char c = s_[pos_];
    if (IsLineEnd(c)) {
      pos_ += (c == '\r' && pos_ + 1 < n && s_[pos_ + 1] == '\n') ? 2 : 1;
      if (!afterComma_) continue;  // a blank line, or the end of a line already taken
      afterComma_ = false;
      item = last_ = Item{};
      return true;
    }
    if (c == ',') {
      ++pos_;
      afterComma_ = true;
      item = last_ = Item{};
      return true;
    }
    break;
  }
  const char c = s_[pos_];
  if (c == '"') {
    // A quoted text runs to the next double quote, line ends included, as the files were read
    // before texts lost their line breaks.
    const size_t close = s_.find('"', pos_ + 1);
    if (close == std::string_view::npos) {
      item = Item{ItemKind::Quoted, s_.substr(pos_ + 1), true};
      pos_ = n;
    } else {
      item = Item{ItemKind::Quoted, s_.substr(pos_ + 1, close - pos_ - 1)};
      pos_ = close + 1;
      while (pos_ < n && IsBlank(s_[pos_])) ++pos_;
      if (pos_ < n && s_[pos_] != ',' && !IsLineEnd(s_[pos_])) {
        item.Malformed = true;  // the quotes do not pair up here: the rest up to the separator is skipped
        while (pos_ < n && s_[pos_] != ',' && !IsLineEnd(s_[pos_])) ++pos_;
      }
    }
  } else if (c == '#') {
    size_t end = pos_ + 1;
    while (end < n && s_[end] != '#' && !IsLineEnd(s_[end])) ++end;
    item = Item{ItemKind::Hashed, s_.substr(pos_ + 1, end - pos_ - 1)};
    pos_ = (end < n && s_[end] == '#') ? end + 1 : end;
    while (pos_ < n && s_[pos_] != ',' && !IsLineEnd(s_[pos_])) ++pos_;
  } else {
    size_t end = pos_;
    while (end < n && s_[end] != ',' && !IsLineEnd(s_[end])) ++end;
    size_t last = end;
    while (last > pos_ && IsBlank(s_[last - 1])) --last;
    item = Item{ItemKind::Plain, s_.substr(pos_, last - pos_)};
    pos_ = end;
  }
  EndItem();
  last_ = item;
  return true;
}

// After an item, at its comma or line end (or the end of the data): takes it.
void ItemReader::EndItem() {
  afterComma_ = false;
  if (pos_ >= s_.size()) return;
  const char c = s_[pos_];
  if (c == ',') {
    ++pos_;
    afterComma_ = true;
  } else {
    pos_ += (c == '\r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\n') ? 2 : 1;
  }
}

Item ItemReader::Require() {
  Item item;
  if (!Next(item)) Raise(ErrInputPastEnd);
  if (item.Malformed) Mismatch();
  return item;
}

namespace {

bool IsAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

std::string TextOf(std::string_view t, TextCode code) {
  if (code == TextCode::Utf8 || IsAscii(t)) return std::string(t);
  return Win1252ToUtf8(t);
}

}  // namespace

std::string ItemReader::ReadText() { return TextOf(Require().Text, code_); }
std::string ItemReader::LastText() const { return TextOf(last_.Text, code_); }
int16_t ItemReader::Read16() { return static_cast<int16_t>(ItemInteger(Require(), INT16_MIN, INT16_MAX)); }
int32_t ItemReader::Read32() { return static_cast<int32_t>(ItemInteger(Require(), INT32_MIN, INT32_MAX)); }
Money ItemReader::ReadMoney() { return ItemMoney(Require()); }
double ItemReader::ReadDouble() { return ItemDouble(Require()); }
float ItemReader::ReadSingle() { return ItemSingle(Require()); }
bool ItemReader::ReadFlag() { return ItemFlag(Require()); }
DateTime ItemReader::ReadDate() { return ItemDate(Require()); }

void ItemWriter::Text(std::string_view s) {
  Sep();
  out_ += '"';
  const size_t start = out_.size();
  if (code_ == TextCode::Win1252 && !IsAscii(s)) {
    out_ += Utf8ToWin1252(s);
  } else {
    out_.append(s);
  }
  for (size_t i = start; i < out_.size(); ++i) {
    char& c = out_[i];
    if (c == '"') c = '\'';
    else if (c == '\r' || c == '\n') c = ' ';
  }
  out_ += '"';
}

void ItemWriter::Int(long long v) {
  Sep();
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  AppendChars(out_, buf, r.ptr);
}

void ItemWriter::Amount(Money v) {
  Sep();
  char buf[Money::kPlainChars];
  AppendChars(out_, buf, v.FormatPlain(buf));
}

void ItemWriter::Double(double v) {
  if (!std::isfinite(v)) Raise(ErrOverflow);
  Sep();
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  for (char* p = buf; p != r.ptr; ++p) if (*p == 'e') *p = 'E';
  AppendChars(out_, buf, r.ptr);
}

void ItemWriter::Single(float v) {
  if (!std::isfinite(v)) Raise(ErrOverflow);
  Sep();
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  for (char* p = buf; p != r.ptr; ++p) if (*p == 'e') *p = 'E';
  AppendChars(out_, buf, r.ptr);
}

void ItemWriter::Flag(bool v) {
  Sep();
  out_ += v ? "#TRUE#" : "#FALSE#";
}

void ItemWriter::Date(DateTime v) {
  Sep();
  out_ += DateItemText(v);
}

void ItemWriter::EndLine() {
  out_ += "\r\n";
  pending_ = false;
}

void ItemWriter::EndLineOpen() {
  out_ += ",\r\n";
  pending_ = false;
}

std::string DateItemText(DateTime v) {
  DateParts p = v.Parts();
  char buf[48];
  std::snprintf(buf, sizeof buf, "#%04d-%02d-%02d %02d:%02d:%02d#", p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second);
  return buf;
}

}  // namespace q
