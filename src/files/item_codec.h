#pragma once
// The item encoding of the race card and recovery files: items separated by commas, texts
// between double quotes, numbers in plain decimal with "." whatever the user's locale, flags as
// #TRUE#/#FALSE#, date-times as #yyyy-mm-dd hh:mm:ss#, lines ended by CR LF. The reader takes
// every form a writer may produce: LF or CR line ends, empty items, exponent forms, a date or a
// time alone. Reader and writer work on the data as it is coded (UTF-8, or the files' own
// Windows-1252) and convert only the texts they hand over or take in; every separator is ASCII,
// so items split the same in both codes.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "core/datetime.h"
#include "core/money.h"

namespace q {

enum class ItemKind { Empty, Plain, Quoted, Hashed };

// How the texts of the data are coded.
enum class TextCode { Utf8, Win1252 };

struct Item {
  ItemKind Kind = ItemKind::Empty;
  std::string_view Text;  // between the quotes or number signs; a plain item without the blanks around it
  // A quoted text that is never closed, or whose closing quote is followed by more than blanks
  // before its separator: its quotes do not pair up, so it may hold parts of other items.
  bool Malformed = false;
};

// Conversions of one item into a field. A wrong form raises error 13 (type mismatch), a value
// beyond the field's type error 6 (overflow). An empty item reads as 0, False, "" or date 0.
int64_t ItemInteger(const Item& item, int64_t lo, int64_t hi);
Money ItemMoney(const Item& item);
double ItemDouble(const Item& item);
float ItemSingle(const Item& item);
bool ItemFlag(const Item& item);
DateTime ItemDate(const Item& item);

class ItemReader {
 public:
  explicit ItemReader(std::string_view data, TextCode code = TextCode::Utf8) : s_(data), code_(code) {}
  // The next item, or false at the end of the data. A line that ends with a comma gives one empty
  // item before the next line; blank lines give none.
  bool Next(Item& item);
  // Typed reads; the end of the data raises error 62 (input past end of file), a malformed item
  // error 13. Texts come back in UTF-8. Numbers and flags in the form writers give them are
  // taken straight from the data (see Run); every other form goes through Next.
  std::string ReadText();
  int16_t Read16() {
    Run run(*this);
    const auto v = static_cast<int16_t>(run.Integer(INT16_MIN, INT16_MAX));
    return run.Take(*this) ? v : static_cast<int16_t>(ReadIntegerItem(INT16_MIN, INT16_MAX));
  }
  int32_t Read32() {
    Run run(*this);
    const auto v = static_cast<int32_t>(run.Integer(INT32_MIN, INT32_MAX));
    return run.Take(*this) ? v : static_cast<int32_t>(ReadIntegerItem(INT32_MIN, INT32_MAX));
  }
  Money ReadMoney() {
    Run run(*this);
    const Money v = run.Amount();
    return run.Take(*this) ? v : ReadMoneyItem();
  }
  double ReadDouble();
  float ReadSingle();
  bool ReadFlag() {
    Run run(*this);
    const bool v = run.Flag();
    return run.Take(*this) ? v : ReadFlagItem();
  }
  DateTime ReadDate();
  // Bytes of the data read so far.
  size_t Offset() const { return pos_; }
  // Text of the last item read, in UTF-8 (for messages that name it).
  std::string LastText() const;
  // Moves past the next item as Next would when it is `text` between double quotes followed at
  // once by a comma; otherwise reads nothing and returns false. A quick test for the marker that
  // leads most records of a file.
  bool TakeQuoted(std::string_view text) {
    const size_t n = text.size() + 3;
    if (s_.size() - pos_ < n) return false;
    const char* const d = s_.data() + pos_;
    if (d[0] != '"' || std::memcmp(d + 1, text.data(), text.size()) != 0 || d[n - 2] != '"' || d[n - 1] != ',') return false;
    lastText_ = std::string_view(d + 1, text.size());
    afterComma_ = true;
    pos_ += n;
    return true;
  }

  // Items in the form writers give them, read one after the other from a place kept apart from
  // the reader's: integers as [-] digits, amounts as [-] digits [. up to four digits], flags as
  // #TRUE# or #FALSE#, texts between quotes, each followed at once by its comma or line end. Take
  // moves the reader past them when every one was in that form (and every Require held);
  // otherwise the reader stays where it was, for the general reads to go over the same items,
  // which read these forms to the same values. So a record of many items is read without the
  // reader's bookkeeping per item.
  //
  // A run made with room ahead (RoomyRun, once HasRoomFor holds for its items) never looks for
  // the data's end and reads digits eight at a time; it reads every item to what Run reads it to.
  template <bool kRoomAhead>
  class BasicRun {
    static_assert(!kRoomAhead || std::endian::native == std::endian::little, "eight characters are read with the first in the lowest byte");

   public:
    explicit BasicRun(const ItemReader& r) : p_(r.s_.data() + r.pos_), end_(r.s_.data() + r.s_.size()) {}
    // Inlined into the record readers: a call per item would cost more than the item.
    [[gnu::always_inline]] int64_t Integer(int64_t lo, int64_t hi) {
      const char* const b = p_;
      if (OneDigitThenComma(b)) [[likely]] {
        const int64_t x = b[0] - '0';
        ok_ &= x >= lo && x <= hi;
        return x;
      }
      const char* p = b;
      const bool neg = More(p) && *p == '-';
      if (neg) ++p;
      const char* const digits = p;
      int64_t x = Digits(p, 18);
      if (neg) x = -x;
      ok_ &= p > digits && x >= lo && x <= hi;
      EndItem(b, p, p);
      return x;
    }
    [[gnu::always_inline]] Money Amount() {
      const char* const b = p_;
      if (OneDigitThenComma(b)) [[likely]]
        return Money::FromRaw((b[0] - '0') * Money::kScale);
      const char* p = b;
      const bool neg = More(p) && *p == '-';
      if (neg) ++p;
      const char* const w = p;
      const int64_t whole = Digits(p, 14);
      bool any = p > w;
      int64_t frac = 0;
      if (More(p) && *p == '.') {
        const char* const f = ++p;
        frac = Fraction(p);
        any = any || p > f;
      }
      ok_ &= any;
      EndItem(b, p, p);
      const int64_t raw = whole * Money::kScale + frac;
      return Money::FromRaw(neg ? -raw : raw);
    }
    [[gnu::always_inline]] bool Flag() {
      const char* const b = p_;
      const size_t left = kRoomAhead ? 7 : static_cast<size_t>(end_ - b);
      if (left >= 6 && std::memcmp(b, "#TRUE#", 6) == 0) {
        EndItem(b + 1, b + 5, b + 6);
        return true;
      }
      ok_ &= left >= 7 && std::memcmp(b, "#FALSE#", 7) == 0;
      EndItem(b + 1, b + 6, b + 7);
      return false;
    }
    // A text between quotes (line ends inside included); the view is of the data as coded. A
    // text may run on past any room a run was given, so a run with room ahead takes none.
    std::string_view Quoted()
      requires(!kRoomAhead)
    {
      const char* const b = p_;
      const void* close = b < end_ && *b == '"' ? std::memchr(b + 1, '"', static_cast<size_t>(end_ - b - 1)) : nullptr;
      ok_ &= close != nullptr;
      if (!close) return {};
      const char* const e = static_cast<const char*>(close);
      EndItem(b + 1, e, e + 1);
      return std::string_view(b + 1, static_cast<size_t>(e - b - 1));
    }
    void Require(bool holds) { ok_ &= holds; }
    bool Take(ItemReader& r) const {
      if (!ok_) return false;
      r.pos_ = static_cast<size_t>(p_ - r.s_.data());
      r.afterComma_ = comma_;
      r.lastText_ = text_;
      return true;
    }

   private:
    // Most items of a record are a single digit and its comma. With room ahead, such an item at
    // `b` is told by its two bytes and taken at once: a place a fixed step on, so the next item's
    // reading need not wait for this one's bytes. Past a failed item the place may move on
    // where EndItem would stay; nothing read after a failure is taken.
    [[gnu::always_inline]] bool OneDigitThenComma(const char* b) {
      if constexpr (kRoomAhead) {
        if (IsDigit(b[0]) && b[1] == ',') {
          text_ = std::string_view(b, 1);
          comma_ = true;
          p_ = b + 2;
          return true;
        }
      }
      return false;
    }
    // Whether `p` is short of the data's end; always, with room ahead.
    [[gnu::always_inline]] bool More(const char* p) const { return kRoomAhead || p < end_; }
    // Up to `most` digits (at least 8) from `p`, which is moved past them.
    [[gnu::always_inline]] int64_t Digits(const char*& p, int most) const {
      const char* const first = p;
      int64_t x = 0;
      if constexpr (kRoomAhead) {
        const uint64_t v = Load8(p);
        const unsigned n = DigitsAtFront(v);
        x = n == 0 ? 0 : static_cast<int64_t>(ValueOfDigits(v, n));
        p += n;
        if (n < 8) return x;
      }
      while (More(p) && IsDigit(*p) && p - first < most) x = x * 10 + (*p++ - '0');
      return x;
    }
    // Up to four digits after the decimal point, as ten-thousandths; `p` is moved past them.
    [[gnu::always_inline]] int64_t Fraction(const char*& p) const {
      if constexpr (kRoomAhead) {
        const uint64_t v = Load8(p);
        const unsigned n = std::min(DigitsAtFront(v), 4u);
        p += n;
        // The digits in the four lowest bytes, those past the n-th as zeros: d0 d1 d2 d3.
        uint64_t t = (v - 0x30303030u) & ((uint64_t{1} << (8 * n)) - 1);
        t = t * 10 + (t >> 8);  // byte 0: d0 d1, byte 2: d2 d3
        return static_cast<int64_t>((t & 0xFF) * 100 + ((t >> 16) & 0xFF));
      } else {
        const char* const f = p;
        int64_t frac = 0, scale = 1000;
        while (p < end_ && IsDigit(*p) && p - f < 4) {
          frac += (*p++ - '0') * scale;
          scale /= 10;
        }
        return frac;
      }
    }
    // After an item whose text is [textBegin, textEnd): the comma or line end at `p`, taken as
    // Next takes it.
    [[gnu::always_inline]] void EndItem(const char* textBegin, const char* textEnd, const char* p) {
      if (!ok_) return;
      text_ = std::string_view(textBegin, static_cast<size_t>(textEnd - textBegin));
      comma_ = false;
      if (More(p)) {
        if (*p == ',') {
          comma_ = true;
          ++p;
        } else if (*p == '\r') {
          p += (More(p + 1) && p[1] == '\n') ? 2 : 1;
        } else if (*p == '\n') {
          ++p;
        } else {
          ok_ = false;
        }
      }
      p_ = p;
    }
    const char* p_;
    const char* end_;
    bool ok_ = true;
    bool comma_ = false;
    std::string_view text_;
  };
  using Run = BasicRun<false>;
  using RoomyRun = BasicRun<true>;
  // The bytes a run with room ahead may look at for each item: an item takes at most 22 (sign,
  // 14 digits, point, 4 digits, CR LF) and is read with loads of 8 bytes.
  static constexpr size_t kRoomPerItem = 32;
  // Whether the data holds room for a RoomyRun of `items` items from the reader's place.
  bool HasRoomFor(size_t items) const { return s_.size() - pos_ >= (items + 1) * kRoomPerItem; }

 private:
  static bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
  static uint64_t Load8(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
  }
  // How many of the eight characters in `v` (the first in the lowest byte) are digits before the
  // first that is not. A byte's borrow or carry reaches only the bytes after it, so it cannot
  // change the answer.
  static unsigned DigitsAtFront(uint64_t v) {
    const uint64_t notDigit = ((v + 0x4646464646464646u) | (v - 0x3030303030303030u)) & 0x8080808080808080u;
    return notDigit == 0 ? 8u : static_cast<unsigned>(std::countr_zero(notDigit)) / 8;
  }
  // The value of the first n (1..8) characters of `v`, all digits: shifted so that the n digits
  // are the last of eight (those before read as zeros), then combined in pairs, fours and eights.
  static uint64_t ValueOfDigits(uint64_t v, unsigned n) {
    uint64_t t = (v << (8 * (8 - n))) & 0x0F0F0F0F0F0F0F0Fu;
    t = (t * 2561) >> 8;
    t = ((t & 0x00FF00FF00FF00FFu) * 6553601) >> 16;
    return ((t & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
  }
  Item Require();
  int64_t ReadIntegerItem(int64_t lo, int64_t hi);
  Money ReadMoneyItem();
  bool ReadFlagItem();

  std::string_view s_;
  size_t pos_ = 0;
  bool afterComma_ = false;
  TextCode code_;
  std::string_view lastText_;
};

// Builds file data. Each step writes its items separated by commas and either ends the line or
// leaves it open with a comma after its last item. Texts are taken in UTF-8 and written in the
// writer's code. Items are written straight into one buffer, which grows only when the room
// reserved runs out; given a sink, the writer hands the sink what it has written whenever the
// buffer fills, and the rest at Flush, so data of any size passes through a small buffer.
class ItemWriter {
 public:
  using Sink = std::function<void(std::string_view)>;
  explicit ItemWriter(TextCode code = TextCode::Utf8, Sink sink = {}) : code_(code), sink_(std::move(sink)) {
    if (sink_) Resize(kSinkBuffer);
  }
  void Reserve(size_t bytes) {
    if (!sink_ && bytes > buf_.size()) Resize(bytes);
  }
  void Flush() {
    if (!sink_) return;
    if (cur_ != begin_) sink_(Out());
    cur_ = begin_;
  }
  // Quoted; a double quote inside becomes an apostrophe and CR or LF a blank, so no text can break
  // the file.
  void Text(std::string_view s);
  // Each item is written through a pointer of its own and the end stored once: a store of a
  // character could change any member, so a member read after one would be read again.
  void Int(long long v) { cur_ = PutInt(Item(20), v); }
  void Amount(Money v) {
    char* p = Item(Money::kPlainChars);
    cur_ = v.FormatPlain(p);
  }
  void Double(double v);  // a value that is not finite raises error 6: it could not be read back
  void Single(float v);
  void Flag(bool v) { cur_ = PutFlag(Item(7), v); }
  void Date(DateTime v);
  void EndLine() {  // CR LF after the last item
    char* p = Room(2);
    pending_ = false;
    p[0] = '\r';
    p[1] = '\n';
    cur_ = p + 2;
  }
  void EndLineOpen() {  // a comma after the last item, then CR LF
    char* p = Room(3);
    pending_ = false;
    p[0] = ',';
    p[1] = '\r';
    p[2] = '\n';
    cur_ = p + 3;
  }
  std::string_view Out() const { return std::string_view(begin_, static_cast<size_t>(cur_ - begin_)); }
  // Whole lines made by another writer of the same code, after a line that was ended; handed to
  // the sink as they are.
  void Lines(std::string_view lines);

  // Items of numbers and flags, and quoted texts known to need no replacement (markers), written
  // one after the other through a place of its own, in room made once for all of them: for the
  // records a card holds by the hundred thousand. `most` bounds the bytes they take. Done stores
  // the place back in the writer.
  class Run {
   public:
    Run(ItemWriter& w, size_t most) : w_(w), separate_(w.pending_), p_(w.Room(most)) {}
    [[gnu::always_inline]] void Quoted(std::string_view plain) {
      Separate();
      *p_++ = '"';
      std::memcpy(p_, plain.data(), plain.size());
      p_ += plain.size();
      *p_++ = '"';
    }
    [[gnu::always_inline]] void Int(long long v) {
      Separate();
      p_ = PutInt(p_, v);
    }
    [[gnu::always_inline]] void Amount(Money v) {
      Separate();
      p_ = v.FormatPlain(p_);
    }
    [[gnu::always_inline]] void Flag(bool v) {
      Separate();
      p_ = PutFlag(p_, v);
    }
    [[gnu::always_inline]] void EndLine() {
      p_[0] = '\r';
      p_[1] = '\n';
      p_ += 2;
      separate_ = false;
    }
    void Done() {
      w_.cur_ = p_;
      w_.pending_ = separate_;
    }

   private:
    [[gnu::always_inline]] void Separate() {
      if (separate_) *p_++ = ',';
      separate_ = true;
    }
    ItemWriter& w_;
    bool separate_;
    char* p_;
  };
  std::string Take() {
    buf_.resize(static_cast<size_t>(cur_ - begin_));
    std::string out = std::move(buf_);
    buf_.clear();
    begin_ = cur_ = lim_ = nullptr;
    pending_ = false;
    return out;
  }

 private:
  static constexpr size_t kSinkBuffer = 1 << 20;
  [[gnu::always_inline]] static char* PutInt(char* p, long long v) {
    if (v >= 0 && v < 100) {  // most numbers of a card: picks, counts, races
      if (v >= 10) *p++ = static_cast<char>('0' + v / 10);
      *p++ = static_cast<char>('0' + v % 10);
      return p;
    }
    return PutLongInt(p, v);
  }
  static char* PutLongInt(char* p, long long v);
  [[gnu::always_inline]] static char* PutFlag(char* p, bool v) {
    std::memcpy(p, v ? "#TRUE#" : "#FALSE#", 7);
    return p + (v ? 6 : 7);
  }
  // Room for n more bytes after what is written; returns where they go.
  char* Room(size_t n) {
    char* p = cur_;
    if (static_cast<size_t>(lim_ - p) < n) p = MakeRoom(n);
    return p;
  }
  char* MakeRoom(size_t n);
  void Resize(size_t bytes);  // keeps what is written
  // Room for an item of up to n bytes after its separating comma, which is written; returns
  // where the item goes. The caller stores the item's end in cur_.
  char* Item(size_t n) {
    const bool separate = pending_;
    char* p = Room(n + 1);
    pending_ = true;
    if (separate) *p++ = ',';
    return p;
  }
  std::string buf_;
  char* begin_ = nullptr;
  char* cur_ = nullptr;
  char* lim_ = nullptr;
  bool pending_ = false;
  TextCode code_;
  Sink sink_;
};

std::string DateItemText(DateTime v);  // "#yyyy-mm-dd hh:mm:ss#"

}  // namespace q
