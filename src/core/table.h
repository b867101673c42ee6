#pragma once
// Index-checked tables with the lower bounds the records use. An index outside the current
// range raises "Subscript out of range" (error 9) for the running handler to report.
#include <array>
#include <cstdint>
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

// A growable table indexed 0..Upper().
template <class T>
class Table {
 public:
  Table() : items_(2) {}
  explicit Table(int32_t upper) { Redim(upper); }
  T& operator()(long long i) {
    if (i < 0 || i >= static_cast<long long>(items_.size())) Raise(ErrSubscript);
    return items_[static_cast<size_t>(i)];
  }
  const T& operator()(long long i) const {
    if (i < 0 || i >= static_cast<long long>(items_.size())) Raise(ErrSubscript);
    return items_[static_cast<size_t>(i)];
  }
  int32_t Upper() const { return static_cast<int32_t>(items_.size()) - 1; }
  // Recreated empty with 0..upper.
  void Redim(int32_t upper) { items_.assign(static_cast<size_t>(upper) + 1, T{}); }
  // Enlarged (or cut) to 0..upper keeping the contents.
  void RedimPreserve(int32_t upper) { items_.resize(static_cast<size_t>(upper) + 1); }
  friend bool operator==(const Table&, const Table&) = default;

 private:
  std::vector<T> items_;
};

// A table indexed (race 0..Upper1(), slot 0..Upper2()); the slot dimension is one number for all
// races. Each race keeps its own vector so growing the slots by one stays cheap.
template <class T>
class Table2 {
 public:
  Table2() { Redim(21, 1); }
  T& operator()(long long race, long long slot) {
    if (race < 0 || race >= static_cast<long long>(rows_.size()) || slot < 0 || slot > upper2_) Raise(ErrSubscript);
    return rows_[static_cast<size_t>(race)][static_cast<size_t>(slot)];
  }
  const T& operator()(long long race, long long slot) const {
    if (race < 0 || race >= static_cast<long long>(rows_.size()) || slot < 0 || slot > upper2_) Raise(ErrSubscript);
    return rows_[static_cast<size_t>(race)][static_cast<size_t>(slot)];
  }
  int32_t Upper1() const { return static_cast<int32_t>(rows_.size()) - 1; }
  int32_t Upper2() const { return upper2_; }
  void Redim(int32_t upper1, int32_t upper2) {
    rows_.assign(static_cast<size_t>(upper1) + 1, std::vector<T>(static_cast<size_t>(upper2) + 1));
    upper2_ = upper2;
  }
  void RedimPreserve(int32_t upper2) {
    for (auto& r : rows_) r.resize(static_cast<size_t>(upper2) + 1);
    upper2_ = upper2;
  }
  friend bool operator==(const Table2& a, const Table2& b) { return a.upper2_ == b.upper2_ && a.rows_ == b.rows_; }

 private:
  std::vector<std::vector<T>> rows_;
  int32_t upper2_ = 0;
};

}  // namespace q
