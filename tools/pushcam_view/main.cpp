// pushcam-view: the viewer control in a window of its own, for looking at a unit (or the
// simulated one) without a host, and for unattended runs that leave a screenshot and a report.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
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
#include "tools/pushcam_view/ocx_options.h"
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
constexpr int kCredentialsRefused = 4;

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

// What the program shows and watches, made in this order and taken down in reverse: the form,
// the automation object with its control (gone before the form), then what the program adds
// around the control.
struct Viewer {
  Viewer() : object(&form), control(object.Control()) {}

  platform::Form form;
  automation::TKeshSrvPushXImpl object;
  TKeshSrvPush& control;
  std::unique_ptr<PlaybackBar> playbackBar;
  std::unique_ptr<ViewMonitor> monitor;
  std::unique_ptr<ViewerChrome> chrome;
  std::unique_ptr<CommandLineSaving> saving;
};

// The options, or none once the refusal and the usage are printed.
std::optional<ViewOptions> ReadCommandLine(int argc, char** argv) {
  std::string error;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::optional<ViewOptions> options = ParseViewOptions(arguments, error);
  WipeCredentialArguments(argc, argv, arguments);
  if (!options) std::cerr << "pushcam-view: " << error << "\n" << ViewUsage();
  return options;
}

bool UseHostsTable(const std::string& path, std::optional<platform::ScopedHostNameResolver>& resolver) {
  std::string error;
  const auto table = ReadHostsTable(path, error);
  if (!table) {
    std::cerr << "pushcam-view: " << error << "\n";
    return false;
  }
  resolver.emplace([table = *table](const std::string& name) { return table.Find(name); });
  return true;
}

int RunOcxMode([[maybe_unused]] const ViewOptions& options) {
  if (const std::string refusal = OcxRefusal(options); !refusal.empty()) {
    std::cerr << "pushcam-view: " << refusal << "\n";
    return kBadCommandLine;
  }
#ifdef _WIN32
  return RunOcxHost(options, std::cout, std::cerr);
#else
  std::cerr << "pushcam-view: --ocx needs the Windows build\n";
  return kBadCommandLine;
#endif
}

// A line of standard input without its line end, read past the stream's buffer, which would
// keep the plain text for the whole run; the text grows without leaving copies behind.
std::string ReadSecretLine() {
  std::setvbuf(stdin, nullptr, _IONBF, 0);
  std::string line;
  line.reserve(64);
  for (int c = std::getc(stdin); c != EOF && c != '\n'; c = std::getc(stdin)) {
    if (line.size() == line.capacity()) {
      std::string larger;
      larger.reserve(2 * line.capacity());
      larger.append(line);
      WipeText(line);
      line = std::move(larger);
    }
    line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// The answer for the credentials dialog, if the command line gave one; the texts it was made of
// are wiped.
std::unique_ptr<CredentialsAnswer> TakeCredentials(ViewOptions& options) {
  if (options.Password == "-") *options.Password = ReadSecretLine();
  if (!options.User && !options.Password) return nullptr;
  auto credentials = std::make_unique<CredentialsAnswer>(options.User.value_or(""), options.Password.value_or(""));
  if (options.User) WipeText(*options.User);
  if (options.Password) WipeText(*options.Password);
  return credentials;
}

// The simulated unit of --demo, started, with the address and port it gives the view where the
// command line named none; null when it cannot start.
std::unique_ptr<unitsim::SimulatedUnit> StartDemoUnit(ViewOptions& options) {
  unitsim::UnitConfig config;
  config.RequestDialect = DemoDialect(options);
  auto unit = std::make_unique<unitsim::SimulatedUnit>(config);
  try {
    unit->Start();
  } catch (const std::exception& failure) {  // a port refused, or no thread to serve it
    std::cerr << "pushcam-view: the demo unit cannot start: " << failure.what() << "\n";
    return nullptr;
  }
  if (!options.URL) options.URL = config.BindAddress;
  if (!options.WebPort) options.WebPort = unit->HttpPort();
  std::cout << "pushcam-view: demo unit on " << *options.URL << ":" << *options.WebPort << "\n";
  return unit;
}

int BarHeight(const ViewOptions& options) { return options.PlaybackMode ? PlaybackBar::kHeight : 0; }

// The control at the top of the form, the playback bar and the status line below it.
void SizeWindow(Viewer& viewer, const ViewOptions& options) {
  viewer.form.SetClientSize(options.Width, options.Height + BarHeight(options) + ViewerChrome::kStatusHeight);
  viewer.control.SetBounds(0, 0, options.Width, options.Height);
}

// A page's <object> element into the control; its size, unless --size gave one.
bool LoadPage(Viewer& viewer, ViewOptions& options) {
  std::string error;
  const std::optional<PageSize> page = LoadPageFile(viewer.object, *options.PagePath, error);
  if (!page) {
    std::cerr << "pushcam-view: " << error << "\n";
    return false;
  }
  if (!options.SizeGiven && page->Width && page->Height) {
    options.Width = *page->Width;
    options.Height = *page->Height;
    SizeWindow(viewer, options);
  }
  return true;
}

// The properties and the program's settings on the control, then a named unit connected to (a
// script decides itself when to connect). False when a put failed.
bool SetUpControl(Viewer& viewer, const ViewOptions& options) {
  const bool allPut = PutViewProperties(viewer.object, options, std::cerr);
  if (options.PlaybackMode) {  // after the properties: the bar shows their PlayControl
    viewer.playbackBar = std::make_unique<PlaybackBar>(viewer.form, viewer.control);
    viewer.playbackBar->Place(options.Height);
  }
  if (options.ReadTimeoutSeconds)
    viewer.control.SetReadTimeout(std::chrono::milliseconds(std::lround(*options.ReadTimeoutSeconds * 1000)));
  viewer.control.UpdateControl();
  const bool unitNamed = options.HasUnit() || !viewer.control.GetURL().empty();
  if (!options.ScriptPath && unitNamed && !InvokeConnect(viewer.object, std::cerr) && !viewer.control.GetTextEnable())
    std::cerr << "pushcam-view: could not connect\n";
  return allPut;
}

// The watch of the view, the window around the control and the saving the command line asked for.
void AddProgramParts(Viewer& viewer, const ViewOptions& options, std::function<void()> quit) {
  viewer.monitor = std::make_unique<ViewMonitor>(viewer.control, options.HasUnit(), options.ReconnectSeconds);
  viewer.chrome = std::make_unique<ViewerChrome>(viewer.form, viewer.control, *viewer.monitor, std::move(quit));
  platform::CatchStopRequests();
  if (viewer.playbackBar)
    viewer.chrome->SetBottomStrip(
        BarHeight(options), [bar = viewer.playbackBar.get()](int top) { bar->Place(top); },
        [bar = viewer.playbackBar.get()](platform::Form::Key key) { bar->KeyDown(key); });
  if (options.SnapshotPath || options.RecordPath)
    viewer.saving = std::make_unique<CommandLineSaving>(viewer.control, options);
}

using Clock = std::chrono::steady_clock;

// When the run's time is up: --seconds from the program's start; none for a run until the
// window closes.
std::optional<Clock::time_point> RunEnd(const ViewOptions& options, Clock::time_point started) {
  if (!options.Seconds) return std::nullopt;
  // Runs of more than 30 years end as runs without an end would.
  return started + std::chrono::duration_cast<Clock::duration>(
                       std::chrono::duration<double>(std::min(*options.Seconds, 1e9)));
}

int MillisecondsUntil(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return int(std::clamp<long long>(left, 0, 60000));  // in slices: the event loop's time-out is an int
}

// A script's wait lets the event loop run; it is cut, and ends the script, where the run ends:
// at its time (said on the command line), or at a stop request or q (ended).
automation::ScriptWait WaitWithinTheRun(const std::optional<Clock::time_point>& end, const bool& ended) {
  return [&end, &ended](double seconds) {
    const auto asked = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(std::min(seconds, 1e9)));
    const bool cut = end && asked > *end;
    const Clock::time_point until = cut ? *end : asked;
    while (!ended && Clock::now() < until) platform::ProcessEventsUntil([&] { return ended; }, MillisecondsUntil(until));
    if (ended) {
      std::cerr << "pushcam-view: the run was asked to end during the script's wait " << seconds << "\n";
      return false;
    }
    if (cut) std::cerr << "pushcam-view: the script's wait " << seconds << " is cut where the run's --seconds end\n";
    return !cut;
  };
}

// False when the script could not be read or a call failed.
bool RunScript(Viewer& viewer, const std::string& path, const automation::ScriptWait& wait) {
  std::string error;
  if (RunScriptFile(viewer.object, path, std::cout, wait, error)) return true;
  if (!error.empty()) std::cerr << "pushcam-view: " << error << "\n";
  return false;
}

// Runs the event loop until the window closes, a stop request, or the run's end (an offscreen
// run without --seconds only lays out and paints once), unless the run ended already (during a
// script). True when the run had an end of its time.
bool RunToTheEnd(platform::Application& application, std::optional<Clock::time_point> end, bool ended) {
  if (!end && application.Offscreen()) end = Clock::now() + std::chrono::milliseconds(kOffscreenRunMs);
  if (ended || (end && Clock::now() >= *end)) return end.has_value();
  platform::Timer exitTimer(nullptr);
  if (end) {
    // A timer's interval is an int of milliseconds: a long run is looked at again every minute.
    exitTimer.SetInterval(std::max(1, MillisecondsUntil(*end)));
    exitTimer.OnTimer = [&] {
      if (Clock::now() >= *end) application.Quit(0);
      exitTimer.SetInterval(std::max(1, MillisecondsUntil(*end)));
    };
    exitTimer.SetEnabled(true);
  }
  application.Run();
  return end.has_value();
}

// The report, the end of the saving, the screenshot and the page element the command line asked
// for; a failed one is said and makes the status 1.
void WriteOutputs(Viewer& viewer, const ViewOptions& options, std::chrono::steady_clock::time_point started,
                  int& status) {
  if (options.ReportPath) {
    ProcessTimes times;
    times.CpuSeconds = platform::ProcessCpuSeconds();
    times.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Attempt(status, [&] {
      WriteTextFile(*options.ReportPath, BuildViewReport(viewer.control, times,
                                                         ViewerReportFields(viewer.control, *viewer.monitor, *viewer.chrome)));
      std::cout << "pushcam-view: report written to " << *options.ReportPath << "\n";
    });
  }
  // After the report, which tells whether the recording ran and how far it got.
  if (viewer.saving && !viewer.saving->Finish()) status = 1;
  if (options.ScreenshotPath) {
    Attempt(status, [&] {
      WritePngFile(viewer.form.Grab(), *options.ScreenshotPath);
      std::cout << "pushcam-view: screenshot written to " << *options.ScreenshotPath << "\n";
    });
  }
  if (options.SavePagePath) {
    std::string error;
    if (SavePageFile(viewer.object, *options.SavePagePath, viewer.control.Width(), viewer.control.Height(), error)) {
      std::cout << "pushcam-view: page element written to " << *options.SavePagePath << "\n";
    } else {
      std::cerr << "pushcam-view: " << error << "\n";
      status = 1;
    }
  }
}

int Run(int argc, char** argv) {
  const auto started = Clock::now();
  std::optional<ViewOptions> options = ReadCommandLine(argc, argv);
  if (!options) return kBadCommandLine;
  if (options->Help || options->Version) {
    std::cout << (options->Help ? ViewUsage() : std::string("pushcam-view ") + TKeshSrvPush::kVersion + "\n");
    return 0;
  }
  if (options->Ocx) return RunOcxMode(*options);
  std::optional<platform::ScopedHostNameResolver> hostsResolver;
  if (options->HostsPath && !UseHostsTable(*options->HostsPath, hostsResolver)) return kBadCommandLine;
  if (options->TracePath && !platform::SetDebugSink(*options->TracePath)) {
    std::cerr << "pushcam-view: cannot write trace to " << *options->TracePath << "\n";
    return 1;
  }
  std::unique_ptr<CredentialsAnswer> credentials = TakeCredentials(*options);
  const bool credentialsGiven = credentials != nullptr;

  platform::Application application(argc, argv);
  application.SetTitle("pushcam-view");
  std::unique_ptr<unitsim::SimulatedUnit> demoUnit;
  if (options->Demo && !(demoUnit = StartDemoUnit(*options))) return 1;

  Viewer viewer;
  viewer.form.SetCaption("pushcam-view");
  SizeWindow(viewer, *options);
  if (options->PagePath && !LoadPage(viewer, *options)) return 1;
  int status = SetUpControl(viewer, *options) ? 0 : 1;
  bool ended = false;  // a stop request, or q
  AddProgramParts(viewer, *options, [&] {
    ended = true;
    application.Quit(0);
  });
  // The command line's credentials were refused: logging in again asks the user.
  viewer.chrome->OnLogInAgain = [&credentials] { credentials.reset(); };
  viewer.form.Show();
  const std::optional<Clock::time_point> end = RunEnd(*options, started);
  if (options->ScriptPath && !RunScript(viewer, *options->ScriptPath, WaitWithinTheRun(end, ended))) status = 1;

  const bool timed = RunToTheEnd(application, end, ended);
  const bool picturesExpected = options->HasUnit() && !viewer.control.GetTextEnable();
  if (status == 0 && timed && picturesExpected && !viewer.monitor->PictureEverShown()) {
    std::cerr << "pushcam-view: no picture was shown: " << viewer.monitor->StatusLine() << "\n";
    status = kNoPictureShown;
  }
  if (credentialsGiven && viewer.monitor->CredentialsRefused() && (status == 0 || status == kNoPictureShown)) {
    std::cerr << "pushcam-view: the unit refused the user name and password given on the command line\n";
    status = kCredentialsRefused;
  }
  WriteOutputs(viewer, *options, started, status);
  // Before the demo unit goes, so its closing connections draw no "Connection Lost".
  viewer.control.Disconnect();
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
