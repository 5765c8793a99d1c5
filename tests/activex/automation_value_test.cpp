// Automation values and their conversions: what the dispatcher does to arguments and what a
// property bag does to its items; the ANSI code page of the control's texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activex/automation_value.h"
#include "activex/wide_text.h"

namespace {

using namespace automation;

// Checks how automation values change type and how texts cross between UTF-16, the ANSI code page
// and UTF-8. The conversions are table driven: a row names a source value, a target type and the
// expected HRESULT, and ChangeTypeTest runs ChangeType over it. The value tests pin down null
// against empty BSTRs and the raw number behind a VARIANT_BOOL. The text tests use round trips,
// then inputs that have no exact counterpart on the other side.
struct ConversionCase {
  const char* name;
  AutomationValue from;
  VarType to;
  HRESULT result;
  AutomationValue expected;  // when result is kS_OK
};

// GoogleTest finds this overload through the type's namespace, so a failing row is printed by its
// name instead of as raw bytes.
void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.name; }

class ChangeTypeTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ChangeTypeTest, ConvertsOrRefuses) {
  const ConversionCase& c = GetParam();
  const ConversionResult converted = ChangeType(c.from, c.to);
  EXPECT_EQ(converted.Result, c.result);
  // A refused row leaves expected as an Empty value, so comparing it would say nothing about the
  // refusal.
  if (c.result == kS_OK) {
    EXPECT_EQ(converted.Value, c.expected) << converted.Value.Display();
  }
}

// Text that is no number gives a type mismatch, while a number outside the target's range gives an
// overflow: "eighty" against "70000" for UI2. Halves go to the even neighbour, so 2.5 becomes 2
// and 3.5 becomes 4. True is -1 as a number and therefore "-1" as text, not "True". An Empty value
// converts to 0, False or "", but an empty text is refused as a number. GoogleTest builds test
// names from the row names, so these must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Conversions, ChangeTypeTest,
    testing::Values(
        ConversionCase{"TextToUI2", AutomationValue::Text("8080"), VarType::UI2, kS_OK, AutomationValue::UI2(8080)},
        ConversionCase{"TextWithBlanksToUI2", AutomationValue::Text(" 80 "), VarType::UI2, kS_OK, AutomationValue::UI2(80)},
        ConversionCase{"WordToUI2", AutomationValue::Text("eighty"), VarType::UI2, kDISP_E_TYPEMISMATCH, {}},
        ConversionCase{"EmptyTextToUI2", AutomationValue::Text(""), VarType::UI2, kDISP_E_TYPEMISMATCH, {}},
        ConversionCase{"NullBstrToUI2", AutomationValue::NullBstr(), VarType::UI2, kDISP_E_TYPEMISMATCH, {}},
        ConversionCase{"TooLargeTextToUI2", AutomationValue::Text("70000"), VarType::UI2, kDISP_E_OVERFLOW, {}},
        ConversionCase{"NegativeTextToUI2", AutomationValue::Text("-1"), VarType::UI2, kDISP_E_OVERFLOW, {}},
        ConversionCase{"FractionRoundsHalfToEven", AutomationValue::Text("2.5"), VarType::I4, kS_OK, AutomationValue::I4(2)},
        ConversionCase{"NegativeTextToI4", AutomationValue::Text("-3"), VarType::I4, kS_OK, AutomationValue::I4(-3)},
        ConversionCase{"TrueWordToBool", AutomationValue::Text("True"), VarType::BOOL, kS_OK, AutomationValue::Bool(true)},
        ConversionCase{"FalseWordAnyCaseToBool", AutomationValue::Text("FALSE"), VarType::BOOL, kS_OK, AutomationValue::Bool(false)},
        ConversionCase{"MinusOneTextToBool", AutomationValue::Text("-1"), VarType::BOOL, kS_OK, AutomationValue::Bool(true)},
        ConversionCase{"ZeroTextToBool", AutomationValue::Text("0"), VarType::BOOL, kS_OK, AutomationValue::Bool(false)},
        ConversionCase{"YesToBool", AutomationValue::Text("yes"), VarType::BOOL, kDISP_E_TYPEMISMATCH, {}},
        ConversionCase{"FiveToBoolIsTrue", AutomationValue::I4(5), VarType::BOOL, kS_OK, AutomationValue::Bool(true)},
        ConversionCase{"TrueToI4IsMinusOne", AutomationValue::Bool(true), VarType::I4, kS_OK, AutomationValue::I4(-1)},
        ConversionCase{"TrueToText", AutomationValue::Bool(true), VarType::BSTR, kS_OK, AutomationValue::Text("-1")},
        ConversionCase{"UI2ToText", AutomationValue::UI2(65535), VarType::BSTR, kS_OK, AutomationValue::Text("65535")},
        ConversionCase{"I4ToUI2InRange", AutomationValue::I4(443), VarType::UI2, kS_OK, AutomationValue::UI2(443)},
        ConversionCase{"I4ToUI2OutOfRange", AutomationValue::I4(65536), VarType::UI2, kDISP_E_OVERFLOW, {}},
        ConversionCase{"UI4ToI4OutOfRange", AutomationValue::UI4(0x80000000u), VarType::I4, kDISP_E_OVERFLOW, {}},
        ConversionCase{"TextToUI4", AutomationValue::Text("4294967295"), VarType::UI4, kS_OK, AutomationValue::UI4(4294967295u)},
        ConversionCase{"EmptyToUI2", AutomationValue(), VarType::UI2, kS_OK, AutomationValue::UI2(0)},
        ConversionCase{"EmptyToBool", AutomationValue(), VarType::BOOL, kS_OK, AutomationValue::Bool(false)},
        ConversionCase{"EmptyToText", AutomationValue(), VarType::BSTR, kS_OK, AutomationValue::Bstr(u"")},
        ConversionCase{"RealToI2RoundsHalfToEven", AutomationValue::R8(3.5), VarType::I2, kS_OK, AutomationValue::I2(4)},
        ConversionCase{"TextToEmptyIsBadType", AutomationValue::Text("1"), VarType::Empty, kDISP_E_BADVARTYPE, {}}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

TEST(AutomationValue, NullBstrReadsAsEmptyTextButStaysNull) {
  const AutomationValue null = AutomationValue::NullBstr();
  EXPECT_TRUE(null.IsNullBstr());
  EXPECT_EQ(null.Wide(), u"");
  EXPECT_FALSE(AutomationValue::Bstr(u"").IsNullBstr());
  // Equality keeps the two apart although both read as the same text, so a test comparing values
  // can tell a null BSTR from an allocated empty one.
  EXPECT_NE(null, AutomationValue::Bstr(u""));
}

TEST(AutomationValue, AnyNonZeroVariantBoolIsTrue) {
  EXPECT_TRUE(AutomationValue::VariantBool(5).AsBool());
  EXPECT_TRUE(AutomationValue::VariantBool(-1).AsBool());
  EXPECT_FALSE(AutomationValue::VariantBool(0).AsBool());
  // VariantBool(5) is true as well, but Bool(true) holds the canonical -1, which a caller testing
  // for VARIANT_TRUE relies on.
  EXPECT_EQ(AutomationValue::Bool(true).Integer(), kVARIANT_TRUE);
}

TEST(WideText, AnsiCodePageRoundTripsEverySingleByte) {
  std::string all;
  // Zero is left out. The counter is an int because an unsigned char would wrap before reaching
  // 256 and the loop would not end.
  for (int c = 1; c < 256; ++c) all.push_back(char(c));
  EXPECT_EQ(WideToAnsi(AnsiToWide(all)), all);
  // Windows-1252 in its upper half: the euro sign, curly quotes, Latin-1 letters.
  EXPECT_EQ(AnsiToWide("\x80\x96\xE9"), u"\u20AC\u2013\u00E9");
  EXPECT_EQ(WideToAnsi(u"\u20AC\u00FC"), "\x80\xFC");
}

TEST(WideText, CharactersWithoutAnAnsiFormBecomeQuestionMarks) {
  EXPECT_EQ(WideToAnsi(u"a\u4E2Db"), "a?b");
  EXPECT_EQ(WideToAnsi(u"\U0001F600"), "?");  // one character, though two UTF-16 units
}

TEST(WideText, Utf8RoundTripsAndReplacesMalformedBytes) {
  // One character for each UTF-8 length from one to four bytes. The last one lies beyond U+FFFF,
  // so it passes through a surrogate pair on the way.
  const std::string text = "Kamera \xC3\xBC \xE2\x82\xAC \xF0\x9F\x98\x80";
  EXPECT_EQ(WideToUtf8(Utf8ToWide(text)), text);
  // The literal is split because "\xFFb" would be read as one longer hex escape.
  EXPECT_EQ(Utf8ToWide("a\xFF" "b"), u"a\uFFFDb");
  // Replacement goes byte by byte: two bad bytes give two U+FFFD, not one for the whole sequence.
  EXPECT_EQ(Utf8ToWide("\xC0\xAF"), u"\uFFFD\uFFFD");  // an overlong '/'
  EXPECT_EQ(Utf8ToWide("\xE2\x82"), u"\uFFFD\uFFFD");  // cut short
}

}  // namespace
