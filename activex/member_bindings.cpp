// Every accessor of TKeshSrvPush that automation reaches, named once, with the conversions:
// texts in the ANSI code page (a null BSTR is the empty text), any non-zero VARIANT_BOOL is
// true and true goes out as VARIANT_TRUE, only the low 8 bits of an I4 reach an enumeration
// setter and an enumeration comes back widened as a signed byte, UI2 unchanged.
#include "activex/member_bindings.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "activex/kesh_srv_push_x_impl.h"
#include "activex/wide_text.h"
#include "control/kesh_srv_push.h"

namespace automation {

namespace {

// Picks the automation type from the getter's C++ type at compile time, so a property's type is
// stated nowhere in the table. T is deduced without const or reference, which lets getters return
// by value or by const reference alike.
template <typename T>
AutomationValue ToAutomation(const T& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return AutomationValue::Bstr(AnsiToWide(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    return AutomationValue::Bool(value);
  } else if constexpr (std::is_same_v<T, std::uint16_t>) {
    return AutomationValue::UI2(value);
  } else {
    // Stops the build when a getter returns some other type, such as int, instead of quietly
    // cutting it down to a byte.
    static_assert(std::is_enum_v<T> && sizeof(T) == 1, "a one-byte enumeration");
    // The cast to a signed byte comes before the widening: an enumeration value of 0xFF goes out
    // as -1, not 255.
    return AutomationValue::I4(static_cast<std::int8_t>(value));
  }
}

// The reverse of ToAutomation. T can't be deduced from the argument, so PutToControl names it,
// taking it from the setter's signature.
template <typename T>
T FromAutomation(const AutomationValue& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return WideToAnsi(value.Wide());
  } else if constexpr (std::is_same_v<T, bool>) {
    return value.AsBool();
  } else if constexpr (std::is_same_v<T, std::uint16_t>) {
    // Keeps the low 16 bits: 65537 arrives as 1.
    return static_cast<std::uint16_t>(value.Integer());
  } else {
    static_assert(std::is_enum_v<T> && sizeof(T) == 1, "a one-byte enumeration");
    // Going through an unsigned byte drops the upper bits without a range check: 256 becomes 0,
    // and -1 becomes 0xFF, which ToAutomation would send out as -1 again. The setter can therefore
    // receive a value that has no named enumerator.
    return static_cast<T>(static_cast<std::uint8_t>(value.Integer()));
  }
}

// Left without a definition, so a setter that does not fit the specialisation below fails to
// compile.
template <typename Setter>
struct SetterValue;
// Matches a void setter with one parameter. Removing const and the reference turns const
// std::string& into std::string, the exact type the is_same tests in FromAutomation look for.
template <typename Argument>
struct SetterValue<void (TKeshSrvPush::*)(Argument)> {
  using Type = std::remove_cvref_t<Argument>;
};

// The getter is a template argument, not a stored value, so each instantiation is an ordinary
// function whose address fits the plain pointer in MemberBinding.
template <auto Getter>
AutomationValue GetFromControl(TKeshSrvPushXImpl& object) {
  return ToAutomation((object.Control().*Getter)());
}

template <auto Setter>
void PutToControl(TKeshSrvPushXImpl& object, const AutomationValue& value) {
  (object.Control().*Setter)(FromAutomation<typename SetterValue<decltype(Setter)>::Type>(value));
}

// Getter and setter are converted independently, each by its own type, so the two should agree on
// the type or a value will not come back as it was put.
template <auto Getter, auto Setter>
constexpr MemberBinding Property(DISPID id) {
  return {id, &GetFromControl<Getter>, &PutToControl<Setter>, nullptr};
}

// The null Put is what makes InvokeMember refuse a put on the property.
template <auto Getter>
constexpr MemberBinding ReadOnly(DISPID id) {
  return {id, &GetFromControl<Getter>, nullptr, nullptr};
}

// Takes a plain function pointer, so the lambdas given to it must not capture; all they need comes
// in through the object and the arguments.
constexpr MemberBinding Method(DISPID id, AutomationValue (*call)(TKeshSrvPushXImpl&, std::span<const AutomationValue>)) {
  return {id, nullptr, nullptr, call};
}

// Shared by the methods that have the fixed answer false. It ignores its arguments and leaves the
// control alone.
AutomationValue False(TKeshSrvPushXImpl&, std::span<const AutomationValue>) { return AutomationValue::Bool(false); }

using C = TKeshSrvPush;

// One row per DISPID, in Id, Get, Put, Call order; a row fills either Call or the property halves.
// FindBinding takes the first match, so the order is free, but a second row with the same id would
// never be reached. A new accessor needs a row here before InvokeMember can carry it out.
const MemberBinding kBindings[] = {
    Property<&C::GetURL, &C::SetURL>(77),
    Property<&C::GetWebPort, &C::SetWebPort>(78),
    Property<&C::GetFullCamNum, &C::SetFullCamNum>(79),
    Property<&C::GetResolution, &C::SetResolution>(80),
    ReadOnly<&C::GetConnectionStatus>(81),
    Property<&C::GetQuadMode, &C::SetQuadMode>(82),
    Property<&C::GetDisplayDetails, &C::SetDisplayDetails>(83),
    Property<&C::GetPlaybackMode, &C::SetPlaybackMode>(84),
    Property<&C::GetQuad1CamNum, &C::SetQuad1CamNum>(85),
    Property<&C::GetQuad2CamNum, &C::SetQuad2CamNum>(86),
    Property<&C::GetQuad3CamNum, &C::SetQuad3CamNum>(87),
    Property<&C::GetQuad4CamNum, &C::SetQuad4CamNum>(88),
    Property<&C::GetPlayCamNum, &C::SetPlayCamNum>(89),
    Property<&C::GetCGIType, &C::SetCGIType>(90),
    Property<&C::GetPlayControl, &C::SetPlayControl>(92),
    Property<&C::GetDisplayText, &C::SetDisplayText>(93),
    Property<&C::GetTextEnable, &C::SetTextEnable>(94),
    Property<&C::GetCameo1CamNum, &C::SetCameo1CamNum>(95),
    Property<&C::GetCameo2CamNum, &C::SetCameo2CamNum>(96),
    Property<&C::GetCameo3CamNum, &C::SetCameo3CamNum>(97),
    Property<&C::GetCameo4CamNum, &C::SetCameo4CamNum>(98),
    Property<&C::GetCameo5CamNum, &C::SetCameo5CamNum>(99),
    Property<&C::GetCameo6CamNum, &C::SetCameo6CamNum>(100),
    Property<&C::GetCameo7CamNum, &C::SetCameo7CamNum>(101),
    Property<&C::GetCameo8CamNum, &C::SetCameo8CamNum>(102),
    Property<&C::GetCameo9CamNum, &C::SetCameo9CamNum>(103),
    Property<&C::GetCameo10CamNum, &C::SetCameo10CamNum>(104),
    Property<&C::GetCameo11CamNum, &C::SetCameo11CamNum>(105),
    Property<&C::GetCameo12CamNum, &C::SetCameo12CamNum>(106),
    Property<&C::GetCameo13CamNum, &C::SetCameo13CamNum>(107),
    Property<&C::GetCameo14CamNum, &C::SetCameo14CamNum>(108),
    Property<&C::GetCameo15CamNum, &C::SetCameo15CamNum>(109),
    Property<&C::GetCameo16CamNum, &C::SetCameo16CamNum>(110),
    Property<&C::GetMultiMode, &C::SetMultiMode>(111),
    Property<&C::GetSelectedQuadrant, &C::SetSelectedQuadrant>(112),
    Property<&C::GetScreenMode, &C::SetScreenMode>(120),
    Property<&C::GetMaxCam, &C::SetMaxCam>(58),
    Method(74, [](TKeshSrvPushXImpl& object, std::span<const AutomationValue>) {
      // The control's own answer is the method's return value; a failure it reports by throwing is
      // handled in InvokeMember.
      return AutomationValue::Bool(object.Control().Disconnect());
    }),
    Method(75, [](TKeshSrvPushXImpl& object, std::span<const AutomationValue>) {
      return AutomationValue::Bool(object.Control().Connect());
    }),
    // Time and Date in that order; a null BSTR is the empty text.
    Method(76, [](TKeshSrvPushXImpl& object, std::span<const AutomationValue> arguments) {
      // Reads three arguments unchecked. InvokeMember only compares the count with the member
      // table, so the table must go on listing three [in] parameters for this id.
      object.Control().Goto(WideToAnsi(arguments[0].Wide()), WideToAnsi(arguments[1].Wide()), arguments[2].AsBool());
      return AutomationValue();
    }),
    // The class library's surface: a control that is never right-to-left, has no docked
    // clients and no action link.
    {113, [](TKeshSrvPushXImpl& object) { return AutomationValue::Bool(object.Surface().DoubleBuffered); },
     [](TKeshSrvPushXImpl& object, const AutomationValue& value) { object.Surface().DoubleBuffered = value.AsBool(); },
     nullptr},
    {114, [](TKeshSrvPushXImpl&) { return AutomationValue::Bool(false); }, nullptr, nullptr},
    {115, [](TKeshSrvPushXImpl&) { return AutomationValue::I4(0); }, nullptr, nullptr},
    Method(117, [](TKeshSrvPushXImpl&, std::span<const AutomationValue>) { return AutomationValue::I4(0); }),
    {kDISPID_ENABLED, [](TKeshSrvPushXImpl& object) { return AutomationValue::Bool(object.Surface().Enabled); },
     [](TKeshSrvPushXImpl& object, const AutomationValue& value) { object.Surface().Enabled = value.AsBool(); },
     nullptr},
    Method(118, [](TKeshSrvPushXImpl&, std::span<const AutomationValue>) { return AutomationValue(); }),
    Method(119, &False),
    Method(122, &False),
    Method(123, &False),
    {124, [](TKeshSrvPushXImpl& object) { return AutomationValue::Bool(object.Control().Visible()); },
     [](TKeshSrvPushXImpl& object, const AutomationValue& value) { object.Control().SetVisible(value.AsBool()); },
     nullptr},
    Method(126, [](TKeshSrvPushXImpl& object, std::span<const AutomationValue> arguments) {
      // Only the flag is stored; nothing is passed on to the control.
      object.Surface().SubComponent = arguments[0].AsBool();
      return AutomationValue();
    }),
};

}  // namespace

// The pointer leads into the static table, so it stays valid and the caller must not free it.
const MemberBinding* FindBinding(DISPID id) {
  const auto found = std::ranges::find(kBindings, id, &MemberBinding::Id);
  return found != std::end(kBindings) ? &*found : nullptr;
}

}  // namespace automation
