// pushcam-view: the viewer control in a window of its own, for looking at a unit (or the
// simulated one) without a host, and for unattended runs that leave a screenshot and a report.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "activex/kesh_srv_push_x_impl.h"
#include "client/secret_text.h"
#include "control/kesh_srv_push.h"
#include "platform/core/application.h"
#include "platform/core/debug_output.h"
#include "platform/core/error.h"
#include "platform/core/process_times.h"
#include "platform/core/stop_request.h"
#include "platform/core/timer.h"
#include "platform/gui/form.h"
#include "platform/net/host_names.h"
#include "tools/pushcam_view/automation_host.h"
#include "tools/pushcam_view/command_line_saving.h"
#include "tools/pushcam_view/credentials_answer.h"
#include "tools/pushcam_view/options.h"
#ifdef _WIN32
#include "tools/pushcam_view/ocx_host_win32.h"
#endif
#include "tools/pushcam_view/hosts_table.h"
#include "tools/pushcam_view/playback_bar.h"
#include "tools/pushcam_view/png_writer.h"
#include "tools/pushcam_view/view_monitor.h"
#include "tools/pushcam_view/view_properties.h"
#include "tools/pushcam_view/view_report.h"
#include "tools/pushcam_view/viewer_chrome.h"
#include "tools/pushcam_view/viewer_report.h"
#include "tools/unitsim/simulated_unit.h"

namespace {

// Long enough for an offscreen run to lay out and paint once.
constexpr int kOffscreenRunMs = 500;
constexpr int kBadCommandLine = 2;
constexpr int kNoPictureShown = 3;

unitsim::Dialect DemoDialect(const ViewOptions& options) {
  switch (options.CGIType.value_or(CGITypeEnum::QUILLON)) {
    case CGITypeEnum::TALMOR: return unitsim::Dialect::Talmor;
    case CGITypeEnum::QUILLONLITE: return unitsim::Dialect::QuillonLite;
    default: return unitsim::Dialect::Quillon;
  }
}

// The user name and password given on the command line leave no copy behind: not in the
// argument texts, nor in what the process list shows.
void WipeCredentialArguments(int argc, char** argv, std::vector<std::string>& arguments) {
  const auto names = [](std::string_view option) { return option == "--user" || option == "--password"; };
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
    if (names(arguments[i])) WipeText(arguments[i + 1]);
  for (int i = 1; i + 1 < argc; ++i)
    if (names(argv[i])) std::memset(argv[i + 1], 0, std::strlen(argv[i + 1]));
}

void WriteTextFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::trunc);
  file << text;
  if (!file) throw platform::Error(platform::ErrorCode::FileFailed, "could not write " + path);
}

// Runs an output step; a failure is reported and makes the exit status 1, the run goes on.
void Attempt(int& status, const std::function<void()>& step) {
  try {
    step();
  } catch (const platform::Error& failure) {
    std::cerr << "pushcam-view: " << failure.Message() << "\n";
    status = 1;
  }
}

int Run(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  std::string error;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  auto options = ParseViewOptions(arguments, error);
  WipeCredentialArguments(argc, argv, arguments);
  if (!options) {
    std::cerr << "pushcam-view: " << error << "\n" << kViewUsage;
    return kBadCommandLine;
  }
  if (options->Help || options->Version) {
    std::cout << (options->Help ? kViewUsage : std::string("pushcam-view ") + TKeshSrvPush::kVersion + "\n");
    return 0;
  }
  std::optional<platform::ScopedHostNameResolver> hostsResolver;
  if (options->HostsPath) {
    const auto table = ReadHostsTable(*options->HostsPath, error);
    if (!table) {
      std::cerr << "pushcam-view: " << error << "\n";
      return kBadCommandLine;
    }
    hostsResolver.emplace([table = *table](const std::string& name) { return table.Find(name); });
  }
  if (options->Ocx) {
#ifdef _WIN32
    return RunOcxHost(*options, std::cout, std::cerr);
#else
    std::cerr << "pushcam-view: --ocx needs the Windows build\n";
    return kBadCommandLine;
#endif
  }
  if (options->TracePath && !platform::SetDebugSink(*options->TracePath)) {
    std::cerr << "pushcam-view: cannot write trace to " << *options->TracePath << "\n";
    return 1;
  }

  if (options->Password == "-") std::getline(std::cin, *options->Password);
  std::unique_ptr<CredentialsAnswer> credentials;
  if (options->User || options->Password) {
    credentials = std::make_unique<CredentialsAnswer>(options->User.value_or(""), options->Password.value_or(""));
    if (options->User) WipeText(*options->User);
    if (options->Password) WipeText(*options->Password);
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
    } catch (const std::exception& failure) {  // a port refused, or no thread to serve it
      std::cerr << "pushcam-view: the demo unit cannot start: " << failure.what() << "\n";
      return 1;
    }
    if (!options->URL) options->URL = config.BindAddress;
    if (!options->WebPort) options->WebPort = demoUnit->HttpPort();
    std::cout << "pushcam-view: demo unit on " << *options->URL << ":" << *options->WebPort << "\n";
  }

  platform::Form form;
  form.SetCaption("pushcam-view");
  const int barHeight = options->PlaybackMode ? PlaybackBar::kHeight : 0;
  form.SetClientSize(options->Width, options->Height + barHeight + ViewerChrome::kStatusHeight);
  // The automation object and its control, declared after the form: they go before it.
  automation::TKeshSrvPushXImpl object(&form);
  TKeshSrvPush& control = object.Control();
  control.SetBounds(0, 0, options->Width, options->Height);
  if (options->PagePath) {
    std::string error;
    const std::optional<PageSize> page = LoadPageFile(object, *options->PagePath, error);
    if (!page) {
      std::cerr << "pushcam-view: " << error << "\n";
      return 1;
    }
    if (!options->SizeGiven && page->Width && page->Height) {
      options->Width = *page->Width;
      options->Height = *page->Height;
      form.SetClientSize(options->Width, options->Height + barHeight + ViewerChrome::kStatusHeight);
      control.SetBounds(0, 0, options->Width, options->Height);
    }
  }
  int status = PutViewProperties(object, *options, std::cerr) ? 0 : 1;
  std::unique_ptr<PlaybackBar> playbackBar;  // after the properties: it shows their PlayControl
  if (options->PlaybackMode) {
    playbackBar = std::make_unique<PlaybackBar>(form, control);
    playbackBar->Place(options->Height);
  }
  if (options->ReadTimeoutSeconds)
    control.SetReadTimeout(std::chrono::milliseconds(std::lround(*options->ReadTimeoutSeconds * 1000)));
  control.UpdateControl();
  // A script decides itself when to connect; otherwise a named unit is connected to at once.
  const bool unitNamed = options->HasUnit() || !control.GetURL().empty();
  if (!options->ScriptPath && unitNamed && !InvokeConnect(object, std::cerr) && !control.GetTextEnable())
    std::cerr << "pushcam-view: could not connect\n";
  ViewMonitor monitor(control, options->HasUnit(), options->ReconnectSeconds);
  ViewerChrome chrome(form, control, monitor, [&] { application.Quit(0); });
  platform::CatchStopRequests();
  if (playbackBar) chrome.SetBottomStrip(barHeight, [&](int top) { playbackBar->Place(top); });
  std::unique_ptr<CommandLineSaving> saving;
  if (options->SnapshotPath || options->RecordPath) saving = std::make_unique<CommandLineSaving>(control, *options);

  form.Show();
  if (options->ScriptPath) {
    std::string error;
    const auto wait = [](double seconds) {
      platform::ProcessEventsUntil([] { return false; }, static_cast<int>(std::clamp(seconds * 1000, 0.0, 2.0e9)));
    };
    if (!RunScriptFile(object, *options->ScriptPath, std::cout, wait, error)) {
      if (!error.empty()) std::cerr << "pushcam-view: " << error << "\n";
      status = 1;
    }
  }

  const std::optional<std::string> screenshot = options->ScreenshotPath;
  std::optional<double> seconds = options->Seconds;
  if (application.Offscreen() && !seconds) seconds = kOffscreenRunMs / 1000.0;
  platform::Timer exitTimer(nullptr);
  if (seconds) {
    // A timer's interval is an int of milliseconds: longer runs are capped at about 24 days.
    exitTimer.SetInterval(static_cast<int>(std::clamp(*seconds * 1000, 1.0, 2.0e9)));
    exitTimer.OnTimer = [&] { application.Quit(0); };
    exitTimer.SetEnabled(true);
  }
  application.Run();

  const bool picturesExpected = options->HasUnit() && !control.GetTextEnable();
  if (status == 0 && seconds && picturesExpected && !monitor.PictureEverShown()) {
    std::cerr << "pushcam-view: no picture was shown: " << monitor.StatusLine() << "\n";
    status = kNoPictureShown;
  }
  if (options->ReportPath) {
    ProcessTimes times;
    times.CpuSeconds = platform::ProcessCpuSeconds();
    times.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Attempt(status, [&] {
      WriteTextFile(*options->ReportPath, BuildViewReport(control, times, ViewerReportFields(control, monitor, chrome)));
      std::cout << "pushcam-view: report written to " << *options->ReportPath << "\n";
    });
  }
  // After the report, which tells whether the recording ran and how far it got.
  if (saving && !saving->Finish()) status = 1;
  if (screenshot) {
    Attempt(status, [&] {
      WritePngFile(form.Grab(), *screenshot);
      std::cout << "pushcam-view: screenshot written to " << *screenshot << "\n";
    });
  }
  if (options->SavePagePath) {
    std::string error;
    if (SavePageFile(object, *options->SavePagePath, control.Width(), control.Height(), error)) {
      std::cout << "pushcam-view: page element written to " << *options->SavePagePath << "\n";
    } else {
      std::cerr << "pushcam-view: " << error << "\n";
      status = 1;
    }
  }
  // Before the demo unit goes, so its closing connections draw no "Connection Lost".
  control.Disconnect();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const platform::Error& failure) {
    std::cerr << "pushcam-view: " << failure.Message() << " (" << platform::ErrorCodeName(failure.Code()) << ")\n";
    return 1;
  }
}
