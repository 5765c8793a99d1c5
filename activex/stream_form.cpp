#include "activex/stream_form.h"

#include <algorithm>
#include <array>
#include <string>

#include "activex/component_stream.h"
#include "activex/error_translation.h"
#include "activex/kesh_srv_push_x_impl.h"
#include "activex/member_bindings.h"
#include "activex/type_library.h"
#include "activex/wide_text.h"
#include "control/kesh_srv_push.h"

namespace automation {

namespace {

// The names an enumeration property's values are stored by, index = value.
struct EnumerationNames {
  DISPID Property;
  std::span<const std::string_view> Names;
};
constexpr std::string_view kResolutionNames[] = {"High", "Medium", "Low"};
constexpr std::string_view kCGITypeNames[] = {"TALMOR", "QUILLONLITE", "QUILLON"};
constexpr std::string_view kPlayControlNames[] = {"STOP", "PLAY", "FFWD", "RWND", "FADV", "FREV"};
constexpr std::string_view kMultiScreenNames[] = {"Disabled", "FiveOne", "Six", "Nine", "Ten",
                                                  "Thirteen", "Sixteen", "DummyMode", "PinP"};
constexpr std::string_view kScreenModeNames[] = {"Normal", "FullScreen"};
constexpr EnumerationNames kEnumerations[] = {
    {80, kResolutionNames}, {90, kCGITypeNames}, {92, kPlayControlNames},
    {111, kMultiScreenNames}, {120, kScreenModeNames},
};

// The stored properties in the order they are written and set again: MaxCam before the
// multi-screen mode it bounds, the layouts before PlaybackMode and DisplayDetails, which
// their setters change.
constexpr DISPID kStoredProperties[] = {
    58, 77, 78, 79, 80, 82, 111, 84, 83, 85, 86, 87, 88, 89, 90, 92, 93, 94,
    95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 112, 120,
};

const MemberDescription& PutHalf(DISPID property) {
  const std::span<const MemberDescription> rows = MembersWithDispId(property);
  return *std::ranges::find(rows, MemberKind::PropertyPut, &MemberDescription::Kind);
}

const EnumerationNames* NamesOf(DISPID property) {
  const auto found = std::ranges::find(kEnumerations, property, &EnumerationNames::Property);
  return found != std::end(kEnumerations) ? &*found : nullptr;
}

StreamValue ToStream(DISPID property, const AutomationValue& value) {
  switch (value.Type()) {
    case VarType::BSTR: return WideToAnsi(value.Wide());
    case VarType::BOOL: return value.AsBool();
    default: break;
  }
  const auto number = std::int32_t(value.Integer());
  if (const EnumerationNames* names = NamesOf(property); names && number >= 0 && std::size_t(number) < names->Names.size())
    return StreamIdent{std::string(names->Names[std::size_t(number)])};
  return number;  // an enumeration value without a name, such as PlayControl's go-to
}

// The automation value of a stored value, or none when its kind does not fit the property.
std::optional<AutomationValue> FromStream(DISPID property, VarType type, const StreamValue& value) {
  if (type == VarType::BSTR) {
    if (const auto* text = std::get_if<std::string>(&value)) return AutomationValue::Bstr(AnsiToWide(*text));
    return std::nullopt;
  }
  if (type == VarType::BOOL) {
    if (const auto* flag = std::get_if<bool>(&value)) return AutomationValue::Bool(*flag);
    return std::nullopt;
  }
  std::int32_t number = 0;
  if (const auto* integer = std::get_if<std::int32_t>(&value)) {
    number = *integer;
  } else if (const auto* ident = std::get_if<StreamIdent>(&value)) {
    const EnumerationNames* names = NamesOf(property);
    if (!names) return std::nullopt;
    const auto found = std::ranges::find_if(names->Names, [&](std::string_view n) { return EqualIgnoringCase(n, ident->Name); });
    if (found == names->Names.end()) return std::nullopt;
    number = std::int32_t(found - names->Names.begin());
  } else {
    return std::nullopt;
  }
  if (type == VarType::UI2) {
    if (number < 0 || number > 0xFFFF) return std::nullopt;
    return AutomationValue::UI2(std::uint16_t(number));
  }
  return AutomationValue::I4(number);
}

HRESULT Refuse(const std::string& why) {
  RaiseAutomationError(Utf8ToWide("Cannot load the control's properties: " + why));
  return kE_FAIL;
}

struct PendingSetting {
  const MemberBinding* Binding;
  AutomationValue Value;
};

}  // namespace

std::vector<std::uint8_t> SaveStreamForm(TKeshSrvPushXImpl& object) {
  StreamComponent component{std::string(kControlClassName), object.Control().Name(), {}};
  for (const DISPID property : kStoredProperties) {
    const MemberBinding* binding = FindBinding(property);
    component.Properties.push_back({std::string(PutHalf(property).Name), ToStream(property, binding->Get(object))});
  }
  return WriteComponentStream(component);
}

HRESULT LoadStreamForm(TKeshSrvPushXImpl& object, std::span<const std::uint8_t> bytes) {
  ComponentReadResult read = ReadComponentStream(bytes);
  if (!read.Component) return Refuse(read.Error);
  if (read.Component->ClassName != kControlClassName)
    return Refuse("the stream holds a " + read.Component->ClassName + ", not a " + std::string(kControlClassName));

  std::vector<PendingSetting> settings;
  for (const StreamProperty& stored : read.Component->Properties) {
    const auto property = std::ranges::find_if(kStoredProperties, [&](DISPID id) { return EqualIgnoringCase(PutHalf(id).Name, stored.Name); });
    if (property == std::end(kStoredProperties)) return Refuse("the control has no property " + stored.Name);
    const MemberDescription& put = PutHalf(*property);
    std::optional<AutomationValue> value = FromStream(*property, put.Parameters()[0].Type, stored.Value);
    if (!value) return Refuse("the value of " + stored.Name + " does not fit the property");
    settings.push_back({FindBinding(*property), std::move(*value)});
  }
  try {
    for (const PendingSetting& setting : settings) {
      if (setting.Binding->Get(object) != setting.Value) setting.Binding->Put(object, setting.Value);
    }
  } catch (const std::exception& failure) {
    RaiseFailure(failure);
    return kE_FAIL;
  }
  return kS_OK;
}

HRESULT LoadFromStorage(TKeshSrvPushXImpl& object, Storage* storage) {
  if (!storage) return kE_POINTER;
  const std::optional<std::vector<std::uint8_t>> contents = storage->ReadStream(kContentsStreamName);
  if (!contents) return kSTG_E_FILENOTFOUND;
  return LoadStreamForm(object, *contents);
}

HRESULT SaveToStorage(TKeshSrvPushXImpl& object, Storage* storage) {
  if (!storage) return kE_POINTER;
  return storage->WriteStream(kContentsStreamName, SaveStreamForm(object));
}

}  // namespace automation
