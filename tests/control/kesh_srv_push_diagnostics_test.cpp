// The once-a-second statistics on the header strips and the trace switch on the footer strips.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "control/kesh_srv_push.h"
#include "platform/core/application.h"
#include "platform/core/debug_output.h"
#include "platform/core/timer.h"
#include "platform/gui/image_view.h"
#include "platform/gui/panel.h"
#include "tools/unitsim/simulated_unit.h"

namespace {

TEST(TKeshSrvPushDiagnostics, TickShowsTheLastSecondsCountsAndStartsThemAgain) {
  TKeshSrvPush control(nullptr);
  control.Data.Panes.ImageHeader[1]->DoubleClick();  // any header strip switches the line on
  ASSERT_TRUE(control.Data.DebugDisplay);
  ChannelCounters& counters = control.Data.Counters;
  counters.DisplayedCount[0] = 12;
  counters.DroppedCount[0] = 3;
  counters.FoundCount[0] = 15;
  counters.BytesReceived[0] = 45000;
  platform::DebugCapture capture;
  control.GetDebugTimer().Fire();
  EXPECT_TRUE(capture.Contains("TKeshSrvPush::OnDebugTimer"));
  EXPECT_EQ(control.Data.Panes.ImageHeader[0]->Caption(), "12 Fps 3 Dfps 15 Pfps 45000 Kbps");
  EXPECT_EQ(control.Data.FpsText[0], "12");
  EXPECT_EQ(control.Data.KbpsText[0], "45000");
  EXPECT_EQ(control.CounterTotals().Channel(0).BytesReceived, 45000u);
  // Hidden panes get their line too.
  for (int i = 1; i < 16; ++i) EXPECT_EQ(control.Data.Panes.ImageHeader[i]->Caption(), "0 Fps 0 Dfps 0 Pfps 0 Kbps") << i;

  control.GetDebugTimer().Fire();
  EXPECT_EQ(control.Data.Panes.ImageHeader[0]->Caption(), "0 Fps 0 Dfps 0 Pfps 0 Kbps");
  EXPECT_EQ(control.CounterTotals().Channel(0).Displayed, 12u);

  // Switched off, the captions keep the last line; the counts go on being taken.
  control.Data.Panes.ImageHeader[0]->DoubleClick();
  EXPECT_FALSE(control.Data.DebugDisplay);
  counters.FoundCount[0] = 7;
  control.GetDebugTimer().Fire();
  EXPECT_EQ(control.Data.PfpsText[0], "7");
  EXPECT_EQ(control.Data.Panes.ImageHeader[0]->Caption(), "0 Fps 0 Dfps 0 Pfps 0 Kbps");
}

TEST(TKeshSrvPushDiagnostics, FooterDoubleClicksSwitchTracingForEveryone) {
  TKeshSrvPush control(nullptr);
  platform::Panel& footer = *control.Data.Panes.ImageFooter[9];
  platform::DebugCapture capture;
  footer.DoubleClick();
  EXPECT_FALSE(control.Data.TraceEnabled);
  EXPECT_EQ(capture.Lines(), std::vector<std::string>{"TKeshSrvPush::DebugDump"});
  control.UpdateControl();
  EXPECT_EQ(capture.Lines().size(), 1u);
  footer.DoubleClick();  // written only when tracing was on: this one is silent
  EXPECT_TRUE(control.Data.TraceEnabled);
  EXPECT_EQ(capture.Lines().size(), 1u);
}

// With a stream running and the statistics on, the display threads leave the header captions
// to the timer; off again, the next picture's details come back.
TEST(TKeshSrvPushDiagnostics, DisplayThreadsLeaveTheStatisticsLineAlone) {
  unitsim::UnitConfig config;
  config.PicturesPerSecond = 20;
  unitsim::SimulatedUnit unit(config);
  unit.Start();
  TKeshSrvPush control(nullptr);
  control.SetBounds(0, 0, 640, 480);
  control.SetURL("127.0.0.1");
  control.SetWebPort(unit.HttpPort());
  control.Data.TraceEnabled = false;
  ASSERT_TRUE(control.Connect());
  const platform::ImageView& pane = *control.Data.Panes.ImageDisplay[0];
  const platform::Panel& header = *control.Data.Panes.ImageHeader[0];
  ASSERT_TRUE(platform::ProcessEventsUntil([&] { return pane.PicturesShown() >= 2; }, 15000));
  ASSERT_EQ(header.Caption().rfind("Camera 1", 0), 0u) << header.Caption();

  control.Data.Panes.ImageHeader[0]->DoubleClick();
  control.GetDebugTimer().Fire();
  const std::regex statistics(R"(\d+ Fps \d+ Dfps \d+ Pfps \d+ Kbps)");
  const int shown = pane.PicturesShown();
  ASSERT_TRUE(platform::ProcessEventsUntil([&] { return pane.PicturesShown() >= shown + 5; }, 15000));
  EXPECT_TRUE(std::regex_match(header.Caption(), statistics)) << header.Caption();
  // A real tick of the timer counted the pictures of the channel.
  ASSERT_TRUE(platform::ProcessEventsUntil([&] { return control.Data.PfpsText[0] != "0"; }, 5000));
  EXPECT_TRUE(std::regex_match(header.Caption(), statistics)) << header.Caption();

  control.Data.Panes.ImageHeader[0]->DoubleClick();
  ASSERT_TRUE(platform::ProcessEventsUntil([&] { return header.Caption().rfind("Camera 1", 0) == 0; }, 15000));
  control.Disconnect();
}

}  // namespace
