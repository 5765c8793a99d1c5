#include "activex/automation_value.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "activex/wide_text.h"

namespace automation {

namespace {

struct Range {
  std::int64_t Lowest;
  std::int64_t Highest;
};

std::optional<Range> IntegerRange(VarType type) {
  switch (type) {
    case VarType::I1: return Range{-128, 127};
    case VarType::UI1: return Range{0, 255};
    case VarType::I2: return Range{-32768, 32767};
    case VarType::UI2: return Range{0, 65535};
    case VarType::I4: return Range{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    case VarType::UI4: return Range{0, std::numeric_limits<std::uint32_t>::max()};
    default: return std::nullopt;
  }
}

AutomationValue OfInteger(VarType type, std::int64_t value) {
  switch (type) {
    case VarType::I1: return AutomationValue::I1(std::int8_t(value));
    case VarType::UI1: return AutomationValue::UI1(std::uint8_t(value));
    case VarType::I2: return AutomationValue::I2(std::int16_t(value));
    case VarType::UI2: return AutomationValue::UI2(std::uint16_t(value));
    case VarType::I4: return AutomationValue::I4(std::int32_t(value));
    default: return AutomationValue::UI4(std::uint32_t(value));
  }
}

bool IsIntegerType(VarType type) { return IntegerRange(type).has_value(); }

std::string Trimmed(const std::u16string& wide) {
  std::string text = WideToAnsi(wide);
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}


// A decimal number, with sign and fraction; none for anything else.
std::optional<double> ParseNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const char* begin = text.data();
  if (*begin == '+') ++begin;
  double value = 0;
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

ConversionResult FromReal(double value, VarType target) {
  if (target == VarType::R8) return {kS_OK, AutomationValue::R8(value)};
  if (target == VarType::BOOL) return {kS_OK, AutomationValue::Bool(value != 0)};
  if (!std::isfinite(value)) return {kDISP_E_OVERFLOW, {}};
  const double rounded = std::nearbyint(value);  // the default rounding: half to even
  const Range range = *IntegerRange(target);
  if (rounded < double(range.Lowest) || rounded > double(range.Highest)) return {kDISP_E_OVERFLOW, {}};
  return {kS_OK, OfInteger(target, std::int64_t(rounded))};
}

ConversionResult FromText(const AutomationValue& value, VarType target) {
  const std::string text = Trimmed(value.Wide());
  if (target == VarType::BOOL) {
    if (EqualIgnoringCase(text, "true")) return {kS_OK, AutomationValue::Bool(true)};
    if (EqualIgnoringCase(text, "false")) return {kS_OK, AutomationValue::Bool(false)};
  }
  const auto number = ParseNumber(text);
  if (!number) return {kDISP_E_TYPEMISMATCH, {}};
  return FromReal(*number, target);
}

}  // namespace

AutomationValue AutomationValue::Bool(bool value) { return VariantBool(value ? kVARIANT_TRUE : kVARIANT_FALSE); }
AutomationValue AutomationValue::VariantBool(std::int16_t value) {
  AutomationValue v;
  v.type_ = VarType::BOOL;
  v.integer_ = value;
  return v;
}

#define AUTOMATION_INTEGER_FACTORY(NAME, CTYPE) \
  AutomationValue AutomationValue::NAME(CTYPE value) { \
    AutomationValue v; \
    v.type_ = VarType::NAME; \
    v.integer_ = value; \
    return v; \
  }
AUTOMATION_INTEGER_FACTORY(I1, std::int8_t)
AUTOMATION_INTEGER_FACTORY(UI1, std::uint8_t)
AUTOMATION_INTEGER_FACTORY(I2, std::int16_t)
AUTOMATION_INTEGER_FACTORY(UI2, std::uint16_t)
AUTOMATION_INTEGER_FACTORY(I4, std::int32_t)
AUTOMATION_INTEGER_FACTORY(UI4, std::uint32_t)
#undef AUTOMATION_INTEGER_FACTORY

AutomationValue AutomationValue::R8(double value) {
  AutomationValue v;
  v.type_ = VarType::R8;
  v.real_ = value;
  return v;
}

AutomationValue AutomationValue::Bstr(std::u16string text) {
  AutomationValue v;
  v.type_ = VarType::BSTR;
  v.text_ = std::move(text);
  return v;
}

AutomationValue AutomationValue::NullBstr() {
  AutomationValue v;
  v.type_ = VarType::BSTR;
  return v;
}

AutomationValue AutomationValue::Text(std::string_view utf8) { return Bstr(Utf8ToWide(utf8)); }

const std::u16string& AutomationValue::Wide() const {
  static const std::u16string kEmpty;
  return text_ ? *text_ : kEmpty;
}

std::string AutomationValue::Display() const {
  switch (type_) {
    case VarType::Empty: return "(empty)";
    case VarType::BOOL: return AsBool() ? "True" : "False";
    case VarType::BSTR: return WideToUtf8(Wide());
    case VarType::R8: return std::to_string(real_);
    default: return std::to_string(integer_);
  }
}

ConversionResult ChangeType(const AutomationValue& value, VarType target) {
  if (value.Type() == target) return {kS_OK, value};
  if (target != VarType::BSTR && target != VarType::BOOL && target != VarType::R8 && !IsIntegerType(target))
    return {kDISP_E_BADVARTYPE, {}};
  switch (value.Type()) {
    case VarType::Empty:
      if (target == VarType::BSTR) return {kS_OK, AutomationValue::Bstr({})};
      if (target == VarType::BOOL) return {kS_OK, AutomationValue::Bool(false)};
      if (target == VarType::R8) return {kS_OK, AutomationValue::R8(0)};
      return {kS_OK, OfInteger(target, 0)};
    case VarType::BSTR:
      if (target == VarType::BSTR) return {kS_OK, value};
      return FromText(value, target);
    case VarType::R8:
      if (target == VarType::BSTR) return {kS_OK, AutomationValue::Text(value.Display())};
      return FromReal(value.Real(), target);
    default:
      break;
  }
  // An integer type or BOOL (whose stored number is what converts: VARIANT_TRUE is −1).
  const std::int64_t number = value.Integer();
  if (target == VarType::BSTR) return {kS_OK, AutomationValue::Text(std::to_string(number))};
  if (target == VarType::BOOL) return {kS_OK, AutomationValue::Bool(number != 0)};
  if (target == VarType::R8) return {kS_OK, AutomationValue::R8(double(number))};
  const Range range = *IntegerRange(target);
  if (number < range.Lowest || number > range.Highest) return {kDISP_E_OVERFLOW, {}};
  return {kS_OK, OfInteger(target, number)};
}

}  // namespace automation
