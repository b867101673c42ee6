#pragma once
// Index-checked tables with the lower bounds the records use. An index outside the current
// range raises "Subscript out of range" (error 9) for the running handler to report.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/errors.h"

namespace q {

// A fixed array indexed Lo..Hi, as the records' arrays (Picks(1 To 6), Results(0 To 5)).
template <class T, int Lo, int Hi>
struct FixedArray {
  std::array<T, Hi - Lo + 1> items{};
  T& operator()(long long i) {
    if (i < Lo || i > Hi) Raise(ErrSubscript);
    return items[static_cast<size_t>(i - Lo)];
  }
  const T& operator()(long long i) const {
    if (i < Lo || i > Hi) Raise(ErrSubscript);
    return items[static_cast<size_t>(i - Lo)];
  }
  static constexpr int Lower() { return Lo; }
  static constexpr int Upper() { return Hi; }
  void Fill(const T& v) { items.fill(v); }
  friend bool operator==(const FixedArray&, const FixedArray&) = default;
};

// The elements of one table (or one race row of a two-dimensional table), in blocks of 16, 16,
// 32, 64, ... elements. A block is made when an element in it is first written; until then its
// elements read as empty. So a table costs memory for what has been written, not for its range
// (a card file names a range, its records fill it), and growing the range moves nothing: a
// reference to an element stays valid until the element is cut off by a smaller range.
template <class T>
class TableBlocks {
 public:
  TableBlocks() = default;
  TableBlocks(const TableBlocks& o) { CopyFrom(o); }
  TableBlocks& operator=(const TableBlocks& o) {
    if (this != &o) {
      Clear();
      CopyFrom(o);
    }
    return *this;
  }
  TableBlocks(TableBlocks&&) noexcept = default;
  TableBlocks& operator=(TableBlocks&&) noexcept = default;

  // Inlined where tables are scanned: a call per element would cost more than the element.
  [[gnu::always_inline]] const T& Read(size_t i) const {
    const Where w = Locate(i);
    const T* b = blocks_[w.block].get();
    return b ? b[w.offset] : Empty();
  }
  [[gnu::always_inline]] T& Write(size_t i) {
    const Where w = Locate(i);
    Block& b = blocks_[w.block];
    if (!b) [[unlikely]] b = MakeBlock(BlockSize(w.block));
    return b[w.offset];
  }
  // Elements from `n` on become empty again.
  void CutFrom(size_t n) {
    for (size_t k = 0; k < kBlocks; ++k) {
      if (!blocks_[k]) continue;
      const size_t start = BlockStart(k), size = BlockSize(k);
      if (start >= n) {
        blocks_[k].reset();
      } else if (start + size > n) {
        for (size_t i = n - start; i < size; ++i) blocks_[k][i] = T{};
      }
    }
  }
  void Clear() {
    for (auto& b : blocks_) b.reset();
  }
  // Elements 0..n-1 of both are equal (an element never written reads as empty).
  bool SameAs(const TableBlocks& o, size_t n) const {
    for (size_t k = 0; k < kBlocks && BlockStart(k) < n; ++k) {
      const T* a = blocks_[k].get();
      const T* b = o.blocks_[k].get();
      if (a == b) continue;  // both unmade
      const size_t count = std::min(BlockSize(k), n - BlockStart(k));
      for (size_t i = 0; i < count; ++i)
        if (!((a ? a[i] : Empty()) == (b ? b[i] : Empty()))) return false;
    }
    return true;
  }
  // One past the highest element that may have been written: every element from here on is
  // empty.
  size_t WrittenEnd() const {
    for (size_t k = kBlocks; k-- > 0;)
      if (blocks_[k]) return BlockStart(k) + BlockSize(k);
    return 0;
  }

  static const T& Empty() {
    static const T empty{};
    return empty;
  }

 private:
  static constexpr size_t kFirstBits = 4;  // the first two blocks hold 16 elements each
  static constexpr size_t kBlocks = 29;    // enough for every index a 32-bit count reaches
  struct Where {
    size_t block, offset;
  };
  [[gnu::always_inline]] static Where Locate(size_t i) {
    const size_t width = static_cast<size_t>(std::bit_width(i));
    if (width <= kFirstBits) return {0, i};
    return {width - kFirstBits, i - (size_t{1} << (width - 1))};
  }
  static size_t BlockStart(size_t k) { return k == 0 ? 0 : size_t{1} << (k + kFirstBits - 1); }
  static size_t BlockSize(size_t k) { return size_t{1} << (k == 0 ? kFirstBits : k + kFirstBits - 1); }

  // A record whose empty value is all zero bytes (numbers, flags and money only) comes from
  // zeroed memory, which the system hands out untouched: a block costs only the pages written.
  static constexpr bool kPlain = std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>;
  static bool EmptyIsZeroBytes() {
    if constexpr (kPlain) {
      static const bool zero = [] {
        T t;
        std::memset(static_cast<void*>(&t), 0, sizeof t);
        return t == T{};
      }();
      return zero;
    } else {
      return false;
    }
  }
  struct Release {
    bool zeroed = false;
    void operator()(T* p) const {
      if (zeroed) std::free(p);
      else delete[] p;
    }
  };
  using Block = std::unique_ptr<T[], Release>;
  [[gnu::noinline]] static Block MakeBlock(size_t size) {
    if (EmptyIsZeroBytes()) {
      void* p = std::calloc(size, sizeof(T));
      if (!p) throw std::bad_alloc();
      return Block(static_cast<T*>(p), Release{true});
    }
    return Block(new T[size](), Release{false});
  }
  void CopyFrom(const TableBlocks& o) {
    for (size_t k = 0; k < kBlocks; ++k) {
      if (!o.blocks_[k]) continue;
      const size_t size = BlockSize(k);
      blocks_[k] = MakeBlock(size);
      std::copy(o.blocks_[k].get(), o.blocks_[k].get() + size, blocks_[k].get());
    }
  }

  std::array<Block, kBlocks> blocks_;
};

// A growable table indexed 0..Upper().
template <class T>
class Table {
 public:
  Table() : upper_(1) {}
  explicit Table(int32_t upper) { Redim(upper); }
  [[gnu::always_inline]] T& operator()(long long i) {
    if (i < 0 || i > upper_) Raise(ErrSubscript);
    return items_.Write(static_cast<size_t>(i));
  }
  [[gnu::always_inline]] const T& operator()(long long i) const {
    if (i < 0 || i > upper_) Raise(ErrSubscript);
    return items_.Read(static_cast<size_t>(i));
  }
  int32_t Upper() const { return upper_; }
  // Recreated empty with 0..upper.
  void Redim(int32_t upper) {
    items_.Clear();
    upper_ = upper;
  }
  // Enlarged (or cut) to 0..upper keeping the contents.
  void RedimPreserve(int32_t upper) {
    if (upper < upper_) items_.CutFrom(static_cast<size_t>(upper) + 1);
    upper_ = upper;
  }
  // Elements from this index on have never been written and are empty (for scans that need
  // only what a table holds).
  int32_t WrittenEnd() const { return static_cast<int32_t>(std::min<size_t>(items_.WrittenEnd(), static_cast<size_t>(upper_) + 1)); }
  friend bool operator==(const Table& a, const Table& b) {
    return a.upper_ == b.upper_ && a.items_.SameAs(b.items_, static_cast<size_t>(a.upper_) + 1);
  }

 private:
  TableBlocks<T> items_;
  int32_t upper_ = 0;
};

// A table indexed (race 0..Upper1(), slot 0..Upper2()); the slot dimension is one number for all
// races, but each race holds only the slots written in it, so one race's many bets cost nothing
// in the other races.
template <class T>
class Table2 {
 public:
  Table2() { Redim(21, 1); }
  [[gnu::always_inline]] T& operator()(long long race, long long slot) {
    Check(race, slot);
    return rows_[static_cast<size_t>(race)].Write(static_cast<size_t>(slot));
  }
  [[gnu::always_inline]] const T& operator()(long long race, long long slot) const {
    Check(race, slot);
    return rows_[static_cast<size_t>(race)].Read(static_cast<size_t>(slot));
  }
  int32_t Upper1() const { return static_cast<int32_t>(rows_.size()) - 1; }
  int32_t Upper2() const { return upper2_; }
  void Redim(int32_t upper1, int32_t upper2) {
    rows_.clear();
    rows_.resize(static_cast<size_t>(upper1) + 1);
    upper2_ = upper2;
  }
  void RedimPreserve(int32_t upper2) {
    if (upper2 < upper2_)
      for (auto& row : rows_) row.CutFrom(static_cast<size_t>(upper2) + 1);
    upper2_ = upper2;
  }
  // Slots of the race from this one on have never been written and are empty (for scans that
  // need only what the race holds).
  int32_t WrittenEnd(long long race) const {
    Check(race, 0);
    return static_cast<int32_t>(std::min<size_t>(rows_[static_cast<size_t>(race)].WrittenEnd(), static_cast<size_t>(upper2_) + 1));
  }
  friend bool operator==(const Table2& a, const Table2& b) {
    if (a.rows_.size() != b.rows_.size() || a.upper2_ != b.upper2_) return false;
    for (size_t r = 0; r < a.rows_.size(); ++r)
      if (!a.rows_[r].SameAs(b.rows_[r], static_cast<size_t>(a.upper2_) + 1)) return false;
    return true;
  }

 private:
  void Check(long long race, long long slot) const {
    if (race < 0 || race >= static_cast<long long>(rows_.size()) || slot < 0 || slot > upper2_) Raise(ErrSubscript);
  }
  std::vector<TableBlocks<T>> rows_;
  int32_t upper2_ = 0;
};

}  // namespace q
