// The member table of IKeshSrvPushX pinned: function-table order, DISPIDs, kinds, parameters,
// types, hidden flags, the library's attributes and the GUIDs that may never change.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "activex/type_library.h"

namespace {

using namespace automation;

// All members in function-table order: "Name DISPID", or "Name (get) DISPID" and
// "Name (put) DISPID" for the two halves of a property.
constexpr const char* kFunctionTable =
    "SetURL 1; GetURL 2; SetWebPort 3; GetWebPort 4; SetFullCamNum 5; GetFullCamNum 6; "
    "SetResolution 7; GetResolution 8; GetConnectionStatus 9; SetQuadMode 10; GetQuadMode 11; "
    "SetDisplayDetails 12; GetDisplayDetails 13; SetPlaybackMode 14; GetPlaybackMode 15; "
    "SetQuad1CamNum 16; GetQuad1CamNum 17; SetQuad2CamNum 18; GetQuad2CamNum 19; "
    "SetQuad3CamNum 20; GetQuad3CamNum 21; SetQuad4CamNum 22; GetQuad4CamNum 23; "
    "SetCameo1CamNum 24; GetCameo1CamNum 25; SetCameo2CamNum 26; GetCameo2CamNum 27; "
    "SetCameo3CamNum 28; GetCameo3CamNum 29; SetCameo4CamNum 30; GetCameo4CamNum 31; "
    "SetCameo5CamNum 32; GetCameo5CamNum 33; SetCameo6CamNum 34; GetCameo6CamNum 35; "
    "SetCameo7CamNum 36; GetCameo7CamNum 37; SetCameo8CamNum 38; GetCameo8CamNum 39; "
    "SetCameo9CamNum 40; GetCameo9CamNum 41; SetCameo10CamNum 42; GetCameo10CamNum 43; "
    "SetCameo11CamNum 44; GetCameo11CamNum 45; SetCameo12CamNum 46; GetCameo12CamNum 47; "
    "SetCameo13CamNum 48; GetCameo13CamNum 49; SetCameo14CamNum 50; GetCameo14CamNum 51; "
    "SetCameo15CamNum 52; GetCameo15CamNum 53; SetCameo16CamNum 54; GetCameo16CamNum 55; "
    "SetPlayCamNum 56; GetPlayCamNum 57; SetPlayControl 60; GetPlayControl 61; SetCGIType 64; "
    "GetCGIType 65; SetDisplayText 66; GetDisplayText 67; SetTextEnable 68; GetTextEnable 69; "
    "SetMultiMode 70; GetMultiMode 71; SetSelectedQuadrant 72; GetSelectedQuadrant 73; "
    "Disconnect 74; Connect 75; Goto 76; URL (get) 77; URL (put) 77; WebPort (get) 78; "
    "WebPort (put) 78; FullCamNum (get) 79; FullCamNum (put) 79; Resolution (get) 80; "
    "Resolution (put) 80; ConnectionStatus (get) 81; QuadMode (get) 82; QuadMode (put) 82; "
    "DisplayDetails (get) 83; DisplayDetails (put) 83; PlaybackMode (get) 84; "
    "PlaybackMode (put) 84; Quad1CamNum (get) 85; Quad1CamNum (put) 85; Quad2CamNum (get) 86; "
    "Quad2CamNum (put) 86; Quad3CamNum (get) 87; Quad3CamNum (put) 87; Quad4CamNum (get) 88; "
    "Quad4CamNum (put) 88; PlayCamNum (get) 89; PlayCamNum (put) 89; CGIType (get) 90; "
    "CGIType (put) 90; PlayControl (get) 92; PlayControl (put) 92; DisplayText (get) 93; "
    "DisplayText (put) 93; TextEnable (get) 94; TextEnable (put) 94; Cameo1CamNum (get) 95; "
    "Cameo1CamNum (put) 95; Cameo2CamNum (get) 96; Cameo2CamNum (put) 96; Cameo3CamNum (get) 97; "
    "Cameo3CamNum (put) 97; Cameo4CamNum (get) 98; Cameo4CamNum (put) 98; Cameo5CamNum (get) 99; "
    "Cameo5CamNum (put) 99; Cameo6CamNum (get) 100; Cameo6CamNum (put) 100; "
    "Cameo7CamNum (get) 101; Cameo7CamNum (put) 101; Cameo8CamNum (get) 102; "
    "Cameo8CamNum (put) 102; Cameo9CamNum (get) 103; Cameo9CamNum (put) 103; "
    "Cameo10CamNum (get) 104; Cameo10CamNum (put) 104; Cameo11CamNum (get) 105; "
    "Cameo11CamNum (put) 105; Cameo12CamNum (get) 106; Cameo12CamNum (put) 106; "
    "Cameo13CamNum (get) 107; Cameo13CamNum (put) 107; Cameo14CamNum (get) 108; "
    "Cameo14CamNum (put) 108; Cameo15CamNum (get) 109; Cameo15CamNum (put) 109; "
    "Cameo16CamNum (get) 110; Cameo16CamNum (put) 110; MultiScreenMode (get) 111; "
    "MultiScreenMode (put) 111; SelectedQuadrant (get) 112; SelectedQuadrant (put) 112; "
    "DoubleBuffered (get) 113; DoubleBuffered (put) 113; AlignDisabled (get) 114; "
    "VisibleDockClientCount (get) 115; DrawTextBiDiModeFlagsReadingOnly 117; Enabled (get) -514; "
    "Enabled (put) -514; InitiateAction 118; IsRightToLeft 119; UseRightToLeftReading 122; "
    "UseRightToLeftScrollBar 123; Visible (get) 124; Visible (put) 124; SetSubComponent 126; "
    "CurrentScreenMode (get) 120; CurrentScreenMode (put) 120; GetCurrentScreenMode 121; "
    "SetCurrentScreenMode 125; MaxCam (get) 58; MaxCam (put) 58; GetMaxCam 59; SetMaxCam 62";

// One entry of the text list above in parsed form, with just the three fields that are compared
// with the real table.
struct ExpectedRow {
  std::string Name;
  MemberKind Kind;
  DISPID DispId;
};

// Splits the list at semicolons and each entry at blanks. "SetURL 1" gives a method with DISPID 1;
// "URL (put) 77" gives a PropertyPut with DISPID 77. The order of the text is kept, because the
// position of a row is its function-table slot.
std::vector<ExpectedRow> ExpectedRows() {
  std::vector<ExpectedRow> rows;
  std::stringstream list(kFunctionTable);
  std::string item;
  while (std::getline(list, item, ';')) {
    std::stringstream words(item);
    // An entry counts as a method unless a marker after the name says otherwise.
    ExpectedRow row{{}, MemberKind::Method, 0};
    std::string word;
    // The second word is either the DISPID or the marker; the blank that follows each semicolon is
    // skipped by the extraction.
    words >> row.Name >> word;
    if (word == "(get)" || word == "(put)") {
      row.Kind = word == "(get)" ? MemberKind::PropertyGet : MemberKind::PropertyPut;
      // After a marker the number is the third word, so it takes the marker's place before the
      // conversion below.
      words >> word;
    }
    // Negative numbers such as -514 are read as well. An entry without a number would make stoi
    // throw and fail the test.
    row.DispId = std::stoi(word);
    rows.push_back(row);
  }
  return rows;
}

// Clients compiled against a dual interface call by slot, so a row that is inserted or moved
// shifts all later slots and breaks them even when its DISPID is right.
TEST(KeshSrvPushXMemberTable, HoldsEveryMemberInFunctionTableOrder) {
  const std::vector<ExpectedRow> expected = ExpectedRows();
  const auto members = KeshSrvPushXMembers();
  // The count of the text list is pinned too, so an entry dropped from both the list and the table
  // is still noticed.
  ASSERT_EQ(expected.size(), 163u);
  // Must stop the test on a mismatch, since the loop indexes both sequences by the same number.
  ASSERT_EQ(members.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("function-table slot " + std::to_string(i) + ": " + expected[i].Name);
    EXPECT_EQ(members[i].Name, expected[i].Name);
    EXPECT_EQ(members[i].DispId, expected[i].DispId);
    EXPECT_EQ(members[i].Kind, expected[i].Kind);
  }
}

TEST(KeshSrvPushXMemberTable, LeavesDispIds63And91And116Unassigned) {
  // These numbers are gaps between assigned members. A new member that took one of them would fail
  // here.
  for (const DISPID unassigned : {63, 91, 116}) EXPECT_TRUE(MembersWithDispId(unassigned).empty()) << unassigned;
  // Every other DISPID of the method run 1..76 and the property run 77..112 is taken.
  for (DISPID id = 1; id <= 112; ++id) {
    // The third gap, 116, lies beyond this loop. 58, 59 and 62 count as taken although their
    // MaxCam members stand at the very end of the table.
    if (id == 63 || id == 91) continue;
    EXPECT_FALSE(MembersWithDispId(id).empty()) << id;
  }
}

// With 163 rows the last eight are slots 155 to 162. Unlike the earlier method pairs, such as
// SetURL before GetURL, these have the get first. Members added after them would move the tail and
// need this list extended.
TEST(KeshSrvPushXMemberTable, LaterAdditionsEndTheTableWithGetBeforeSet) {
  const auto members = KeshSrvPushXMembers();
  const std::vector<std::string> tail = {"CurrentScreenMode", "CurrentScreenMode", "GetCurrentScreenMode",
                                         "SetCurrentScreenMode", "MaxCam", "MaxCam", "GetMaxCam", "SetMaxCam"};
  for (std::size_t i = 0; i < tail.size(); ++i)
    EXPECT_EQ(members[members.size() - tail.size() + i].Name, tail[i]);
  // The two pairs reach the same property as the property itself.
  EXPECT_EQ(members[members.size() - 6].BoundTo, 120);
  // Counted from the end: rows 6 and 5 are GetCurrentScreenMode and SetCurrentScreenMode, bound to
  // property 120; rows 2 and 1 are GetMaxCam and SetMaxCam, bound to 58.
  EXPECT_EQ(members[members.size() - 5].BoundTo, 120);
  EXPECT_EQ(members[members.size() - 2].BoundTo, 58);
  EXPECT_EQ(members[members.size() - 1].BoundTo, 58);
}

// BoundTo links a method to the DISPID of the property it reads or writes. SetCurrentScreenMode,
// for example, has DISPID 125 and is bound to 120.
TEST(KeshSrvPushXMemberTable, MethodPairsTakeOneValueParameterAndReachTheirProperty) {
  for (const MemberDescription& member : KeshSrvPushXMembers()) {
    // Leaves the Get and Set methods; property halves and plain calls such as Goto have no bound
    // property to follow.
    if (member.Kind != MemberKind::Method || member.Use == MemberUse::Call) continue;
    SCOPED_TRACE(std::string(member.Name));
    ASSERT_EQ(member.Parameters().size(), 1u);
    EXPECT_EQ(member.Parameters()[0].Name, "value");
    // A Set method takes its value in, while a Get method hands it back as the return value.
    EXPECT_EQ(member.Parameters()[0].Direction,
              member.Use == MemberUse::Put ? ParameterDirection::In : ParameterDirection::OutRetval);
    // A pair's property has the same name without Get/Set (MultiMode and CurrentScreenMode aside).
    const auto property = MembersWithDispId(member.BoundTo);
    // Stops before the first row is used when BoundTo names no member.
    ASSERT_FALSE(property.empty());
    // The first row found for a property is its get, which relies on get standing before put in
    // the table.
    EXPECT_EQ(property[0].Kind, MemberKind::PropertyGet);
    // Method and property must agree on the type, or the same value would be converted differently
    // depending on the way it is reached.
    EXPECT_EQ(property[0].Parameters()[0].Type, member.Parameters()[0].Type);
  }
}

// Numbered families are sampled at their ends, such as Quad1 and Quad4 or Cameo1 and Cameo16.
// Enumerations travel as I4, and camera numbers and the port as UI2.
TEST(KeshSrvPushXMemberTable, PropertiesCarryTheirFamilysAutomationType) {
  const std::map<std::string, VarType> families = {
      {"URL", VarType::BSTR}, {"WebPort", VarType::UI2}, {"FullCamNum", VarType::UI2},
      {"Resolution", VarType::I4}, {"ConnectionStatus", VarType::BSTR}, {"QuadMode", VarType::BOOL},
      {"DisplayDetails", VarType::BOOL}, {"PlaybackMode", VarType::BOOL}, {"Quad1CamNum", VarType::UI2},
      {"Quad4CamNum", VarType::UI2}, {"Cameo1CamNum", VarType::UI2}, {"Cameo16CamNum", VarType::UI2},
      {"PlayCamNum", VarType::UI2}, {"PlayControl", VarType::I4}, {"CGIType", VarType::I4},
      {"DisplayText", VarType::BSTR}, {"TextEnable", VarType::BOOL}, {"MultiScreenMode", VarType::I4},
      {"SelectedQuadrant", VarType::UI2}, {"CurrentScreenMode", VarType::I4}, {"MaxCam", VarType::UI2},
      {"DoubleBuffered", VarType::BOOL}, {"AlignDisabled", VarType::BOOL},
      {"VisibleDockClientCount", VarType::I4}, {"Enabled", VarType::BOOL}, {"Visible", VarType::BOOL},
  };
  for (const auto& [name, type] : families) {
    SCOPED_TRACE(name);
    // A name added to the list above must exist in the member table, since the optional is
    // dereferenced directly.
    const auto rows = MembersWithDispId(*DispIdOfName(name));
    ASSERT_FALSE(rows.empty());
    // Covers both halves of a property: the get's out parameter and the put's in parameter carry
    // the same type.
    for (const MemberDescription& row : rows) EXPECT_EQ(row.Parameters()[0].Type, type);
  }
}

TEST(KeshSrvPushXMemberTable, ReadOnlyPropertiesHaveNoPut) {
  for (const char* name : {"ConnectionStatus", "AlignDisabled", "VisibleDockClientCount"}) {
    const auto rows = MembersWithDispId(*DispIdOfName(name));
    // A property that can be written has two rows under its DISPID, so a single row that is a get
    // proves there is no put.
    ASSERT_EQ(rows.size(), 1u) << name;
    EXPECT_EQ(rows[0].Kind, MemberKind::PropertyGet) << name;
  }
  // VisibleDockClientCount's one parameter is declared [in].
  EXPECT_EQ(MembersWithDispId(115)[0].Parameters()[0].Direction, ParameterDirection::InPointer);
}

TEST(KeshSrvPushXMemberTable, MethodsOfTheSurfaceAndTheControlTakeTheirParameters) {
  const auto goTo = MembersWithDispId(76);
  // Goto must have one row and three parameters before these are indexed.
  ASSERT_EQ(goTo.size(), 1u);
  ASSERT_EQ(goTo[0].Parameters().size(), 3u);
  EXPECT_EQ(goTo[0].Parameters()[0].Name, "Time");
  EXPECT_EQ(goTo[0].Parameters()[1].Name, "Date");
  EXPECT_EQ(goTo[0].Parameters()[2].Name, "Mode");
  EXPECT_EQ(goTo[0].Parameters()[0].Type, VarType::BSTR);
  EXPECT_EQ(goTo[0].Parameters()[2].Type, VarType::BOOL);
  // Connect, Disconnect and the three right-to-left queries each return a BOOL through their first
  // parameter.
  for (const DISPID id : {74, 75, 119, 122, 123}) {
    EXPECT_EQ(MembersWithDispId(id)[0].Parameters()[0].Direction, ParameterDirection::OutRetval) << id;
    EXPECT_EQ(MembersWithDispId(id)[0].Parameters()[0].Type, VarType::BOOL) << id;
  }
  EXPECT_EQ(MembersWithDispId(117)[0].Parameters()[0].Type, VarType::I4);
  // InitiateAction takes nothing and returns no value beyond the call's result.
  EXPECT_TRUE(MembersWithDispId(118)[0].Parameters().empty());
  EXPECT_EQ(MembersWithDispId(126)[0].Parameters()[0].Name, "IsSubComponent");
  EXPECT_EQ(MembersWithDispId(126)[0].Parameters()[0].Direction, ParameterDirection::In);
}

// Get and put rows share a name, so the set merges them: a name appears once if either of its rows
// is hidden. The comparison fails for a missing name as well as for an extra one.
TEST(KeshSrvPushXMemberTable, OnlyTheSurfacePropertiesAreHidden) {
  std::set<std::string> hidden;
  for (const MemberDescription& member : KeshSrvPushXMembers())
    if (member.Hidden) hidden.insert(std::string(member.Name));
  EXPECT_EQ(hidden, (std::set<std::string>{"DoubleBuffered", "AlignDisabled", "VisibleDockClientCount", "Enabled",
                                           "Visible"}));
  // Enabled has the standard negative DISPID for that property, not a number from the control's
  // own run.
  EXPECT_EQ(*DispIdOfName("Enabled"), -514);
}

// The property and its method differ in more than the prefix: MultiScreenMode is 111, while
// GetMultiMode is 71.
TEST(KeshSrvPushXMemberTable, NamesAreFoundWithoutRegardToCase) {
  EXPECT_EQ(DispIdOfName("MultiScreenMode"), 111);
  EXPECT_EQ(DispIdOfName("GetMultiMode"), 71);
  EXPECT_EQ(DispIdOfName("multiscreenmode"), 111);
  EXPECT_EQ(DispIdOfName("GETMULTIMODE"), 71);
  // A near miss gives no value; names must match in full apart from case.
  EXPECT_EQ(DispIdOfName("MultMode"), std::nullopt);
}

// These values identify the control to every host that registered or scripted it.
TEST(KeshSrvPushXTypeLibrary, GuidsNeverChange) {
  // ToString gives upper-case digits without braces, whatever case the source text had.
  EXPECT_EQ(KeshSrvPushXLibrary().LibId.ToString(), "BAB79F0C-F072-4E65-B585-18241CF4F795");
  EXPECT_EQ(IKeshSrvPushX().Iid.ToString(), "5BF5AE2B-15C3-47EB-BA11-F99BCE24CA58");
  EXPECT_EQ(IKeshSrvPushXEvents().Iid.ToString(), "2EF6DCE0-03B2-4D1F-BFEE-F60C0B565344");
  EXPECT_EQ(KeshSrvPushXCoclass().Clsid.ToString(), "F806E7BB-289B-4C3A-90B4-8C377267B4DB");
  // The registry form is the same text inside braces.
  EXPECT_EQ(KeshSrvPushXCoclass().Clsid.RegistryForm(), "{F806E7BB-289B-4C3A-90B4-8C377267B4DB}");
}

TEST(KeshSrvPushXTypeLibrary, LibraryInterfacesAndCoclassCarryTheirAttributes) {
  const LibraryDescription& library = KeshSrvPushXLibrary();
  EXPECT_EQ(library.Name, "KeshSrvPushXControl1");
  EXPECT_EQ(library.MajorVersion, 1);
  EXPECT_EQ(library.MinorVersion, 0);
  EXPECT_EQ(library.Locale, 0u);
  // Compared for equality, so an additional flag on the library fails, whereas the interface flags
  // below are tested one by one and allow others beside them.
  EXPECT_EQ(library.Flags, kLIBFLAG_FCONTROL);
  EXPECT_EQ(library.HelpString, "KeshSrvPushXControl1 Library");

  EXPECT_EQ(IKeshSrvPushX().HelpString, "Dispatch interface for KeshSrvPushX Control");
  EXPECT_TRUE(IKeshSrvPushX().Flags & kTYPEFLAG_FDUAL);
  EXPECT_TRUE(IKeshSrvPushX().Flags & kTYPEFLAG_FOLEAUTOMATION);
  EXPECT_EQ(IKeshSrvPushXEvents().HelpString, "Events interface for KeshSrvPushX Control");
  // The events interface can be reached through Invoke alone and declares no events.
  EXPECT_TRUE(IKeshSrvPushXEvents().DispatchOnly);
  EXPECT_TRUE(IKeshSrvPushXEvents().Members.empty());

  const CoclassDescription& coclass = KeshSrvPushXCoclass();
  EXPECT_EQ(coclass.Name, "KeshSrvPushX");
  EXPECT_EQ(coclass.HelpString, "KeshSrvPushX Control");
  // The coclass can be created by clients and is marked as a control; no other flag is allowed.
  EXPECT_EQ(coclass.Flags, kTYPEFLAG_FCANCREATE | kTYPEFLAG_FCONTROL);
  // The ProgID joins the library's name and the coclass's name with a dot, so renaming either one
  // calls for a look at this value.
  EXPECT_EQ(coclass.ProgId, "KeshSrvPushXControl1.KeshSrvPushX");
}

// Both written forms, in either case, must give the same Guid, so text from a page or from the
// registry can be compared with the coclass directly.
TEST(Guid, ParsesItsTextAndRegistryForms) {
  const Guid clsid = KeshSrvPushXCoclass().Clsid;
  EXPECT_EQ(Guid::Parse(clsid.RegistryForm()), clsid);
  EXPECT_EQ(Guid::Parse("f806e7bb-289b-4c3a-90b4-8c377267b4db"), clsid);
  // The last group is one digit short.
  EXPECT_EQ(Guid::Parse("F806E7BB-289B-4C3A-90B4-8C377267B4D"), std::nullopt);
  // The length is right, but a plus sign stands where the first hyphen belongs.
  EXPECT_EQ(Guid::Parse("F806E7BB+289B-4C3A-90B4-8C377267B4DB"), std::nullopt);
  // Braces and length are right, but X is no hexadecimal digit.
  EXPECT_EQ(Guid::Parse("{F806E7BB-289B-4C3A-90B4-8C377267B4DX}"), std::nullopt);
}

}  // namespace
