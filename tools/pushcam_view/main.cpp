// pushcam-view: the viewer control in a window of its own, for looking at a unit (or the
// simulated one) without a host, and for unattended runs that leave a screenshot and a report.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "control/kesh_srv_push.h"
#include "platform/application.h"
#include "platform/debug_output.h"
#include "platform/error.h"
#include "platform/form.h"
#include "platform/process_times.h"
#include "platform/timer.h"
#include "tools/pushcam_view/channel_totals.h"
#include "tools/pushcam_view/options.h"
#include "tools/pushcam_view/png_writer.h"
#include "tools/pushcam_view/view_properties.h"
#include "tools/pushcam_view/view_report.h"
#include "tools/unitsim/simulated_unit.h"

namespace {

// Long enough for an offscreen run to lay out and paint once.
constexpr int kOffscreenRunMs = 500;
constexpr const char* kOffscreenScreenshot = "/tmp/pushcam-view.png";
// Often enough that no per-interval counter of the record can wrap in between.
constexpr int kTotalsIntervalMs = 100;

unitsim::Dialect DemoDialect(const ViewOptions& options) {
  switch (options.CGIType.value_or(CGITypeEnum::QUILLON)) {
    case CGITypeEnum::TALMOR: return unitsim::Dialect::Talmor;
    case CGITypeEnum::QUILLONLITE: return unitsim::Dialect::QuillonLite;
    default: return unitsim::Dialect::Quillon;
  }
}

bool WriteTextFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::trunc);
  file << text;
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  std::string error;
  auto options = ParseViewOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "pushcam-view: " << error << "\n" << kViewUsage;
    return 2;
  }
  if (options->Help) {
    std::cout << kViewUsage;
    return 0;
  }
  if (options->TracePath && !platform::SetDebugSink(*options->TracePath)) {
    std::cerr << "pushcam-view: cannot write trace to " << *options->TracePath << "\n";
    return 1;
  }

  platform::Application application(argc, argv);
  application.SetTitle("pushcam-view");

  std::unique_ptr<unitsim::SimulatedUnit> demoUnit;
  if (options->Demo) {
    unitsim::UnitConfig config;
    config.RequestDialect = DemoDialect(*options);
    demoUnit = std::make_unique<unitsim::SimulatedUnit>(config);
    try {
      demoUnit->Start();
    } catch (const std::exception& failure) {
      std::cerr << "pushcam-view: the demo unit cannot start: " << failure.what() << "\n";
      return 1;
    }
    if (!options->URL) options->URL = config.BindAddress;
    if (!options->WebPort) options->WebPort = demoUnit->HttpPort();
    std::cout << "pushcam-view: demo unit on " << *options->URL << ":" << *options->WebPort << "\n";
  }

  platform::Form form;
  form.SetCaption("pushcam-view");
  form.SetClientSize(options->Width, options->Height);
  TKeshSrvPush control(nullptr, &form);  // declared after the form: goes before it
  control.SetBounds(0, 0, options->Width, options->Height);
  ApplyViewProperties(control, *options);
  control.UpdateControl();
  if (options->HasUnit() && !control.Connect() && !control.GetTextEnable())
    std::cerr << "pushcam-view: could not connect\n";

  form.OnResize = [&] { control.SetBounds(0, 0, form.Width(), form.Height()); };

  ChannelTotals totals;
  platform::Timer collectTotals(nullptr);
  collectTotals.SetInterval(kTotalsIntervalMs);
  collectTotals.OnTimer = [&] { totals.Collect(control.Data); };
  collectTotals.SetEnabled(true);
  form.Show();

  std::optional<std::string> screenshot = options->ScreenshotPath;
  std::optional<double> seconds = options->Seconds;
  if (application.Offscreen()) {
    if (!screenshot) screenshot = kOffscreenScreenshot;
    if (!seconds) seconds = kOffscreenRunMs / 1000.0;
  }
  platform::Timer exitTimer(nullptr);
  if (seconds) {
    // A timer's interval is an int of milliseconds: longer runs are capped at about 24 days.
    exitTimer.SetInterval(static_cast<int>(std::clamp(*seconds * 1000, 1.0, 2.0e9)));
    exitTimer.OnTimer = [&] { application.Quit(0); };
    exitTimer.SetEnabled(true);
  }
  application.Run();

  int status = 0;
  totals.Collect(control.Data);
  if (options->ReportPath) {
    ProcessTimes times;
    times.CpuSeconds = platform::ProcessCpuSeconds();
    times.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (WriteTextFile(*options->ReportPath, BuildViewReport(control, totals, times))) {
      std::cout << "pushcam-view: report written to " << *options->ReportPath << "\n";
    } else {
      std::cerr << "pushcam-view: could not write " << *options->ReportPath << "\n";
      status = 1;
    }
  }
  if (screenshot) {
    if (WritePngFile(form.Grab(), *screenshot)) {
      std::cout << "pushcam-view: screenshot written to " << *screenshot << "\n";
    } else {
      std::cerr << "pushcam-view: could not write " << *screenshot << "\n";
      status = 1;
    }
  }
  // Before the demo unit goes, so its closing connections draw no "Connection Lost".
  control.Disconnect();
  return status;
}
