// The item encoding: how items are split, and how each type is read and written.
#include "files/item_codec.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "core/errors.h"

using namespace q;

namespace {

std::vector<std::pair<ItemKind, std::string>> Split(std::string_view text) {
  ItemReader r(text);
  std::vector<std::pair<ItemKind, std::string>> out;
  Item item;
  while (r.Next(item)) out.push_back({item.Kind, std::string(item.Text)});
  return out;
}

Item Plain(std::string_view t) { return Item{ItemKind::Plain, t}; }

int ErrorOf(auto&& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.Number;
  }
  return 0;
}

TEST(ItemReaderTest, SplitsItemsAndLines) {
  using K = ItemKind;
  // A line left open gives one empty item before the next line; blank lines give none; LF and
  // CR alone end lines too; a quoted text keeps its commas and may span lines.
  auto items = Split("\"a,b\", 12 ,#TRUE#,\r\n\n5,,\"x\ny\"\r7 \n,");
  std::vector<std::pair<K, std::string>> want = {{K::Quoted, "a,b"}, {K::Plain, "12"}, {K::Hashed, "TRUE"}, {K::Empty, ""},
                                                 {K::Plain, "5"},    {K::Empty, ""},    {K::Quoted, "x\ny"},  {K::Plain, "7"},
                                                 {K::Empty, ""},     {K::Empty, ""}};
  EXPECT_EQ(items, want);
  EXPECT_TRUE(Split("").empty());
  EXPECT_TRUE(Split("\r\n  \r\n").empty());
  // Junk after a closing quote is skipped; an unclosed quote runs to the end.
  EXPECT_EQ(Split("\"a\"junk,b"), (std::vector<std::pair<K, std::string>>{{K::Quoted, "a"}, {K::Plain, "b"}}));
  EXPECT_EQ(Split("\"open"), (std::vector<std::pair<K, std::string>>{{K::Quoted, "open"}}));
  EXPECT_EQ(Split("#2024-01-01"), (std::vector<std::pair<K, std::string>>{{K::Hashed, "2024-01-01"}}));
}

// Quotes that do not pair up mark the item, and a typed read refuses it: its text may hold parts
// of other items. Blanks before the separator and line breaks inside the quotes are in order.
TEST(ItemReaderTest, QuotesThatDoNotPairUpAreRefused) {
  struct Case {
    const char* data;
    bool malformed;
  } cases[] = {
      {"\"a\"junk,b", true},       {"\"open", true},   {"\"a\"\"b\",c", true}, {"\"x\r\ny\",1", false},
      {"\"a\"  ,b", false},        {"\"a\"\t\r\n", false}, {"\"\"", false},
  };
  for (const Case& c : cases) {
    ItemReader split(c.data);
    Item item;
    ASSERT_TRUE(split.Next(item)) << c.data;
    EXPECT_EQ(item.Malformed, c.malformed) << c.data;
    ItemReader typed(c.data);
    EXPECT_EQ(ErrorOf([&] { typed.ReadText(); }), c.malformed ? ErrTypeMismatch : 0) << c.data;
  }
  // The racer name that lost its closing quote takes the rest of its line up to the next record's
  // opening quote: refused, not read as a name.
  ItemReader r("\"Alpha,0,#FALSE#\r\n\"%Racer `\",2");
  EXPECT_EQ(ErrorOf([&] { r.ReadText(); }), ErrTypeMismatch);
  EXPECT_EQ(r.Read16(), 2);
}

// The files' own code page: texts come back in UTF-8 and go out in Windows-1252, numbers and
// separators are the same bytes in both.
TEST(ItemCodecTest, TextsConvertBetweenTheCodePageAndUtf8) {
  ItemReader r("\"Caf\xE9 \x80\",12", TextCode::Win1252);
  EXPECT_EQ(r.ReadText(), "Caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(r.LastText(), "Caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(r.Read16(), 12);
  ItemWriter w(TextCode::Win1252);
  w.Text("Caf\xC3\xA9 \"\xE4\xB8\xAD\"");
  w.Amount(Money::Cents(-1050));
  w.EndLine();
  EXPECT_EQ(w.Out(), "\"Caf\xE9 '?'\",-10.5\r\n");
}

TEST(ItemReaderTest, TypedReadsAndTheEnd) {
  ItemReader r("\"x\",-32768,2147483647,1.5,#FALSE#\r\n");
  EXPECT_EQ(r.ReadText(), "x");
  EXPECT_EQ(r.Read16(), -32768);
  EXPECT_EQ(r.Read32(), 2147483647);
  EXPECT_EQ(r.ReadMoney(), Money::Cents(150));
  EXPECT_FALSE(r.ReadFlag());
  EXPECT_EQ(ErrorOf([&] { r.ReadText(); }), ErrInputPastEnd);
  ItemReader over("32768,-2147483649");
  EXPECT_EQ(ErrorOf([&] { over.Read16(); }), ErrOverflow);
  EXPECT_EQ(ErrorOf([&] { over.Read32(); }), ErrOverflow);
}

// A run with room ahead reads every item as a run without: the same items refused, the same
// values, and the reader left at the same place, whatever separator or junk follows.
TEST(ItemReaderTest, RunsWithRoomAheadReadAsRunsWithout) {
  enum Kind { Integer, Amount, Flag };
  struct Case {
    Kind kind;
    const char* text;
  } cases[] = {
      {Integer, "0"}, {Integer, "7"}, {Integer, "-7"}, {Integer, "12"}, {Integer, "12345678"}, {Integer, "123456789"},
      {Integer, "32767"}, {Integer, "32768"}, {Integer, "-32768"}, {Integer, "999999999999999999"},
      {Integer, "1234567890123456789"}, {Integer, "-"}, {Integer, ""}, {Integer, "+1"}, {Integer, "1.5"},
      {Integer, "0012"}, {Integer, "3a"}, {Integer, " 1"}, {Integer, "#TRUE#"},
      {Amount, "2"}, {Amount, "0"}, {Amount, "-2"}, {Amount, "2.5"}, {Amount, ".25"}, {Amount, "-.5"}, {Amount, "1."},
      {Amount, "."}, {Amount, "-"}, {Amount, ""}, {Amount, "12345678901234"}, {Amount, "123456789012345"},
      {Amount, "98765432.1234"}, {Amount, "1.23456"}, {Amount, "0.0001"}, {Amount, "9a"}, {Amount, "1e3"}, {Amount, "+2"},
      {Flag, "#TRUE#"}, {Flag, "#FALSE#"}, {Flag, "#true#"}, {Flag, "#TRUE"}, {Flag, "1"}, {Flag, ""},
  };
  // Each run reads the item and the integer after it; once taken, the reader reads the text
  // after those.
  auto read = [](auto run, ItemReader& r, Kind kind) {
    std::string value;
    switch (kind) {
      case Integer: value = std::to_string(run.Integer(INT16_MIN, INT16_MAX)); break;
      case Amount: value = std::to_string(run.Amount().Raw()); break;
      case Flag: value = run.Flag() ? "true" : "false"; break;
    }
    value += " " + std::to_string(run.Integer(INT32_MIN, INT32_MAX));
    if (!run.Take(r)) return std::string("refused");
    return value + " " + r.LastText() + " " + r.ReadText();
  };
  for (const Case& c : cases) {
    for (const char* end : {",", "\r\n", "\r", "\n", " ,", "x"}) {
      const std::string data = std::string(c.text) + end + "4321,\"next\"" + std::string(200, ' ');
      ItemReader plain(data), roomy(data);
      ASSERT_TRUE(roomy.HasRoomFor(2));
      const std::string want = read(ItemReader::Run(plain), plain, c.kind);
      EXPECT_EQ(read(ItemReader::RoomyRun(roomy), roomy, c.kind), want) << c.text << " then " << end;
    }
  }
  // What the runs read, told apart from what both might get wrong alike.
  const std::string record = "12345678,-98765432.1234,#FALSE#,2\r\n" + std::string(200, ' ');
  ItemReader r(record);
  ItemReader::RoomyRun run(r);
  EXPECT_EQ(run.Integer(INT32_MIN, INT32_MAX), 12345678);
  EXPECT_EQ(run.Amount(), Money::FromRaw(-987654321234));
  EXPECT_FALSE(run.Flag());
  EXPECT_EQ(run.Amount(), Money::Units(2));
  EXPECT_TRUE(run.Take(r));
  EXPECT_FALSE(ItemReader("1,2").HasRoomFor(1));
}

TEST(ItemConversionTest, Integers) {
  EXPECT_EQ(ItemInteger(Plain("+7"), -10, 10), 7);
  EXPECT_EQ(ItemInteger(Item{}, -10, 10), 0);
  EXPECT_EQ(ItemInteger(Item{ItemKind::Quoted, " 3 "}, -10, 10), 3);
  EXPECT_EQ(ErrorOf([] { ItemInteger(Plain("99999999999999999999999"), -10, 10); }), ErrOverflow);
  for (const char* bad : {"1.5", "1E3", "-", "12a", "0x10"})
    EXPECT_EQ(ErrorOf([&] { ItemInteger(Plain(bad), -100000, 100000); }), ErrTypeMismatch) << bad;
  EXPECT_EQ(ErrorOf([] { ItemInteger(Item{ItemKind::Hashed, "TRUE"}, -10, 10); }), ErrTypeMismatch);
}

TEST(ItemConversionTest, MoneyInEveryForm) {
  struct Case {
    const char* text;
    int64_t raw;
  } cases[] = {{"2.5", 25000},     {".25", 2500},        {"-.25", -2500}, {"0.0001", 1},     {"1E-04", 1},
               {"2.5E+2", 2500000}, {"1e3", 10000000},   {"-0", 0},       {"0.00005", 0},    {"0.00015", 2},
               {"1E-999999", 0},   {"007.50", 75000},    {"", 0},         {"922337203685477.5807", INT64_MAX},
               {"+3", 30000},      {"1.", 10000},        {"-0.0000", 0},  {"99999999999999.9999", 999999999999999999},
               {"-12.34567", -123457}, {"000000000000000000012.5", 125000}};
  for (const Case& c : cases) EXPECT_EQ(ItemMoney(Plain(c.text)).Raw(), c.raw) << c.text;
  for (const char* over : {"922337203685477.5808", "1E+20", "1E+999999999"})
    EXPECT_EQ(ErrorOf([&] { ItemMoney(Plain(over)); }), ErrOverflow) << over;
  for (const char* bad : {"1,5", "$5", "1.2.3", "E5", "."}) EXPECT_EQ(ErrorOf([&] { ItemMoney(Plain(bad)); }), ErrTypeMismatch) << bad;
}

TEST(ItemConversionTest, DoublesAndSingles) {
  EXPECT_DOUBLE_EQ(ItemDouble(Plain("1E-05")), 1e-5);
  EXPECT_DOUBLE_EQ(ItemDouble(Plain(".5")), 0.5);
  EXPECT_DOUBLE_EQ(ItemDouble(Plain("-2.5e+1")), -25.0);
  EXPECT_EQ(ItemDouble(Plain("1E-400")), 0.0);
  EXPECT_EQ(ErrorOf([] { ItemDouble(Plain("1E+400")); }), ErrOverflow);
  EXPECT_EQ(ErrorOf([] { ItemSingle(Plain("1E+39")); }), ErrOverflow);
  for (const char* bad : {"inf", "nan", "0x1p3", "1,5"}) EXPECT_EQ(ErrorOf([&] { ItemDouble(Plain(bad)); }), ErrTypeMismatch) << bad;
  EXPECT_EQ(ItemSingle(Plain("15.5")), 15.5f);
}

TEST(ItemConversionTest, FlagsAndDates) {
  EXPECT_TRUE(ItemFlag(Item{ItemKind::Hashed, "true"}));
  EXPECT_FALSE(ItemFlag(Item{ItemKind::Hashed, "FALSE"}));
  EXPECT_FALSE(ItemFlag(Item{}));
  EXPECT_TRUE(ItemFlag(Plain("-1")));
  EXPECT_EQ(ErrorOf([] { ItemFlag(Item{ItemKind::Hashed, "NULL"}); }), ErrTypeMismatch);
  EXPECT_EQ(ItemDate(Item{ItemKind::Hashed, "2024-05-31 14:07:09"}), DateTime::FromParts(2024, 5, 31, 14, 7, 9));
  EXPECT_EQ(ItemDate(Item{ItemKind::Hashed, "2024-05-31"}), DateTime::FromParts(2024, 5, 31));
  EXPECT_EQ(ItemDate(Item{ItemKind::Hashed, "14:07:09"}), DateTime::FromParts(1899, 12, 30, 14, 7, 9));
  EXPECT_EQ(ItemDate(Item{ItemKind::Hashed, "9:05"}), DateTime::FromParts(1899, 12, 30, 9, 5, 0));
  EXPECT_EQ(ItemDate(Item{}), DateTime{});
  for (const char* bad : {"2024-02-30", "2024-05-31 24:00:00", "12:60", "2024/05/31", "", "2024-05-31 1"})
    EXPECT_EQ(ErrorOf([&] { ItemDate(Item{ItemKind::Hashed, bad}); }), ErrTypeMismatch) << bad;
  EXPECT_EQ(ErrorOf([] { ItemDate(Plain("2024-05-31")); }), ErrTypeMismatch);
}

TEST(ItemWriterTest, WritesEveryTypeAndReadsItBack) {
  ItemWriter w;
  w.Text("say \"hi\"\r\nbye");
  w.Int(-32768);
  w.Amount(Money::Cents(-25));
  w.Double(1e-5);
  w.Double(0.1);
  w.Double(1e20);
  w.Single(15.5f);
  w.Flag(true);
  w.Date(DateTime::FromParts(2024, 5, 31, 14, 7, 9));
  w.EndLineOpen();
  w.Int(1);
  w.EndLine();
  EXPECT_EQ(w.Out(), "\"say 'hi'  bye\",-32768,-0.25,1E-05,0.1,1E+20,15.5,#TRUE#,#2024-05-31 14:07:09#,\r\n1\r\n");
  EXPECT_EQ(ErrorOf([&] { w.Double(std::numeric_limits<double>::quiet_NaN()); }), ErrOverflow);
  for (long long v : {0LL, 9LL, 10LL, 99LL, 100LL, -1LL, -100LL, 123456LL, 2147483647LL, LLONG_MAX, LLONG_MIN}) {
    ItemWriter i;
    i.Int(v);
    EXPECT_EQ(i.Out(), std::to_string(v));
  }
  for (int64_t raw : {int64_t{0}, int64_t{90000}, int64_t{100000}, int64_t{-10000}, int64_t{1}, int64_t{123456789}, INT64_MAX, INT64_MIN + 1}) {
    ItemWriter m;
    m.Amount(Money::FromRaw(raw));
    EXPECT_EQ(m.Out(), Money::FromRaw(raw).ToPlainString());
    EXPECT_EQ(ItemMoney(Plain(m.Out())).Raw(), raw) << m.Out();
  }
  // Doubles and singles come back to the same value.
  for (double v : {1.0 / 3.0, -2.2250738585072014e-308, 1.7976931348623157e308, 123456.789, -0.0}) {
    ItemWriter d;
    d.Double(v);
    ItemReader r(d.Out());
    double back = r.ReadDouble();
    EXPECT_EQ(back, v) << d.Out();
    EXPECT_EQ(std::signbit(back), std::signbit(v));
  }
  for (float v : {0.1f, 33.333332f, 3.4028235e38f, 1e-30f}) {
    ItemWriter s;
    s.Single(v);
    ItemReader r(s.Out());
    EXPECT_EQ(r.ReadSingle(), v) << s.Out();
  }
}

}  // namespace
