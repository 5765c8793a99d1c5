#pragma once
// The container's side of a hosted control, for hosts of Pushcam.ocx of our own (pushcam-view's
// --ocx mode and the container test): a property bag, and a site that activates the control in
// place in one window and hears its property notifications. Both belong to their host, which
// keeps them alive longer than the control; their reference counts are informational.
#include <windows.h>
#include <ocidl.h>
#include <oleidl.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pushcam_com {

// The control drawn by IViewObject::Draw into a memory bitmap of the size: its pixels as
// 0x00RRGGBB, row by row from the top; empty when the drawing fails.
std::vector<std::uint32_t> DrawIntoMemory(IViewObject* view, int width, int height);

// Items in the order written; a read with a wanted type converts as containers' bags do.
class OcxPropertyBag final : public IPropertyBag {
 public:
  OcxPropertyBag() = default;
  OcxPropertyBag(const OcxPropertyBag&) = delete;
  OcxPropertyBag& operator=(const OcxPropertyBag&) = delete;
  ~OcxPropertyBag();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  HRESULT STDMETHODCALLTYPE Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override;
  HRESULT STDMETHODCALLTYPE Write(LPCOLESTR name, VARIANT* value) override;

  // A text item, as a web page's <param> gives it.
  void AddText(const std::wstring& name, const std::wstring& text);

  std::vector<std::pair<std::wstring, VARIANT>> items;
  ULONG references = 1;
};

class OcxSite : public IOleClientSite, public IOleInPlaceSite, public IPropertyNotifySink {
 public:
  // The events interface's IID, which the site answers as well (the control never calls it).
  explicit OcxSite(const IID& eventsIid) : eventsIid_(eventsIid) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  // IOleClientSite.
  HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** moniker) override;
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override;
  HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }
  // IOleInPlaceSite: the control's window goes into window, at position.
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* out) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override;
  HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                             LPRECT positionRect, LPRECT clip, LPOLEINPLACEFRAMEINFO) override;
  HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override;
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }
  // IPropertyNotifySink: the DISPIDs asked and told, in order; veto is refused.
  HRESULT STDMETHODCALLTYPE OnChanged(DISPID id) override;
  HRESULT STDMETHODCALLTYPE OnRequestEdit(DISPID id) override;

  HWND window = nullptr;
  RECT position{0, 0, 320, 240};
  int activations = 0;
  DISPID veto = 0;
  std::vector<DISPID> requested, changed;
  ULONG references = 1;

 private:
  IID eventsIid_;
};

}  // namespace pushcam_com
