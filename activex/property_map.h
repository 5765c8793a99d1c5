#pragma once
// The property map: what IPersistPropertyBag loads and saves, in order, under which names,
// and the load and save themselves. Every property goes through its get and put on
// IKeshSrvPushX, so a loaded value runs the control's setter and tells the sinks.
#include <cstdint>
#include <span>
#include <string_view>

#include "activex/dispatch.h"
#include "activex/property_bag.h"

namespace automation {

// The control's size in HIMETRIC units (0.01 mm), persisted under "_cx" and "_cy".
struct Extent {
  std::uint32_t Width = 5080;
  std::uint32_t Height = 5080;
};

struct PropertyMapEntry {
  enum class Part : std::uint8_t { Property, ExtentWidth, ExtentHeight };
  std::string_view Name;
  Part What = Part::Property;
  DISPID Property = 0;  // for Part::Property
  VarType BagType = VarType::Empty;
};

std::span<const PropertyMapEntry> KeshSrvPushXPropertyMap();

// IPersistPropertyBag::Load. An item the bag hands back in another type than asked for is
// converted as a put converts; a missing or unconvertible item is skipped; a failing get or put
// stops with kE_FAIL, keeping what was applied. The layout properties are applied before the
// others, and an item equal to the property's current value is not put again: the layout
// setters reset DisplayDetails and each other, so in map order a saved quad layout or hidden
// details would not come back.
HRESULT LoadFromPropertyBag(MemberTarget& object, Extent& extent, PropertyBag* bag, ErrorLog* errorLog);

// IPersistPropertyBag::InitNew: a new object keeps the control's defaults.
inline HRESULT InitNewPropertyBag() { return kS_OK; }

// IPersistPropertyBag::Save: every entry in map order. A null bag: kE_POINTER; a failing get
// stops with kE_FAIL, a failing write with the bag's error.
HRESULT SaveToPropertyBag(MemberTarget& object, const Extent& extent, PropertyBag* bag);

}  // namespace automation
