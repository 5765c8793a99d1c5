// IObjectSafety: one set of options for all interfaces, the mask rules, unknown interfaces;
// ISupportErrorInfo over the same interface list.
#include <gtest/gtest.h>

#include "activex/object_interfaces.h"
#include "activex/object_safety.h"
#include "activex/type_library.h"

namespace {

using namespace automation;

// Fills the out values before a call, so a value the call never wrote can be told from a written
// zero.
constexpr std::uint32_t kSentinel = 0xDEADBEEF;
// An interface the object does not implement, used for the refusal paths.
constexpr Guid kIID_IClassFactory = MakeGuid("00000001-0000-0000-C000-000000000046");

struct Options {
  HRESULT result;
  std::uint32_t supported;
  std::uint32_t enabled;
};

// Starts with both out values at the sentinel, so a test that expects 0 also proves that the call
// stored it.
Options Query(const ObjectSafety& safety, const Guid& iid) {
  Options options{0, kSentinel, kSentinel};
  options.result = safety.GetInterfaceSafetyOptions(iid, &options.supported, &options.enabled);
  return options;
}

TEST(ObjectSafety, NewObjectSupportsBothOptionsWithNoneEnabled) {
  const Options options = Query(ObjectSafety{}, kIID_IDispatch);
  EXPECT_EQ(options.result, kS_OK);
  EXPECT_EQ(options.supported, 3u);
  EXPECT_EQ(options.enabled, 0u);
}

// The first argument after the interface is the mask, the second the new bits. The shared options
// go from 0 to 1, then to 3, and clearing bit 1 leaves 2, whichever interface is named.
TEST(ObjectSafety, OptionsSetThroughOneInterfaceHoldForAll) {
  ObjectSafety safety;
  EXPECT_EQ(safety.SetInterfaceSafetyOptions(kIID_IDispatch, 1, 1), kS_OK);
  EXPECT_EQ(safety.SetInterfaceSafetyOptions(kIID_IPersistPropertyBag, 2, 2), kS_OK);
  for (const InterfaceId& id : ObjectInterfaces()) EXPECT_EQ(Query(safety, id.Iid).enabled, 3u) << id.Name;
  EXPECT_EQ(Query(safety, kIID_IUnknown).enabled, 3u);
  EXPECT_EQ(safety.SetInterfaceSafetyOptions(kIID_IDispatch, 1, 0), kS_OK);
  EXPECT_EQ(Query(safety, kIID_IPersistPropertyBag).enabled, 2u);
}

TEST(ObjectSafety, BitsOutsideTheMaskAreLeftAlone) {
  ObjectSafety safety;
  // Mask 2 with value 3 changes bit 2 alone; bit 1 of the value is ignored, so the result is 2.
  EXPECT_EQ(safety.SetInterfaceSafetyOptions(IKeshSrvPushX().Iid, 2, 3), kS_OK);
  EXPECT_EQ(Query(safety, kIID_IDispatch).enabled, 2u);
}

TEST(ObjectSafety, MaskBeyondTheTwoOptionsFailsAndChangesNothing) {
  ObjectSafety safety;
  ASSERT_EQ(safety.SetInterfaceSafetyOptions(kIID_IDispatch, 1, 1), kS_OK);
  EXPECT_EQ(safety.SetInterfaceSafetyOptions(kIID_IDispatch, 4, 4), kE_FAIL);
  // Mask 7 also covers the two supported bits, but the call is refused as a whole: the options
  // stay at 1 and do not become 3.
  EXPECT_EQ(safety.SetInterfaceSafetyOptions(kIID_IDispatch, 7, 7), kE_FAIL);
  EXPECT_EQ(Query(safety, kIID_IDispatch).enabled, 1u);
}

TEST(ObjectSafety, InterfaceTheObjectLacksGivesZeroAndNoInterface) {
  ObjectSafety safety;
  ASSERT_EQ(safety.SetInterfaceSafetyOptions(kIID_IDispatch, 3, 3), kS_OK);
  // Options are enabled beforehand, so the zeros below come from the refusal and not from a new
  // object's state.
  const Options options = Query(safety, kIID_IClassFactory);
  EXPECT_EQ(options.result, kE_NOINTERFACE);
  EXPECT_EQ(options.supported, 0u);
  EXPECT_EQ(options.enabled, 0u);
  EXPECT_EQ(safety.SetInterfaceSafetyOptions(kIID_IClassFactory, 1, 1), kE_NOINTERFACE);
  // Mask 4 would give kE_FAIL on a known interface; here the interface is checked first.
  EXPECT_EQ(safety.SetInterfaceSafetyOptions(kIID_IClassFactory, 4, 4), kE_NOINTERFACE);
}

TEST(ObjectSafety, NullOutPointersAreRefused) {
  std::uint32_t value = kSentinel;
  const ObjectSafety safety;
  EXPECT_EQ(safety.GetInterfaceSafetyOptions(kIID_IDispatch, nullptr, &value), kE_POINTER);
  EXPECT_EQ(safety.GetInterfaceSafetyOptions(kIID_IDispatch, &value, nullptr), kE_POINTER);
  // Neither refused call may write through the pointer that was valid.
  EXPECT_EQ(value, kSentinel);
}

TEST(ObjectInterfaces, ListTheObjectsInterfacesInSearchOrder) {
  const auto interfaces = ObjectInterfaces();
  // Size and positions are pinned because the order is the search order; a new interface needs
  // these numbers changed with it.
  ASSERT_EQ(interfaces.size(), 22u);
  EXPECT_EQ(interfaces.front().Name, "IViewObjectEx");
  EXPECT_EQ(interfaces[18].Name, "IKeshSrvPushX");
  EXPECT_EQ(interfaces[18].Iid, IKeshSrvPushX().Iid);
  EXPECT_EQ(interfaces.back().Name, "IObjectSafety");
  EXPECT_EQ(InterfaceSupportsErrorInfo(IKeshSrvPushX().Iid), kS_OK);
  EXPECT_EQ(InterfaceSupportsErrorInfo(kIID_IPersistStreamInit), kS_OK);
  EXPECT_EQ(InterfaceSupportsErrorInfo(kIID_IClassFactory), kS_FALSE);
}

}  // namespace
