// TKeshSrvPushXImpl: every member reaches the control's accessor with the conversions, the
// puts tell the property-notification sinks, errors become error information, and late
// binding reaches the same members as the function table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "activex/error_translation.h"
#include "activex/kesh_srv_push_x_impl.h"
#include "activex/wide_text.h"
#include "control/kesh_srv_push.h"
#include "platform/core/debug_output.h"
#include "platform/core/error.h"
#include "tools/unitsim/simulated_unit.h"

namespace {

using namespace automation;

// Drives TKeshSrvPushXImpl as an automation host would and checks both what the caller gets back
// and what the wrapped control holds afterwards. Put, Get and CallMethod look a member up by name
// and go through Invoke, while CallByIndex walks the function table directly. RecordingSink logs
// the notifications around property puts in arrival order and can veto one property. Failures are
// provoked with a simulated unit that is stopped while connected, and the resulting error
// information is read from the exception structure or from the thread.
struct RecordingSink : PropertyNotifySink {
  HRESULT OnRequestEdit(DISPID property) override {
    // The question is logged before it is answered, so a sink that vetoes also shows that it was
    // asked.
    calls.emplace_back("OnRequestEdit", property);
    // S_FALSE is the veto. With vetoed left at 0 the sink agrees to the puts made here, since none
    // of those properties has DispId 0.
    return property == vetoed ? kS_FALSE : kS_OK;
  }
  HRESULT OnChanged(DISPID property) override {
    calls.emplace_back("OnChanged", property);
    return kS_OK;
  }
  DISPID vetoed = 0;
  std::vector<std::pair<std::string, DISPID>> calls;
};

HRESULT Put(TKeshSrvPushXImpl& object, const char* name, const AutomationValue& value) {
  // The name must be in the member table, because the optional DispId is dereferenced unchecked.
  // The span views the caller's value, which has to outlive the call.
  return object.Invoke(*DispIdOfName(name), kDISPATCH_PROPERTYPUT, std::span(&value, 1), nullptr);
}

AutomationValue Get(TKeshSrvPushXImpl& object, const char* name) {
  AutomationValue value;
  // Both flags are passed together, as late-bound clients often do when they cannot tell a
  // property read from a call without arguments. A failed read is reported here and gives back
  // whatever the value then holds.
  EXPECT_EQ(object.Invoke(*DispIdOfName(name), kDISPATCH_PROPERTYGET | kDISPATCH_METHOD, {}, &value), kS_OK) << name;
  return value;
}

// Arguments go in declared order, first parameter first, unlike the reversed array of a COM
// DISPPARAMS. The Goto test depends on this: time, date, mode.
HRESULT CallMethod(TKeshSrvPushXImpl& object, const char* name, std::vector<AutomationValue> arguments,
                   AutomationValue* result = nullptr, ExceptionInfo* exception = nullptr) {
  return object.Invoke(*DispIdOfName(name), kDISPATCH_METHOD, arguments, result, exception);
}

// The raw 5 is not kept: it becomes a plain bool in the control and returns as -1, the
// VARIANT_TRUE that callers compare with.
TEST(TKeshSrvPushXConversions, QuadModeTakesAnyNonZeroAndReadsBackVariantTrue) {
  TKeshSrvPushXImpl object;
  EXPECT_EQ(Put(object, "QuadMode", AutomationValue::VariantBool(5)), kS_OK);
  EXPECT_TRUE(object.Control().GetQuadMode());
  const AutomationValue value = Get(object, "QuadMode");
  EXPECT_EQ(value.Type(), VarType::BOOL);
  EXPECT_EQ(value.Integer(), -1);
}

TEST(TKeshSrvPushXConversions, OnlyTheLowByteOfAnI4ReachesAnEnumerationSetter) {
  TKeshSrvPushXImpl object;
  // 257 is 0x101. Its low byte is 1, which is Medium.
  EXPECT_EQ(Put(object, "Resolution", AutomationValue::I4(257)), kS_OK);
  EXPECT_EQ(object.Control().GetResolution(), ResolutionEnum::Medium);
  // A byte above 127 comes back widened as a signed byte.
  EXPECT_EQ(CallMethod(object, "SetResolution", {AutomationValue::I4(0x1FF)}), kS_OK);
  EXPECT_EQ(static_cast<int>(object.Control().GetResolution()), 255);
  EXPECT_EQ(Get(object, "Resolution"), AutomationValue::I4(-1));
  // The play control's setter refuses what has no verb.
  EXPECT_NE(CallMethod(object, "SetPlayControl", {AutomationValue::I4(0x1FF)}), kS_OK);
  EXPECT_EQ(object.Control().GetPlayControl(), PlayControlEnum::STOP);
}

// The wrapper's CurrentScreenMode is the control's ScreenMode. The property and the Get method
// must agree on the I4 form, with 1 for full screen.
TEST(TKeshSrvPushXConversions, CurrentScreenModeReadsAsAnI4OfZeroOrOne) {
  TKeshSrvPushXImpl object;
  EXPECT_EQ(Get(object, "CurrentScreenMode"), AutomationValue::I4(0));
  EXPECT_EQ(Put(object, "CurrentScreenMode", AutomationValue::I4(1)), kS_OK);
  EXPECT_EQ(object.Control().GetScreenMode(), ScreenModeEnum::FullScreen);
  EXPECT_EQ(Get(object, "CurrentScreenMode"), AutomationValue::I4(1));
  AutomationValue viaMethod;
  EXPECT_EQ(CallMethod(object, "GetCurrentScreenMode", {}, &viaMethod), kS_OK);
  EXPECT_EQ(viaMethod, AutomationValue::I4(1));
}

TEST(TKeshSrvPushXConversions, TextsCrossInTheAnsiCodePageAndNullIsEmpty) {
  TKeshSrvPushXImpl object;
  EXPECT_EQ(Put(object, "DisplayText", AutomationValue::Bstr(u"Caf\u00E9 \u20AC5")), kS_OK);
  // The euro sign is the single byte 0x80. The literal is split so that the digit 5 is not taken
  // as part of the hex escape.
  EXPECT_EQ(object.Control().GetDisplayText(), "Caf\xE9 \x80" "5");
  EXPECT_EQ(Get(object, "DisplayText"), AutomationValue::Bstr(u"Caf\u00E9 \u20AC5"));
  // A null BSTR clears the text rather than being refused.
  EXPECT_EQ(Put(object, "DisplayText", AutomationValue::NullBstr()), kS_OK);
  EXPECT_EQ(object.Control().GetDisplayText(), "");
  const AutomationValue empty = Get(object, "DisplayText");
  EXPECT_FALSE(empty.IsNullBstr());  // a newly allocated, empty BSTR
}

TEST(TKeshSrvPushXConversions, CameraNumbersPassUnchangedToTheSetter) {
  TKeshSrvPushXImpl object;
  // 65535 is the largest UI2, so it would show any narrowing or sign extension on the way.
  EXPECT_EQ(Put(object, "WebPort", AutomationValue::UI2(65535)), kS_OK);
  EXPECT_EQ(object.Control().GetWebPort(), 65535);
  EXPECT_EQ(Put(object, "Cameo5CamNum", AutomationValue::UI2(40)), kS_OK);
  EXPECT_EQ(Get(object, "Cameo5CamNum"), AutomationValue::UI2(16));  // the control bounds it
}

// S_FALSE is a success code in COM, so a caller that tests just for failure does not notice the
// veto. The sinks connect in the order first, vetoing, last.
TEST(TKeshSrvPushXNotifications, AVetoedPutReturnsFalseAndChangesNothing) {
  TKeshSrvPushXImpl object;
  RecordingSink first, vetoing, last;
  vetoing.vetoed = 79;
  std::uint32_t cookie = 0;
  for (RecordingSink* sink : {&first, &vetoing, &last}) ASSERT_EQ(object.AdvisePropertyNotify(sink, &cookie), kS_OK);
  EXPECT_EQ(Put(object, "FullCamNum", AutomationValue::UI2(7)), kS_FALSE);
  // 1 is the value the control started with, so the setter was not reached.
  EXPECT_EQ(object.Control().GetFullCamNum(), 1);
  const std::vector<std::pair<std::string, DISPID>> asked = {{"OnRequestEdit", 79}};
  // The first sink had agreed, yet it gets no OnChanged, because nothing changed. A sink must not
  // take the question as a promise that the put will follow.
  EXPECT_EQ(first.calls, asked);
  EXPECT_EQ(vetoing.calls, asked);
  EXPECT_TRUE(last.calls.empty());  // asking stops at the veto
}

TEST(TKeshSrvPushXNotifications, APutAsksBeforeAndReportsAfterInConnectionOrder) {
  TKeshSrvPushXImpl object;
  RecordingSink first, second;
  std::uint32_t firstCookie = 0, secondCookie = 0;
  ASSERT_EQ(object.AdvisePropertyNotify(&first, &firstCookie), kS_OK);
  ASSERT_EQ(object.AdvisePropertyNotify(&second, &secondCookie), kS_OK);
  EXPECT_EQ(Put(object, "FullCamNum", AutomationValue::UI2(7)), kS_OK);
  EXPECT_EQ(object.Control().GetFullCamNum(), 7);
  // Exactly one question and one report for each sink. The question comes while the old value
  // still stands, and the report follows once the control holds 7.
  const std::vector<std::pair<std::string, DISPID>> both = {{"OnRequestEdit", 79}, {"OnChanged", 79}};
  EXPECT_EQ(first.calls, both);
  EXPECT_EQ(second.calls, both);

  EXPECT_EQ(object.UnadvisePropertyNotify(firstCookie), kS_OK);
  // A cookie is good for one disconnection. The second attempt finds no connection and reports
  // that.
  EXPECT_EQ(object.UnadvisePropertyNotify(firstCookie), kCONNECT_E_NOCONNECTION);
  first.calls.clear();
  // A put after the disconnection reaches the second sink alone, which shows that removing one
  // connection leaves the other intact.
  EXPECT_EQ(Put(object, "MultiScreenMode", AutomationValue::I4(3)), kS_OK);
  EXPECT_TRUE(first.calls.empty());
  EXPECT_EQ(second.calls.back(), std::make_pair(std::string("OnChanged"), 111));
}

// SetFullCamNum changes the same state as a put of FullCamNum, but the notifications belong to the
// property put. A container that follows OnChanged does not hear of changes made through methods.
TEST(TKeshSrvPushXNotifications, MethodsNeverNotify) {
  TKeshSrvPushXImpl object;
  RecordingSink sink;
  std::uint32_t cookie = 0;
  ASSERT_EQ(object.AdvisePropertyNotify(&sink, &cookie), kS_OK);
  EXPECT_EQ(CallMethod(object, "SetFullCamNum", {AutomationValue::UI2(3)}), kS_OK);
  EXPECT_EQ(object.Control().GetFullCamNum(), 3);
  EXPECT_EQ(CallMethod(object, "SetMaxCam", {AutomationValue::UI2(8)}), kS_OK);
  EXPECT_EQ(CallMethod(object, "SetSubComponent", {AutomationValue::Bool(true)}), kS_OK);
  EXPECT_EQ(CallMethod(object, "Disconnect", {}), kS_OK);
  EXPECT_TRUE(sink.calls.empty());
}

TEST(TKeshSrvPushXGoto, PassesItsTextsInOrderAndNullBstrsAsEmptyTexts) {
  TKeshSrvPushXImpl object;
  RecordingSink sink;
  std::uint32_t cookie = 0;
  ASSERT_EQ(object.AdvisePropertyNotify(&sink, &cookie), kS_OK);
  EXPECT_EQ(CallMethod(object, "Goto", {AutomationValue::Bstr(u"12:30:05"), AutomationValue::Bstr(u"24/12/2003"),
                                        AutomationValue::VariantBool(7)}),
            kS_OK);
  EXPECT_EQ(object.Control().GetLastGotoTime(), "12:30:05");
  // The slashes come back as colons: the control stores the date with the same separator as the
  // time.
  EXPECT_EQ(object.Control().GetLastGotoDate(), "24:12:2003");
  EXPECT_TRUE(object.Control().GetLastGotoMode());
  // Goto moves the play control too, here to 6.
  EXPECT_EQ(Get(object, "PlayControl"), AutomationValue::I4(6));

  // The capture is opened between the two calls, so the line looked for belongs to the second
  // Goto.
  platform::DebugCapture capture;
  EXPECT_EQ(CallMethod(object, "Goto", {AutomationValue::NullBstr(), AutomationValue::NullBstr(), AutomationValue::Bool(false)}),
            kS_OK);
  EXPECT_TRUE(capture.Contains("TKeshSrvPush::   0")) << "the trace line of Goto with two empty texts";
  // Two empty texts leave just the separators, with nothing between them. The call still succeeds,
  // so a caller cannot tell an empty position by the HRESULT.
  EXPECT_EQ(object.Control().GetLastGotoTime(), "::");
  EXPECT_EQ(object.Control().GetLastGotoDate(), "::");
  EXPECT_FALSE(object.Control().GetLastGotoMode());
  EXPECT_TRUE(sink.calls.empty());  // Goto never notifies
}

TEST(TKeshSrvPushXLateBinding, NamesMapToTheirDispIdsAndReachTheSameAccessor) {
  TKeshSrvPushXImpl object;
  const std::vector<std::u16string> names = {u"MultiScreenMode", u"GetMultiMode", u"multiscreenmode", u"NoSuchMember"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    // A recognisable starting value shows that the id is written even when the lookup fails:
    // NoSuchMember turns it into DISPID_UNKNOWN.
    DISPID id = 0x0DEADBEE;
    const HRESULT result = object.GetIDsOfNames(std::span(&names[i], 1), std::span(&id, 1));
    // Names match without regard to case, so both spellings of MultiScreenMode give 111, while the
    // method GetMultiMode has its own id 71.
    const DISPID expected[] = {111, 71, 111, kDISPID_UNKNOWN};
    EXPECT_EQ(id, expected[i]);
    EXPECT_EQ(result, i < 3 ? kS_OK : kDISP_E_UNKNOWNNAME);
  }
  object.Control().SetMultiMode(MultiScreenEnum::Nine);
  // Opened after the setter, just before the two reads, so that the trace count below stands for
  // those reads.
  platform::DebugCapture capture;
  AutomationValue property, method;
  EXPECT_EQ(object.Invoke(111, kDISPATCH_PROPERTYGET, {}, &property), kS_OK);
  EXPECT_EQ(object.Invoke(71, kDISPATCH_METHOD, {}, &method), kS_OK);
  EXPECT_EQ(property, AutomationValue::I4(3));
  EXPECT_EQ(method, AutomationValue::I4(3));
  const auto lines = capture.Lines();
  // One trace line from the property and one from the method prove that both ids end in the same
  // control accessor.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "TKeshSrvPush::GetMultMode"), 2);
}

TEST(TKeshSrvPushXLateBinding, ParameterNamesMapToTheirPositions) {
  TKeshSrvPushXImpl object;
  // The first name is the member and the others are its parameters, numbered from 0 in declared
  // order: Time is 0, Date 1 and Mode 2. Clock is unknown, so the whole lookup reports failure,
  // yet the ids that were found are still filled in.
  const std::vector<std::u16string> names = {u"Goto", u"mode", u"Time", u"Clock"};
  std::vector<DISPID> ids(names.size(), 0x0DEADBEE);
  EXPECT_EQ(object.GetIDsOfNames(names, ids), kDISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids, (std::vector<DISPID>{76, 2, 0, kDISPID_UNKNOWN}));
}

TEST(TKeshSrvPushXLateBinding, UnassignedDispIdsAndWrongKindsAreNotFound) {
  TKeshSrvPushXImpl object;
  AutomationValue value;
  // Asking with both flags leaves the kind open, so the refusal can come just from the id itself
  // having no readable or callable member.
  for (const DISPID unassigned : {63, 91, 116, 0, 127})
    EXPECT_EQ(object.Invoke(unassigned, kDISPATCH_METHOD | kDISPATCH_PROPERTYGET, {}, &value), kDISP_E_MEMBERNOTFOUND)
        << unassigned;
  // A method is not a property, and a property's get is not a put.
  EXPECT_EQ(object.Invoke(75, kDISPATCH_PROPERTYGET, {}, &value), kDISP_E_MEMBERNOTFOUND);
  const AutomationValue one = AutomationValue::UI2(1);
  EXPECT_EQ(object.Invoke(5, kDISPATCH_PROPERTYPUT, std::span(&one, 1), nullptr), kDISP_E_MEMBERNOTFOUND);
}

TEST(TKeshSrvPushXLateBinding, ReadOnlyPropertiesRefuseAPutWithoutReachingTheWrapper) {
  TKeshSrvPushXImpl object;
  RecordingSink sink;
  std::uint32_t cookie = 0;
  ASSERT_EQ(object.AdvisePropertyNotify(&sink, &cookie), kS_OK);
  const AutomationValue text = AutomationValue::Text("x");
  const AutomationValue flag = AutomationValue::Bool(true);
  // These puts are refused at the dispatcher, so the sinks are not even asked. The value's type
  // plays no part: text, flag and number get the same answer.
  EXPECT_EQ(Put(object, "ConnectionStatus", text), kDISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(Put(object, "AlignDisabled", flag), kDISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(Put(object, "VisibleDockClientCount", AutomationValue::I4(2)), kDISP_E_MEMBERNOTFOUND);
  EXPECT_TRUE(sink.calls.empty());
}

TEST(TKeshSrvPushXLateBinding, ArgumentsAreCoercedToTheDeclaredTypes) {
  TKeshSrvPushXImpl object;
  EXPECT_EQ(Put(object, "WebPort", AutomationValue::Text("8080")), kS_OK);
  EXPECT_EQ(object.Control().GetWebPort(), 8080);
  // Starts at a value no argument index here could have, so that the 0 checked below must have
  // been written by the call.
  unsigned badArgument = 99;
  const AutomationValue word = AutomationValue::Text("http");
  EXPECT_EQ(object.Invoke(78, kDISPATCH_PROPERTYPUT, std::span(&word, 1), nullptr, nullptr, &badArgument),
            kDISP_E_TYPEMISMATCH);
  EXPECT_EQ(badArgument, 0u);
  // 70000 does not fit a UI2, whose limit is 65535. Conversion runs before the setter, so the
  // earlier 8080 survives both failed puts.
  EXPECT_EQ(Put(object, "WebPort", AutomationValue::I4(70000)), kDISP_E_OVERFLOW);
  EXPECT_EQ(object.Control().GetWebPort(), 8080);
  // The count has to match in both directions: one argument too few for SetWebPort, one too many
  // for Connect.
  EXPECT_EQ(CallMethod(object, "SetWebPort", {}), kDISP_E_BADPARAMCOUNT);
  EXPECT_EQ(CallMethod(object, "Connect", {AutomationValue::Bool(true)}), kDISP_E_BADPARAMCOUNT);
}

// Every member of the function table is reachable early-bound, with default arguments of
// its declared types.
TEST(TKeshSrvPushXEarlyBinding, EveryMemberOfTheTableIsCarriedOut) {
  TKeshSrvPushXImpl object;
  const auto members = KeshSrvPushXMembers();
  // The members run in table order on one object, so each has to succeed in whatever state its
  // predecessors left. A new member that needs special preparation will fail here.
  for (std::size_t index = 0; index < members.size(); ++index) {
    const MemberDescription& member = members[index];
    if (member.Name == "Connect") continue;  // needs a unit; the session tests connect
    std::vector<AutomationValue> arguments;
    for (const ParameterDescription& parameter : member.Parameters()) {
      // Out parameters are not passed as arguments. The getters must also cope with the null
      // result pointer given below.
      if (parameter.Direction != ParameterDirection::In) continue;
      // A dotted address for the texts: SetURL looks any other name up.
      arguments.push_back(parameter.Type == VarType::BSTR ? AutomationValue::Text("127.0.0.1")
                                                          : ChangeType({}, parameter.Type).Value);
    }
    EXPECT_EQ(CallByIndex(object, index, arguments, nullptr), kS_OK) << member.Name;
  }
}

TEST(TKeshSrvPushXEarlyBinding, AGetMethodAndItsPropertyReadTheSameValue) {
  TKeshSrvPushXImpl object;
  object.Control().SetQuadCamNum(2, 9);
  object.Control().SetURL("10.1.2.3");
  // The method name is the property name with Get in front. The two routes are compared with each
  // other and not with a fixed value.
  for (const char* pair : {"Quad3CamNum", "URL", "MaxCam", "Resolution"}) {
    AutomationValue viaMethod;
    EXPECT_EQ(CallMethod(object, (std::string("Get") + pair).c_str(), {}, &viaMethod), kS_OK);
    EXPECT_EQ(viaMethod, Get(object, pair)) << pair;
  }
}

TEST(TKeshSrvPushXErrors, AnErrorInsideASetterBecomesAnExceptionWithItsDescription) {
  unitsim::UnitConfig config;
  config.PicturesPerSecond = 10;
  unitsim::SimulatedUnit unit(config);
  unit.Start();
  TKeshSrvPushXImpl object;
  object.Control().SetURL("127.0.0.1");
  object.Control().SetWebPort(unit.HttpPort());
  object.Control().SetPlaybackMode(true);
  // Playback mode and a live connection are both set up first, so that changing the play camera
  // has to talk to the unit and can fail once the unit is gone.
  ASSERT_TRUE(object.Control().Connect());
  unit.Stop();  // the playback update cannot reach the unit

  ExceptionInfo exception;
  const AutomationValue camera = AutomationValue::UI2(5);
  EXPECT_EQ(object.Invoke(89, kDISPATCH_PROPERTYPUT, std::span(&camera, 1), nullptr, &exception), kDISP_E_EXCEPTION);
  std::string message;  // what the setter itself raises
  HRESULT kind = kS_OK;
  // The expected text and code come from calling the setter directly, because they depend on how
  // the platform reports the refused connection. A wrapper that dropped or reworded the message
  // would differ from this.
  try {
    object.Control().SetPlayCamNum(5);
  } catch (const platform::Error& failure) {
    message = failure.Message();
    kind = HResultOfFailure(failure);  // the refused connection's code where the platform gives one
  }
  ASSERT_FALSE(message.empty());
  EXPECT_EQ(exception.Description, Utf8ToWide(message));
  EXPECT_EQ(exception.Code, kind);
  EXPECT_EQ(exception.Source, u"KeshSrvPushXControl1.KeshSrvPushX");
  // The new camera number stays although the update failed, so an exception from a put does not
  // mean that the property kept its old value.
  EXPECT_EQ(object.Control().GetPlayCamNum(), 5);  // what the failed setter left

  // Early bound, the error information stays with the thread for the caller to take.
  ClearThreadErrorInfo();
  EXPECT_EQ(CallMethod(object, "SetPlayCamNum", {AutomationValue::UI2(6)}), kDISP_E_EXCEPTION);
  EXPECT_EQ(object.Invoke(*DispIdOfName("SetPlayCamNum"), kDISPATCH_METHOD, std::vector{AutomationValue::UI2(6)},
                          nullptr),
            kDISP_E_EXCEPTION);
  // Neither call above supplied an exception structure, so the details wait on the thread. Both
  // failed, but there is a single slot: one take returns the information and empties it, and the
  // second take finds nothing.
  const std::optional<ErrorInfo> info = TakeThreadErrorInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Interface, IKeshSrvPushX().Iid);
  EXPECT_EQ(info->Source, u"KeshSrvPushXControl1.KeshSrvPushX");
  EXPECT_EQ(info->Description, exception.Description);
  EXPECT_FALSE(TakeThreadErrorInfo());
}

TEST(TKeshSrvPushXErrors, EachErrorCodeBecomesTheHResultOfItsKind) {
  // Failed and EncodeFailed share E_FAIL, so the HRESULT alone does not always lead back to one
  // error code.
  const std::pair<platform::ErrorCode, HRESULT> cases[] = {
      {platform::ErrorCode::Failed, kE_FAIL},
      {platform::ErrorCode::InvalidArgument, kE_INVALIDARG},
      {platform::ErrorCode::OutOfMemory, kE_OUTOFMEMORY},
      {platform::ErrorCode::ConnectFailed, kHRESULT_WSAECONNREFUSED},
      {platform::ErrorCode::NotConnected, kHRESULT_WSAENOTCONN},
      {platform::ErrorCode::SendFailed, kHRESULT_ERROR_WRITE_FAULT},
      {platform::ErrorCode::ReceiveFailed, kHRESULT_ERROR_READ_FAULT},
      {platform::ErrorCode::PeerRefused, kE_ACCESSDENIED},
      {platform::ErrorCode::FileFailed, kHRESULT_ERROR_CANNOT_MAKE},
      {platform::ErrorCode::EncodeFailed, kE_FAIL},
  };
  for (const auto& [code, expected] : cases) {
    SCOPED_TRACE(platform::ErrorCodeName(code));
    ClearThreadErrorInfo();
    // The return value is the same for all kinds. The specific HRESULT travels in the error
    // information, which is why that is cleared before and taken after each case.
    EXPECT_EQ(RaiseFailure(platform::Error(code, "it went wrong")), kDISP_E_EXCEPTION);
    const std::optional<ErrorInfo> info = TakeThreadErrorInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Code, expected);
    EXPECT_EQ(info->Description, u"it went wrong");
  }
  ClearThreadErrorInfo();
  RaiseFailure(std::bad_alloc());
  const std::optional<ErrorInfo> allocation = TakeThreadErrorInfo();
  ASSERT_TRUE(allocation);
  EXPECT_EQ(allocation->Code, kE_OUTOFMEMORY);
  // A failed allocation gets a fixed description rather than the implementation-defined text of
  // std::bad_alloc.
  EXPECT_EQ(allocation->Description, u"Out of memory");
  // An exception type without a mapping of its own ends as the general failure.
  EXPECT_EQ(HResultOfFailure(std::runtime_error("other")), kE_FAIL);
}

TEST(TKeshSrvPushXSurface, ShowsALeftToRightControlWithoutDockedClients) {
  TKeshSrvPushXImpl object;
  for (const char* method : {"IsRightToLeft", "UseRightToLeftReading", "UseRightToLeftScrollBar"}) {
    // Starts as True, so the False expected below must have been written by the call.
    AutomationValue value = AutomationValue::Bool(true);
    EXPECT_EQ(CallMethod(object, method, {}, &value), kS_OK);
    EXPECT_EQ(value, AutomationValue::Bool(false)) << method;
  }
  AutomationValue flags;
  EXPECT_EQ(CallMethod(object, "DrawTextBiDiModeFlagsReadingOnly", {}, &flags), kS_OK);
  EXPECT_EQ(flags, AutomationValue::I4(0));
  EXPECT_EQ(Get(object, "VisibleDockClientCount"), AutomationValue::I4(0));
  EXPECT_EQ(Get(object, "AlignDisabled"), AutomationValue::Bool(false));
  EXPECT_EQ(CallMethod(object, "InitiateAction", {}), kS_OK);
}

TEST(TKeshSrvPushXSurface, VisibleEnabledAndDoubleBufferedReadAndWriteTheControlsState) {
  TKeshSrvPushXImpl object;
  // The starting visibility is compared with the control rather than with a fixed value, and the
  // puts then go both ways so that one of them must be a real change.
  EXPECT_EQ(Get(object, "Visible"), AutomationValue::Bool(object.Control().Visible()));
  EXPECT_EQ(Put(object, "Visible", AutomationValue::Bool(false)), kS_OK);
  EXPECT_FALSE(object.Control().Visible());
  EXPECT_EQ(Put(object, "Visible", AutomationValue::Bool(true)), kS_OK);
  EXPECT_TRUE(object.Control().Visible());
  EXPECT_EQ(Get(object, "Enabled"), AutomationValue::Bool(true));
  EXPECT_EQ(Put(object, "Enabled", AutomationValue::Bool(false)), kS_OK);
  EXPECT_EQ(Get(object, "Enabled"), AutomationValue::Bool(false));
  EXPECT_EQ(Get(object, "DoubleBuffered"), AutomationValue::Bool(false));
  EXPECT_EQ(Put(object, "DoubleBuffered", AutomationValue::Bool(true)), kS_OK);
  EXPECT_EQ(Get(object, "DoubleBuffered"), AutomationValue::Bool(true));
}

TEST(TKeshSrvPushXConnections, TheEventPointTakesAtMostFiveSinks) {
  TKeshSrvPushXImpl object;
  EventSink sinks[6];
  std::uint32_t cookies[6] = {};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(object.AdviseEvents(&sinks[i], &cookies[i]), kS_OK);
  // The limit counts live connections, not connections made: after cookie 2 is released, the same
  // sixth sink is accepted.
  EXPECT_EQ(object.AdviseEvents(&sinks[5], &cookies[5]), kCONNECT_E_ADVISELIMIT);
  EXPECT_EQ(object.UnadviseEvents(cookies[2]), kS_OK);
  EXPECT_EQ(object.AdviseEvents(&sinks[5], &cookies[5]), kS_OK);
  // A null sink is refused at connection time, before any notification could be sent through it.
  EXPECT_EQ(object.AdvisePropertyNotify(nullptr, &cookies[0]), kE_POINTER);
}

// Colours are in Windows COLORREF order, 0x00BBGGRR, so the blue part is the high byte and the red
// part the low one. The font leaves its own colour unset, which lets the test see where the final
// one comes from.
struct FixedAmbient : AmbientProperties {
  std::optional<std::uint32_t> BackColour() const override { return 0x00FF0000; }  // blue
  std::optional<std::uint32_t> ForeColour() const override { return 0x000000FF; }  // red
  std::optional<platform::Font> Font() const override {
    platform::Font font;
    font.Name = "Tahoma";
    font.PointSize = 10;
    return font;
  }
};

TEST(TKeshSrvPushXAmbient, ColourAndFontFollowTheirDispIdsOrAll) {
  const FixedAmbient ambient;
  struct Case {
    DISPID dispId;
    bool colour;
    bool font;
  };
  // The ids are the standard ambient ones: -701 back colour, -704 fore colour, -703 font. 0 stands
  // here for all of them, and -702, the display name, touches neither. The fore colour has no slot
  // of its own: a change of it refreshes the parent font.
  for (const Case c : {Case{-701, true, false}, Case{-704, false, true}, Case{-703, false, true},
                       Case{0, true, true}, Case{-702, false, false}}) {
    SCOPED_TRACE(c.dispId);
    // A new object for each case, so that a colour or font taken over earlier cannot make a later
    // case pass.
    TKeshSrvPushXImpl object;
    object.OnAmbientPropertyChange(c.dispId, ambient);
    EXPECT_EQ(object.ParentColour().has_value(), c.colour);
    // This one stops the test on a mismatch, since the optional font is dereferenced further down.
    ASSERT_EQ(object.ParentFont().has_value(), c.font);
    if (c.colour) {
      EXPECT_EQ(*object.ParentColour(), 0x00FF0000u);
    }
    if (c.font) {
      EXPECT_EQ(object.ParentFont()->Name, "Tahoma");
      // Red is the ambient fore colour, carried inside the font. It must arrive for the font id
      // too, so taking over the font includes reading the fore colour.
      EXPECT_EQ(object.ParentFont()->Colour, platform::kRed);
    }
  }
}

}  // namespace
