// The object's identity, creation and lifetime, and its automation, persistence, safety and
// error-information interfaces.
#include "activex/com/control_object_win32.h"

#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "activex/com/com_values_win32.h"
#include "activex/com/module_win32.h"
#include "activex/error_translation.h"
#include "activex/object_interfaces.h"
#include "activex/stream_form.h"
#include "activex/type_library.h"
#include "platform/core/application.h"
#include "platform/core/debug_output.h"

namespace pushcam_com {

namespace {

using automation::AutomationValue;

// The platform's application: the control's windows, timers, sockets and posted calls need one
// per process. A host has none of ours, so the first live object makes it and the last ends it.
class SharedApplication {
 public:
  void Acquire() {
    if (users_++ == 0 && !platform::Application::Instance()) {
      static int argc = 1;
      static char name[] = "Pushcam.ocx";
      static char* argv[] = {name, nullptr};
      owned_ = std::make_unique<platform::Application>(argc, argv);
    }
  }
  void Release() {
    if (--users_ == 0) owned_.reset();
  }

 private:
  int users_ = 0;
  std::unique_ptr<platform::Application> owned_;
};

SharedApplication& Application() {
  static SharedApplication application;
  return application;
}

// The object's part for each name of the core's interface list.
struct PartName {
  std::string_view Name;
  void* (*Of)(ControlObject&);
};

// A bag a container passes, read with the type the core asks for.
class ContainerBag final : public automation::PropertyBag {
 public:
  ContainerBag(IPropertyBag* bag, IErrorLog* log) : bag_(bag), log_(log) {}

  automation::HRESULT Read(std::string_view name, AutomationValue& value, automation::ErrorLog*) override {
    VARIANT variant;
    VariantInit(&variant);
    const AutomationValue wanted = value;
    V_VT(&variant) = VARTYPE(wanted.Type());
    const std::wstring wideName = ToWide(name);
    HRESULT result = bag_->Read(wideName.c_str(), &variant, log_);
    if (SUCCEEDED(result) && !FromVariant(variant, value)) result = DISP_E_TYPEMISMATCH;
    VariantClear(&variant);
    return result;
  }
  automation::HRESULT Write(std::string_view name, const AutomationValue& value) override {
    VARIANT variant;
    VariantInit(&variant);
    HRESULT result = ToVariant(value, &variant);
    const std::wstring wideName = ToWide(name);
    if (SUCCEEDED(result)) result = bag_->Write(wideName.c_str(), &variant);
    VariantClear(&variant);
    return result;
  }

 private:
  IPropertyBag* bag_;
  IErrorLog* log_;
};

HRESULT ReadWholeStream(IStream* stream, std::vector<std::uint8_t>& bytes) {
  std::uint8_t chunk[4096];
  for (;;) {
    ULONG read = 0;
    const HRESULT result = stream->Read(chunk, sizeof chunk, &read);
    if (FAILED(result)) return result;
    bytes.insert(bytes.end(), chunk, chunk + read);
    if (read < sizeof chunk) return S_OK;
  }
}

HRESULT WriteWholeStream(IStream* stream, const std::vector<std::uint8_t>& bytes) {
  ULONG written = 0;
  const HRESULT result = stream->Write(bytes.data(), ULONG(bytes.size()), &written);
  if (FAILED(result)) return result;
  return written == bytes.size() ? S_OK : STG_E_MEDIUMFULL;
}

// The storage a container passes, as the core's storage form uses it.
class ContainerStorage final : public automation::Storage {
 public:
  explicit ContainerStorage(IStorage* storage) : storage_(storage) {}
  std::optional<std::vector<std::uint8_t>> ReadStream(std::string_view name) override {
    IStream* stream = nullptr;
    const std::wstring wideName = ToWide(name);
    if (FAILED(storage_->OpenStream(wideName.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream)))
      return std::nullopt;
    std::vector<std::uint8_t> bytes;
    const HRESULT read = ReadWholeStream(stream, bytes);
    stream->Release();
    if (FAILED(read)) return std::nullopt;
    return bytes;
  }
  automation::HRESULT WriteStream(std::string_view name, std::vector<std::uint8_t> bytes) override {
    IStream* stream = nullptr;
    const std::wstring wideName = ToWide(name);
    HRESULT result = storage_->CreateStream(wideName.c_str(), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                            &stream);
    if (FAILED(result)) return result;
    result = WriteWholeStream(stream, bytes);
    stream->Release();
    return result;
  }

 private:
  IStorage* storage_;
};

HRESULT Returned(HRESULT result) {
  if (FAILED(result)) PublishErrorInfo();
  return result;
}

}  // namespace

HRESULT CreateControlObject(IUnknown* outer, REFIID iid, void** out) {
  Application().Acquire();
  ControlObject* object = nullptr;
  try {
    object = new ControlObject(outer);
  } catch (const std::bad_alloc&) {
    Application().Release();
    return E_OUTOFMEMORY;
  } catch (const std::exception& failure) {
    Application().Release();
    automation::RaiseFailure(failure);
    PublishErrorInfo();
    return E_FAIL;
  }
  platform::DebugOutput("VCL control created and initialized");
  const HRESULT result = object->QueryInterfaceInner(iid, out);
  object->ReleaseInner();  // the creation's reference; a failed query destroys the object
  return result;
}

ControlObject::ControlObject(IUnknown* outer)
    : outer_(outer ? outer : &inner_),
      propertyNotifyPoint_(*this, IID_IPropertyNotifySink),
      eventsPoint_(*this, ToGuid(automation::IKeshSrvPushXEvents().Iid)) {
  LockModule();
}

ControlObject::~ControlObject() {
  DeactivateInPlace();
  if (clientSite_) clientSite_->Release();
  if (viewAdvise_) viewAdvise_->Release();
  UnlockModule();
}

ULONG ControlObject::ReleaseInner() {
  const LONG left = InterlockedDecrement(&references_);
  if (left == 0) {
    delete this;
    Application().Release();
  }
  return ULONG(left);
}

void* ControlObject::InterfaceNamed(std::string_view name) {
  static const PartName kParts[] = {
      {"IViewObjectEx", [](ControlObject& o) -> void* { return static_cast<IViewObjectEx*>(&o.view_); }},
      {"IViewObject2", [](ControlObject& o) -> void* { return static_cast<IViewObject2*>(&o.view_); }},
      {"IViewObject", [](ControlObject& o) -> void* { return static_cast<IViewObject*>(&o.view_); }},
      {"IOleInPlaceObject", [](ControlObject& o) -> void* { return static_cast<IOleInPlaceObject*>(&o.inPlace_); }},
      {"IOleWindow", [](ControlObject& o) -> void* { return static_cast<IOleWindow*>(&o.inPlace_); }},
      {"IOleInPlaceActiveObject",
       [](ControlObject& o) -> void* { return static_cast<IOleInPlaceActiveObject*>(&o.active_); }},
      {"IOleControl", [](ControlObject& o) -> void* { return static_cast<IOleControl*>(&o.control_); }},
      {"IOleObject", [](ControlObject& o) -> void* { return static_cast<IOleObject*>(&o.oleObject_); }},
      {"IQuickActivate", [](ControlObject& o) -> void* { return static_cast<IQuickActivate*>(&o.quickActivate_); }},
      {"IPersistStorage", [](ControlObject& o) -> void* { return static_cast<IPersistStorage*>(&o.persistStorage_); }},
      {"IPersistStreamInit",
       [](ControlObject& o) -> void* { return static_cast<IPersistStreamInit*>(&o.persistStream_); }},
      {"ISpecifyPropertyPages",
       [](ControlObject& o) -> void* { return static_cast<ISpecifyPropertyPages*>(&o.propertyPages_); }},
      {"IDataObject", [](ControlObject& o) -> void* { return static_cast<IDataObject*>(&o.dataObject_); }},
      {"ISimpleFrameSite",
       [](ControlObject& o) -> void* { return static_cast<ISimpleFrameSite*>(&o.simpleFrameSite_); }},
      {"IProvideClassInfo", [](ControlObject& o) -> void* { return static_cast<IProvideClassInfo*>(&o.classInfo_); }},
      {"IProvideClassInfo2",
       [](ControlObject& o) -> void* { return static_cast<IProvideClassInfo2*>(&o.classInfo_); }},
      {"IConnectionPointContainer",
       [](ControlObject& o) -> void* { return static_cast<IConnectionPointContainer*>(&o.connectionPoints_); }},
      {"ISupportErrorInfo", [](ControlObject& o) -> void* { return static_cast<ISupportErrorInfo*>(&o.errorInfo_); }},
      {"IKeshSrvPushX", [](ControlObject& o) -> void* { return &o.dual_; }},
      {"IDispatch", [](ControlObject& o) -> void* { return &o.dual_; }},
      {"IPersistPropertyBag",
       [](ControlObject& o) -> void* { return static_cast<IPersistPropertyBag*>(&o.propertyBag_); }},
      {"IObjectSafety", [](ControlObject& o) -> void* { return static_cast<IObjectSafety*>(&o.safety_); }},
  };
  for (const PartName& part : kParts)
    if (part.Name == name) return part.Of(*this);
  return nullptr;
}

HRESULT ControlObject::QueryInterfaceInner(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (IsEqualIID(iid, IID_IUnknown)) {
    *out = &inner_;
  } else {
    const automation::Guid wanted = FromGuid(iid);
    for (const automation::InterfaceId& entry : automation::ObjectInterfaces()) {
      if (entry.Iid == wanted) {
        *out = InterfaceNamed(entry.Name);
        break;
      }
    }
  }
  if (!*out) return E_NOINTERFACE;
  static_cast<IUnknown*>(*out)->AddRef();
  return S_OK;
}

HRESULT ControlObject::DispatchTypeInfo(ITypeInfo** info) {
  return ModuleTypeInfo(ToGuid(automation::IKeshSrvPushX().Iid), info);
}

HRESULT ControlObject::GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* dispIds) {
  ITypeInfo* info = nullptr;
  HRESULT result = DispatchTypeInfo(&info);
  if (FAILED(result)) return result;
  result = info->GetIDsOfNames(names, count, dispIds);
  info->Release();
  return result;
}

HRESULT ControlObject::Invoke(DISPID dispId, REFIID riid, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                              EXCEPINFO* exception, UINT* argumentError) {
  if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  ITypeInfo* info = nullptr;
  HRESULT outcome = DispatchTypeInfo(&info);
  if (FAILED(outcome)) return outcome;
  outcome = info->Invoke(&dual_, dispId, flags, parameters, result, exception, argumentError);
  info->Release();
  return outcome;
}

HRESULT ControlObject::CallMember(std::size_t index, const std::uintptr_t* raw) {
  const std::span<const automation::MemberDescription> members = automation::KeshSrvPushXMembers();
  if (index >= members.size()) return E_UNEXPECTED;
  std::vector<AutomationValue> arguments;
  void* output = nullptr;
  automation::VarType outputType = automation::VarType::Empty;
  std::size_t position = 0;
  for (const automation::ParameterDescription& parameter : members[index].Parameters()) {
    const std::uintptr_t value = raw[position++];
    if (parameter.Direction != automation::ParameterDirection::In) {
      output = reinterpret_cast<void*>(value);
      outputType = parameter.Type;
      if (!output) return E_POINTER;
      continue;
    }
    switch (parameter.Type) {
      case automation::VarType::BSTR: {
        const BSTR text = reinterpret_cast<BSTR>(value);
        arguments.push_back(text ? AutomationValue::Bstr(FromBstr(text)) : AutomationValue::NullBstr());
        break;
      }
      case automation::VarType::UI2: arguments.push_back(AutomationValue::UI2(std::uint16_t(value))); break;
      case automation::VarType::I4: arguments.push_back(AutomationValue::I4(std::int32_t(value))); break;
      case automation::VarType::BOOL: arguments.push_back(AutomationValue::VariantBool(std::int16_t(value))); break;
      default: return DISP_E_BADVARTYPE;
    }
  }
  AutomationValue value;
  const HRESULT result = automation::CallByIndex(impl_, index, arguments, &value);
  if (FAILED(result)) return Returned(result);
  if (output) {
    switch (outputType) {
      case automation::VarType::BSTR: {
        const BSTR text = value.IsNullBstr() ? nullptr : ToBstr(value.Wide());
        if (!text && !value.IsNullBstr()) return E_OUTOFMEMORY;
        *static_cast<BSTR*>(output) = text;
        break;
      }
      case automation::VarType::UI2: *static_cast<USHORT*>(output) = USHORT(value.Integer()); break;
      case automation::VarType::I4: *static_cast<LONG*>(output) = LONG(value.Integer()); break;
      case automation::VarType::BOOL:
        *static_cast<VARIANT_BOOL*>(output) = value.AsBool() ? VARIANT_TRUE : VARIANT_FALSE;
        break;
      default: return DISP_E_BADVARTYPE;
    }
  }
  return result;
}

// IPersistPropertyBag.
HRESULT ControlObject::PersistPropertyBag::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = ToGuid(automation::KeshSrvPushXCoclass().Clsid);
  return S_OK;
}
HRESULT ControlObject::PersistPropertyBag::InitNew() { return automation::InitNewPropertyBag(); }
HRESULT ControlObject::PersistPropertyBag::Load(IPropertyBag* bag, IErrorLog* log) {
  if (!bag) return E_POINTER;
  ContainerBag adapter(bag, log);
  automation::TKeshSrvPushXImpl& impl = owner_.Impl();
  return Returned(automation::LoadFromPropertyBag(impl, impl.ControlExtent(), &adapter, nullptr));
}
HRESULT ControlObject::PersistPropertyBag::Save(IPropertyBag* bag, BOOL, BOOL) {
  if (!bag) return E_POINTER;
  ContainerBag adapter(bag, nullptr);
  automation::TKeshSrvPushXImpl& impl = owner_.Impl();
  return Returned(automation::SaveToPropertyBag(impl, impl.ControlExtent(), &adapter));
}

// IPersistStreamInit: the component stream form.
HRESULT ControlObject::PersistStream::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = ToGuid(automation::KeshSrvPushXCoclass().Clsid);
  return S_OK;
}
HRESULT ControlObject::PersistStream::IsDirty() { return S_OK; }
HRESULT ControlObject::PersistStream::Load(LPSTREAM stream) {
  if (!stream) return E_POINTER;
  std::vector<std::uint8_t> bytes;
  const HRESULT read = ReadWholeStream(stream, bytes);
  if (FAILED(read)) return read;
  return Returned(automation::LoadStreamForm(owner_.Impl(), bytes));
}
HRESULT ControlObject::PersistStream::Save(LPSTREAM stream, BOOL) {
  if (!stream) return E_POINTER;
  return WriteWholeStream(stream, automation::SaveStreamForm(owner_.Impl()));
}
HRESULT ControlObject::PersistStream::GetSizeMax(ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  size->QuadPart = automation::SaveStreamForm(owner_.Impl()).size();
  return S_OK;
}
HRESULT ControlObject::PersistStream::InitNew() { return S_OK; }

// IPersistStorage: the same stream, named "Contents".
HRESULT ControlObject::PersistStorage::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = ToGuid(automation::KeshSrvPushXCoclass().Clsid);
  return S_OK;
}
HRESULT ControlObject::PersistStorage::IsDirty() { return S_OK; }
HRESULT ControlObject::PersistStorage::InitNew(IStorage* storage) { return storage ? S_OK : E_POINTER; }
HRESULT ControlObject::PersistStorage::Load(IStorage* storage) {
  if (!storage) return E_POINTER;
  ContainerStorage adapter(storage);
  return Returned(automation::LoadFromStorage(owner_.Impl(), &adapter));
}
HRESULT ControlObject::PersistStorage::Save(IStorage* storage, BOOL) {
  if (!storage) return E_POINTER;
  ContainerStorage adapter(storage);
  return Returned(automation::SaveToStorage(owner_.Impl(), &adapter));
}
HRESULT ControlObject::PersistStorage::SaveCompleted(IStorage*) { return S_OK; }
HRESULT ControlObject::PersistStorage::HandsOffStorage() { return S_OK; }

// IObjectSafety.
HRESULT ControlObject::Safety::GetInterfaceSafetyOptions(REFIID iid, DWORD* supported, DWORD* enabled) {
  std::uint32_t supportedBits = 0;
  std::uint32_t enabledBits = 0;
  const HRESULT result = owner_.Impl().Safety().GetInterfaceSafetyOptions(
      FromGuid(iid), supported ? &supportedBits : nullptr, enabled ? &enabledBits : nullptr);
  if (supported) *supported = supportedBits;
  if (enabled) *enabled = enabledBits;
  return result;
}
HRESULT ControlObject::Safety::SetInterfaceSafetyOptions(REFIID iid, DWORD mask, DWORD enabled) {
  return owner_.Impl().Safety().SetInterfaceSafetyOptions(FromGuid(iid), mask, enabled);
}

// ISupportErrorInfo.
HRESULT ControlObject::ErrorInfoSupport::InterfaceSupportsErrorInfo(REFIID iid) {
  return automation::InterfaceSupportsErrorInfo(FromGuid(iid));
}

// IProvideClassInfo2.
HRESULT ControlObject::ClassInfo::GetClassInfo(ITypeInfo** info) {
  if (!info) return E_POINTER;
  return ModuleTypeInfo(ToGuid(automation::KeshSrvPushXCoclass().Clsid), info);
}
HRESULT ControlObject::ClassInfo::GetGUID(DWORD kind, GUID* guid) {
  if (!guid) return E_POINTER;
  if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) {
    *guid = GUID_NULL;
    return E_INVALIDARG;
  }
  *guid = ToGuid(automation::IKeshSrvPushXEvents().Iid);
  return S_OK;
}

}  // namespace pushcam_com
