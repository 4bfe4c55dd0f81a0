// The lenient leading-number rule and the column reader.
#include <gtest/gtest.h>

#include <string>

#include "stats/column_text.h"
#include "stats/number_reading.h"

namespace kalvemir {
namespace {

struct ReadingCase {
  const char* text;
  double value;
};

class LeadingNumberTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(LeadingNumberTest, ReadsTheNumberAtTheStart) {
  const NumberReading r = ReadLeadingNumber(GetParam().text);
  EXPECT_FALSE(r.TooLarge);
  EXPECT_EQ(r.Value, GetParam().value) << '"' << GetParam().text << '"';
}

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

TEST(LeadingNumber, ValuesBeyondTheDoubleRangeAreTooLarge) {
  for (const char* text : {"1e400", "-1e400", "1.8e308", "1e99999999999"}) {
    EXPECT_TRUE(ReadLeadingNumber(text).TooLarge) << text;
  }
}

TEST(LeadingNumber, AHundredThousandDigitLineReadsExactly) {
  const std::string digits = "1" + std::string(99999, '0');  // 1e99999: too large
  EXPECT_TRUE(ReadLeadingNumber(digits).TooLarge);
  const std::string small = "0." + std::string(99990, '0') + "1";
  EXPECT_EQ(ReadLeadingNumber(small).Value, 0.0);
  const std::string long_mantissa = "1." + std::string(100000, '3');
  EXPECT_DOUBLE_EQ(ReadLeadingNumber(long_mantissa).Value, 4.0 / 3.0);
}

TEST(LeadingNumber, NulBytesEndTheNumber) {
  const std::string text("42\0" "7", 4);
  EXPECT_EQ(ReadLeadingNumber(text).Value, 42);
}

TEST(ReadColumn, EveryLineBreakConventionEndsALine) {
  for (const char* text : {"1\r\n2\r\n3\r\n", "1\n2\n3\n", "1\r2\r3\r", "1\r\n2\n3\r"}) {
    const ColumnReading r = ReadColumn(text);
    ASSERT_EQ(r.Values.size(), 3u) << text;
    EXPECT_EQ(r.Values[2], 3);
  }
}

TEST(ReadColumn, AFinalLineWithoutBreakIsReadWhenItHoldsSomething) {
  EXPECT_EQ(ReadColumn("5\r\n7").Values, (std::vector<double>{5, 7}));
  EXPECT_EQ(ReadColumn("5\r\n \t ").Values, (std::vector<double>{5}));
  EXPECT_EQ(ReadColumn("5\r\nkg").Values, (std::vector<double>{5, 0}));
}

TEST(ReadColumn, NoLineAtAllIsNoData) {
  EXPECT_TRUE(ReadColumn("").NoData);
  EXPECT_TRUE(ReadColumn("   \t").NoData);
  const ColumnReading one_empty_line = ReadColumn("\n");
  EXPECT_FALSE(one_empty_line.NoData);
  EXPECT_EQ(one_empty_line.Values, (std::vector<double>{0}));
}

TEST(ReadColumn, BlankLinesInTheMiddleAreZeros) {
  EXPECT_EQ(ReadColumn("1\r\n\r\n3\r\n").Values, (std::vector<double>{1, 0, 3}));
}

TEST(ReadColumn, ScansAtMostTenThousandAndOneLines) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "1e400\r\n";
  text.replace(0, 7, "5\r\n\r\n");  // line 1 "5", line 2 empty: shifts everything by one line
  ColumnReading r = ReadColumn(text);
  EXPECT_EQ(r.Values.size(), static_cast<std::size_t>(kLinesScanned));
  EXPECT_EQ(r.TooLargeLine, 3);

  std::string big;
  for (int i = 0; i < 10000; ++i) big += "2\r\n";
  big += "1e400\r\n";
  EXPECT_EQ(ReadColumn(big).TooLargeLine, 10001);
  big += "1e400\r\n";
  std::string clean;
  for (int i = 0; i < 10001; ++i) clean += "2\r\n";
  clean += "1e400\r\n";  // line 10002 is never read
  EXPECT_EQ(ReadColumn(clean).TooLargeLine, 0);
}

}  // namespace
}  // namespace kalvemir
