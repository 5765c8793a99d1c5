// The object's two connection points: IPropertyNotifySink, told of every put, and the events
// interface, which the control never calls. The sinks' lists and limits are the core's.
#include "activex/com/com_values_win32.h"
#include "activex/com/control_object_win32.h"

namespace pushcam_com {

// One advised sink, held with a reference until it is unadvised or the object ends.
struct ConnectionPoint::Connection final : automation::PropertyNotifySink, automation::EventSink {
  explicit Connection(IUnknown* held) : Held(held) {}
  ~Connection() override { Held->Release(); }
  automation::HRESULT OnRequestEdit(automation::DISPID property) override {
    return static_cast<IPropertyNotifySink*>(Held)->OnRequestEdit(property);
  }
  automation::HRESULT OnChanged(automation::DISPID property) override { return static_cast<IPropertyNotifySink*>(Held)->OnChanged(property); }
  IUnknown* Held;
};

ConnectionPoint::ConnectionPoint(ControlObject& owner, REFIID iid) : Part(owner), iid_(iid) {}

ConnectionPoint::~ConnectionPoint() = default;

HRESULT ConnectionPoint::GetConnectionInterface(IID* iid) {
  if (!iid) return E_POINTER;
  *iid = iid_;
  return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (!container) return E_POINTER;
  *container = &owner_.connectionPoints_;
  (*container)->AddRef();
  return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (!sink || !cookie) return E_POINTER;
  *cookie = 0;
  IUnknown* held = nullptr;
  if (FAILED(sink->QueryInterface(iid_, reinterpret_cast<void**>(&held))) || !held) return CONNECT_E_CANNOTCONNECT;
  auto connection = std::make_unique<Connection>(held);
  const bool notify = IsEqualIID(iid_, IID_IPropertyNotifySink);
  std::uint32_t given = 0;
  automation::TKeshSrvPushXImpl& impl = owner_.Impl();
  const HRESULT result = notify ? impl.AdvisePropertyNotify(connection.get(), &given)
                                : impl.AdviseEvents(connection.get(), &given);
  if (FAILED(result)) return result;
  *cookie = given;
  connections_[given] = std::move(connection);
  return S_OK;
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie) {
  automation::TKeshSrvPushXImpl& impl = owner_.Impl();
  const HRESULT result = IsEqualIID(iid_, IID_IPropertyNotifySink) ? impl.UnadvisePropertyNotify(cookie)
                                                                   : impl.UnadviseEvents(cookie);
  if (SUCCEEDED(result)) connections_.erase(cookie);
  return result;
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections** connections) {
  if (connections) *connections = nullptr;
  return E_NOTIMPL;
}

HRESULT ControlObject::ConnectionPoints::EnumConnectionPoints(IEnumConnectionPoints** points) {
  if (points) *points = nullptr;
  return E_NOTIMPL;
}

HRESULT ControlObject::ConnectionPoints::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  if (IsEqualIID(iid, IID_IPropertyNotifySink)) {
    *point = &owner_.propertyNotifyPoint_;
  } else if (IsEqualIID(iid, ToGuid(automation::IKeshSrvPushXEvents().Iid))) {
    *point = &owner_.eventsPoint_;
  } else {
    return CONNECT_E_NOCONNECTION;
  }
  (*point)->AddRef();
  return S_OK;
}

}  // namespace pushcam_com
