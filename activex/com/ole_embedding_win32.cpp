// The OLE embedding interfaces: client site, in-place activation into the container's window,
// position rectangles as the control's bounds, drawing into a container's device context,
// ambient properties, quick activation. What no container needs from this control answers
// E_NOTIMPL (or OLE_S_USEREG where the registry holds the answer).
#include <vector>

#include "activex/com/com_values_win32.h"
#include "activex/com/control_object_win32.h"
#include "activex/type_library.h"
#include "control/kesh_srv_push.h"
#include "platform/gui/win32/dib.h"
#include "platform/gui/win32/native_window.h"

namespace pushcam_com {

namespace {

constexpr DWORD kMiscStatus = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE |
                              OLEMISC_INSIDEOUT | OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE;
static_assert(kMiscStatus == 131473);

template <class Interface>
void Hold(Interface*& slot, Interface* given) {
  if (given) given->AddRef();
  if (slot) slot->Release();
  slot = given;
}

// The container's ambient properties through its site's IDispatch.
class SiteAmbients final : public automation::AmbientProperties {
 public:
  explicit SiteAmbients(IOleClientSite* site) {
    if (site) site->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch_));
  }
  ~SiteAmbients() override {
    if (dispatch_) dispatch_->Release();
  }
  std::optional<std::uint32_t> BackColour() const override { return Colour(DISPID_AMBIENT_BACKCOLOR); }
  std::optional<std::uint32_t> ForeColour() const override { return Colour(DISPID_AMBIENT_FORECOLOR); }
  // The ambient font object is left to the control's own font.
  std::optional<platform::Font> Font() const override { return std::nullopt; }

 private:
  std::optional<std::uint32_t> Colour(DISPID id) const {
    if (!dispatch_) return std::nullopt;
    VARIANT value;
    VariantInit(&value);
    DISPPARAMS none{};
    std::optional<std::uint32_t> colour;
    if (SUCCEEDED(dispatch_->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr)) &&
        SUCCEEDED(VariantChangeType(&value, &value, 0, VT_UI4)))
      colour = V_UI4(&value);
    VariantClear(&value);
    return colour;
  }
  IDispatch* dispatch_ = nullptr;
};

}  // namespace

HWND ControlObject::ControlWindow() { return impl_.Control().NativeWidget().window; }

void ControlObject::SetPosition(const RECT& position) {
  impl_.Control().SetBounds(position.left, position.top, position.right - position.left,
                            position.bottom - position.top);
}

HRESULT ControlObject::ActivateInPlace(IOleClientSite* site) {
  if (inPlaceSite_) return S_OK;
  if (!site) site = clientSite_;
  if (!site) return E_UNEXPECTED;
  IOleInPlaceSite* inPlaceSite = nullptr;
  if (FAILED(site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlaceSite)))) return E_NOINTERFACE;
  HRESULT result = inPlaceSite->CanInPlaceActivate();
  if (result != S_OK) {
    inPlaceSite->Release();
    return FAILED(result) ? result : E_FAIL;
  }
  inPlaceSite->OnInPlaceActivate();
  HWND parent = nullptr;
  IOleInPlaceFrame* frame = nullptr;
  IOleInPlaceUIWindow* document = nullptr;
  RECT position{}, clip{};
  OLEINPLACEFRAMEINFO frameInfo{};
  frameInfo.cb = sizeof frameInfo;
  result = inPlaceSite->GetWindow(&parent);
  if (SUCCEEDED(result)) result = inPlaceSite->GetWindowContext(&frame, &document, &position, &clip, &frameInfo);
  if (frame) frame->Release();
  if (document) document->Release();
  if (FAILED(result) || !parent) {
    inPlaceSite->OnInPlaceDeactivate();
    inPlaceSite->Release();
    return FAILED(result) ? result : E_FAIL;
  }
  const HWND window = ControlWindow();
  SetParent(window, parent);
  SetPosition(position);
  impl_.Control().SetVisible(true);
  inPlaceSite_ = inPlaceSite;
  return S_OK;
}

HRESULT ControlObject::DeactivateInPlace() {
  if (!inPlaceSite_) return S_OK;
  impl_.Control().SetVisible(false);
  SetParent(ControlWindow(), platform::win32::ParkingWindow());
  IOleInPlaceSite* site = inPlaceSite_;
  inPlaceSite_ = nullptr;
  site->OnInPlaceDeactivate();
  site->Release();
  return S_OK;
}

void ControlObject::DrawInto(HDC dc, const RECT& bounds) {
  const platform::Bitmap picture = impl_.Control().Grab();
  if (picture.Width() <= 0 || picture.Height() <= 0) return;
  const std::vector<std::uint32_t> pixels =
      platform::win32::ToDibPixels(picture, {0, 0, picture.Width(), picture.Height()});
  const BITMAPINFO header = platform::win32::DibHeader(picture.Width(), picture.Height());
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, 0, 0,
                picture.Width(), picture.Height(), pixels.data(), &header, DIB_RGB_COLORS, SRCCOPY);
}

// IViewObjectEx.
HRESULT ControlObject::ViewObject::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds,
                                        LPCRECTL, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) {
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (!dc || !bounds) return E_INVALIDARG;
  owner_.DrawInto(dc, RECT{bounds->left, bounds->top, bounds->right, bounds->bottom});
  return S_OK;
}
HRESULT ControlObject::ViewObject::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** set) {
  if (set) *set = nullptr;
  return S_FALSE;
}
HRESULT ControlObject::ViewObject::Freeze(DWORD, LONG, void*, DWORD*) { return E_NOTIMPL; }
HRESULT ControlObject::ViewObject::Unfreeze(DWORD) { return E_NOTIMPL; }
HRESULT ControlObject::ViewObject::SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) {
  Hold(owner_.viewAdvise_, sink);
  owner_.viewAdviseAspects_ = aspects;
  owner_.viewAdviseFlags_ = flags;
  return S_OK;
}
HRESULT ControlObject::ViewObject::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) {
  if (aspects) *aspects = owner_.viewAdviseAspects_;
  if (flags) *flags = owner_.viewAdviseFlags_;
  if (sink) {
    *sink = owner_.viewAdvise_;
    if (*sink) (*sink)->AddRef();
  }
  return S_OK;
}
HRESULT ControlObject::ViewObject::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, LPSIZEL size) {
  return owner_.oleObject_.GetExtent(aspect, size);
}
HRESULT ControlObject::ViewObject::GetRect(DWORD, LPRECTL) { return E_NOTIMPL; }
HRESULT ControlObject::ViewObject::GetViewStatus(DWORD* status) {
  if (!status) return E_POINTER;
  *status = VIEWSTATUS_OPAQUE | VIEWSTATUS_SOLIDBKGND;
  return S_OK;
}
HRESULT ControlObject::ViewObject::QueryHitPoint(DWORD aspect, LPCRECT bounds, POINT location, LONG, DWORD* hit) {
  if (!bounds || !hit) return E_POINTER;
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  *hit = PtInRect(bounds, location) ? HITRESULT_HIT : HITRESULT_OUTSIDE;
  return S_OK;
}
HRESULT ControlObject::ViewObject::QueryHitRect(DWORD aspect, LPCRECT bounds, LPCRECT location, LONG, DWORD* hit) {
  if (!bounds || !location || !hit) return E_POINTER;
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  RECT common;
  *hit = IntersectRect(&common, bounds, location) ? HITRESULT_HIT : HITRESULT_OUTSIDE;
  return S_OK;
}
HRESULT ControlObject::ViewObject::GetNaturalExtent(DWORD, LONG, DVTARGETDEVICE*, HDC, DVEXTENTINFO*, LPSIZEL) {
  return E_NOTIMPL;
}

// IOleInPlaceObject and IOleWindow.
HRESULT ControlObject::InPlaceObject::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = owner_.ControlWindow();
  return S_OK;
}
HRESULT ControlObject::InPlaceObject::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }
HRESULT ControlObject::InPlaceObject::InPlaceDeactivate() { return owner_.DeactivateInPlace(); }
HRESULT ControlObject::InPlaceObject::UIDeactivate() { return S_OK; }
HRESULT ControlObject::InPlaceObject::SetObjectRects(LPCRECT position, LPCRECT) {
  if (!position) return E_POINTER;
  owner_.SetPosition(*position);
  return S_OK;
}
HRESULT ControlObject::InPlaceObject::ReactivateAndUndo() { return E_NOTIMPL; }

// IOleInPlaceActiveObject.
HRESULT ControlObject::ActiveObject::GetWindow(HWND* window) { return owner_.inPlace_.GetWindow(window); }
HRESULT ControlObject::ActiveObject::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }
HRESULT ControlObject::ActiveObject::TranslateAccelerator(LPMSG) { return S_FALSE; }
HRESULT ControlObject::ActiveObject::OnFrameWindowActivate(BOOL) { return S_OK; }
HRESULT ControlObject::ActiveObject::OnDocWindowActivate(BOOL) { return S_OK; }
HRESULT ControlObject::ActiveObject::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) { return S_OK; }
HRESULT ControlObject::ActiveObject::EnableModeless(BOOL) { return S_OK; }

// IOleControl.
HRESULT ControlObject::OleControl::GetControlInfo(CONTROLINFO* info) {
  if (!info) return E_POINTER;
  info->hAccel = nullptr;
  info->cAccel = 0;
  info->dwFlags = 0;
  return S_OK;
}
HRESULT ControlObject::OleControl::OnMnemonic(MSG*) { return E_NOTIMPL; }
HRESULT ControlObject::OleControl::OnAmbientPropertyChange(DISPID dispId) {
  owner_.Impl().OnAmbientPropertyChange(dispId, SiteAmbients(owner_.clientSite_));
  return S_OK;
}
HRESULT ControlObject::OleControl::FreezeEvents(BOOL) { return S_OK; }

// IOleObject.
HRESULT ControlObject::OleObject::SetClientSite(IOleClientSite* site) {
  if (!site) owner_.DeactivateInPlace();
  Hold(owner_.clientSite_, site);
  if (site) owner_.Impl().OnAmbientPropertyChange(automation::kDISPID_AMBIENT_ALL, SiteAmbients(site));
  return S_OK;
}
HRESULT ControlObject::OleObject::GetClientSite(IOleClientSite** site) {
  if (!site) return E_POINTER;
  *site = owner_.clientSite_;
  if (*site) (*site)->AddRef();
  return S_OK;
}
HRESULT ControlObject::OleObject::SetHostNames(LPCOLESTR, LPCOLESTR) { return S_OK; }
HRESULT ControlObject::OleObject::Close(DWORD) { return owner_.DeactivateInPlace(); }
HRESULT ControlObject::OleObject::SetMoniker(DWORD, IMoniker*) { return E_NOTIMPL; }
HRESULT ControlObject::OleObject::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  if (moniker) *moniker = nullptr;
  return E_NOTIMPL;
}
HRESULT ControlObject::OleObject::InitFromData(IDataObject*, BOOL, DWORD) { return E_NOTIMPL; }
HRESULT ControlObject::OleObject::GetClipboardData(DWORD, IDataObject** data) {
  if (data) *data = nullptr;
  return E_NOTIMPL;
}
HRESULT ControlObject::OleObject::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND, LPCRECT) {
  switch (verb) {
    case OLEIVERB_PRIMARY:  // 0, "Properties": the control has no property pages, so it activates
    case OLEIVERB_SHOW:
    case OLEIVERB_INPLACEACTIVATE:
    case OLEIVERB_UIACTIVATE:
      return owner_.ActivateInPlace(site);
    case OLEIVERB_HIDE:
      owner_.Impl().Control().SetVisible(false);
      return S_OK;
    default:
      return OLEOBJ_S_INVALIDVERB;
  }
}
HRESULT ControlObject::OleObject::EnumVerbs(IEnumOLEVERB** verbs) {
  if (verbs) *verbs = nullptr;
  return OLE_S_USEREG;
}
HRESULT ControlObject::OleObject::Update() { return S_OK; }
HRESULT ControlObject::OleObject::IsUpToDate() { return S_OK; }
HRESULT ControlObject::OleObject::GetUserClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = ToGuid(automation::KeshSrvPushXCoclass().Clsid);
  return S_OK;
}
HRESULT ControlObject::OleObject::GetUserType(DWORD, LPOLESTR* type) {
  if (type) *type = nullptr;
  return OLE_S_USEREG;
}
HRESULT ControlObject::OleObject::SetExtent(DWORD aspect, SIZEL* size) {
  if (!size) return E_POINTER;
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  automation::Extent& extent = owner_.Impl().ControlExtent();
  extent.Width = std::uint32_t(size->cx);
  extent.Height = std::uint32_t(size->cy);
  return S_OK;
}
HRESULT ControlObject::OleObject::GetExtent(DWORD aspect, SIZEL* size) {
  if (!size) return E_POINTER;
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  const automation::Extent& extent = owner_.Impl().ControlExtent();
  size->cx = LONG(extent.Width);
  size->cy = LONG(extent.Height);
  return S_OK;
}
HRESULT ControlObject::OleObject::Advise(IAdviseSink*, DWORD* connection) {
  if (connection) *connection = 0;
  return E_NOTIMPL;
}
HRESULT ControlObject::OleObject::Unadvise(DWORD) { return E_NOTIMPL; }
HRESULT ControlObject::OleObject::EnumAdvise(IEnumSTATDATA** advise) {
  if (advise) *advise = nullptr;
  return E_NOTIMPL;
}
HRESULT ControlObject::OleObject::GetMiscStatus(DWORD, DWORD* status) {
  if (!status) return E_POINTER;
  *status = kMiscStatus;
  return S_OK;
}
HRESULT ControlObject::OleObject::SetColorScheme(LOGPALETTE*) { return E_NOTIMPL; }

// IQuickActivate: the site, the sinks the container offers, the misc and view status.
HRESULT ControlObject::QuickActivation::QuickActivate(QACONTAINER* container, QACONTROL* control) {
  if (!container || !control) return E_POINTER;
  if (container->cbSize < sizeof(QACONTAINER) || control->cbSize < sizeof(QACONTROL)) return E_INVALIDARG;
  owner_.oleObject_.SetClientSite(container->pClientSite);
  control->dwMiscStatus = kMiscStatus;
  control->dwViewStatus = VIEWSTATUS_OPAQUE | VIEWSTATUS_SOLIDBKGND;
  control->dwEventCookie = 0;
  control->dwPropNotifyCookie = 0;
  control->dwPointerActivationPolicy = 0;
  if (container->pPropertyNotifySink)
    owner_.propertyNotifyPoint_.Advise(container->pPropertyNotifySink, &control->dwPropNotifyCookie);
  if (container->pUnkEventSink) owner_.eventsPoint_.Advise(container->pUnkEventSink, &control->dwEventCookie);
  if (container->pAdviseSink) owner_.view_.SetAdvise(DVASPECT_CONTENT, 0, container->pAdviseSink);
  return S_OK;
}
HRESULT ControlObject::QuickActivation::SetContentExtent(LPSIZEL size) {
  return owner_.oleObject_.SetExtent(DVASPECT_CONTENT, size);
}
HRESULT ControlObject::QuickActivation::GetContentExtent(LPSIZEL size) {
  return owner_.oleObject_.GetExtent(DVASPECT_CONTENT, size);
}

// ISpecifyPropertyPages: none.
HRESULT ControlObject::PropertyPages::GetPages(CAUUID* pages) {
  if (!pages) return E_POINTER;
  pages->cElems = 0;
  pages->pElems = nullptr;
  return S_OK;
}

// IDataObject: the control offers no data formats.
HRESULT ControlObject::DataObject::GetData(FORMATETC*, STGMEDIUM*) { return DV_E_FORMATETC; }
HRESULT ControlObject::DataObject::GetDataHere(FORMATETC*, STGMEDIUM*) { return DV_E_FORMATETC; }
HRESULT ControlObject::DataObject::QueryGetData(FORMATETC*) { return DV_E_FORMATETC; }
HRESULT ControlObject::DataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
  if (out) out->ptd = nullptr;
  return E_NOTIMPL;
}
HRESULT ControlObject::DataObject::SetData(FORMATETC*, STGMEDIUM*, BOOL) { return E_NOTIMPL; }
HRESULT ControlObject::DataObject::EnumFormatEtc(DWORD, IEnumFORMATETC** formats) {
  if (formats) *formats = nullptr;
  return E_NOTIMPL;
}
HRESULT ControlObject::DataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD* connection) {
  if (connection) *connection = 0;
  return OLE_E_ADVISENOTSUPPORTED;
}
HRESULT ControlObject::DataObject::DUnadvise(DWORD) { return OLE_E_ADVISENOTSUPPORTED; }
HRESULT ControlObject::DataObject::EnumDAdvise(IEnumSTATDATA** advise) {
  if (advise) *advise = nullptr;
  return OLE_E_ADVISENOTSUPPORTED;
}

// ISimpleFrameSite: messages pass unfiltered.
HRESULT ControlObject::SimpleFrameSite::PreMessageFilter(HWND, UINT, WPARAM, LPARAM, LRESULT*, DWORD* cookie) {
  if (cookie) *cookie = 0;
  return S_OK;
}
HRESULT ControlObject::SimpleFrameSite::PostMessageFilter(HWND, UINT, WPARAM, LPARAM, LRESULT*, DWORD) {
  return S_OK;
}

}  // namespace pushcam_com
