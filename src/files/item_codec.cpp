/*
 * Cuts comma-separated data into items, turns items into typed values, and writes typed values
 * back in the same form. For reading, Next finds one item as a view into the data, Require turns
 * the end of the data or a malformed item into an error, and the Item conversions check form and
 * range. The reader's place and its afterComma_ mark carry over from call to call, so fields must
 * be read in the order they were written. For writing, an item gets room in one buffer, is written
 * through the returned pointer, and its end is stored in cur_; making room can move the buffer.
 */
#include "files/item_codec.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <limits>

#include "core/errors.h"
#include "files/win1252.h"

namespace q {
namespace {

// Line ends are kept out of the blanks because they end an item, while blanks around an item are
// skipped.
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

// Succeeds only when the whole text is one number. "5." and ".5" pass, since one side of the point
// is enough; "." alone does not. The views in `n` point into `s`, so they live no longer than its
// characters.
bool ScanNumber(std::string_view s, Number& n) {
  size_t i = 0;
  n.Body = s;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    n.Negative = s[i] == '-';
    // std::from_chars accepts a leading minus but no plus, so the plus is left out of Body.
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
      // The exponent stops growing once it reaches 1000000000, so it stays below ten thousand
      // million and cannot overflow. The remaining digits are still passed over, so that the form
      // is checked to the end.
      if (exp < 1000000000) exp = exp * 10 + (s[i] - '0');
      ++i;
    }
    // An exponent sign without digits, as in "1E" or "1E+", is a wrong form.
    if (i == e) return false;
    n.Exponent = neg ? -exp : exp;
  }
  return i == s.size();
}

// Where the decimal point falls in the significant digits, for telling overflow from underflow.
long long PointPosition(const Number& n) {
  // Expects a number that is not all zeros. "0012.5E3" has two significant whole digits, so 2 + 3
  // = 5, and 12500 does have five digits before its point. "0.005" has two zeros after the point
  // and gives -2, being 0.5 times ten to the power -2.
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

// A number between quotes is taken like a bare one, with its blanks cut here; one between number
// signs is a type mismatch.
std::string_view NumberText(const Item& item) {
  if (item.Kind == ItemKind::Plain) return item.Text;  // the reader cut its blanks already
  if (item.Kind == ItemKind::Hashed) Mismatch();
  return TrimBlanks(item.Text);
}

template <class F>
F ItemFloat(const Item& item) {
  std::string_view t = NumberText(item);
  if (t.empty()) return 0;
  Number n;
  if (!ScanNumber(t, n)) Mismatch();
  // Zero is settled before the conversion, so a huge exponent as in "0E999999" cannot matter, and
  // the minus sign is kept.
  if (AllZero(n)) return n.Negative ? -F(0) : F(0);
  F v{};
  auto r = std::from_chars(n.Body.data(), n.Body.data() + n.Body.size(), v, std::chars_format::general);
  // from_chars reports too large and too small with the same code, so the position of the point
  // tells them apart. "1E400" gives 1 + 400 = 401 and overflows; "1E-400" gives -399, a value
  // below 1, and reads as zero.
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
  // With no separator to check, whatever follows the digits stays in `s` for the caller to judge:
  // ParseDatePart insists that nothing is left, ParseTimePart allows seconds.
  if (sep == 0) {
    s.remove_prefix(i);
    return true;
  }
  // A field with too many digits fails here: in "2024-123-01" the month stops after "12" and finds
  // "3" where the hyphen should be. Fewer digits pass, so "2024-3-7" is read too.
  if (i >= s.size() || s[i] != sep) return false;
  s.remove_prefix(i + 1);
  return true;
}

bool ParseDatePart(std::string_view s, int& y, int& m, int& d) {
  return TakeField(s, '-', 4, y) && TakeField(s, '-', 2, m) && TakeField(s, 0, 2, d) && s.empty() && IsValidDate(y, m, d);
}

// Seconds may be missing: "7:05" gives 7, 5 and 0. On failure the outputs may already be partly
// changed, so they must not be used.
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

}  // namespace

// Both bounds are inclusive, and an empty item counts as 0, which must lie within them as well.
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
    // The scan goes on after an overflow, so a wrong character anywhere makes the item a type
    // mismatch, however long the digits before it.
    if (!IsDigit(t[i])) Mismatch();
    if (!over) {
      // Tested before multiplying: a value that passes can take any further digit, 9 included,
      // without overflowing the 64-bit integer.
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
  // Fourteen whole digits scaled to ten-thousandths stay below ten to the power 18, which an
  // int64_t holds. The loop above counts every digit but stops adding them up after fifteen, so
  // even a very long run cannot overflow `whole`.
  if (wholeDigits > 14) return false;  // beyond here the range needs checking
  int64_t frac = 0;
  size_t fracDigits = 0;
  if (i < t.size() && t[i] == '.') {
    ++i;
    const size_t f = i;
    for (; i < t.size() && IsDigit(t[i]); ++i)
      if (i - f < 5) frac = frac * 10 + (t[i] - '0');
    fracDigits = i - f;
    // More than four decimals do not fit the raw value exactly, so the general reading decides
    // what becomes of them.
    if (fracDigits > 4) return false;
  }
  if (i != t.size() || wholeDigits + fracDigits == 0) return false;
  static constexpr int64_t kScaleOf[] = {10000, 1000, 100, 10, 1};
  // The fraction is scaled by how many digits it has: "-12.5" has whole 12 and fraction 5 with one
  // digit, so 120000 + 5 * 1000 = 125000, negated at the end.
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
  // `point` counts the digits before the decimal point once the exponent is applied. "12.345E1"
  // gives digits "12345" and point 2 + 1 = 3, written out below as "123.45".
  long long point = static_cast<long long>(n.Whole.size()) + n.Exponent;
  size_t lead = 0;
  while (lead < digits.size() && digits[lead] == '0') ++lead;
  digits.erase(0, lead);
  // Each leading zero dropped moves the point one place left; trailing zeros can go without moving
  // it. "0.00125E2" starts as "000125" with point 3 and ends as "125" with point 0, which is
  // "0.125".
  point -= static_cast<long long>(lead);
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  // These two limits also keep the zero padding below short, whatever exponent the item carries:
  // at most 20 zeros after the digits and 6 before them.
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
  // The text built above is already a well-formed decimal, so a refusal is reported as a value out
  // of range, not as a wrong form.
  if (!m) Raise(ErrOverflow);
  return *m;
}

double ItemDouble(const Item& item) { return ItemFloat<double>(item); }
float ItemSingle(const Item& item) { return ItemFloat<float>(item); }

// Besides the two words, in upper or lower case, a number is taken as a flag: 0 or an empty item
// is false, anything else, such as -1, is true.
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
  // A time alone keeps this day, so "07:05" becomes 1899-12-30 07:05:00; a date alone keeps
  // midnight.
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

// afterComma_ means that the comma last taken still owes an item, even if only a line end or the
// end of the data follows. So "1,,2," gives 1, an empty item, 2, another empty item, and then
// false. The place is worked on in a local copy and stored on each way out.
bool ItemReader::Next(Item& item) {
  const size_t n = s_.size();
  const char* const d = s_.data();
  size_t pos = pos_;
  for (;;) {
    while (pos < n && IsBlank(d[pos])) ++pos;
    if (pos >= n) {
      pos_ = pos;
      if (!afterComma_) return false;
      afterComma_ = false;
      item = Item{};
      lastText_ = {};
      return true;
    }
    const char c = d[pos];
    if (IsLineEnd(c)) {
      pos += (c == '\r' && pos + 1 < n && d[pos + 1] == '\n') ? 2 : 1;
      if (!afterComma_) continue;  // a blank line, or the end of a line already taken
      pos_ = pos;
      afterComma_ = false;
      item = Item{};
      lastText_ = {};
      return true;
    }
    if (c == ',') {
      pos_ = pos + 1;
      afterComma_ = true;
      item = Item{};
      lastText_ = {};
      return true;
    }
    break;
  }
  ItemKind kind;
  size_t begin, end;
  bool malformed = false;
  const char c = d[pos];
  if (c == '"') {
    // A quoted text runs to the next double quote, line ends included, as the files were read
    // before texts lost their line breaks.
    kind = ItemKind::Quoted;
    begin = pos + 1;
    const void* close = begin < n ? std::memchr(d + begin, '"', n - begin) : nullptr;
    // Without a closing quote the rest of the data becomes this one item, so the following call
    // finds the end.
    if (!close) {
      end = pos = n;
      malformed = true;
    } else {
      end = static_cast<size_t>(static_cast<const char*>(close) - d);
      pos = end + 1;
      while (pos < n && IsBlank(d[pos])) ++pos;
      // For "ab"cd, the item's text is ab, marked malformed, and reading resumes after the comma.
      if (pos < n && d[pos] != ',' && !IsLineEnd(d[pos])) {
        malformed = true;  // the quotes do not pair up here: the rest up to the separator is skipped
        while (pos < n && d[pos] != ',' && !IsLineEnd(d[pos])) ++pos;
      }
    }
  } else if (c == '#') {
    kind = ItemKind::Hashed;
    // A comma between the number signs belongs to the text. A missing closing sign ends the item
    // at the line end without marking it malformed; the conversions judge the text.
    begin = end = pos + 1;
    while (end < n && d[end] != '#' && !IsLineEnd(d[end])) ++end;
    pos = (end < n && d[end] == '#') ? end + 1 : end;
    while (pos < n && d[pos] != ',' && !IsLineEnd(d[pos])) ++pos;
  } else {
    kind = ItemKind::Plain;
    begin = pos;
    size_t stop = pos;
    while (stop < n && d[stop] != ',' && !IsLineEnd(d[stop])) ++stop;
    end = stop;
    while (end > begin && IsBlank(d[end - 1])) --end;
    pos = stop;
  }
  // The comma or line end after the item.
  afterComma_ = false;
  // The separator is taken together with its item, so after the last item of a line the reader
  // already stands at the start of the next line. BasicRun::EndItem must keep to the same rule, as
  // both kinds of read can follow each other.
  if (pos < n) {
    if (d[pos] == ',') {
      ++pos;
      afterComma_ = true;
    } else {
      pos += (d[pos] == '\r' && pos + 1 < n && d[pos + 1] == '\n') ? 2 : 1;
    }
  }
  pos_ = pos;
  const std::string_view text(d + begin, end - begin);
  item.Kind = kind;
  // The text is a view, so the data handed to the reader must outlive the item.
  item.Text = text;
  item.Malformed = malformed;
  lastText_ = text;
  return true;
}

// The reader has already moved past a malformed item when the error is raised, and LastText then
// names that item.
Item ItemReader::Require() {
  Item item;
  if (!Next(item)) Raise(ErrInputPastEnd);
  if (item.Malformed) Mismatch();
  return item;
}

namespace {

// The cast matters where char is signed: there, bytes from 0x80 up would be negative and pass as
// ASCII.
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

// The typed reads first take the forms writers give straight from the data (item_codec.h); anything
// else, and every error, comes here, through Next and the general conversions above, which read
// those forms the same way.

std::string ItemReader::ReadText() {
  Run run(*this);
  const std::string_view t = run.Quoted();
  // A run that fails leaves the reader where it was, so Require reads the same item again. That
  // path hands over the text of an item of any kind, a bare word included.
  return TextOf(run.Take(*this) ? t : Require().Text, code_);
}
std::string ItemReader::LastText() const { return TextOf(lastText_, code_); }
int64_t ItemReader::ReadIntegerItem(int64_t lo, int64_t hi) { return ItemInteger(Require(), lo, hi); }
Money ItemReader::ReadMoneyItem() { return ItemMoney(Require()); }
bool ItemReader::ReadFlagItem() { return ItemFlag(Require()); }
// Doubles, singles and dates have no short form in Run, so they take the general path each time.
double ItemReader::ReadDouble() { return ItemDouble(Require()); }
float ItemReader::ReadSingle() { return ItemSingle(Require()); }
DateTime ItemReader::ReadDate() { return ItemDate(Require()); }

// Two digits at a time from the end, then copied into place: ticket numbers and amounts of
// many digits are written by the million.
char* ItemWriter::PutLongInt(char* p, long long v) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  // Negated as an unsigned value, because the lowest long long has no positive counterpart: its
  // size, 9223372036854775808, fits only here.
  unsigned long long m = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  if (v < 0) *p++ = '-';
  char digits[20];
  char* const end = digits + sizeof digits;
  char* d = end;
  // For 12345 the loop stores "45" and then "23", leaving 1 for the single-digit case below; the
  // split at 10 prevents a leading zero, and 0 itself still gives one digit.
  while (m >= 100) {
    const unsigned pair = static_cast<unsigned>(m % 100);
    m /= 100;
    d -= 2;
    std::memcpy(d, kPairs + 2 * pair, 2);
  }
  if (m >= 10) {
    d -= 2;
    std::memcpy(d, kPairs + 2 * m, 2);
  } else {
    *--d = static_cast<char>('0' + m);
  }
  const size_t n = static_cast<size_t>(end - d);
  std::memcpy(p, d, n);
  return p + n;
}

void ItemWriter::Lines(std::string_view lines) {
  if (sink_) {
    // What is buffered must reach the sink first, or the lines would overtake earlier ones.
    Flush();
    if (!lines.empty()) sink_(lines);
    return;
  }
  char* p = Room(lines.size());
  std::memcpy(p, lines.data(), lines.size());
  cur_ = p + lines.size();
}

// With a sink, emptying the buffer is usually enough; it grows only for a request larger than the
// whole buffer. Doubling keeps the copying rare as data builds up. Pointers into the buffer from
// before this call may be stale, so callers go on from the one returned.
char* ItemWriter::MakeRoom(size_t n) {
  if (sink_) {
    Flush();
    if (static_cast<size_t>(lim_ - cur_) >= n) return cur_;
  }
  Resize(std::max(2 * buf_.size(), static_cast<size_t>(cur_ - begin_) + n + 256));
  return cur_;
}

void ItemWriter::Resize(size_t bytes) {
  // The length is noted first, since resizing may move the characters and leave begin_ and cur_
  // pointing at the old place.
  const size_t used = static_cast<size_t>(cur_ - begin_);
  buf_.resize(bytes);
  begin_ = buf_.data();
  cur_ = begin_ + used;
  lim_ = begin_ + buf_.size();
}

void ItemWriter::Text(std::string_view s) {
  // Declared outside the block because `s` may view it until the end of the method.
  std::string converted;
  if (code_ == TextCode::Win1252 && !IsAscii(s)) {
    converted = Utf8ToWin1252(s);
    s = converted;
  }
  // Asked for after the conversion, which can change the length. Each replacement swaps one byte
  // for one, so the size plus two quotes is exact.
  char* p = Item(s.size() + 2);
  *p++ = '"';
  for (char c : s) *p++ = c == '"' ? '\'' : (c == '\r' || c == '\n') ? ' ' : c;
  *p++ = '"';
  cur_ = p;
}

void ItemWriter::Double(double v) {
  // Checked before Item, which would already have written the separating comma.
  if (!std::isfinite(v)) Raise(ErrOverflow);
  char* p = Item(40);
  // Without a precision, to_chars writes the shortest text that reads back to the same value, with
  // "." in any locale.
  char* end = std::to_chars(p, p + 40, v).ptr;
  for (char* c = p; c != end; ++c) if (*c == 'e') *c = 'E';
  cur_ = end;
}

void ItemWriter::Single(float v) {
  if (!std::isfinite(v)) Raise(ErrOverflow);
  char* p = Item(32);
  // Converted as a float, not widened first: 0.1f gives "0.1", where the same value as a double
  // would need many more digits.
  char* end = std::to_chars(p, p + 32, v).ptr;
  for (char* c = p; c != end; ++c) if (*c == 'e') *c = 'E';
  cur_ = end;
}

void ItemWriter::Date(DateTime v) {
  const std::string text = DateItemText(v);
  char* p = Item(text.size());
  std::memcpy(p, text.data(), text.size());
  cur_ = p + text.size();
}

std::string DateItemText(DateTime v) {
  DateParts p = v.Parts();
  char buf[48];
  // Both parts are written even at midnight, so ItemDate reads this through its branch for a date
  // and a time. Fractions of a second have no place in the form.
  std::snprintf(buf, sizeof buf, "#%04d-%02d-%02d %02d:%02d:%02d#", p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second);
  return buf;
}

}  // namespace q
