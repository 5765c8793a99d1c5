// Pushcam.ocx in a container of our own: the module loaded as a host loads it, the object
// created through its class factory and used through its COM interfaces only.
#include <windows.h>
#include <objsafe.h>
#include <ocidl.h>
#include <olectl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "activex/com/ocx_container_win32.h"
#include "activex/type_library.h"
#include "tests/windows/ocx_module.h"
#include "tools/unitsim/simulated_unit.h"

namespace {

using ocx_test::GuidOf;
using ocx_test::IdOf;
using ocx_test::Query;
using ocx_test::TheModule;

// These tests drive the control as an outside host would, checking object creation, safety
// options, saving and loading, event sinks, and drawing while active in place. Each test starts
// with one fresh object from SetUp, sets its properties by late-bound calls and reads them back as
// text. Every interface a test queries carries its own reference, which the test releases. A test
// that must end the object early releases it and nulls the pointer, so that TearDown does not
// release it twice.
HRESULT Put(IDispatch* object, const wchar_t* name, VARIANT value) {
  // Automation takes the new value of a property put as a named argument with this id, hence one
  // argument and one name in the parameters.
  DISPID putId = DISPID_PROPERTYPUT;
  DISPPARAMS parameters{&value, &putId, 1, 1};
  return object->Invoke(IdOf(object, name), IID_NULL, 0, DISPATCH_PROPERTYPUT, &parameters, nullptr, nullptr, nullptr);
}
HRESULT Put(IDispatch* object, const wchar_t* name, LONG value) {
  VARIANT v;
  V_VT(&v) = VT_I4;
  V_I4(&v) = value;
  return Put(object, name, v);
}
HRESULT PutText(IDispatch* object, const wchar_t* name, const wchar_t* text) {
  VARIANT v;
  V_VT(&v) = VT_BSTR;
  V_BSTR(&v) = SysAllocString(text);
  const HRESULT result = Put(object, name, v);
  // The caller still owns the arguments after Invoke, so the string is freed here.
  VariantClear(&v);
  return result;
}
// The property's value as text (VARIANT_BOOL as -1 or 0).
std::wstring Get(IDispatch* object, const wchar_t* name) {
  return ocx_test::ValueText(object, IdOf(object, name));
}

// Converts into a second variant, so the one being compared keeps its type and value.
std::wstring Text(const VARIANT& value) {
  VARIANT text;
  VariantInit(&text);
  if (FAILED(VariantChangeType(&text, const_cast<VARIANT*>(&value), 0, VT_BSTR))) return L"<no text>";
  std::wstring result(V_BSTR(&text), SysStringLen(V_BSTR(&text)));
  VariantClear(&text);
  return result;
}

// Runs the thread's messages until the time is up or done answers true. The default done never
// does, so the whole time is waited; done is asked once a round, about every 10 ms.
void PumpFor(DWORD milliseconds, const std::function<bool()>& done = [] { return false; }) {
  const DWORD start = GetTickCount();
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives
  // 0x20, 32 ms.
  while (GetTickCount() - start < milliseconds && !done()) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
}

// A COM object of the test: one reference count; the test owns it.
template <class... Interfaces>
class TestObject : public Interfaces... {
 public:
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  // Reaching zero deletes nothing, so such an object can live on the stack; the starting count of
  // 1 stands for the test itself.
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  ULONG references = 1;
};

using Bag = pushcam_com::OcxPropertyBag;

struct Site : pushcam_com::OcxSite {
  Site() : OcxSite(GuidOf(automation::IKeshSrvPushXEvents().Iid)) {}
};

class OcxContainer : public testing::Test {
 protected:
  // Puts the thread in a single-threaded apartment and starts OLE, which creating the objects and
  // activating them in place rely on.
  static void SetUpTestSuite() { OleInitialize(nullptr); }
  void SetUp() override {
    // A failed assertion here skips the test body, but TearDown still runs, hence its null check.
    ASSERT_TRUE(TheModule().Loaded());
    object = TheModule().Create<IDispatch>(IID_IDispatch);
    ASSERT_TRUE(object);
  }
  void TearDown() override {
    if (object) object->Release();
  }
  IDispatch* object = nullptr;
};

TEST_F(OcxContainer, ClassObjectFollowsTheCreationAndAggregationRules) {
  void* out = nullptr;
  // An interface id serves as a class id that the module does not offer.
  EXPECT_EQ(TheModule().GetClassObject(IID_IDispatch, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(TheModule().GetClassObject(GuidOf(automation::KeshSrvPushXCoclass().Clsid), IID_IClassFactory, nullptr),
            E_POINTER);
  IClassFactory* factory = TheModule().Factory();
  ASSERT_TRUE(factory);
  class Outer final : public TestObject<IUnknown> {
   public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { *out = nullptr; return E_NOINTERFACE; }
  } outer;
  // An aggregated object may only be asked for IUnknown at creation, because the outer object
  // needs the inner one's own, non-delegating IUnknown; asking for IDispatch is refused.
  EXPECT_EQ(factory->CreateInstance(&outer, IID_IDispatch, &out), CLASS_E_NOAGGREGATION);
  IUnknown* inner = nullptr;
  ASSERT_EQ(factory->CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&inner)), S_OK);
  // The outer count goes from 1 to 2 with this query and back to 1 when dispatch is released,
  // while inner keeps a count of its own.
  IDispatch* dispatch = Query<IDispatch>(inner, IID_IDispatch);
  ASSERT_TRUE(dispatch);
  EXPECT_EQ(outer.references, 2u);  // the inner object's interfaces count on the outer object
  dispatch->Release();
  EXPECT_EQ(outer.references, 1u);
  EXPECT_EQ(TheModule().CanUnloadNow(), S_FALSE);
  inner->Release();
  object->Release();
  object = nullptr;
  // This holds only when no object is left alive in the module, so an object leaked by an earlier
  // test would fail it too. The factory is still held here and does not count.
  EXPECT_EQ(TheModule().CanUnloadNow(), S_OK);
  factory->LockServer(TRUE);
  EXPECT_EQ(TheModule().CanUnloadNow(), S_FALSE);
  factory->LockServer(FALSE);
  EXPECT_EQ(TheModule().CanUnloadNow(), S_OK);
  factory->Release();
}

TEST_F(OcxContainer, SafetyOptionsFollowTheSequences) {
  IObjectSafety* safety = Query<IObjectSafety>(object, IID_IObjectSafety);
  ASSERT_TRUE(safety);
  // Neither start value is an expected answer, so a result left unwritten shows.
  DWORD supported = 9, enabled = 9;
  EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled), S_OK);
  EXPECT_EQ(supported, 3u);
  EXPECT_EQ(enabled, 0u);
  // The second argument is the mask of bits to change, the third their new values. The options
  // belong to the object, not to one interface: bit 1 set through IDispatch and bit 2 through the
  // property bag read back as 3 through a third interface.
  EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, 1, 1), S_OK);
  EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IPersistPropertyBag, 2, 2), S_OK);
  safety->GetInterfaceSafetyOptions(IID_IPersistStreamInit, &supported, &enabled);
  EXPECT_EQ(enabled, 3u);
  // Mask 1 with value 0 clears only that bit, taking 3 to 2. The unsupported bit 4 is then refused
  // and leaves the 2 in place.
  EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, 1, 0), S_OK);
  EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, 4, 4), E_FAIL);
  safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled);
  EXPECT_EQ(enabled, 2u);
  EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IClassFactory, &supported, &enabled), E_NOINTERFACE);
  EXPECT_EQ(supported, 0u);
  EXPECT_EQ(enabled, 0u);
  EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IClassFactory, 1, 1), E_NOINTERFACE);
  EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, nullptr, &enabled), E_POINTER);
  safety->Release();
}

TEST_F(OcxContainer, PropertyBagRoundTripRestoresTheExtentAndTheMappedProperties) {
  PutText(object, L"URL", L"10.1.2.3");
  Put(object, L"WebPort", 8080);
  Put(object, L"FullCamNum", 3);
  Put(object, L"Resolution", 2);
  PutText(object, L"DisplayText", L"Gate");
  Put(object, L"Cameo7CamNum", 9);
  Put(object, L"CGIType", 1);  // not in the map
  IOleObject* ole = Query<IOleObject>(object, IID_IOleObject);
  SIZEL size{1234, 5678};
  ole->SetExtent(DVASPECT_CONTENT, &size);
  ole->Release();

  Bag saved;
  IPersistPropertyBag* persist = Query<IPersistPropertyBag>(object, IID_IPersistPropertyBag);
  // The last TRUE asks for all properties, including those still at their defaults, so the count
  // does not depend on what was set above.
  ASSERT_EQ(persist->Save(&saved, TRUE, TRUE), S_OK);
  persist->Release();
  ASSERT_EQ(saved.items.size(), 35u);
  EXPECT_EQ(saved.items[0].first, L"_cx");
  EXPECT_EQ(V_UI4(&saved.items[0].second), 1234u);

  IDispatch* loaded = TheModule().Create<IDispatch>(IID_IDispatch);
  IPersistPropertyBag* loader = Query<IPersistPropertyBag>(loaded, IID_IPersistPropertyBag);
  ASSERT_EQ(loader->Load(&saved, nullptr), S_OK);
  Bag again;
  loader->Save(&again, TRUE, TRUE);
  loader->Release();
  // Stops the test on a mismatch, since the loop indexes both lists by the same position.
  ASSERT_EQ(again.items.size(), saved.items.size());
  for (std::size_t i = 0; i < saved.items.size(); ++i) {
    EXPECT_EQ(again.items[i].first, saved.items[i].first);
    // The type is compared apart from the text, because a 9 stored as a short or as a long reads
    // the same.
    EXPECT_EQ(V_VT(&again.items[i].second), V_VT(&saved.items[i].second)) << i;
    EXPECT_EQ(Text(again.items[i].second), Text(saved.items[i].second)) << i;
  }
  EXPECT_EQ(Get(loaded, L"URL"), L"10.1.2.3");
  EXPECT_EQ(Get(loaded, L"Cameo7CamNum"), L"9");
  IDispatch* fresh = TheModule().Create<IDispatch>(IID_IDispatch);
  EXPECT_EQ(Get(loaded, L"CGIType"), Get(fresh, L"CGIType"));
  // Were 1 the default, matching a fresh object would not show that the value was left out of the
  // bag.
  EXPECT_NE(Get(loaded, L"CGIType"), L"1");
  fresh->Release();
  loaded->Release();
}

TEST_F(OcxContainer, StreamAndStorageFormsBringThePropertiesBack) {
  PutText(object, L"URL", L"10.9.8.7");
  Put(object, L"FullCamNum", 4);
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  IPersistStreamInit* persist = Query<IPersistStreamInit>(object, IID_IPersistStreamInit);
  ASSERT_EQ(persist->Save(stream, TRUE), S_OK);
  persist->Release();
  LARGE_INTEGER start{};
  // Saving leaves the position at the end, and reading the signature moves it again. Load reads
  // from the current position, so the stream is rewound both times.
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  char signature[4] = {};
  ULONG read = 0;
  stream->Read(signature, 4, &read);
  EXPECT_EQ(std::string(signature, 4), "TPF0");
  stream->Seek(start, STREAM_SEEK_SET, nullptr);

  IStorage* storage = nullptr;
  ASSERT_EQ(StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE, 0,
                             &storage),
            S_OK);
  IPersistStorage* persistStorage = Query<IPersistStorage>(object, IID_IPersistStorage);
  // FALSE tells the object that this is not the storage it was loaded from.
  ASSERT_EQ(persistStorage->Save(storage, FALSE), S_OK);
  persistStorage->Release();
  IStream* contents = nullptr;
  EXPECT_EQ(storage->OpenStream(L"Contents", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &contents), S_OK);
  // The stream was opened for exclusive use, so it must be closed before Load can open it again.
  if (contents) contents->Release();

  for (bool fromStorage : {false, true}) {
    IDispatch* loaded = TheModule().Create<IDispatch>(IID_IDispatch);
    if (fromStorage) {
      IPersistStorage* loader = Query<IPersistStorage>(loaded, IID_IPersistStorage);
      EXPECT_EQ(loader->Load(storage), S_OK);
      loader->Release();
    } else {
      IPersistStreamInit* loader = Query<IPersistStreamInit>(loaded, IID_IPersistStreamInit);
      EXPECT_EQ(loader->Load(stream), S_OK);
      loader->Release();
    }
    EXPECT_EQ(Get(loaded, L"URL"), L"10.9.8.7") << fromStorage;
    EXPECT_EQ(Get(loaded, L"FullCamNum"), L"4") << fromStorage;
    loaded->Release();
  }
  storage->Release();
  stream->Release();
}

TEST_F(OcxContainer, SinksAreToldAndCanVetoAndTheSixthEventsSinkIsRefused) {
  IConnectionPointContainer* container = Query<IConnectionPointContainer>(object, IID_IConnectionPointContainer);
  IConnectionPoint* notify = nullptr;
  ASSERT_EQ(container->FindConnectionPoint(IID_IPropertyNotifySink, &notify), S_OK);
  Site site;
  // The sink refuses changes to id 79, FullCamNum, which therefore stays at 1 and is requested but
  // never reported as changed. WebPort, id 78, gets both notices.
  site.veto = 79;
  DWORD cookie = 0;
  // The site derives from IUnknown along several paths, so the cast picks one.
  ASSERT_EQ(notify->Advise(static_cast<IOleClientSite*>(&site), &cookie), S_OK);
  Put(object, L"FullCamNum", 3);
  EXPECT_EQ(Get(object, L"FullCamNum"), L"1");
  Put(object, L"WebPort", 81);
  EXPECT_EQ(site.requested, (std::vector<DISPID>{79, 78}));
  EXPECT_EQ(site.changed, (std::vector<DISPID>{78}));
  EXPECT_EQ(notify->Unadvise(cookie), S_OK);
  notify->Release();

  IConnectionPoint* events = nullptr;
  ASSERT_EQ(container->FindConnectionPoint(GuidOf(automation::IKeshSrvPushXEvents().Iid), &events), S_OK);
  // The same sink is advised five times: the limit counts connections, not distinct sinks.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(events->Advise(static_cast<IOleClientSite*>(&site), &cookie), S_OK);
  EXPECT_EQ(events->Advise(static_cast<IOleClientSite*>(&site), &cookie), CONNECT_E_ADVISELIMIT);
  events->Release();
  container->Release();
  object->Release();  // the object lets its sinks go before the site ends
  object = nullptr;
}

TEST_F(OcxContainer, ActivatedInPlaceItTakesTheRectanglesAndDrawsThePictures) {
  unitsim::UnitConfig config;
  config.PicturesPerSecond = 10;
  unitsim::SimulatedUnit unit(config);
  unit.Start();
  Site site;
  site.window = CreateWindowExW(0, L"STATIC", L"container", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700, 560, nullptr,
                                nullptr, nullptr, nullptr);
  ASSERT_TRUE(site.window);
  IOleObject* ole = Query<IOleObject>(object, IID_IOleObject);
  // The site must be known before the verb runs, since activation reports to it.
  ASSERT_EQ(ole->SetClientSite(&site), S_OK);
  ASSERT_EQ(ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &site, 0, site.window, nullptr), S_OK);
  EXPECT_EQ(site.activations, 1);
  IOleInPlaceObject* inPlace = Query<IOleInPlaceObject>(object, IID_IOleInPlaceObject);
  HWND control = nullptr;
  inPlace->GetWindow(&control);
  EXPECT_EQ(GetParent(control), site.window);
  RECT position{10, 20, 650, 500};
  ASSERT_EQ(inPlace->SetObjectRects(&position, &position), S_OK);
  RECT bounds{};
  GetWindowRect(control, &bounds);
  // GetWindowRect answers in screen coordinates; the two corners are mapped into the container's
  // client area, where the rectangle was given. From 10 to 650 is 640 wide, from 20 to 500 is 480
  // high.
  MapWindowPoints(nullptr, site.window, reinterpret_cast<POINT*>(&bounds), 2);
  EXPECT_EQ(bounds.left, 10);
  EXPECT_EQ(bounds.top, 20);
  EXPECT_EQ(bounds.right - bounds.left, 640);
  EXPECT_EQ(bounds.bottom - bounds.top, 480);

  PutText(object, L"URL", L"127.0.0.1");
  Put(object, L"WebPort", unit.HttpPort());
  VARIANT none{};
  DISPPARAMS noArguments{};
  ASSERT_EQ(object->Invoke(IdOf(object, L"Connect"), IID_NULL, 0, DISPATCH_METHOD, &noArguments, &none, nullptr,
                           nullptr),
            S_OK);
  // The control needs its messages run while it connects and receives; a plain sleep would hold
  // them back. At ten pictures a second, three seconds leave ample time.
  PumpFor(3000);

  IViewObject* view = Query<IViewObject>(object, IID_IViewObject);
  const std::vector<std::uint32_t> pixels = pushcam_com::DrawIntoMemory(view, 640, 480);
  ASSERT_EQ(pixels.size(), 640u * 480u);
  // The picture area of the full pane: many colours, as a camera picture has.
  std::vector<std::uint32_t> colours;
  // Samples every eighth pixel, 30 rows of 60, so 1800 in all, clear of the pane's edges.
  for (int y = 120; y < 360; y += 8)
    for (int x = 80; x < 560; x += 8) colours.push_back(pixels[y * 640 + x]);
  // unique drops only neighbouring duplicates, so equal colours must first be brought together.
  std::sort(colours.begin(), colours.end());
  const auto distinct = std::unique(colours.begin(), colours.end()) - colours.begin();
  EXPECT_GT(distinct, 20) << "the pane shows no picture";
  view->Release();

  EXPECT_EQ(inPlace->InPlaceDeactivate(), S_OK);
  EXPECT_EQ(site.activations, 0);
  inPlace->Release();
  // The site is a local that ends before TearDown releases the object, so the object has to let go
  // of it here.
  ole->SetClientSite(nullptr);
  ole->Release();
  DestroyWindow(site.window);
  unit.Stop();
}

}  // namespace
