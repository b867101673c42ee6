#pragma once
// The item encoding of the race card and recovery files: items separated by commas, texts
// between double quotes, numbers in plain decimal with "." whatever the user's locale, flags as
// #TRUE#/#FALSE#, date-times as #yyyy-mm-dd hh:mm:ss#, lines ended by CR LF. The reader takes
// every form a writer may produce: LF or CR line ends, empty items, exponent forms, a date or a
// time alone. Reader and writer work on the data as it is coded (UTF-8, or the files' own
// Windows-1252) and convert only the texts they hand over or take in; every separator is ASCII,
// so items split the same in both codes.
#include <cstdint>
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
  std::string_view Text;  // between the quotes or number signs; trailing blanks of a plain item cut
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
  // error 13. Texts come back in UTF-8.
  std::string ReadText();
  int16_t Read16();
  int32_t Read32();
  Money ReadMoney();
  double ReadDouble();
  float ReadSingle();
  bool ReadFlag();
  DateTime ReadDate();
  // Text of the last item read, in UTF-8 (for messages that name it).
  std::string LastText() const;

 private:
  Item Require();
  void EndItem();
  std::string_view s_;
  size_t pos_ = 0;
  bool afterComma_ = false;
  TextCode code_;
  Item last_;
};

// Builds file data. Each step writes its items separated by commas and either ends the line or
// leaves it open with a comma after its last item. Texts are taken in UTF-8 and written in the
// writer's code.
class ItemWriter {
 public:
  explicit ItemWriter(TextCode code = TextCode::Utf8) : code_(code) {}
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
  void Sep() {
    if (pending_) out_ += ',';
    pending_ = true;
  }
  std::string out_;
  bool pending_ = false;
  TextCode code_;
};

std::string DateItemText(DateTime v);  // "#yyyy-mm-dd hh:mm:ss#"

}  // namespace q
