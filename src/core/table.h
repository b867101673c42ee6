#pragma once
// Index-checked tables with the lower bounds the records use. An index outside the current
// range raises "Subscript out of range" (error 9) for the running handler to report.
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "core/errors.h"

namespace q {

inline constexpr size_t kHugePage = size_t{2} << 20;

// `bytes` of zeroed memory starting on a huge page's bound, marked to be backed by huge pages
// where the system has them: one fault then makes 2 MB ready where pages of 4 KB would take 512
// faults. Past the last whole huge page the memory has pages of the system's size, each made
// ready only when written. Freed with munmap(p, bytes); throws std::bad_alloc.
inline char* MapHugePages(size_t bytes) {
  static const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  const size_t room = (bytes + page - 1) & ~(page - 1);
  // Mapped a huge page over and cut to the range that starts on a bound.
  void* p = ::mmap(nullptr, room + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  char* const mapped = static_cast<char*>(p);
  char* const start = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(mapped) + kHugePage - 1) & ~uintptr_t{kHugePage - 1});
  if (start != mapped) ::munmap(mapped, static_cast<size_t>(start - mapped));
  ::munmap(start + room, static_cast<size_t>(mapped + kHugePage - start));
  ::madvise(start, room, MADV_HUGEPAGE);
  return start;
}

// Zeroed memory for the blocks of plain records that span many pages, in huge pages
// (MapHugePages). A block under a huge page is cut from a region of one huge page, after the
// blocks cut from it before; a region goes back to the system when the last of its blocks is
// freed, and no memory is handed out twice, so none needs clearing. A block of a huge page or
// more has a region of its own. A block costs the huge pages written of it, shared with its
// neighbours. Used from any thread.
class HugeBlocks {
 public:
  static constexpr size_t kFrom = size_t{64} << 10;  // smaller blocks cost too little to share a huge page
  static void* Take(size_t bytes) {
    State& s = Shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (bytes >= kHugePage) {
      char* const region = MapHugePages(bytes);
      Keep(s, region, Region{bytes, 1});
      return region;
    }
    const size_t need = (bytes + 63) & ~size_t{63};  // blocks start on cache lines
    if (!s.current || s.used + need > kHugePage) {
      char* const region = MapHugePages(kHugePage);
      Keep(s, region, Region{kHugePage, 0});
      s.current = region;
      s.used = 0;
    }
    ++s.regions[s.current].live;
    char* const block = s.current + s.used;
    s.used += need;
    return block;
  }
  static void Give(void* block) {
    State& s = Shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    char* const region = reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(block) & ~uintptr_t{kHugePage - 1});
    const auto it = s.regions.find(region);
    if (--it->second.live > 0) return;
    ::munmap(region, it->second.bytes);
    s.regions.erase(it);
    if (s.current == region) s.current = nullptr;
  }

 private:
  struct Region {
    size_t bytes = 0;
    size_t live = 0;  // blocks cut from it and not yet freed
  };
  struct State {
    std::mutex mutex;
    std::unordered_map<char*, Region> regions;
    char* current = nullptr;  // the region blocks are cut from now
    size_t used = 0;          // bytes of it cut so far
  };
  // Never destroyed: tables that outlive the statics still free their blocks here.
  static State& Shared() {
    static State* const state = new State;
    return *state;
  }
  static void Keep(State& s, char* region, Region r) {
    try {
      s.regions.emplace(region, r);
    } catch (...) {
      ::munmap(region, r.bytes);
      throw;
    }
  }
};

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
  // f(i, element) for each element i in [from, to), a block at a time rather than a lookup an
  // element; the elements of a block never made read as empty.
  template <class F>
  [[gnu::always_inline]] void ForEach(size_t from, size_t to, F&& f) const {
    while (from < to) {
      const size_t k = Locate(from).block, start = BlockStart(k), end = std::min(to, start + BlockSize(k));
      if (const T* b = blocks_[k].get()) {
        for (size_t i = from; i < end; ++i) f(i, b[i - start]);
      } else {
        for (size_t i = from; i < end; ++i) f(i, Empty());
      }
      from = end;
    }
  }
  // Asks the processor to bring element i into its cache ahead of its lookup, for scans that
  // jump between elements; nothing for an element never made.
  [[gnu::always_inline]] void Prefetch(size_t i) const {
    const Where w = Locate(i);
    if (const T* b = blocks_[w.block].get()) {
      const char* p = reinterpret_cast<const char*>(b + w.offset);
      __builtin_prefetch(p);
      if constexpr (sizeof(T) > 1) __builtin_prefetch(p + sizeof(T) - 1);  // an element across two lines
    }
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
  // zeroed memory, which the system hands out untouched: a block costs only the pages written
  // (of a block of many pages, the huge pages written; HugeBlocks).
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
  enum class From : uint8_t { New, Calloc, Huge };
  struct Release {
    From from = From::New;
    void operator()(T* p) const {
      if (from == From::Huge) HugeBlocks::Give(p);
      else if (from == From::Calloc) std::free(p);
      else delete[] p;
    }
  };
  using Block = std::unique_ptr<T[], Release>;
  [[gnu::noinline]] static Block MakeBlock(size_t size) {
    if (EmptyIsZeroBytes()) {
      if (size * sizeof(T) >= HugeBlocks::kFrom) return Block(static_cast<T*>(HugeBlocks::Take(size * sizeof(T))), Release{From::Huge});
      void* p = std::calloc(size, sizeof(T));
      if (!p) throw std::bad_alloc();
      return Block(static_cast<T*>(p), Release{From::Calloc});
    }
    return Block(new T[size](), Release{From::New});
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

// Which contents a table holds, for keeping what was worked out from them: a stamp taken again
// differs whenever the table may have been written since (an element handed out for writing, a
// resize, an assignment). Contents are told apart across tables too, so a table swapped or
// assigned in shows another stamp. A write through a reference kept from before the stamp was
// taken is not seen.
struct TableStamp {
  uint64_t contents = 0;  // new for each copy, assignment or move
  uint64_t writes = 0;
  friend bool operator==(const TableStamp&, const TableStamp&) = default;
};

class TableWrites {
 public:
  TableWrites() = default;
  TableWrites(const TableWrites&) {}
  TableWrites& operator=(const TableWrites&) {
    Renew();
    return *this;
  }
  TableWrites(TableWrites&& o) noexcept : stamp_(o.stamp_) { o.Renew(); }
  TableWrites& operator=(TableWrites&& o) noexcept {
    if (this != &o) {
      stamp_ = o.stamp_;
      o.Renew();
    }
    return *this;
  }
  [[gnu::always_inline]] void Wrote() { ++stamp_.writes; }
  TableStamp Stamp() const { return stamp_; }

 private:
  static uint64_t NewContents() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
  }
  void Renew() { stamp_ = TableStamp{NewContents(), 0}; }
  TableStamp stamp_{NewContents(), 0};
};

// A growable table indexed 0..Upper().
template <class T>
class Table {
 public:
  Table() : upper_(1) {}
  explicit Table(int32_t upper) { Redim(upper); }
  [[gnu::always_inline]] T& operator()(long long i) {
    if (i < 0 || i > upper_) Raise(ErrSubscript);
    writes_.Wrote();
    return items_.Write(static_cast<size_t>(i));
  }
  [[gnu::always_inline]] const T& operator()(long long i) const {
    if (i < 0 || i > upper_) Raise(ErrSubscript);
    return items_.Read(static_cast<size_t>(i));
  }
  int32_t Upper() const { return upper_; }
  // Recreated empty with 0..upper.
  void Redim(int32_t upper) {
    writes_.Wrote();
    items_.Clear();
    upper_ = upper;
  }
  // Enlarged (or cut) to 0..upper keeping the contents.
  void RedimPreserve(int32_t upper) {
    writes_.Wrote();
    if (upper < upper_) items_.CutFrom(static_cast<size_t>(upper) + 1);
    upper_ = upper;
  }
  TableStamp Stamp() const { return writes_.Stamp(); }
  // Prefetch (see TableBlocks) of an element in range; nothing for one outside it.
  [[gnu::always_inline]] void Prefetch(long long i) const {
    if (i >= 0 && i <= upper_) items_.Prefetch(static_cast<size_t>(i));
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
  TableWrites writes_;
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
    writes_.Wrote();
    return rows_[static_cast<size_t>(race)].Write(static_cast<size_t>(slot));
  }
  // f(slot, element) for the race's slots first..last, a block at a time (see TableBlocks).
  template <class F>
  [[gnu::always_inline]] void ForEach(long long race, int32_t first, int32_t last, F&& f) const {
    if (first > last) return;
    Check(race, first);
    Check(race, last);
    rows_[static_cast<size_t>(race)].ForEach(static_cast<size_t>(first), static_cast<size_t>(last) + 1,
                                            [&](size_t i, const T& e) { f(static_cast<int32_t>(i), e); });
  }
  // Prefetch (see TableBlocks) of an element in range; nothing for one outside it.
  [[gnu::always_inline]] void Prefetch(long long race, long long slot) const {
    if (race >= 0 && race < static_cast<long long>(rows_.size()) && slot >= 0 && slot <= upper2_)
      rows_[static_cast<size_t>(race)].Prefetch(static_cast<size_t>(slot));
  }
  [[gnu::always_inline]] const T& operator()(long long race, long long slot) const {
    Check(race, slot);
    return rows_[static_cast<size_t>(race)].Read(static_cast<size_t>(slot));
  }
  int32_t Upper1() const { return static_cast<int32_t>(rows_.size()) - 1; }
  int32_t Upper2() const { return upper2_; }
  void Redim(int32_t upper1, int32_t upper2) {
    writes_.Wrote();
    rows_.clear();
    rows_.resize(static_cast<size_t>(upper1) + 1);
    upper2_ = upper2;
  }
  void RedimPreserve(int32_t upper2) {
    writes_.Wrote();
    if (upper2 < upper2_)
      for (auto& row : rows_) row.CutFrom(static_cast<size_t>(upper2) + 1);
    upper2_ = upper2;
  }
  TableStamp Stamp() const { return writes_.Stamp(); }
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
  TableWrites writes_;
};

}  // namespace q
