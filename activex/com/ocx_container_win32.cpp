#include "activex/com/ocx_container_win32.h"

namespace pushcam_com {

std::vector<std::uint32_t> DrawIntoMemory(IViewObject* view, int width, int height) {
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  header.bmiHeader.biWidth = width;
  header.bmiHeader.biHeight = -height;  // top-down
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 32;
  header.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HDC memory = CreateCompatibleDC(nullptr);
  const HBITMAP surface = CreateDIBSection(memory, &header, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::vector<std::uint32_t> pixels;
  if (surface) {
    const HGDIOBJ previous = SelectObject(memory, surface);
    const RECTL bounds{0, 0, width, height};
    if (SUCCEEDED(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, memory, &bounds, nullptr, nullptr, 0))) {
      GdiFlush();
      const auto* drawn = static_cast<const std::uint32_t*>(bits);
      pixels.assign(drawn, drawn + std::size_t(width) * std::size_t(height));
      for (auto& pixel : pixels) pixel &= 0xFFFFFF;
    }
    SelectObject(memory, previous);
    DeleteObject(surface);
  }
  DeleteDC(memory);
  return pixels;
}

OcxPropertyBag::~OcxPropertyBag() {
  for (auto& item : items) VariantClear(&item.second);
}

HRESULT OcxPropertyBag::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPropertyBag) ? this : nullptr;
  if (!*out) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

HRESULT OcxPropertyBag::Read(LPCOLESTR name, VARIANT* value, IErrorLog*) {
  if (!name || !value) return E_POINTER;
  for (auto& item : items) {
    if (lstrcmpiW(item.first.c_str(), name) != 0) continue;
    const VARTYPE wanted = V_VT(value);
    if (wanted == VT_EMPTY) return VariantCopy(value, &item.second);
    return VariantChangeType(value, &item.second, 0, wanted);
  }
  return E_INVALIDARG;
}

HRESULT OcxPropertyBag::Write(LPCOLESTR name, VARIANT* value) {
  if (!name || !value) return E_POINTER;
  items.emplace_back(name, VARIANT{});
  VariantInit(&items.back().second);
  return VariantCopy(&items.back().second, value);
}

void OcxPropertyBag::AddText(const std::wstring& name, const std::wstring& text) {
  VARIANT value;
  V_VT(&value) = VT_BSTR;
  V_BSTR(&value) = SysAllocStringLen(text.data(), UINT(text.size()));
  items.emplace_back(name, value);
}

HRESULT OcxSite::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite)) {
    *out = static_cast<IOleClientSite*>(this);
  } else if (IsEqualIID(iid, IID_IOleInPlaceSite) || IsEqualIID(iid, IID_IOleWindow)) {
    *out = static_cast<IOleInPlaceSite*>(this);
  } else if (IsEqualIID(iid, IID_IPropertyNotifySink) || IsEqualIID(iid, eventsIid_)) {
    *out = static_cast<IPropertyNotifySink*>(this);
  } else {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

HRESULT OcxSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  if (moniker) *moniker = nullptr;
  return E_NOTIMPL;
}

HRESULT OcxSite::GetContainer(IOleContainer** container) {
  if (container) *container = nullptr;
  return E_NOINTERFACE;
}

HRESULT OcxSite::GetWindow(HWND* out) {
  if (!out) return E_POINTER;
  *out = window;
  return S_OK;
}

HRESULT OcxSite::OnInPlaceActivate() {
  ++activations;
  return S_OK;
}

HRESULT OcxSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT positionRect,
                                  LPRECT clip, LPOLEINPLACEFRAMEINFO) {
  if (!frame || !document || !positionRect || !clip) return E_POINTER;
  *frame = nullptr;
  *document = nullptr;
  *positionRect = *clip = position;
  return S_OK;
}

HRESULT OcxSite::OnInPlaceDeactivate() {
  --activations;
  return S_OK;
}

HRESULT OcxSite::OnChanged(DISPID id) {
  changed.push_back(id);
  return S_OK;
}

HRESULT OcxSite::OnRequestEdit(DISPID id) {
  requested.push_back(id);
  return id == veto ? S_FALSE : S_OK;
}

}  // namespace pushcam_com
