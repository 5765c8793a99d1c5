// The control's stream form: saved properties come back through the setters, in the quad and
// multi-camera layouts alike; a stream that is truncated, corrupt or not ours is refused with
// error information and leaves the control as it was. The storage form's "Contents" stream.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "activex/component_stream.h"
#include "activex/error_info.h"
#include "activex/kesh_srv_push_x_impl.h"
#include "activex/stream_form.h"
#include "control/kesh_srv_push.h"

namespace {

using namespace automation;
using Bytes = std::vector<std::uint8_t>;

// Saves controls to the binary component stream, loads them into others, and compares either
// single getters or the bytes of a second save. A load is all or nothing: a refused stream returns
// kE_FAIL, leaves error information for the thread and changes no property. Hand-made components
// go through StreamOf to reach the refusal paths, and MemoryStorage holds the same bytes as a
// named stream. This helper gives the properties distinct values and leaves the layout switches to
// its callers.
void SetEverything(TKeshSrvPush& control) {
  control.SetMaxCam(12);
  control.SetURL("10.20.30.40");
  control.SetWebPort(8090);
  control.SetFullCamNum(6);
  control.SetResolution(ResolutionEnum::Low);
  control.SetCGIType(CGITypeEnum::QUILLONLITE);
  for (int i = 0; i < 4; ++i) control.SetQuadCamNum(i, std::uint16_t(5 + i));
  // Cameo cameras run from 16 down to 1 although MaxCam is 12; the numbers above 12 are kept and
  // must survive the round trip.
  for (int i = 0; i < 16; ++i) control.SetCameoCamNum(i, std::uint16_t(16 - i));
  control.SetPlayCamNum(3);
  control.SetPlayControl(GOTO);
  // At 301 bytes the text is longer than a one-byte length can count, and its last byte is outside
  // ASCII.
  control.SetDisplayText(std::string(300, 'T') + "\xE9");
  control.SetTextEnable(true);
  control.SetScreenMode(ScreenModeEnum::FullScreen);
}

TEST(StreamForm, RoundTripsTheStoredPropertiesInTheQuadLayoutWithoutDetails) {
  TKeshSrvPushXImpl original;
  SetEverything(original.Control());
  original.Control().SetQuadMode(true);
  original.Control().SetPlaybackMode(true);
  // Details are hidden last, because the layout setters would turn them on again.
  original.Control().SetDisplayDetails(false);
  const Bytes saved = SaveStreamForm(original);

  TKeshSrvPushXImpl loaded;
  ASSERT_EQ(LoadStreamForm(loaded, saved), kS_OK);
  const TKeshSrvPush& control = loaded.Control();
  EXPECT_EQ(control.GetMaxCam(), 12);
  EXPECT_EQ(control.GetURL(), "10.20.30.40");
  EXPECT_EQ(control.GetWebPort(), 8090);
  EXPECT_EQ(control.GetResolution(), ResolutionEnum::Low);
  EXPECT_EQ(control.GetCGIType(), CGITypeEnum::QUILLONLITE);
  EXPECT_EQ(control.GetQuadCamNum(3), 8);
  EXPECT_EQ(control.GetCameoCamNum(0), 16);
  EXPECT_EQ(control.GetPlayControl(), GOTO);
  EXPECT_EQ(control.GetDisplayText(), std::string(300, 'T') + "\xE9");
  EXPECT_TRUE(control.GetTextEnable());
  EXPECT_TRUE(control.GetQuadMode());
  EXPECT_TRUE(control.GetPlaybackMode());
  EXPECT_FALSE(control.GetDisplayDetails());
  EXPECT_EQ(control.GetScreenMode(), ScreenModeEnum::FullScreen);
  // Comparing the bytes of a second save also covers the stored properties that have no check of
  // their own above.
  EXPECT_EQ(SaveStreamForm(loaded), saved);
}

TEST(StreamForm, RoundTripsAMultiCameraLayoutBoundByMaxCam) {
  TKeshSrvPushXImpl original;
  original.Control().SetMaxCam(9);
  original.Control().SetMultiMode(MultiScreenEnum::Ten);
  const Bytes saved = SaveStreamForm(original);
  TKeshSrvPushXImpl loaded;
  // The target starts in the other layout, so the load has to switch quad mode off and not merely
  // find it off.
  loaded.Control().SetQuadMode(true);
  loaded.Control().SetMaxCam(4);  // MaxCam is set before the mode it bounds
  ASSERT_EQ(LoadStreamForm(loaded, saved), kS_OK);
  EXPECT_EQ(loaded.Control().GetMultiMode(), MultiScreenEnum::Ten);
  EXPECT_FALSE(loaded.Control().GetQuadMode());
}

TEST(StreamForm, StoresEnumerationsByNameAndTheComponentByClass) {
  TKeshSrvPushXImpl object;
  object.Control().SetName("KeshSrvPush1");
  // Reads the raw component instead of loading it, so the stored form of each value can be seen.
  const ComponentReadResult read = ReadComponentStream(SaveStreamForm(object));
  ASSERT_TRUE(read.Component);
  EXPECT_EQ(read.Component->ClassName, "TKeshSrvPush");
  EXPECT_EQ(read.Component->Name, "KeshSrvPush1");
  std::map<std::string, StreamValue> values;
  // Looking up an absent name with [] below would add an empty value and fail the comparison; the
  // read-only check uses contains() for that reason.
  for (const StreamProperty& property : read.Component->Properties) values[property.Name] = property.Value;
  EXPECT_EQ(values["Resolution"], StreamValue(StreamIdent{"High"}));
  EXPECT_EQ(values["CGIType"], StreamValue(StreamIdent{"QUILLON"}));
  EXPECT_EQ(values["MultiScreenMode"], StreamValue(StreamIdent{"Disabled"}));
  // The 16-bit port is stored as a 32-bit signed integer.
  EXPECT_EQ(values["WebPort"], StreamValue(std::int32_t(80)));
  EXPECT_EQ(values["DisplayDetails"], StreamValue(true));
  EXPECT_FALSE(values.contains("ConnectionStatus"));  // read only
}

// The control's state as its own stream, to see that a refused load changed nothing.
Bytes StateOf(TKeshSrvPushXImpl& object) { return SaveStreamForm(object); }

TEST(StreamForm, EveryTruncatedStreamIsRefusedAndChangesNothing) {
  TKeshSrvPushXImpl original;
  SetEverything(original.Control());
  const Bytes saved = SaveStreamForm(original);
  TKeshSrvPushXImpl target;
  const Bytes before = StateOf(target);
  // Tries every length from 0 to 64, then each 17th (81, 98 and so on). The full size is never
  // reached, so each stream really is cut short.
  for (std::size_t size = 0; size < saved.size(); size += (size < 64 ? 1 : 17)) {
    // Cleared each time, so information left by the previous length cannot satisfy the check
    // below.
    ClearThreadErrorInfo();
    EXPECT_EQ(LoadStreamForm(target, std::span(saved.data(), size)), kE_FAIL) << size;
    const auto info = TakeThreadErrorInfo();
    ASSERT_TRUE(info) << size;
    EXPECT_FALSE(info->Description.empty());
  }
  // One comparison after all the refusals is enough, since a change made by any of them would
  // remain.
  EXPECT_EQ(StateOf(target), before);
}

// Writes any component without checking it against the control, which lets the cases below hold
// names and values that a real save would not produce.
Bytes StreamOf(StreamComponent component) { return WriteComponentStream(component); }

// In the unknown-property case a valid WebPort of 81 comes before the bad entry, so a loader that
// applied values while reading would be caught. 70000 exceeds the 16-bit port, and the garbage
// announces a length of 12 with four bytes left.
TEST(StreamForm, CorruptOrForeignStreamsAreRefusedAndChangeNothing) {
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"another class", StreamOf({"TButton", "Button1", {{"Caption", std::string("OK")}}})},
      {"unknown property", StreamOf({"TKeshSrvPush", "", {{"WebPort", 81}, {"Colour", 3}}})},
      {"text for a number", StreamOf({"TKeshSrvPush", "", {{"FullCamNum", std::string("3")}}})},
      {"number out of range", StreamOf({"TKeshSrvPush", "", {{"WebPort", 70000}}})},
      {"unknown name", StreamOf({"TKeshSrvPush", "", {{"Resolution", StreamIdent{"Ultra"}}}})},
      {"read-only property", StreamOf({"TKeshSrvPush", "", {{"ConnectionStatus", std::string("x")}}})},
      {"garbage", Bytes{'T', 'P', 'F', '0', 12, 'T', 'K', 0xFF, 0xFE}},
  };
  TKeshSrvPushXImpl target;
  const Bytes before = StateOf(target);
  for (const auto& [name, bytes] : cases) {
    // Each case must leave its own error information, not inherit that of the one before.
    ClearThreadErrorInfo();
    EXPECT_EQ(LoadStreamForm(target, bytes), kE_FAIL) << name;
    EXPECT_TRUE(TakeThreadErrorInfo()) << name;
  }
  EXPECT_EQ(StateOf(target), before);
  // Names and enumeration values are matched without regard to case, numbers for idents too.
  EXPECT_EQ(LoadStreamForm(target, StreamOf({"TKeshSrvPush", "", {{"webport", 81}, {"Resolution", StreamIdent{"low"}},
                                                                  {"CGIType", 0}}})),
            kS_OK);
  // The same target still accepts a good stream after the refusals.
  EXPECT_EQ(target.Control().GetWebPort(), 81);
  EXPECT_EQ(target.Control().GetResolution(), ResolutionEnum::Low);
  EXPECT_EQ(target.Control().GetCGIType(), CGITypeEnum::TALMOR);
}

// Streams are kept by exact name. Reading returns a copy, or nullopt when the name is absent;
// writing replaces the whole stream.
struct MemoryStorage : Storage {
  std::optional<Bytes> ReadStream(std::string_view name) override {
    const auto found = streams.find(std::string(name));
    if (found == streams.end()) return std::nullopt;
    return found->second;
  }
  HRESULT WriteStream(std::string_view name, Bytes bytes) override {
    streams[std::string(name)] = std::move(bytes);
    return kS_OK;
  }
  std::map<std::string, Bytes> streams;
};

TEST(StorageForm, KeepsTheStreamFormInContents) {
  TKeshSrvPushXImpl original;
  original.Control().SetFullCamNum(9);
  MemoryStorage storage;
  // Stale bytes are put there first: the save must replace them, not append to them or add a
  // second stream.
  storage.streams["Contents"] = {1, 2, 3};
  ASSERT_EQ(SaveToStorage(original, &storage), kS_OK);
  EXPECT_EQ(storage.streams.size(), 1u);
  EXPECT_EQ(storage.streams["Contents"], SaveStreamForm(original));

  TKeshSrvPushXImpl loaded;
  ASSERT_EQ(LoadFromStorage(loaded, &storage), kS_OK);
  EXPECT_EQ(loaded.Control().GetFullCamNum(), 9);
  MemoryStorage empty;
  // An absent "Contents" stream has its own error code, distinct from the kE_FAIL of an unreadable
  // one.
  EXPECT_EQ(LoadFromStorage(loaded, &empty), kSTG_E_FILENOTFOUND);
  EXPECT_EQ(LoadFromStorage(loaded, nullptr), kE_POINTER);
}

}  // namespace
