#include "tools/pushcam_view/ocx_host_win32.h"

#include <windows.h>
#include <ocidl.h>
#include <oleidl.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "activex/com/ocx_container_win32.h"
#include "activex/object_element.h"
#include "activex/type_library.h"
#include "activex/wide_text.h"

namespace {

constexpr const wchar_t* kWindowClass = L"PushcamOcxHost";
constexpr UINT_PTR kExitTimer = 1;

std::wstring Wide(std::string_view text) {
  const std::u16string wide = automation::Utf8ToWide(text);
  return std::wstring(wide.begin(), wide.end());
}

std::string Hex(HRESULT result) {
  std::ostringstream text;
  text << "0x" << std::hex << std::uppercase << static_cast<unsigned long>(result);
  return text.str();
}

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* inPlace = reinterpret_cast<IOleInPlaceObject*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_SIZE:
      if (inPlace) {
        const RECT area{0, 0, LOWORD(lParam), HIWORD(lParam)};
        inPlace->SetObjectRects(&area, &area);
      }
      return 0;
    case WM_TIMER:
      if (wParam == kExitTimer) PostQuitMessage(0);
      return 0;
    case WM_CLOSE:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

HWND CreateHostWindow(int width, int height) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = HostWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExW(&windowClass);
  RECT frame{0, 0, width, height};
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  return CreateWindowExW(0, kWindowClass, L"pushcam-view", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                         CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

// Loads the page's <object> element into the control; its size in pixels goes to width and height.
bool LoadPage(IOleObject* control, const std::string& path, ViewOptions& options, std::ostream& errors) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream html;
  html << file.rdbuf();
  if (!file) {
    errors << "pushcam-view: cannot read " << path << "\n";
    return false;
  }
  const automation::PageReadResult page = automation::ReadControlObject(html.str());
  if (!page.Object) {
    errors << "pushcam-view: " << path << ": " << page.Error << "\n";
    return false;
  }
  pushcam_com::OcxPropertyBag bag;
  for (const auto& [name, value] : page.Object->Params) bag.AddText(Wide(name), Wide(value));
  IPersistPropertyBag* persist = nullptr;
  HRESULT result = control->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(&persist));
  if (SUCCEEDED(result)) {
    result = persist->Load(&bag, nullptr);
    persist->Release();
  }
  if (FAILED(result)) {
    errors << "pushcam-view: " << path << ": loading the properties failed: " << Hex(result) << "\n";
    return false;
  }
  if (!options.SizeGiven && page.Object->Width && page.Object->Height) {
    options.Width = *page.Object->Width;
    options.Height = *page.Object->Height;
  }
  return true;
}

HRESULT Call(IDispatch* control, const wchar_t* name, WORD flags, VARIANT* result) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  HRESULT outcome = control->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
  if (FAILED(outcome)) return outcome;
  DISPPARAMS none{};
  return control->Invoke(id, IID_NULL, 0, flags, &none, result, nullptr, nullptr);
}

std::string TextProperty(IDispatch* control, const wchar_t* name) {
  VARIANT value;
  VariantInit(&value);
  std::string text;
  if (SUCCEEDED(Call(control, name, DISPATCH_PROPERTYGET, &value)) && V_VT(&value) == VT_BSTR && V_BSTR(&value)) {
    const std::u16string wide(reinterpret_cast<const char16_t*>(V_BSTR(&value)), SysStringLen(V_BSTR(&value)));
    text = automation::WideToUtf8(wide);
  }
  VariantClear(&value);
  return text;
}

// The number of different colours in the control's drawing.
std::size_t DrawnColours(IOleObject* control, int width, int height) {
  IViewObject* view = nullptr;
  if (FAILED(control->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&view)))) return 0;
  std::vector<std::uint32_t> pixels = pushcam_com::DrawIntoMemory(view, width, height);
  view->Release();
  std::sort(pixels.begin(), pixels.end());
  return std::size_t(std::unique(pixels.begin(), pixels.end()) - pixels.begin());
}

}  // namespace

int RunOcxHost(ViewOptions options, std::ostream& out, std::ostream& errors) {
  if (FAILED(OleInitialize(nullptr))) {
    errors << "pushcam-view: OLE cannot start\n";
    return 1;
  }
  const std::wstring progId = Wide(automation::KeshSrvPushXCoclass().ProgId);
  CLSID clsid{};
  IOleObject* control = nullptr;
  HRESULT result = CLSIDFromProgID(progId.c_str(), &clsid);
  if (SUCCEEDED(result))
    result = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, reinterpret_cast<void**>(&control));
  if (FAILED(result)) {
    errors << "pushcam-view: cannot create " << automation::KeshSrvPushXCoclass().ProgId << " (" << Hex(result)
           << "); register Pushcam.ocx with regsvr32\n";
    OleUninitialize();
    return 1;
  }
  int status = 0;
  if (options.PagePath && !LoadPage(control, *options.PagePath, options, errors)) status = 1;

  IID eventsIid{};
  IIDFromString(Wide(automation::IKeshSrvPushXEvents().Iid.RegistryForm()).c_str(), &eventsIid);
  pushcam_com::OcxSite site(eventsIid);
  const HWND window = status == 0 ? CreateHostWindow(options.Width, options.Height) : nullptr;
  IOleInPlaceObject* inPlace = nullptr;
  IDispatch* dispatch = nullptr;
  if (window) {
    site.window = window;
    site.position = RECT{0, 0, options.Width, options.Height};
    control->SetClientSite(&site);
    result = control->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &site, 0, window, &site.position);
    if (SUCCEEDED(result)) result = control->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace));
    if (SUCCEEDED(result)) result = control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    if (FAILED(result)) {
      errors << "pushcam-view: in-place activation failed: " << Hex(result) << "\n";
      status = 1;
    }
  } else if (status == 0) {
    errors << "pushcam-view: cannot create the window\n";
    status = 1;
  }
  if (status == 0) {
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(inPlace));
    ShowWindow(window, SW_SHOW);
    RECT client{};
    GetClientRect(window, &client);
    inPlace->SetObjectRects(&client, &client);
    VARIANT ignored;
    VariantInit(&ignored);
    if (!TextProperty(dispatch, L"URL").empty() && FAILED(Call(dispatch, L"Connect", DISPATCH_METHOD, &ignored)))
      errors << "pushcam-view: could not connect\n";
    VariantClear(&ignored);
    if (options.Seconds) SetTimer(window, kExitTimer, UINT(std::clamp(*options.Seconds * 1000, 1.0, 2.0e9)), nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    HWND controlWindow = nullptr;
    inPlace->GetWindow(&controlWindow);
    RECT bounds{};
    GetWindowRect(controlWindow, &bounds);
    out << "pushcam-view: control " << bounds.right - bounds.left << "x" << bounds.bottom - bounds.top << " in a "
        << client.right << "x" << client.bottom << " window\n";
    out << "pushcam-view: status " << TextProperty(dispatch, L"ConnectionStatus") << "\n";
    out << "pushcam-view: drawn colours " << DrawnColours(control, client.right, client.bottom) << "\n";
    VARIANT none;
    VariantInit(&none);
    Call(dispatch, L"Disconnect", DISPATCH_METHOD, &none);
  }
  if (dispatch) dispatch->Release();
  if (inPlace) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    inPlace->InPlaceDeactivate();
    inPlace->Release();
  }
  control->SetClientSite(nullptr);
  control->Close(OLECLOSE_NOSAVE);
  control->Release();
  if (window) DestroyWindow(window);
  CoFreeUnusedLibraries();
  OleUninitialize();
  return status;
}
