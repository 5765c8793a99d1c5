#pragma once
// A VARIANT-like value: empty, the integer types the interface and the property bag use,
// VARIANT_BOOL, a double, and a BSTR that may be the null BSTR. ChangeType converts between
// them as the automation runtime does for dispatch arguments and property-bag reads.
#include <cstdint>
#include <optional>
#include <string>

#include "activex/hresult.h"
#include "activex/type_library.h"

namespace automation {

class AutomationValue {
 public:
  AutomationValue() = default;  // empty

  static AutomationValue Bool(bool value);
  // A VARIANT_BOOL as stored: any non-zero value counts as true when read.
  static AutomationValue VariantBool(std::int16_t value);
  static AutomationValue I1(std::int8_t value);
  static AutomationValue UI1(std::uint8_t value);
  static AutomationValue I2(std::int16_t value);
  static AutomationValue UI2(std::uint16_t value);
  static AutomationValue I4(std::int32_t value);
  static AutomationValue UI4(std::uint32_t value);
  static AutomationValue R8(double value);
  static AutomationValue Bstr(std::u16string text);
  static AutomationValue NullBstr();
  // A BSTR from UTF-8 text (the Linux hosts' files and command lines).
  static AutomationValue Text(std::string_view utf8);

  VarType Type() const { return type_; }
  bool IsEmpty() const { return type_ == VarType::Empty; }

  // The stored value of an integer or BOOL type (a BOOL as −1 or 0 or what was stored).
  std::int64_t Integer() const { return integer_; }
  double Real() const { return real_; }
  // BOOL: any non-zero value is true.
  bool AsBool() const { return integer_ != 0; }
  // BSTR: a null BSTR reads as the empty text.
  const std::u16string& Wide() const;
  bool IsNullBstr() const { return type_ == VarType::BSTR && !text_; }
  // Any value as UTF-8 text, for printing (BOOL as "True"/"False").
  std::string Display() const;

  friend bool operator==(const AutomationValue&, const AutomationValue&) = default;

 private:
  VarType type_ = VarType::Empty;
  std::int64_t integer_ = 0;
  double real_ = 0;
  std::optional<std::u16string> text_;
};

struct ConversionResult {
  HRESULT Result = kS_OK;  // kDISP_E_TYPEMISMATCH, kDISP_E_OVERFLOW or kDISP_E_BADVARTYPE
  AutomationValue Value;
};

// The value as the target type. Numbers convert within range (a real rounds half to even);
// texts parse as decimal numbers, BOOL also as "True"/"False"; BOOL becomes −1 or 0 and that
// number as text; empty becomes 0, false or the empty text.
ConversionResult ChangeType(const AutomationValue& value, VarType target);

}  // namespace automation
