/*
 * Carries out automation calls on the viewer control it owns, and keeps the sinks and ambient
 * values that belong to the COM object. InvokeMember checks the argument count, finds the binding
 * for the member's BoundTo id and runs its Get, Put or Call. A put that notifies asks the property
 * sinks first and tells them afterwards. An exception thrown on the way is turned into an HRESULT
 * with error information. Both kinds of sink draw their cookies from one counter.
 */
#include "activex/kesh_srv_push_x_impl.h"

#include <algorithm>
#include <exception>

#include "activex/error_translation.h"
#include "activex/member_bindings.h"
#include "activex/wide_text.h"
#include "control/kesh_srv_push.h"

namespace automation {

namespace {

// Only [in] parameters are counted; a returned value travels through result and is not an
// argument.
std::size_t InArgumentCount(const MemberDescription& member) {
  return std::size_t(std::ranges::count(member.Parameters(), ParameterDirection::In, &ParameterDescription::Direction));
}

// OLE_COLOR 0x00BBGGRR; a system colour (high bit set) has no fixed value and reads as black.
platform::Color FromOleColour(std::uint32_t colour) {
  if (colour & 0x80000000u) return platform::kBlack;
  // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
  return platform::MakeColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// Serves both sink lists. It drops the entry only; the sink itself is not owned and is not
// deleted.
template <typename Connections>
HRESULT RemoveConnection(Connections& connections, std::uint32_t cookie) {
  const auto found = std::ranges::find(connections, cookie, &Connections::value_type::Cookie);
  if (found == connections.end()) return kCONNECT_E_NOCONNECTION;
  connections.erase(found);
  return kS_OK;
}

}  // namespace

HRESULT RaiseAutomationError(const std::u16string& description, HRESULT code) {
  SetThreadErrorInfo({description, IKeshSrvPushX().Iid, Utf8ToWide(KeshSrvPushXCoclass().ProgId), code});
  return kDISP_E_EXCEPTION;
}

TKeshSrvPushXImpl::TKeshSrvPushXImpl(platform::Widget* parent)
    : control_(std::make_unique<TKeshSrvPush>(nullptr, parent)) {}

// Defined here because the header only forward-declares TKeshSrvPush, and unique_ptr needs the
// complete type to delete it.
TKeshSrvPushXImpl::~TKeshSrvPushXImpl() = default;

HRESULT TKeshSrvPushXImpl::InvokeMember(const MemberDescription& member, std::span<const AutomationValue> arguments,
                                        AutomationValue* result) {
  // The bindings index their arguments without checking, so the count must be settled before any
  // of them runs.
  if (arguments.size() != InArgumentCount(member)) return kE_INVALIDARG;
  const MemberBinding* binding = FindBinding(member.BoundTo);
  // An id can have a binding and still lack the half asked for: a put on a read-only property
  // finds Put null and ends in kE_NOTIMPL.
  const bool bound = binding && (member.Use == MemberUse::Get    ? binding->Get != nullptr
                                 : member.Use == MemberUse::Put  ? binding->Put != nullptr
                                                                 : binding->Call != nullptr);
  if (!bound) {
    // The returned kDISP_E_EXCEPTION is dropped on purpose here: the caller gets kE_NOTIMPL, with
    // the description left in the thread's error information.
    RaiseAutomationError(Utf8ToWide(std::string(member.Name) + " is not available in this version"), kE_NOTIMPL);
    return kE_NOTIMPL;
  }
  try {
    switch (member.Use) {
      case MemberUse::Get: {
        AutomationValue value = binding->Get(*this);
        if (result) *result = std::move(value);
        return kS_OK;
      }
      case MemberUse::Put:
        // The veto is asked for before the control is touched, so a kS_FALSE leaves the property
        // as it was and no sink hears OnChanged. If Put throws, OnChanged is skipped too.
        if (member.NotifiesChange() && RequestEdit(member.BoundTo) == kS_FALSE) return kS_FALSE;
        binding->Put(*this, arguments[0]);
        if (member.NotifiesChange()) NotifyChanged(member.BoundTo);
        return kS_OK;
      case MemberUse::Call: {
        AutomationValue value = binding->Call(*this, arguments);
        if (result) *result = std::move(value);
        return kS_OK;
      }
    }
  } catch (const std::exception& failure) {
    return RaiseFailure(failure);
  } catch (...) {
    return RaiseAutomationError(u"Unknown error");
  }
  return kE_FAIL;
}

HRESULT TKeshSrvPushXImpl::GetIDsOfNames(std::span<const std::u16string> names, std::span<DISPID> dispIds) const {
  // The qualification is needed: the bare name would find this member function again instead of
  // the free one.
  return automation::GetIDsOfNames(names, dispIds);
}

HRESULT TKeshSrvPushXImpl::Invoke(DISPID dispId, unsigned flags, std::span<const AutomationValue> arguments,
                                  AutomationValue* result, ExceptionInfo* exception, unsigned* argumentError) {
  return automation::Invoke(*this, dispId, flags, arguments, result, exception, argumentError);
}

// A sink may disconnect while it is called, so each pass walks a copy.
HRESULT TKeshSrvPushXImpl::RequestEdit(DISPID property) {
  // The copy holds plain pointers, so a sink removed during the pass is still called in it and
  // must stay alive until the pass ends. The first veto ends the pass; later sinks are not asked.
  const auto sinks = propertySinks_;
  for (const auto& connection : sinks) {
    if (connection.Target->OnRequestEdit(property) == kS_FALSE) return kS_FALSE;
  }
  return kS_OK;
}

void TKeshSrvPushXImpl::NotifyChanged(DISPID property) {
  const auto sinks = propertySinks_;
  for (const auto& connection : sinks) connection.Target->OnChanged(property);
}

HRESULT TKeshSrvPushXImpl::AdvisePropertyNotify(PropertyNotifySink* sink, std::uint32_t* cookie) {
  if (!sink || !cookie) return kE_POINTER;
  *cookie = nextCookie_++;
  // A sink advised twice gets two cookies and is called twice for each change.
  propertySinks_.push_back({*cookie, sink});
  return kS_OK;
}

HRESULT TKeshSrvPushXImpl::UnadvisePropertyNotify(std::uint32_t cookie) {
  return RemoveConnection(propertySinks_, cookie);
}

HRESULT TKeshSrvPushXImpl::AdviseEvents(EventSink* sink, std::uint32_t* cookie) {
  if (!sink || !cookie) return kE_POINTER;
  // Tested before a cookie is drawn, so a refused sink leaves the counter and the caller's cookie
  // unchanged.
  if (eventSinks_.size() >= kMaxEventSinks) return kCONNECT_E_ADVISELIMIT;
  *cookie = nextCookie_++;
  eventSinks_.push_back({*cookie, sink});
  return kS_OK;
}

HRESULT TKeshSrvPushXImpl::UnadviseEvents(std::uint32_t cookie) { return RemoveConnection(eventSinks_, cookie); }

void TKeshSrvPushXImpl::OnAmbientPropertyChange(DISPID dispId, const AmbientProperties& ambient) {
  const bool all = dispId == kDISPID_AMBIENT_ALL;
  if (all || dispId == kDISPID_AMBIENT_BACKCOLOR) {
    // Kept as the raw OLE_COLOR, system colours included; without an answer the earlier value
    // stays.
    if (const auto colour = ambient.BackColour()) parentColour_ = *colour;
  }
  if (all || dispId == kDISPID_AMBIENT_FORECOLOR || dispId == kDISPID_AMBIENT_FONT) {
    // A container may answer for the colour alone, so the font falls back to the last one stored,
    // then to a default font. The foreground colour is laid over it afterwards, because a new font
    // would otherwise bring its own colour.
    platform::Font font = ambient.Font().value_or(parentFont_.value_or(platform::Font{}));
    if (const auto colour = ambient.ForeColour()) font.Colour = FromOleColour(*colour);
    parentFont_ = font;
  }
}

}  // namespace automation
