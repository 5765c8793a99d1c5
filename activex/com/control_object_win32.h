#pragma once
// The control's COM object: one object holding each interface it answers to as a part, one
// reference count (delegated to the outer object when aggregated), and the automation core's
// TKeshSrvPushXImpl that every interface forwards to.
#include <windows.h>
#include <objsafe.h>
#include <ocidl.h>
#include <olectl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "activex/kesh_srv_push_x_impl.h"

namespace pushcam_com {

// Creates an object (aggregated when outer is given) and queries it for iid.
HRESULT CreateControlObject(IUnknown* outer, REFIID iid, void** out);

class ControlObject;

// An interface of the object: its IUnknown goes to the object's controlling unknown.
template <class Interface>
class Part : public Interface {
 public:
  explicit Part(ControlObject& owner) : owner_(owner) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

 protected:
  ControlObject& owner_;
};

// IKeshSrvPushX's vtable: IUnknown, IDispatch (served from the type library), then one entry
// per member of the member table, each forwarding to the core by its function-table index.
struct DualInterface {
  const void* const* Vtable;
  ControlObject* Owner;
};
const void* const* DualInterfaceVtable();

class ConnectionPoint final : public Part<IConnectionPoint> {
 public:
  ConnectionPoint(ControlObject& owner, REFIID iid);
  ~ConnectionPoint();
  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
  HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** container) override;
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** connections) override;

 private:
  struct Connection;
  IID iid_;
  std::map<DWORD, std::unique_ptr<Connection>> connections_;
};

class ControlObject {
 public:
  explicit ControlObject(IUnknown* outer);
  ~ControlObject();
  ControlObject(const ControlObject&) = delete;
  ControlObject& operator=(const ControlObject&) = delete;

  IUnknown* Controlling() { return outer_; }
  IUnknown* Inner() { return &inner_; }
  automation::TKeshSrvPushXImpl& Impl() { return impl_; }

  // The interface the object answers to, in the order of the core's interface list.
  HRESULT QueryInterfaceInner(REFIID iid, void** out);
  ULONG AddRefInner() { return ULONG(InterlockedIncrement(&references_)); }
  ULONG ReleaseInner();

  // The member at a function-table index, called through the vtable with its raw arguments.
  HRESULT CallMember(std::size_t index, const std::uintptr_t* raw);
  HRESULT Invoke(DISPID dispId, REFIID riid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                 EXCEPINFO* exception, UINT* argumentError);
  HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* dispIds);
  HRESULT DispatchTypeInfo(ITypeInfo** info);

  // In-place activation into the container's window, through its IOleInPlaceSite.
  HRESULT ActivateInPlace(IOleClientSite* site);
  HRESULT DeactivateInPlace();
  void SetPosition(const RECT& position);
  HWND ControlWindow();
  void DrawInto(HDC dc, const RECT& bounds);

  class InnerUnknown final : public IUnknown {
   public:
    explicit InnerUnknown(ControlObject& owner) : owner_(owner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return owner_.QueryInterfaceInner(iid, out); }
    ULONG STDMETHODCALLTYPE AddRef() override { return owner_.AddRefInner(); }
    ULONG STDMETHODCALLTYPE Release() override { return owner_.ReleaseInner(); }

   private:
    ControlObject& owner_;
  };

  class ViewObject final : public Part<IViewObjectEx> {
   public:
    using Part::Part;
    HRESULT STDMETHODCALLTYPE Draw(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* device, HDC targetDc,
                                   HDC dc, LPCRECTL bounds, LPCRECTL windowBounds,
                                   BOOL(STDMETHODCALLTYPE* cont)(ULONG_PTR), ULONG_PTR contArgument) override;
    HRESULT STDMETHODCALLTYPE GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override;
    HRESULT STDMETHODCALLTYPE Freeze(DWORD, LONG, void*, DWORD*) override;
    HRESULT STDMETHODCALLTYPE Unfreeze(DWORD) override;
    HRESULT STDMETHODCALLTYPE SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) override;
    HRESULT STDMETHODCALLTYPE GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override;
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, LONG index, DVTARGETDEVICE* device, LPSIZEL size) override;
    HRESULT STDMETHODCALLTYPE GetRect(DWORD aspect, LPRECTL rect) override;
    HRESULT STDMETHODCALLTYPE GetViewStatus(DWORD* status) override;
    HRESULT STDMETHODCALLTYPE QueryHitPoint(DWORD aspect, LPCRECT bounds, POINT location, LONG closeHint,
                                            DWORD* hit) override;
    HRESULT STDMETHODCALLTYPE QueryHitRect(DWORD aspect, LPCRECT bounds, LPCRECT location, LONG closeHint,
                                           DWORD* hit) override;
    HRESULT STDMETHODCALLTYPE GetNaturalExtent(DWORD aspect, LONG index, DVTARGETDEVICE* device, HDC dc,
                                               DVEXTENTINFO* info, LPSIZEL size) override;
  };

  class InPlaceObject final : public Part<IOleInPlaceObject> {
   public:
    using Part::Part;
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override;
    HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override;
    HRESULT STDMETHODCALLTYPE UIDeactivate() override;
    HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT position, LPCRECT clip) override;
    HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override;
  };

  class ActiveObject final : public Part<IOleInPlaceActiveObject> {
   public:
    using Part::Part;
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override;
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG) override;
    HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL) override;
    HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL) override;
    HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override;
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override;
  };

  class OleControl final : public Part<IOleControl> {
   public:
    using Part::Part;
    HRESULT STDMETHODCALLTYPE GetControlInfo(CONTROLINFO* info) override;
    HRESULT STDMETHODCALLTYPE OnMnemonic(MSG*) override;
    HRESULT STDMETHODCALLTYPE OnAmbientPropertyChange(DISPID dispId) override;
    HRESULT STDMETHODCALLTYPE FreezeEvents(BOOL) override;
  };

  class OleObject final : public Part<IOleObject> {
   public:
    using Part::Part;
    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override;
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** site) override;
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override;
    HRESULT STDMETHODCALLTYPE Close(DWORD) override;
    HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override;
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override;
    HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override;
    HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject**) override;
    HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND, LPCRECT) override;
    HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB**) override;
    HRESULT STDMETHODCALLTYPE Update() override;
    HRESULT STDMETHODCALLTYPE IsUpToDate() override;
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* clsid) override;
    HRESULT STDMETHODCALLTYPE GetUserType(DWORD, LPOLESTR*) override;
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD aspect, SIZEL* size) override;
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, SIZEL* size) override;
    HRESULT STDMETHODCALLTYPE Advise(IAdviseSink*, DWORD*) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override;
    HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA**) override;
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD aspect, DWORD* status) override;
    HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override;
  };

  class QuickActivation final : public Part<IQuickActivate> {
   public:
    using Part::Part;
    HRESULT STDMETHODCALLTYPE QuickActivate(QACONTAINER* container, QACONTROL* control) override;
    HRESULT STDMETHODCALLTYPE SetContentExtent(LPSIZEL size) override;
    HRESULT STDMETHODCALLTYPE GetContentExtent(LPSIZEL size) override;
  };

  class PersistStorage final : public Part<IPersistStorage> {
   public:
    using Part::Part;
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;
    HRESULT STDMETHODCALLTYPE IsDirty() override;
    HRESULT STDMETHODCALLTYPE InitNew(IStorage*) override;
    HRESULT STDMETHODCALLTYPE Load(IStorage* storage) override;
    HRESULT STDMETHODCALLTYPE Save(IStorage* storage, BOOL) override;
    HRESULT STDMETHODCALLTYPE SaveCompleted(IStorage*) override;
    HRESULT STDMETHODCALLTYPE HandsOffStorage() override;
  };

  class PersistStream final : public Part<IPersistStreamInit> {
   public:
    using Part::Part;
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;
    HRESULT STDMETHODCALLTYPE IsDirty() override;
    HRESULT STDMETHODCALLTYPE Load(LPSTREAM stream) override;
    HRESULT STDMETHODCALLTYPE Save(LPSTREAM stream, BOOL) override;
    HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override;
    HRESULT STDMETHODCALLTYPE InitNew() override;
  };

  class PropertyPages final : public Part<ISpecifyPropertyPages> {
   public:
    using Part::Part;
    HRESULT STDMETHODCALLTYPE GetPages(CAUUID* pages) override;
  };

  class DataObject final : public Part<IDataObject> {
   public:
    using Part::Part;
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC*, STGMEDIUM*) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override;
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC*) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override;
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override;
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override;
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override;
  };

  class SimpleFrameSite final : public Part<ISimpleFrameSite> {
   public:
    using Part::Part;
    HRESULT STDMETHODCALLTYPE PreMessageFilter(HWND, UINT, WPARAM, LPARAM, LRESULT*, DWORD*) override;
    HRESULT STDMETHODCALLTYPE PostMessageFilter(HWND, UINT, WPARAM, LPARAM, LRESULT*, DWORD) override;
  };

  class ClassInfo final : public Part<IProvideClassInfo2> {
   public:
    using Part::Part;
    HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* guid) override;
  };

  class ConnectionPoints final : public Part<IConnectionPointContainer> {
   public:
    using Part::Part;
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override;
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;
  };

  class ErrorInfoSupport final : public Part<ISupportErrorInfo> {
   public:
    using Part::Part;
    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override;
  };

  class PersistPropertyBag final : public Part<IPersistPropertyBag> {
   public:
    using Part::Part;
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;
    HRESULT STDMETHODCALLTYPE InitNew() override;
    HRESULT STDMETHODCALLTYPE Load(IPropertyBag* bag, IErrorLog* log) override;
    HRESULT STDMETHODCALLTYPE Save(IPropertyBag* bag, BOOL, BOOL) override;
  };

  class Safety final : public Part<IObjectSafety> {
   public:
    using Part::Part;
    HRESULT STDMETHODCALLTYPE GetInterfaceSafetyOptions(REFIID iid, DWORD* supported, DWORD* enabled) override;
    HRESULT STDMETHODCALLTYPE SetInterfaceSafetyOptions(REFIID iid, DWORD mask, DWORD enabled) override;
  };

 private:
  friend class ConnectionPoint;
  void* InterfaceNamed(std::string_view name);

  IUnknown* outer_;
  InnerUnknown inner_{*this};
  LONG references_ = 1;

 public:
  // The core before every part: parts and connection points may reach it while they end.
  automation::TKeshSrvPushXImpl impl_;
  DualInterface dual_{DualInterfaceVtable(), this};
  ViewObject view_{*this};
  InPlaceObject inPlace_{*this};
  ActiveObject active_{*this};
  OleControl control_{*this};
  OleObject oleObject_{*this};
  QuickActivation quickActivate_{*this};
  PersistStorage persistStorage_{*this};
  PersistStream persistStream_{*this};
  PropertyPages propertyPages_{*this};
  DataObject dataObject_{*this};
  SimpleFrameSite simpleFrameSite_{*this};
  ClassInfo classInfo_{*this};
  ConnectionPoints connectionPoints_{*this};
  ErrorInfoSupport errorInfo_{*this};
  PersistPropertyBag propertyBag_{*this};
  Safety safety_{*this};
  ConnectionPoint propertyNotifyPoint_;
  ConnectionPoint eventsPoint_;

  IOleClientSite* clientSite_ = nullptr;
  IOleInPlaceSite* inPlaceSite_ = nullptr;
  IAdviseSink* viewAdvise_ = nullptr;
  DWORD viewAdviseAspects_ = 0;
  DWORD viewAdviseFlags_ = 0;
};

template <class Interface>
HRESULT STDMETHODCALLTYPE Part<Interface>::QueryInterface(REFIID iid, void** out) {
  return owner_.Controlling()->QueryInterface(iid, out);
}
template <class Interface>
ULONG STDMETHODCALLTYPE Part<Interface>::AddRef() {
  return owner_.Controlling()->AddRef();
}
template <class Interface>
ULONG STDMETHODCALLTYPE Part<Interface>::Release() {
  return owner_.Controlling()->Release();
}

}  // namespace pushcam_com
