// Property-bag persistence: a page's few <param> items, items that cannot be converted,
// a failing get or put, and a save loaded into a new object, also from a bag that hands every
// value back as text.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "activex/kesh_srv_push_x_impl.h"
#include "activex/property_map.h"
#include "control/kesh_srv_push.h"

namespace {

using namespace automation;

// Drives property-bag loading and saving with real controls, scripted targets and several kinds of
// bag. A load walks the property map in its order, reads each entry from the bag, converts it and
// puts it through the object; a save walks the same map and writes what the gets return. Tests
// compare whole objects by saving them with SavedBag and comparing the items. This log keeps the
// names of the items a load could not convert.
struct CountingLog : ErrorLog {
  HRESULT AddError(std::string_view property, const ExceptionInfo&) override {
    // The name is copied into a string, since a view need not stay valid after the call.
    properties.emplace_back(property);
    return kS_OK;
  }
  std::vector<std::string> properties;
};

// Keeps every value as its text and hands it back as text whatever type is asked for, as some
// hosts' bags do with a web page's <param>s.
class TextOnlyBag final : public PropertyBag {
 public:
  // Names are matched exactly here, unlike MemoryPropertyBag, which finds "url" for URL. An absent
  // name leaves the caller's value untouched.
  HRESULT Read(std::string_view name, AutomationValue& value, ErrorLog*) override {
    const auto found = items_.find(std::string(name));
    if (found == items_.end()) return kE_INVALIDARG;
    // Overwrites the type the caller asked for, so the load has to convert the text itself.
    value = found->second;
    return kS_OK;
  }
  HRESULT Write(std::string_view name, const AutomationValue& value) override {
    ConversionResult text = ChangeType(value, VarType::BSTR);
    // A value with no text form is refused before items_ changes.
    if (Failed(text.Result)) return text.Result;
    items_[std::string(name)] = std::move(text.Value);
    return kS_OK;
  }

 private:
  std::map<std::string, AutomationValue> items_;
};

// Gives an object's stored state as comparable items. A failed save is reported but does not stop
// the test, and the bag then holds what was written before the failure.
MemoryPropertyBag SavedBag(TKeshSrvPushXImpl& object) {
  MemoryPropertyBag bag;
  EXPECT_EQ(SaveToPropertyBag(object, object.ControlExtent(), &bag), kS_OK);
  return bag;
}

TEST(PropertyMap, ListsTheExtentAnd33PropertiesWithTheTypesTheirGetsReturn) {
  const auto map = KeshSrvPushXPropertyMap();
  // Two extent entries and 33 properties make 35.
  ASSERT_EQ(map.size(), 35u);
  EXPECT_EQ(map[0].Name, "_cx");
  EXPECT_EQ(map[1].Name, "_cy");
  EXPECT_EQ(map[16].Name, "QuadMode");
  EXPECT_EQ(map[34].Name, "Cameo16CamNum");
  TKeshSrvPushXImpl object;
  for (const PropertyMapEntry& entry : map) {
    // Extent entries have no property behind them, so there is no get to compare with.
    if (entry.What != PropertyMapEntry::Part::Property) continue;
    AutomationValue value;
    ASSERT_EQ(GetProperty(object, entry.Property, value), kS_OK) << entry.Name;
    // The map's type must be the one the get returns, because saved items are expected to carry
    // it.
    EXPECT_EQ(value.Type(), entry.BagType) << entry.Name;
    EXPECT_EQ(DispIdOfName(entry.Name), entry.Property) << entry.Name;
  }
}

TEST(PropertyBagLoad, APageWithOnlyUrlAndWebPortLeavesEverythingElseAtItsDefault) {
  TKeshSrvPushXImpl fresh;
  MemoryPropertyBag expected = SavedBag(fresh);
  // Write replaces the item that the fresh save already put there, so order and count stay those
  // of the map.
  expected.Write("URL", AutomationValue::Text("10.1.2.3"));
  expected.Write("WebPort", AutomationValue::UI2(8080));

  TKeshSrvPushXImpl object;
  // The lower-case name and the text port must end up as URL and as UI2(8080) for the two bags to
  // match.
  MemoryPropertyBag page({{"url", AutomationValue::Text("10.1.2.3")}, {"WebPort", AutomationValue::Text("8080")}});
  EXPECT_EQ(LoadFromPropertyBag(object, object.ControlExtent(), &page, nullptr), kS_OK);
  EXPECT_EQ(SavedBag(object).Items(), expected.Items());
}

TEST(PropertyBagLoad, AWebPortThatIsNotANumberIsSkipped) {
  // One text is no number, one exceeds the UI2 limit of 65535, and one is empty.
  for (const char* port : {"http", "70000", ""}) {
    SCOPED_TRACE(port);
    TKeshSrvPushXImpl object;
    // 81 differs from the default of 80, so a load that reset the port would be noticed.
    object.Control().SetWebPort(81);
    CountingLog log;
    MemoryPropertyBag page({{"WebPort", AutomationValue::Text(port)}, {"FullCamNum", AutomationValue::Text("4")}});
    EXPECT_EQ(LoadFromPropertyBag(object, object.ControlExtent(), &page, &log), kS_OK);
    EXPECT_EQ(object.Control().GetWebPort(), 81);
    EXPECT_EQ(object.Control().GetFullCamNum(), 4);  // the entries after it still load
    EXPECT_EQ(log.properties, std::vector<std::string>{"WebPort"});
  }
}

TEST(PropertyBagLoad, PutsGoThroughTheSinksAndAVetoIsNoFailure) {
  struct VetoingSink : PropertyNotifySink {
    // DISPID 78 is WebPort; kS_FALSE refuses the edit.
    HRESULT OnRequestEdit(DISPID property) override { return property == 78 ? kS_FALSE : kS_OK; }
    HRESULT OnChanged(DISPID property) override {
      changed.push_back(property);
      return kS_OK;
    }
    std::vector<DISPID> changed;
  } sink;
  TKeshSrvPushXImpl object;
  std::uint32_t cookie = 0;
  // The sink must be advised before the load, or it could neither veto nor record the puts.
  ASSERT_EQ(object.AdvisePropertyNotify(&sink, &cookie), kS_OK);
  MemoryPropertyBag page({{"URL", AutomationValue::Text("10.1.2.3")}, {"WebPort", AutomationValue::Text("8080")},
                          {"Quad1CamNum", AutomationValue::Text("5")}});
  EXPECT_EQ(LoadFromPropertyBag(object, object.ControlExtent(), &page, nullptr), kS_OK);
  EXPECT_EQ(object.Control().GetWebPort(), 80);
  // Just the two puts that went through are announced: URL and Quad1CamNum. Entries that the page
  // lacks cause no change notice.
  EXPECT_EQ(sink.changed, (std::vector<DISPID>{77, 85}));
}

// A target whose properties live in a map, with one get or put that fails.
struct ScriptedTarget : MemberTarget {
  HRESULT InvokeMember(const MemberDescription& member, std::span<const AutomationValue> arguments,
                       AutomationValue* result) override {
    if (member.Kind == MemberKind::PropertyGet) {
      // A failing get leaves the result unset.
      if (member.DispId == failingGet) return kE_FAIL;
      *result = values.contains(member.DispId) ? values[member.DispId] : ChangeType({}, member.Parameters()[0].Type).Value;
      return kS_OK;
    }
    // Whatever is not a get is handled as a put with its value in the first argument.
    if (member.DispId == failingPut) return kDISP_E_EXCEPTION;
    values[member.DispId] = arguments[0];
    return kS_OK;
  }
  // Zero means that nothing fails, as no member has DISPID 0; the same holds for failingPut.
  DISPID failingGet = 0;
  DISPID failingPut = 0;
  // A key appears here on a successful put alone, so contains() tells whether a load reached that
  // property.
  std::map<DISPID, AutomationValue> values;
};

TEST(PropertyBagLoad, AFailingPutStopsTheLoadAndKeepsWhatWasApplied) {
  ScriptedTarget target;
  target.failingPut = 89;  // PlayCamNum, after the quad cameras
  Extent extent;
  MemoryPropertyBag page({{"_cx", AutomationValue::UI4(100)}, {"Quad4CamNum", AutomationValue::Text("9")},
                          {"PlayCamNum", AutomationValue::Text("2")}, {"DisplayText", AutomationValue::Text("late")}});
  // The put's kDISP_E_EXCEPTION reaches the caller as kE_FAIL.
  EXPECT_EQ(LoadFromPropertyBag(target, extent, &page, nullptr), kE_FAIL);
  // There is no rollback: the extent and Quad4CamNum, which come earlier in the map, keep their
  // new values, while DisplayText (93) is never reached.
  EXPECT_EQ(extent.Width, 100u);
  EXPECT_EQ(target.values[88], AutomationValue::UI2(9));
  EXPECT_FALSE(target.values.contains(93));
}

TEST(PropertyBagLoad, AFailingGetStopsTheLoad) {
  ScriptedTarget target;
  // The page has no FullCamNum (79), yet its failing get ends the load: the current value is
  // fetched even for items the bag lacks. URL is already applied by then, Resolution is not.
  target.failingGet = 79;
  Extent extent;
  MemoryPropertyBag page({{"URL", AutomationValue::Text("10.0.0.1")}, {"Resolution", AutomationValue::Text("2")}});
  EXPECT_EQ(LoadFromPropertyBag(target, extent, &page, nullptr), kE_FAIL);
  EXPECT_EQ(target.values[77], AutomationValue::Text("10.0.0.1"));
  EXPECT_FALSE(target.values.contains(80));
}

TEST(PropertyBagSave, WritesTheMapInOrderAndStopsAtAFailure) {
  TKeshSrvPushXImpl object;
  const MemoryPropertyBag bag = SavedBag(object);
  const auto map = KeshSrvPushXPropertyMap();
  ASSERT_EQ(bag.Items().size(), map.size());
  for (std::size_t i = 0; i < map.size(); ++i) {
    EXPECT_EQ(bag.Items()[i].first, map[i].Name);
    EXPECT_EQ(bag.Items()[i].second.Type(), map[i].BagType) << map[i].Name;
  }
  EXPECT_EQ(bag.Items()[0].second, AutomationValue::UI4(5080));
  EXPECT_EQ(SaveToPropertyBag(object, object.ControlExtent(), nullptr), kE_POINTER);

  struct RefusingBag : PropertyBag {
    HRESULT Read(std::string_view, AutomationValue&, ErrorLog*) override { return kE_INVALIDARG; }
    HRESULT Write(std::string_view name, const AutomationValue&) override {
      // _cx and _cy are accepted first; the bag's own error code must then come back from the save
      // unchanged.
      return name == "URL" ? kE_OUTOFMEMORY : kS_OK;
    }
  } refusing;
  EXPECT_EQ(SaveToPropertyBag(object, object.ControlExtent(), &refusing), kE_OUTOFMEMORY);
  ScriptedTarget target;
  // DisplayDetails (83) directly follows Resolution in the map, so six items are written before
  // it: the two extents, URL, WebPort, FullCamNum and Resolution. The map does not follow DISPID
  // order, as QuadMode (82) comes later.
  target.failingGet = 83;
  MemoryPropertyBag partial;
  EXPECT_EQ(SaveToPropertyBag(target, Extent{}, &partial), kE_FAIL);
  EXPECT_EQ(partial.Items().size(), 6u);  // up to Resolution
}

// Two objects in states a host can reach; the first ends in the quad layout with the details
// hidden, which the layout setters would undo if they ran last.
void QuadWithoutDetails(TKeshSrvPush& control) {
  control.SetQuadMode(true);
  control.SetDisplayDetails(false);
  control.SetPlaybackMode(true);
}
void NineCamerasInFullScreen(TKeshSrvPush& control) {
  control.SetMultiMode(MultiScreenEnum::Nine);
  control.SetScreenMode(ScreenModeEnum::FullScreen);
  control.SetTextEnable(true);
}

using NamedState = std::pair<const char*, void (*)(TKeshSrvPush&)>;
// The first half of the pair names the case; the second puts the control into its layout.
class PropertyBagRoundTrip : public testing::TestWithParam<NamedState> {};

TEST_P(PropertyBagRoundTrip, RestoresTheExtentAndThe33PropertiesInANewObject) {
  TKeshSrvPushXImpl original;
  TKeshSrvPush& control = original.Control();
  control.SetURL("192.168.7.9");
  control.SetWebPort(8081);
  control.SetFullCamNum(12);
  control.SetResolution(ResolutionEnum::Low);
  // The quad cameras become 13 down to 10 and the cameo cameras 16 down to 1, so two swapped
  // entries would show.
  for (int i = 0; i < 4; ++i) control.SetQuadCamNum(i, std::uint16_t(13 - i));
  for (int i = 0; i < 16; ++i) control.SetCameoCamNum(i, std::uint16_t(16 - i));
  control.SetPlayCamNum(7);
  control.SetPlayControl(PlayControlEnum::FFWD);
  control.SetDisplayText("Eingang \xC4");
  // The case runs after the shared values, so its layout is the state that gets saved.
  GetParam().second(control);
  // Not in the map: these come back at their defaults.
  control.SetCGIType(CGITypeEnum::TALMOR);
  control.SetMaxCam(12);
  original.ControlExtent() = {12700, 9525};

  MemoryPropertyBag converting = SavedBag(original);
  TextOnlyBag textOnly;
  ASSERT_EQ(SaveToPropertyBag(original, original.ControlExtent(), &textOnly), kS_OK);
  // The casts give both list elements one pointer type, which the loop's initializer list needs.
  for (PropertyBag* bag : {static_cast<PropertyBag*>(&converting), static_cast<PropertyBag*>(&textOnly)}) {
    SCOPED_TRACE(bag == &textOnly ? "a bag that hands back text" : "a bag that converts");
    TKeshSrvPushXImpl loaded;
    ASSERT_EQ(LoadFromPropertyBag(loaded, loaded.ControlExtent(), bag, nullptr), kS_OK);
    // The loaded object is saved into a converting bag again, so types are compared as well as
    // texts, even after the text-only load.
    EXPECT_EQ(SavedBag(loaded).Items(), converting.Items());
    EXPECT_EQ(loaded.ControlExtent().Width, 12700u);
    EXPECT_EQ(loaded.ControlExtent().Height, 9525u);
    EXPECT_EQ(loaded.Control().GetCGIType(), CGITypeEnum::QUILLON);
    EXPECT_EQ(loaded.Control().GetMaxCam(), 16);
    EXPECT_EQ(loaded.Control().GetSelectedQuadrant(), 0);
  }
}

// The last argument turns each pair's first half into the test's name, which must be unique and
// fit for an identifier.
INSTANTIATE_TEST_SUITE_P(States, PropertyBagRoundTrip,
                         testing::Values(std::make_pair("QuadWithoutDetails", &QuadWithoutDetails),
                                         std::make_pair("NineCamerasInFullScreen", &NineCamerasInFullScreen)),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
