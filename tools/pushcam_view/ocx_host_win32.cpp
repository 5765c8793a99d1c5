/*
 * Runs the registered control the way a COM container does: creates it, loads a page's properties,
 * activates it inside a window, puts the command line's values over them and waits in a message
 * loop. RunOcxHost drives the whole sequence, and the helpers above it each handle one stage
 * against the control's interfaces. The window procedure shares one thing with it, the in-place
 * object kept in the window's user data, through which resizes reach the control. After the loop
 * the control is measured, drawn and reported while it is still active, and only then taken down.
 */
#include "tools/pushcam_view/ocx_host_win32.h"

#include <windows.h>
#include <ocidl.h>
#include <oleidl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "activex/com/com_values_win32.h"
#include "activex/com/ocx_container_win32.h"
#include "activex/object_element.h"
#include "activex/type_library.h"
#include "activex/wide_text.h"
#include "platform/core/stop_request.h"
#include "tools/pushcam_view/ocx_report.h"
#include "tools/pushcam_view/png_writer.h"
#include "tools/pushcam_view/view_properties.h"

namespace {

constexpr const wchar_t* kWindowClass = L"PushcamOcxHost";
constexpr UINT_PTR kExitTimer = 1;
constexpr UINT_PTR kStopCheckTimer = 2;  // a stop request (Ctrl+C) ends the run as its time would
constexpr UINT kStopCheckMs = 250;

// Widens UTF-8 for the COM calls. The copy from char16_t to wchar_t goes unit by unit, which keeps
// surrogate pairs intact because both types are 16 bits wide on Windows.
std::wstring Wide(std::string_view text) {
  const std::u16string wide = automation::Utf8ToWide(text);
  return std::wstring(wide.begin(), wide.end());
}

// E_FAIL, for example, comes out as 0x80004005.
std::string Hex(HRESULT result) {
  std::ostringstream text;
  text << "0x" << std::hex << std::uppercase << static_cast<unsigned long>(result);
  return text.str();
}

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until RunOcxHost has activated the control, and null again from the start of its
  // teardown, so a WM_SIZE sent while the window is created or destroyed reaches no control.
  auto* inPlace = reinterpret_cast<IOleInPlaceObject*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_SIZE:
      if (inPlace) {
        const RECT area{0, 0, LOWORD(lParam), HIWORD(lParam)};
        inPlace->SetObjectRects(&area, &area);
      }
      return 0;
    case WM_TIMER:
      // The exit timer ends the run at its first tick. The other timer keeps ticking and ends it
      // only when a stop has been requested by then.
      if (wParam == kExitTimer || (wParam == kStopCheckTimer && platform::StopRequested())) PostQuitMessage(0);
      return 0;
    case WM_CLOSE:
      // The window is not destroyed here: after the loop RunOcxHost still measures it and draws
      // the control, and destroys it itself at the end.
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
  // Grows the rectangle by caption and borders, so that the client area, not the outer window,
  // gets the requested width and height. Left and top turn negative, hence the subtractions below.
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
  // A file that did not open leaves the stream failed. An empty file passes this test, because the
  // failure of copying nothing is set on html, and goes on to ReadControlObject.
  if (!file) {
    errors << "pushcam-view: cannot read " << path << "\n";
    return false;
  }
  const automation::PageReadResult page = automation::ReadControlObject(html.str());
  if (!page.Object) {
    errors << "pushcam-view: " << path << ": " << page.Error << "\n";
    return false;
  }
  // The bag is a local, so the control can use it only during the Load call below.
  pushcam_com::OcxPropertyBag bag;
  for (const auto& [name, value] : page.Object->Params) bag.AddText(Wide(name), Wide(value));
  IPersistPropertyBag* persist = nullptr;
  HRESULT result = control->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(&persist));
  // A control without IPersistPropertyBag takes the same error path as one whose Load fails, since
  // both leave their code in result.
  if (SUCCEEDED(result)) {
    result = persist->Load(&bag, nullptr);
    persist->Release();
  }
  if (FAILED(result)) {
    errors << "pushcam-view: " << path << ": loading the properties failed: " << Hex(result) << "\n";
    return false;
  }
  // The page's size counts only when it has both sides and --size was not given. It is written
  // back to the caller's options, from which the window is made afterwards.
  if (!options.SizeGiven && page.Object->Width && page.Object->Height) {
    options.Width = *page.Object->Width;
    options.Height = *page.Object->Height;
  }
  return true;
}

// Looks the name up and invokes it without arguments, so it serves plain gets and calls such as
// Connect alike. Whatever arrives in result belongs to the caller, who clears it.
HRESULT Call(IDispatch* control, const wchar_t* name, WORD flags, VARIANT* result) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  HRESULT outcome = control->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
  if (FAILED(outcome)) return outcome;
  DISPPARAMS none{};
  return control->Invoke(id, IID_NULL, 0, flags, &none, result, nullptr, nullptr);
}

// Gives an empty string when the get fails, the value is not a string or the BSTR is null; callers
// cannot tell these from an empty property.
std::string TextProperty(IDispatch* control, const wchar_t* name) {
  VARIANT value;
  VariantInit(&value);
  std::string text;
  if (SUCCEEDED(Call(control, name, DISPATCH_PROPERTYGET, &value)) && V_VT(&value) == VT_BSTR && V_BSTR(&value)) {
    // SysStringLen gives the stored length, so a null character inside the text does not cut it
    // short.
    const std::u16string wide(reinterpret_cast<const char16_t*>(V_BSTR(&value)), SysStringLen(V_BSTR(&value)));
    text = automation::WideToUtf8(wide);
  }
  VariantClear(&value);
  return text;
}

// The command line's puts and calls, by name as a script host makes them; the page's
// properties are loaded before, so the command line wins.
bool PutOptions(IDispatch* control, const ViewOptions& options, std::ostream& errors) {
  // A failed put is printed and remembered, but the ones after it are still made.
  bool allSucceeded = true;
  for (const PropertyPut& put : ViewPropertyPuts(options)) {
    const std::wstring name = Wide(put.Name);
    LPOLESTR names[] = {const_cast<LPOLESTR>(name.c_str())};
    DISPID id = DISPID_UNKNOWN;
    HRESULT result = control->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    std::vector<VARIANT> arguments(put.Values.size());  // last argument first
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      // Initialised even when the name lookup failed, because VariantClear below runs over the
      // whole array.
      VariantInit(&arguments[i]);
      // IDispatch wants the arguments in reverse: of the values A, B, C, arguments[0] gets C and
      // arguments[2] gets A. The first failed conversion stops the rest and the Invoke.
      if (SUCCEEDED(result)) result = pushcam_com::ToVariant(put.Values[arguments.size() - 1 - i], &arguments[i]);
    }
    // A property put must name its new value with DISPID_PROPERTYPUT, as its one named argument; a
    // method call passes none.
    DISPID propertyPut = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{arguments.data(), put.Method ? nullptr : &propertyPut, UINT(arguments.size()),
                          put.Method ? 0u : 1u};
    EXCEPINFO exception{};
    if (SUCCEEDED(result))
      result = control->Invoke(id, IID_NULL, 0, put.Method ? DISPATCH_METHOD : DISPATCH_PROPERTYPUT, &parameters,
                               nullptr, &exception, nullptr);
    for (VARIANT& argument : arguments) VariantClear(&argument);
    if (FAILED(result)) {
      errors << "pushcam-view: " << put.Name << " failed: " << Hex(result);
      if (exception.bstrDescription) errors << " " << automation::WideToUtf8(pushcam_com::FromBstr(exception.bstrDescription));
      errors << "\n";
      allSucceeded = false;
    }
    // The caller of Invoke owns these strings. They are null unless the control filled them in,
    // which SysFreeString accepts.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
  }
  return allSucceeded;
}

// Every property of the interface, as a get by its DISPID returns it.
std::vector<std::pair<std::string, automation::AutomationValue>> PropertiesOf(IDispatch* control) {
  std::vector<std::pair<std::string, automation::AutomationValue>> properties;
  for (const automation::MemberDescription& member : automation::KeshSrvPushXMembers()) {
    const auto parameters = member.Parameters();
    // True for a get without parameters too, as all_of holds for an empty range. Gets that need an
    // index or other input are left out, since they could not be invoked without arguments.
    const bool plainGet = std::all_of(parameters.begin(), parameters.end(), [](const auto& parameter) {
      return parameter.Direction == automation::ParameterDirection::OutRetval;
    });
    if (member.Kind != automation::MemberKind::PropertyGet || member.Hidden || !plainGet) continue;
    VARIANT value;
    VariantInit(&value);
    DISPPARAMS none{};
    automation::AutomationValue read;
    if (SUCCEEDED(control->Invoke(member.DispId, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr)))
      pushcam_com::FromVariant(value, read);
    VariantClear(&value);
    // A get that failed still adds its name, with the default-constructed value.
    properties.emplace_back(std::string(member.Name), read);
  }
  return properties;
}

// What the control draws, as IViewObject::Draw gives it (0x00RRGGBB, rows top down).
std::vector<std::uint32_t> Drawing(IOleObject* control, int width, int height) {
  IViewObject* view = nullptr;
  // A control without IViewObject yields no pixels, which ColourCount turns into 0 and ToBitmap
  // into an unfilled bitmap.
  if (FAILED(control->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&view)))) return {};
  std::vector<std::uint32_t> pixels = pushcam_com::DrawIntoMemory(view, width, height);
  view->Release();
  return pixels;
}

// Takes a copy because it sorts. The pixels 5, 3, 5 become 3, 5, 5, and unique then leaves two.
std::size_t ColourCount(std::vector<std::uint32_t> pixels) {
  std::sort(pixels.begin(), pixels.end());
  return std::size_t(std::unique(pixels.begin(), pixels.end()) - pixels.begin());
}

platform::Bitmap ToBitmap(const std::vector<std::uint32_t>& pixels, int width, int height) {
  platform::Bitmap bitmap(width, height);
  // Guards the copy below, which trusts the pixel count to match the bitmap's size.
  if (pixels.size() != std::size_t(width) * std::size_t(height)) return bitmap;
  std::uint8_t* rgb = bitmap.MutablePixels();
  // Three bytes per pixel, red first, with no padding between rows: 0x00FF8000 is written as 255,
  // 128, 0.
  for (const std::uint32_t pixel : pixels) {
    *rgb++ = std::uint8_t(pixel >> 16);
    *rgb++ = std::uint8_t(pixel >> 8);
    *rgb++ = std::uint8_t(pixel);
  }
  return bitmap;
}

// Sets status only on failure, so an earlier 1 survives a later success.
void WriteFile(const std::string& path, const std::string& text, std::ostream& errors, int& status) {
  std::ofstream file(path, std::ios::trunc);
  file << text;
  if (!file) {
    errors << "pushcam-view: could not write " << path << "\n";
    status = 1;
  }
}

}  // namespace

int RunOcxHost(ViewOptions options, std::ostream& out, std::ostream& errors) {
  const auto started = std::chrono::steady_clock::now();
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
    // Balances the OleInitialize above; this return skips the teardown at the end.
    OleUninitialize();
    return 1;
  }
  int status = 0;
  // From here on a failure sets status instead of returning, so that the later stages are skipped
  // but the control is still released below.
  if (options.PagePath && !LoadPage(control, *options.PagePath, options, errors)) status = 1;

  IID eventsIid{};
  IIDFromString(Wide(automation::IKeshSrvPushXEvents().Iid.RegistryForm()).c_str(), &eventsIid);
  // The control keeps a pointer to this local from SetClientSite on, so the site has to outlive
  // the SetClientSite(nullptr) of the teardown.
  pushcam_com::OcxSite site(eventsIid);
  const HWND window = status == 0 ? CreateHostWindow(options.Width, options.Height) : nullptr;
  IOleInPlaceObject* inPlace = nullptr;
  IDispatch* dispatch = nullptr;
  if (window) {
    // Filled in before DoVerb, as an in-place object asks its site for window and rectangle while
    // it activates.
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
    // Stored without a reference of its own, so it has to be cleared before inPlace is released.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(inPlace));
    ShowWindow(window, SW_SHOW);
    RECT client{};
    GetClientRect(window, &client);
    // Sizes sent before the user data was set never reached the control, so it gets the client
    // area once by hand.
    inPlace->SetObjectRects(&client, &client);
    if (!PutOptions(dispatch, options, errors)) status = 1;
    VARIANT ignored;
    VariantInit(&ignored);
    // The URL is read back from the control because it may have come from the page as well as from
    // --url. A failed Connect is printed but leaves status alone.
    if (!TextProperty(dispatch, L"URL").empty() && FAILED(Call(dispatch, L"Connect", DISPATCH_METHOD, &ignored)))
      errors << "pushcam-view: could not connect\n";
    VariantClear(&ignored);
    platform::CatchStopRequests();
    SetTimer(window, kStopCheckTimer, kStopCheckMs, nullptr);
    // Clamped before the conversion to UINT: 0 seconds becomes 1 ms, and an infinite time becomes
    // 2,000,000,000 ms, about 23 days, which SetTimer still takes.
    if (options.Seconds) SetTimer(window, kExitTimer, UINT(std::clamp(*options.Seconds * 1000, 1.0, 2.0e9)), nullptr);
    MSG message;
    // The null window lets messages for the control's own windows through as well. GetMessageW
    // returns 0 for the quit message and -1 for an error, and both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    HWND controlWindow = nullptr;
    inPlace->GetWindow(&controlWindow);
    RECT bounds{};
    GetWindowRect(controlWindow, &bounds);
    GetClientRect(window, &client);
    // Drawn once, so the colour count and the screenshot describe the same picture.
    const std::vector<std::uint32_t> drawing = Drawing(control, client.right, client.bottom);
    OcxViewState state;
    state.ControlWidth = bounds.right - bounds.left;
    state.ControlHeight = bounds.bottom - bounds.top;
    state.WindowWidth = client.right;
    state.WindowHeight = client.bottom;
    state.DrawnColours = ColourCount(drawing);
    out << "pushcam-view: control " << state.ControlWidth << "x" << state.ControlHeight << " in a " << client.right
        << "x" << client.bottom << " window\n";
    out << "pushcam-view: status " << TextProperty(dispatch, L"ConnectionStatus") << "\n";
    out << "pushcam-view: drawn colours " << state.DrawnColours << "\n";
    if (options.ReportPath) {
      state.Properties = PropertiesOf(dispatch);
      state.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      WriteFile(*options.ReportPath, BuildOcxReport(state), errors, status);
    }
    if (options.ScreenshotPath) {
      try {
        WritePngFile(ToBitmap(drawing, client.right, client.bottom), *options.ScreenshotPath);
      } catch (const std::exception& failure) {
        errors << "pushcam-view: " << failure.what() << "\n";
        status = 1;
      }
    }
    VARIANT none;
    VariantInit(&none);
    Call(dispatch, L"Disconnect", DISPATCH_METHOD, &none);
  }
  // The order matters: interfaces go first, then the site is detached and the control closed, then
  // the window that contained it is destroyed, and OLE is shut down last, when no interface
  // pointer is left.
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
