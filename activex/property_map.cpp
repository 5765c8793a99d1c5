#include "activex/property_map.h"

#include <algorithm>
#include <optional>

namespace automation {

namespace {

using Part = PropertyMapEntry::Part;

constexpr PropertyMapEntry kMap[] = {
    {"_cx", Part::ExtentWidth, 0, VarType::UI4},
    {"_cy", Part::ExtentHeight, 0, VarType::UI4},
    {"URL", Part::Property, 77, VarType::BSTR},
    {"WebPort", Part::Property, 78, VarType::UI2},
    {"FullCamNum", Part::Property, 79, VarType::UI2},
    {"Resolution", Part::Property, 80, VarType::I4},
    {"DisplayDetails", Part::Property, 83, VarType::BOOL},
    {"PlaybackMode", Part::Property, 84, VarType::BOOL},
    {"Quad1CamNum", Part::Property, 85, VarType::UI2},
    {"Quad2CamNum", Part::Property, 86, VarType::UI2},
    {"Quad3CamNum", Part::Property, 87, VarType::UI2},
    {"Quad4CamNum", Part::Property, 88, VarType::UI2},
    {"PlayCamNum", Part::Property, 89, VarType::UI2},
    {"PlayControl", Part::Property, 92, VarType::I4},
    {"DisplayText", Part::Property, 93, VarType::BSTR},
    {"TextEnable", Part::Property, 94, VarType::BOOL},
    {"QuadMode", Part::Property, 82, VarType::BOOL},
    {"MultiScreenMode", Part::Property, 111, VarType::I4},
    {"CurrentScreenMode", Part::Property, 120, VarType::I4},
    {"Cameo1CamNum", Part::Property, 95, VarType::UI2},
    {"Cameo2CamNum", Part::Property, 96, VarType::UI2},
    {"Cameo3CamNum", Part::Property, 97, VarType::UI2},
    {"Cameo4CamNum", Part::Property, 98, VarType::UI2},
    {"Cameo5CamNum", Part::Property, 99, VarType::UI2},
    {"Cameo6CamNum", Part::Property, 100, VarType::UI2},
    {"Cameo7CamNum", Part::Property, 101, VarType::UI2},
    {"Cameo8CamNum", Part::Property, 102, VarType::UI2},
    {"Cameo9CamNum", Part::Property, 103, VarType::UI2},
    {"Cameo10CamNum", Part::Property, 104, VarType::UI2},
    {"Cameo11CamNum", Part::Property, 105, VarType::UI2},
    {"Cameo12CamNum", Part::Property, 106, VarType::UI2},
    {"Cameo13CamNum", Part::Property, 107, VarType::UI2},
    {"Cameo14CamNum", Part::Property, 108, VarType::UI2},
    {"Cameo15CamNum", Part::Property, 109, VarType::UI2},
    {"Cameo16CamNum", Part::Property, 110, VarType::UI2},
};

// QuadMode and MultiScreenMode: their setters reset each other and DisplayDetails.
bool IsLayoutProperty(const PropertyMapEntry& entry) {
  return entry.What == Part::Property && (entry.Property == 82 || entry.Property == 111);
}

// The item as the type of wanted, which is what the bag is asked for. Some containers' bags
// hand back another type all the same (every <param> of a page as text): that value is
// converted as a put converts its argument. None when the item is missing or does not convert.
std::optional<AutomationValue> ReadItem(PropertyBag& bag, std::string_view name, const AutomationValue& wanted,
                                        ErrorLog* errorLog) {
  AutomationValue value = wanted;
  if (Failed(bag.Read(name, value, errorLog))) return std::nullopt;
  if (value.Type() == wanted.Type()) return value;
  ConversionResult converted = ChangeType(value, wanted.Type());
  if (Failed(converted.Result)) return std::nullopt;
  return std::move(converted.Value);
}

// One entry of the load; false when loading must stop.
bool LoadEntry(const PropertyMapEntry& entry, MemberTarget& object, Extent& extent, PropertyBag& bag,
               ErrorLog* errorLog) {
  if (entry.What != Part::Property) {
    if (const auto value = ReadItem(bag, entry.Name, AutomationValue::UI4(0), errorLog))
      (entry.What == Part::ExtentWidth ? extent.Width : extent.Height) = std::uint32_t(value->Integer());
    return true;
  }
  AutomationValue current;
  if (Failed(GetProperty(object, entry.Property, current))) return false;
  const std::optional<AutomationValue> value = ReadItem(bag, entry.Name, current, errorLog);
  if (!value || *value == current) return true;
  return Succeeded(PutProperty(object, entry.Property, *value));
}

}  // namespace

std::span<const PropertyMapEntry> KeshSrvPushXPropertyMap() { return kMap; }

HRESULT LoadFromPropertyBag(MemberTarget& object, Extent& extent, PropertyBag* bag, ErrorLog* errorLog) {
  if (!bag) return kE_POINTER;
  for (const bool layoutPass : {true, false}) {
    for (const PropertyMapEntry& entry : kMap) {
      if (IsLayoutProperty(entry) != layoutPass) continue;
      if (!LoadEntry(entry, object, extent, *bag, errorLog)) return kE_FAIL;
    }
  }
  return kS_OK;
}

HRESULT SaveToPropertyBag(MemberTarget& object, const Extent& extent, PropertyBag* bag) {
  if (!bag) return kE_POINTER;
  for (const PropertyMapEntry& entry : kMap) {
    AutomationValue value;
    if (entry.What == Part::Property) {
      if (Failed(GetProperty(object, entry.Property, value))) return kE_FAIL;
    } else {
      value = AutomationValue::UI4(entry.What == Part::ExtentWidth ? extent.Width : extent.Height);
    }
    if (const HRESULT written = bag->Write(entry.Name, value); Failed(written)) return written;
  }
  return kS_OK;
}

}  // namespace automation
