#pragma once
// TKeshSrvPushXImpl, the automation wrapper: it owns one TKeshSrvPush and carries out every
// member of IKeshSrvPushX on it, converting between automation types and the control's own.
// Of its own it adds the property-change notifications of the puts, the conversion rules and
// the translation of the control's errors into error information. It also holds what the COM
// object keeps beside the control: the sinks, the extent, the safety options and what the
// container's ambient properties gave the control.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "activex/dispatch.h"
#include "activex/object_safety.h"
#include "activex/property_map.h"
#include "platform/gui/font.h"

class TKeshSrvPush;
namespace platform {
class Widget;
}

namespace automation {

class PropertyNotifySink {
 public:
  virtual ~PropertyNotifySink() = default;
  // kS_FALSE vetoes the change; any other answer lets it happen.
  virtual HRESULT OnRequestEdit(DISPID property) = 0;
  virtual HRESULT OnChanged(DISPID property) = 0;
};

// A sink of IKeshSrvPushXEvents, which has no members: the control never calls one.
class EventSink {
 public:
  virtual ~EventSink() = default;
};

// What the container answers for its ambient properties; none where it has no answer.
class AmbientProperties {
 public:
  virtual ~AmbientProperties() = default;
  virtual std::optional<std::uint32_t> BackColour() const = 0;  // OLE_COLOR
  virtual std::optional<std::uint32_t> ForeColour() const = 0;  // OLE_COLOR
  virtual std::optional<platform::Font> Font() const = 0;
};

// The class library's surface flags that our platform widget does not keep itself.
struct ControlSurface {
  bool DoubleBuffered = false;
  bool Enabled = true;
  bool SubComponent = false;  // affects design-time streaming only
};

class TKeshSrvPushXImpl final : public MemberTarget {
 public:
  static constexpr std::size_t kMaxEventSinks = 5;

  explicit TKeshSrvPushXImpl(platform::Widget* parent = nullptr);
  ~TKeshSrvPushXImpl() override;
  TKeshSrvPushXImpl(const TKeshSrvPushXImpl&) = delete;
  TKeshSrvPushXImpl& operator=(const TKeshSrvPushXImpl&) = delete;

  TKeshSrvPush& Control() { return *control_; }
  const TKeshSrvPush& Control() const { return *control_; }
  ControlSurface& Surface() { return surface_; }

  HRESULT InvokeMember(const MemberDescription& member, std::span<const AutomationValue> arguments,
                       AutomationValue* result) override;

  // IDispatch.
  HRESULT GetIDsOfNames(std::span<const std::u16string> names, std::span<DISPID> dispIds) const;
  HRESULT Invoke(DISPID dispId, unsigned flags, std::span<const AutomationValue> arguments,
                 AutomationValue* result, ExceptionInfo* exception = nullptr, unsigned* argumentError = nullptr);

  // The connection points. Cookies start at 1; an unknown cookie: kCONNECT_E_NOCONNECTION.
  HRESULT AdvisePropertyNotify(PropertyNotifySink* sink, std::uint32_t* cookie);
  HRESULT UnadvisePropertyNotify(std::uint32_t cookie);
  // At most kMaxEventSinks; one more: kCONNECT_E_ADVISELIMIT.
  HRESULT AdviseEvents(EventSink* sink, std::uint32_t* cookie);
  HRESULT UnadviseEvents(std::uint32_t cookie);

  // IOleControl::OnAmbientPropertyChange: the background colour (or DISPID 0 for all) becomes
  // the control's parent colour; the font with the foreground colour its parent font.
  void OnAmbientPropertyChange(DISPID dispId, const AmbientProperties& ambient);
  std::optional<std::uint32_t> ParentColour() const { return parentColour_; }
  std::optional<platform::Font> ParentFont() const { return parentFont_; }

  Extent& ControlExtent() { return extent_; }
  ObjectSafety& Safety() { return safety_; }

 private:
  template <typename Sink>
  struct Connection {
    std::uint32_t Cookie;
    Sink* Target;
  };
  // kS_FALSE when a sink vetoes.
  HRESULT RequestEdit(DISPID property);
  void NotifyChanged(DISPID property);

  std::unique_ptr<TKeshSrvPush> control_;
  ControlSurface surface_;
  std::vector<Connection<PropertyNotifySink>> propertySinks_;
  std::vector<Connection<EventSink>> eventSinks_;
  std::uint32_t nextCookie_ = 1;
  std::optional<std::uint32_t> parentColour_;
  std::optional<platform::Font> parentFont_;
  Extent extent_;
  ObjectSafety safety_;
};

// Sets the thread's error information (description, IKeshSrvPushX's IID, the coclass's
// ProgID as source, the kind of failure as code) and returns kDISP_E_EXCEPTION.
HRESULT RaiseAutomationError(const std::u16string& description, HRESULT code = kE_FAIL);

}  // namespace automation
