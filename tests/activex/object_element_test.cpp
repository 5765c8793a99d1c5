// The control's <object> element in pages as people write them, and the element written
// from a bag read back as the same bag.
#include <gtest/gtest.h>

#include <string>

#include "activex/object_element.h"
#include "activex/type_library.h"

namespace {

using namespace automation;

// Checks how a page's <object> element becomes a size and an ordered list of name and text pairs,
// and how a property bag becomes such an element. ReadControlObject gives either an object or an
// error text, so tests assert the object before they look inside it. Values stay text until Bag()
// hands them over and a typed read converts them. The last test sends a bag through
// WriteObjectElement and back through the reader.
TEST(ObjectElement, ReadsAPageAsPagesAreWritten) {
  const std::string page = R"(<!DOCTYPE html>
<html><head><title>Entrance</title></head>
<body>
<!-- <object classid="clsid:00000000-0000-0000-0000-000000000000"></object> -->
<p>Camera & gate</p>
<OBJECT ID="KeshSrvPushX1" WIDTH=640 HEIGHT="480px"
        CLASSID="CLSID:f806e7bb-289b-4c3a-90b4-8c377267b4db" CODEBASE="Pushcam.ocx#version=1,0,1,51">
  <PARAM NAME="URL" VALUE="192.168.1.20">
  <param name=WebPort value=8080>
  <Param Name='DisplayText' Value='Gate &amp; "yard" &#8364;'/>
  <param name="QuadMode" value="True">
  <embed src="fallback.swf">
</OBJECT>
</body></html>)";
  const PageReadResult read = ReadControlObject(page);
  ASSERT_TRUE(read.Object) << read.Error;
  EXPECT_EQ(read.Object->Width, 640);
  // The page writes "480px" and the reader keeps the leading number, 480.
  EXPECT_EQ(read.Object->Height, 480);
  // Items keep the page's order and spelling, while entities are decoded: &amp; becomes & and
  // &#8364; becomes the three UTF-8 bytes E2 82 AC.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"URL", "192.168.1.20"}, {"WebPort", "8080"}, {"DisplayText", "Gate & \"yard\" \xE2\x82\xAC"}, {"QuadMode", "True"}};
  EXPECT_EQ(read.Object->Params, expected);
  MemoryPropertyBag bag = read.Object->Bag();
  // The type passed in is the type asked for, so the text "8080" comes back as a UI2.
  AutomationValue port = AutomationValue::UI2(0);
  EXPECT_EQ(bag.Read("webport", port, nullptr), kS_OK);
  EXPECT_EQ(port, AutomationValue::UI2(8080));
}

TEST(ObjectElement, ReportsAnObjectOfAnotherClassInsteadOfGuessing) {
  const PageReadResult read = ReadControlObject(
      R"(<object classid="clsid:D27CDB6E-AE6D-11CF-96B8-444553540000" width="100%"><param name="URL" value="x"></object>)");
  EXPECT_FALSE(read.Object);
  // The message has to name both the class that was found and the class that was wanted.
  EXPECT_NE(read.Error.find("D27CDB6E-AE6D-11CF-96B8-444553540000"), std::string::npos) << read.Error;
  EXPECT_NE(read.Error.find(KeshSrvPushXCoclass().Clsid.ToString()), std::string::npos) << read.Error;
  EXPECT_FALSE(ReadControlObject("<html><body>nothing here</body></html>").Object);
  EXPECT_FALSE(ReadControlObject(R"(<object data="movie.mp4"></object>)").Object);
}

TEST(ObjectElement, TakesTheControlsObjectAmongOthersAndIgnoresNestedFallbacks) {
  const std::string clsid = "clsid:" + KeshSrvPushXCoclass().Clsid.ToString();
  const PageReadResult read = ReadControlObject(
      "<object classid=\"clsid:D27CDB6E-AE6D-11CF-96B8-444553540000\"><param name=a value=1></object>"
      "<object classid=\"" + clsid + "\" width=320 height=auto>"
      "<param name=FullCamNum value=4><object data=x><param name=Inner value=2></object>"
      "<param name=Empty></object>");
  ASSERT_TRUE(read.Object) << read.Error;
  EXPECT_EQ(read.Object->Width, 320);
  // "auto" holds no number, so Height stays unset instead of becoming 0.
  EXPECT_FALSE(read.Object->Height);
  // Inner belongs to the nested object and is left out, yet reading goes on after it: Empty still
  // arrives, with an empty text for its absent value.
  const std::vector<std::pair<std::string, std::string>> expected = {{"FullCamNum", "4"}, {"Empty", ""}};
  EXPECT_EQ(read.Object->Params, expected);
}

TEST(ObjectElement, AWrittenElementReadsBackAsTheSameItems) {
  const MemoryPropertyBag bag({{"_cx", AutomationValue::UI4(16933)},
                               {"URL", AutomationValue::Text("10.0.0.2")},
                               {"QuadMode", AutomationValue::Bool(true)},
                               {"DisplayText", AutomationValue::Text("<Hof> & \"Tor\" \xC3\xA4")}});
  const std::string html = WriteObjectElement(bag, 640, 480);
  const PageReadResult read = ReadControlObject("<html><body>\n" + html + "</body></html>");
  ASSERT_TRUE(read.Object) << read.Error << "\n" << html;
  EXPECT_EQ(read.Object->Width, 640);
  EXPECT_EQ(read.Object->Height, 480);
  // Values come back as text, so Bool(true) reads as "-1", and the markup characters in
  // DisplayText must be escaped on writing to survive.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"_cx", "16933"}, {"URL", "10.0.0.2"}, {"QuadMode", "-1"}, {"DisplayText", "<Hof> & \"Tor\" \xC3\xA4"}};
  EXPECT_EQ(read.Object->Params, expected);
}

}  // namespace
