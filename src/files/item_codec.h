#pragma once
// The item encoding of the race card and recovery files: items separated by commas, texts
// between double quotes, numbers in plain decimal with "." whatever the user's locale, flags as
// #TRUE#/#FALSE#, date-times as #yyyy-mm-dd hh:mm:ss#, lines ended by CR LF. The reader takes
// every form a writer may produce: LF or CR line ends, empty items, exponent forms, a date or a
// time alone; it works on UTF-8 text (the file boundary converts).
#include <cstdint>
#include <string>
#include <string_view>

#include "core/datetime.h"
#include "core/money.h"

namespace q {

enum class ItemKind { Empty, Plain, Quoted, Hashed };

struct Item {
  ItemKind Kind = ItemKind::Empty;
  std::string_view Text;  // between the quotes or number signs; trailing blanks of a plain item cut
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
  explicit ItemReader(std::string_view text) : s_(text) {}
  // The next item, or false at the end of the data. A line that ends with a comma gives one empty
  // item before the next line; blank lines give none.
  bool Next(Item& item);
  // Typed reads; the end of the data raises error 62 (input past end of file).
  std::string ReadText();
  int16_t Read16();
  int32_t Read32();
  Money ReadMoney();
  double ReadDouble();
  float ReadSingle();
  bool ReadFlag();
  DateTime ReadDate();
  // Text of the last item read (for messages that name it).
  std::string_view LastText() const { return last_.Text; }

 private:
  Item Require();
  void Terminate();
  std::string_view s_;
  size_t pos_ = 0;
  bool afterComma_ = false;
  Item last_;
};

// Builds file text. Each step writes its items separated by commas and either ends the line or
// leaves it open with a comma after its last item.
class ItemWriter {
 public:
  // Quoted; a double quote inside becomes an apostrophe and CR or LF a blank, so no text can break
  // the file.
  void Text(std::string_view s);
  void Int(long long v);
  void Amount(Money v);
  void Double(double v);  // a value that is not finite raises error 6: it could not be read back
  void Single(float v);
  void Flag(bool v);
  void Date(DateTime v);
  void EndLine();      // CR LF after the last item
  void EndLineOpen();  // a comma after the last item, then CR LF
  std::string& Out() { return out_; }

 private:
  void Sep();
  std::string out_;
  bool pending_ = false;
};

std::string DateItemText(DateTime v);  // "#yyyy-mm-dd hh:mm:ss#"

}  // namespace q
