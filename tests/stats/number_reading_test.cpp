// The lenient leading-number rule and the column reader.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "stats/column_text.h"
#include "stats/number_reading.h"

namespace kalvemir {
namespace {

// A text and the value ReadLeadingNumber must give for it.
struct ReadingCase {
  const char* text;
  double value;
};

class LeadingNumberTest : public ::testing::TestWithParam<ReadingCase> {};

// No case here is out of range, so TooLarge must stay false and the value must match exactly.
TEST_P(LeadingNumberTest, ReadsTheNumberAtTheStart) {
  const NumberReading r = ReadLeadingNumber(GetParam().text);
  EXPECT_FALSE(r.TooLarge);
  EXPECT_EQ(r.Value, GetParam().value) << '"' << GetParam().text << '"';
}

// The rule as these cases show it. Blanks are skipped before the number, after a sign and between
// digits ("1 000" is 1000, "\t5\t6" is 56, "1 e 2" is 100). A comma or a second point ends the
// number. The exponent letter may be e, E, d or D, and a letter with no digits after it is ignored
// ("1e+" is 1). Underflow gives 0. Text that does not start as a number gives 0, and so do "inf",
// "nan" and "0x10" past its leading 0.
INSTANTIATE_TEST_SUITE_P(
    Rule, LeadingNumberTest,
    ::testing::Values(ReadingCase{"", 0}, ReadingCase{"12 kg", 12}, ReadingCase{"1,5", 1},
                      ReadingCase{"1 000", 1000}, ReadingCase{"  -3.25", -3.25}, ReadingCase{"+7", 7},
                      ReadingCase{"- 4", -4}, ReadingCase{"\t5\t6", 56}, ReadingCase{".5", 0.5},
                      ReadingCase{"5.", 5}, ReadingCase{".", 0}, ReadingCase{"-", 0}, ReadingCase{"abc", 0},
                      ReadingCase{"1.2.3", 1.2}, ReadingCase{"1e3", 1000}, ReadingCase{"1E-2", 0.01},
                      ReadingCase{"2.5D2", 250}, ReadingCase{"2.5d+2", 250}, ReadingCase{"1e", 1},
                      ReadingCase{"1e+", 1}, ReadingCase{"3e2x", 300}, ReadingCase{"1 e 2", 100},
                      ReadingCase{"0.1", 0.1}, ReadingCase{"000123.4500", 123.45}, ReadingCase{"-0", 0},
                      ReadingCase{"1e-400", 0}, ReadingCase{"0e99999", 0}, ReadingCase{"inf", 0},
                      ReadingCase{"nan", 0}, ReadingCase{"0x10", 0}, ReadingCase{"$5", 0},
                      ReadingCase{"12\n", 12}, ReadingCase{"1.7976931348623157e308", 1.7976931348623157e308},
                      ReadingCase{"0.000000000000000000001234", 1.234e-21}));

// Either sign past the double range is flagged, including an exponent too long to fit in an int.
TEST(LeadingNumber, ValuesBeyondTheDoubleRangeAreTooLarge) {
  for (const char* text : {"1e400", "-1e400", "1.8e308", "1e99999999999"}) {
    EXPECT_TRUE(ReadLeadingNumber(text).TooLarge) << text;
  }
}

// Lines of about 100000 characters are read whole. A 1 followed by 99999 zeros is too large, a
// tiny fraction underflows to 0, and a long run of 3s comes within four ulps of 4/3.
TEST(LeadingNumber, AHundredThousandDigitLineReadsExactly) {
  const std::string digits = "1" + std::string(99999, '0');  // 1e99999: too large
  EXPECT_TRUE(ReadLeadingNumber(digits).TooLarge);
  const std::string small = "0." + std::string(99990, '0') + "1";
  EXPECT_EQ(ReadLeadingNumber(small).Value, 0.0);
  const std::string long_mantissa = "1." + std::string(100000, '3');
  EXPECT_DOUBLE_EQ(ReadLeadingNumber(long_mantissa).Value, 4.0 / 3.0);
}

// The length is given explicitly so that the NUL stays in the string. Reading stops at the NUL,
// giving 42 rather than 427.
TEST(LeadingNumber, NulBytesEndTheNumber) {
  const std::string text("42\0" "7", 4);
  EXPECT_EQ(ReadLeadingNumber(text).Value, 42);
}

// End is the offset just past the number. It takes in inner blanks ("1 000" ends at 5) and a bare
// exponent letter ("1e" ends at 2), and stops before trailing text. When nothing is found, End is
// 0.
TEST(LeadingNumber, TellsWhetherANumberWasFoundAndWhereItEnds) {
  struct Case {
    const char* text;
    bool found;
    std::size_t end;
  };
  for (const Case& c : {Case{"12 kg", true, 2}, Case{"1 000", true, 5}, Case{"  -3.5e2x", true, 8},
                        Case{"61,9", true, 2}, Case{"1e", true, 2}, Case{"0", true, 1}, Case{"abc", false, 0},
                        Case{"", false, 0}, Case{" - ", false, 0}, Case{".", false, 0}, Case{"-.5 ", true, 3}}) {
    const NumberReading r = ReadLeadingNumber(c.text);
    EXPECT_EQ(r.Found, c.found) << '"' << c.text << '"';
    EXPECT_EQ(r.End, c.end) << '"' << c.text << '"';
  }
}

// CRLF, LF, lone CR, a mix of all three, and a missing final break all give the same three values.
TEST(ReadColumn, EveryLineBreakConventionEndsALine) {
  for (const char* text : {"1\r\n2\r\n3\r\n", "1\n2\n3\n", "1\r2\r3\r", "1\r\n2\n3\r", "1\n2\n3"}) {
    const ColumnReading r = ReadColumn(text);
    EXPECT_EQ(r.Refusal, ColumnRefusal::None) << text;
    EXPECT_EQ(r.Values, (std::vector<double>{1, 2, 3})) << text;
  }
}

// A final line without a break is ignored if it holds only blanks. If it holds text, it is refused
// and quoted.
TEST(ReadColumn, AFinalLineWithoutBreakIsReadWhenItHoldsSomething) {
  EXPECT_EQ(ReadColumn("5\r\n7").Values, (std::vector<double>{5, 7}));
  EXPECT_EQ(ReadColumn("5\r\n \t ").Values, (std::vector<double>{5}));
  const ColumnReading kg = ReadColumn("5\r\nkg");
  EXPECT_EQ(kg.Refusal, ColumnRefusal::NoNumber);
  EXPECT_EQ(kg.Line, 2);
  EXPECT_EQ(kg.Quoted, "kg");
}

// A line with no number that comes before any value, such as a heading, does not refuse the
// column. If no line holds a value at all, the result is NoData with no values.
TEST(ReadColumn, TextWithoutAValueIsNoData) {
  for (const char* text : {"", "   \t", "\n", "\r\n\r\n \r\n", "Flow (m3/s)\r\n", "\r\nheading\r\n\t\r\n"}) {
    const ColumnReading r = ReadColumn(text);
    EXPECT_EQ(r.Refusal, ColumnRefusal::NoData) << '"' << text << '"';
    EXPECT_TRUE(r.Values.empty());
  }
}

TEST(ReadColumn, LineNumbersCountEveryLineBlankOnesIncluded) {
  const ColumnReading r = ReadColumn("Flow\r\n\r\n1\n\r2\r\n  NA  \r\n3\r\n");
  EXPECT_EQ(r.Refusal, ColumnRefusal::NoNumber);
  EXPECT_EQ(r.Line, 6);  // Flow, blank, 1, blank (LF then CR), 2, NA
  EXPECT_EQ(r.Quoted, "NA");
  EXPECT_TRUE(r.Values.empty()) << "a refusal keeps no values";
}

// Quotes hold at most 40 characters, counted as UTF-8 characters rather than bytes: 40 two-byte
// characters make 80 bytes. The quote starts at the first non-blank character. In the comma case
// it is "1," and 38 digits, 40 characters in all.
TEST(ReadColumn, RefusalsQuoteFortyCharactersWithoutCuttingACharacter) {
  const std::string accented = "\xc3\xa9";  // one character, two bytes
  std::string long_text;
  for (int i = 0; i < 50; ++i) long_text += accented;
  const ColumnReading no_number = ReadColumn("1\r\n\t " + long_text + " \t\r\n");
  ASSERT_EQ(no_number.Refusal, ColumnRefusal::NoNumber);
  EXPECT_EQ(no_number.Quoted.size(), 80u);
  EXPECT_EQ(no_number.Quoted, long_text.substr(0, 80));

  const ColumnReading comma = ReadColumn("1\r\n  1,234567890123456789012345678901234567890123 m\t5\r\n");
  ASSERT_EQ(comma.Refusal, ColumnRefusal::DecimalComma);
  EXPECT_EQ(comma.Line, 2);
  EXPECT_EQ(comma.Quoted, "1,23456789012345678901234567890123456789");
}

TEST(ReadColumn, ACommaRefusesOnlyBetweenANumberAndADigit) {
  struct Case {
    const char* text;
    ColumnRefusal refusal;
    double value;
  };
  for (const Case& c : {Case{"61,9", ColumnRefusal::DecimalComma, 0}, Case{"1 , 5", ColumnRefusal::DecimalComma, 0},
                        Case{"1.5,3", ColumnRefusal::DecimalComma, 0}, Case{"2e3,1", ColumnRefusal::DecimalComma, 0},
                        Case{"5,", ColumnRefusal::None, 5}, Case{"5, kg", ColumnRefusal::None, 5},
                        Case{"5 kg, 3", ColumnRefusal::None, 5}, Case{"5\t,3", ColumnRefusal::None, 5}}) {
    const ColumnReading r = ReadColumn(std::string("1\n") + c.text + "\n");
    EXPECT_EQ(r.Refusal, c.refusal) << c.text;
    if (c.refusal == ColumnRefusal::None) {
      EXPECT_EQ(r.Values, (std::vector<double>{1, c.value})) << c.text;
    }
  }
}

// SeveralColumns is set by non-blank text after a tab anywhere in the column. That includes a
// leading tab before the number and a heading line that is otherwise skipped. A tab followed only
// by blanks does not set it.
TEST(ReadColumn, TextAfterATabMarksSeveralColumns) {
  struct Case {
    const char* text;
    bool several;
    std::vector<double> values;
  };
  for (const Case& c : {Case{"1\t2\n3\n", true, {1, 3}}, Case{"1\t\t \n3\t\n", false, {1, 3}},
                        Case{"\t5\n6\n", true, {5, 6}}, Case{"a\tb\n1\n", true, {1}},
                        Case{" 7 \n8\n", false, {7, 8}}}) {
    const ColumnReading r = ReadColumn(c.text);
    EXPECT_EQ(r.SeveralColumns, c.several) << c.text;
    EXPECT_EQ(r.Values, c.values) << c.text;
  }
}

TEST(ReadColumn, ScansAtMostTenThousandAndOneValues) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "1e400\r\n";
  text.replace(0, 7, "5\r\n\r\n");  // line 1 "5", line 2 empty: the first too large is line 3
  const ColumnReading r = ReadColumn(text);
  EXPECT_EQ(r.Refusal, ColumnRefusal::TooLarge);
  EXPECT_EQ(r.Line, 3);

  std::string big;
  for (int i = 0; i < 10000; ++i) big += "2\r\n";
  big += "1e400\r\n";
  EXPECT_EQ(ReadColumn(big).Line, 10001);
  std::string clean;
  for (int i = 0; i < 10001; ++i) clean += "2\r\n\r\n";  // blank lines do not count as values
  clean += "1e400\r\nNA\r\n";  // never read
  const ColumnReading full = ReadColumn(clean);
  EXPECT_EQ(full.Refusal, ColumnRefusal::None);
  EXPECT_EQ(full.Values.size(), static_cast<std::size_t>(kLinesScanned));
}

}  // namespace
}  // namespace kalvemir

namespace kalvemir {
namespace {

// Short numbers take a quicker path than long ones; both must give the nearest double,
// as the C library's conversion does. Random texts around the edge of the quick path:
// 1 to 17 significant digits, points anywhere, exponents from -30 to 30, leading zeros.
TEST(LeadingNumber, ShortAndLongNumbersReadAsTheNearestDouble) {
  // Each random text is compared with strtod bit for bit. A zero result is expected as +0.0, so
  // the reader must never give -0.0, even for "-0.000".
  std::mt19937_64 random(20261213);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> count(1, 17);
  std::uniform_int_distribution<int> exponent(-30, 30);
  std::uniform_int_distribution<int> coin(0, 3);
  for (int trial = 0; trial < 200000; ++trial) {
    std::string text;
    if (coin(random) == 0) text += '-';
    if (coin(random) == 0) text += "00";
    const int digits = count(random);
    // A point position equal to digits never matches in the loop below, so it means no point.
    // Position 0 gives a leading point such as ".123".
    const int point = std::uniform_int_distribution<int>(0, digits)(random);
    for (int i = 0; i < digits; ++i) {
      if (i == point) text += '.';
      text += static_cast<char>('0' + digit(random));
    }
    if (coin(random) != 0) text += "e" + std::to_string(exponent(random));
    const double expected = std::strtod(text.c_str(), nullptr);
    const NumberReading reading = ReadLeadingNumber(text);
    ASSERT_TRUE(reading.Found) << text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(reading.Value), std::bit_cast<std::uint64_t>(expected == 0.0 ? 0.0 : expected))
        << text << " read as " << reading.Value;
  }
}


// A text that is nothing but a plain number is read in one tight pass; the same text
// followed by a blank goes the general way. Both must agree in every field, across
// signs, leading zeros, points, every exponent letter, bare exponent letters and long
// exponents.
TEST(LeadingNumber, PlainNumbersReadAsTheGeneralRuleReadsThem) {
  // The same text is read with and without a trailing blank, and the two readings are compared in
  // every field, including the bits of the value.
  std::mt19937_64 random(7);
  auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const char* const signs[] = {"", "", "-", "+"};
  const char* const letters[] = {"e", "E", "d", "D"};
  const char* const exponent_signs[] = {"", "-", "+"};
  for (int trial = 0; trial < 100000; ++trial) {
    std::string text = signs[pick(4)];
    // Zero digits leaves a text with no mantissa, such as "-" or "-.e5", which checks that Found
    // agrees when no number is present.
    const int digits = pick(19);
    // The result ranges from -1 (no point) up to digits (a trailing point, added after the loop).
    const int point = pick(digits + 2) - 1;  // -1: no point
    const bool zeros = pick(3) == 0;
    for (int i = 0; i < digits; ++i) {
      if (i == point) text += '.';
      text += static_cast<char>('0' + (zeros ? 0 : pick(10)));
    }
    if (point == digits) text += '.';
    if (pick(2) == 0) {
      text += letters[pick(4)];
      text += exponent_signs[pick(3)];
      // Zero exponent digits leaves a bare letter. Six digits can go past the double range and
      // make TooLarge true.
      const int exponent_digits = pick(7);
      for (int i = 0; i < exponent_digits; ++i) text += static_cast<char>('0' + pick(10));
    }
    const NumberReading plain = ReadLeadingNumber(text);
    const NumberReading general = ReadLeadingNumber(text + " ");
    ASSERT_EQ(plain.Found, general.Found) << '"' << text << '"';
    ASSERT_EQ(plain.TooLarge, general.TooLarge) << '"' << text << '"';
    ASSERT_EQ(plain.End, general.End) << '"' << text << '"';
    ASSERT_EQ(std::bit_cast<std::uint64_t>(plain.Value), std::bit_cast<std::uint64_t>(general.Value))
        << '"' << text << '"';
  }
}

// Columns built at random, with what the reader must find known from how they were
// built: cells padded with blanks, a second column after a tab on some lines, stray control
// characters after a number, every line break convention, lines of every length around
// the eight characters the line scan takes at a time, and now and then a line that holds no
// number.
TEST(ReadColumn, RandomColumnsReadAsBuilt) {
  // Each random column is read, and the result is compared with the values, the SeveralColumns
  // flag and any refused line known from how the text was built.
  std::mt19937_64 random(20261214);
  auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const char* const breaks[] = {"\r\n", "\n", "\r"};
  const char* const pads[] = {"", " ", "\t", "  \t ", "        "};
  for (int trial = 0; trial < 3000; ++trial) {
    std::string text;
    std::vector<double> expected;
    bool several = false;
    int bad_line = 0;
    const int lines = 1 + pick(30);
    for (int line = 1; line <= lines; ++line) {
      if (line > 1 && bad_line == 0 && pick(60) == 0) {
        bad_line = line;
        text += std::string(pads[pick(5)]) + "n/a" + breaks[pick(3)];
        continue;
      }
      std::string number = pick(4) == 0 ? "-" : "";
      const int digits = 1 + pick(18);
      for (int i = 0; i < digits; ++i) number += static_cast<char>('0' + pick(10));
      // Inserting at size minus 0 to digits-1 puts the point after at least one digit. An offset
      // of 0 gives a trailing point such as "12.".
      if (pick(2) == 0) number.insert(number.size() - static_cast<std::size_t>(pick(digits)), ".");
      // The value is normalised to +0.0, as in the test above, because texts such as "-000" must
      // read as positive zero.
      if (bad_line == 0) expected.push_back(std::strtod(number.c_str(), nullptr) == 0.0 ? 0.0 : std::strtod(number.c_str(), nullptr));
      // A tab before the number leaves the first column empty: the number stands in a later one.
      const std::string pad = pads[pick(5)];
      several = several || (bad_line == 0 && pad.find('\t') != std::string::npos);
      // The trailing pad is empty, a blank or a tab. A tab there with nothing after it on the line
      // does not mark a second column.
      const std::string trailing = pads[pick(3)];
      text += pad + number + trailing;
      switch (pick(5)) {
        case 0:
          text += "\tdate " + std::to_string(pick(1000));
          several = several || bad_line == 0;
          break;
        case 1:
          // Text after a tab is a second column, whatever it is.
          text += std::string("\x0b\0 kg", 5);
          several = several || (bad_line == 0 && trailing.find('\t') != std::string::npos);
          break;
        default:
          break;
      }
      text += breaks[pick(3)];
    }
    const ColumnReading r = ReadColumn(text);
    // On a refusal only the line and the quote are checked. The flags and values from lines before
    // the refusal are not compared.
    if (bad_line != 0) {
      ASSERT_EQ(r.Refusal, ColumnRefusal::NoNumber) << text;
      ASSERT_EQ(r.Line, bad_line) << text;
      ASSERT_EQ(r.Quoted, "n/a");
      continue;
    }
    ASSERT_EQ(r.Refusal, ColumnRefusal::None) << text;
    ASSERT_EQ(r.SeveralColumns, several) << text;
    ASSERT_EQ(r.Values.size(), expected.size()) << text;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(std::bit_cast<std::uint64_t>(r.Values[i]), std::bit_cast<std::uint64_t>(expected[i])) << text;
    }
  }
}

}  // namespace
}  // namespace kalvemir
