#include "activex/property_bag.h"

#include <algorithm>

#include "activex/wide_text.h"

namespace automation {

HRESULT MemoryPropertyBag::Read(std::string_view name, AutomationValue& value, ErrorLog* errorLog) {
  const auto found = std::ranges::find_if(items_, [&](const Item& item) { return EqualIgnoringCase(item.first, name); });
  if (found == items_.end()) return kE_INVALIDARG;
  if (value.IsEmpty()) {
    value = found->second;
    return kS_OK;
  }
  ConversionResult converted = ChangeType(found->second, value.Type());
  if (Failed(converted.Result)) {
    if (errorLog) {
      const std::string text = "The value of " + std::string(name) + " has the wrong type";
      errorLog->AddError(name, {Utf8ToWide(text), u"", converted.Result});
    }
    return converted.Result;
  }
  value = std::move(converted.Value);
  return kS_OK;
}

HRESULT MemoryPropertyBag::Write(std::string_view name, const AutomationValue& value) {
  const auto found = std::ranges::find_if(items_, [&](const Item& item) { return EqualIgnoringCase(item.first, name); });
  if (found != items_.end()) {
    found->second = value;
  } else {
    items_.emplace_back(std::string(name), value);
  }
  return kS_OK;
}

}  // namespace automation
