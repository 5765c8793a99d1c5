// End to end on one machine, each party in its own process: unitsim serving the streams,
// pushcam-view showing them, and beside it on the same unit at the same time two references per
// stream: ffmpeg -threads 1 decoding to the null muxer, and the same scaling each picture to the
// pane in 32-bit pixels. CPU is read from /proc/<pid>/stat at two moments, so neither side's
// start-up or ending counts. Cases: full 1 x 25 and 1 x 100, quad 4 x 25, sixteen (one channel
// at 400 pictures a second) and four quad viewers at once, each with the unit's flat pictures
// and with textured ones (a recording made with ffmpeg, served by unitsim --pictures).
//
// With --windows-view, the quad run is repeated with pushcam-view.exe of the Windows build under
// Wine (the command in $PUSHCAM_WINE, default "wine"; it needs $DISPLAY, e.g. an Xvfb), and its
// CPU per picture is reported beside the Linux figure, both timed by the shell around the whole
// program (Wine's start and translation included; wineserver, a separate daemon, is not).
//
// Each party has cores of its own (the unit, the viewers, each kind of reference), split from
// the cores this program may run on, so that no side's CPU figure includes the cost of another
// side's work evicting its caches; with fewer than four cores they share them all. The viewers
// and the two kinds of reference swap their sets of cores twice during the measured window, so
// each spends a third of it on each set.
//
// Everything the run writes goes into a folder beside this program, removed at the end.
//
// usage: bench_live_view [--seconds N] [--case TEXT] [--runs N] [--windows-view PUSHCAM_VIEW_EXE]
//   --case TEXT   only the cases whose name contains TEXT
//   --runs N      the table N times, then each row's spread and how many runs met its targets
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <regex>
#include <sched.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/error.h"
#include "platform/net/blocking_socket.h"
#include "tests/support/free_port.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kChannels = 4;

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every number that follows "key": in the text, in order.
std::vector<double> Numbers(const std::string& json, const std::string& key) {
  std::vector<double> values;
  const std::regex pattern("\"" + key + "\": (-?[0-9.eE+]+)");
  for (auto it = std::sregex_iterator(json.begin(), json.end(), pattern); it != std::sregex_iterator(); ++it)
    values.push_back(std::stod((*it)[1]));
  return values;
}

double Sum(const std::vector<double>& values) {
  double sum = 0;
  for (double v : values) sum += v;
  return sum;
}

void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

bool WaitForFile(const fs::path& path, std::chrono::seconds timeout) {
  for (auto end = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < end;) {
    if (fs::exists(path) && fs::file_size(path) > 0) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

// The cores each party runs on (all empty: no pinning).
struct CoreSets {
  std::vector<int> Unit;
  std::vector<int> Parts[3];  // at the start: the viewers', the null references', the scaling ones'
};

// The command prefix that starts a program on the cores (none for no cores).
std::string Taskset(const std::vector<int>& cores) {
  std::string list;
  for (int cpu : cores) list += (list.empty() ? "" : ",") + std::to_string(cpu);
  return list.empty() ? "" : "taskset -c " + list + " ";
}

// The cores this process may use, split into four consecutive groups: a sixth for the unit,
// the rest in three equal parts.
CoreSets SplitCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return {};
  std::vector<int> cores;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &set)) cores.push_back(cpu);
  if (cores.size() < 4) return {};
  const std::size_t unit = std::max<std::size_t>(1, cores.size() / 6);
  const std::size_t part = (cores.size() - unit) / 3;
  const auto group = [&cores](std::size_t from, std::size_t count) {
    return std::vector<int>(cores.begin() + std::ptrdiff_t(from), cores.begin() + std::ptrdiff_t(from + count));
  };
  return {group(0, unit), {group(unit, part), group(unit + part, part), group(unit + 2 * part, part)}};
}

const CoreSets& Cores() {
  static const CoreSets cores = SplitCores();
  return cores;
}

// unitsim in the background, stopped by the destructor.
class UnitProcess {
 public:
  UnitProcess(const fs::path& folder, double picturesPerSecond, const std::string& recording = "")
      : port_(FreeLoopbackPort()), pidFile_(folder / ("unit" + std::to_string(port_) + ".pid")) {
    Run(Taskset(Cores().Unit) + UNITSIM_PROGRAM + " --http-port " + std::to_string(port_) + " --fps " +
        std::to_string(picturesPerSecond) + (recording.empty() ? "" : " --pictures " + recording) + " >/dev/null 2>&1 & echo $! > " + pidFile_.string());
    for (int attempt = 0; attempt < 200; ++attempt) {  // the unit serves many clients: probing is fine
      try {
        platform::BlockingSocket probe;
        probe.Connect("127.0.0.1", port_, 1000);
        return;
      } catch (const platform::Error&) {
        std::this_thread::sleep_for(25ms);
      }
    }
    throw std::runtime_error("unitsim does not listen");
  }
  ~UnitProcess() { std::system(("kill $(cat " + pidFile_.string() + ") 2>/dev/null").c_str()); }
  std::uint16_t Port() const { return port_; }

 private:
  std::uint16_t port_;
  fs::path pidFile_;
};

// The quad command line of both viewers.
std::string QuadOptions(std::uint16_t port, double seconds) {
  return " --url 127.0.0.1 --port " + std::to_string(port) + " --quad --seconds " + std::to_string(seconds);
}

// A background process whose pid is known, ended (if still running) by the destructor.
class Process {
 public:
  Process(const fs::path& folder, const std::string& name, const std::string& command)
      : pidFile_(folder / (name + ".pid")) {
    Run("( sh -c 'echo $$ > " + pidFile_.string() + "; exec " + command + "' >/dev/null 2>&1 & )");
    if (!WaitForFile(pidFile_, 10s)) throw std::runtime_error("did not start: " + command);
    pid_ = ReadFile(pidFile_);
    pid_.erase(pid_.find_last_not_of(" \n") + 1);
  }
  ~Process() { Stop(); }
  void Stop() {
    if (!pid_.empty()) std::system(("kill " + pid_ + " 2>/dev/null").c_str());
    pid_.clear();
  }
  const std::string& Pid() const { return pid_; }

 private:
  fs::path pidFile_;
  std::string pid_;
};

// Moves every thread of each process onto the cores (threads made later inherit them).
void PinTo(const std::vector<std::unique_ptr<Process>>& processes, const std::vector<int>& cores) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int cpu : cores) CPU_SET(cpu, &set);
  for (const auto& p : processes) {
    std::error_code gone;
    for (const auto& task : fs::directory_iterator("/proc/" + p->Pid() + "/task", gone))
      sched_setaffinity(std::stoi(task.path().filename().string()), sizeof set, &set);
  }
}

// User and system CPU seconds of the process so far (0 once it has gone).
double CpuSecondsOf(const std::string& pid) {
  std::string stat = ReadFile("/proc/" + pid + "/stat");
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  double user = 0, system = 0;
  for (int index = 3; fields >> field; ++index) {  // fields 14 and 15 count clock ticks
    if (index == 14) user = std::stod(field);
    if (index == 15) {
      system = std::stod(field);
      break;
    }
  }
  return (user + system) / 100.0;
}

long ResidentKb(const std::string& pid) {
  std::ifstream status("/proc/" + pid + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

struct Case {
  std::string Name;
  std::string Layout;  // pushcam-view options
  double Rate;         // pictures per second of each stream
  int Viewers;
  std::vector<std::string> Streams;  // the request of each of a viewer's streams, for ffmpeg
  int PaneWidth, PaneHeight;         // for the scaling reference
  double MostTimesNull = 0;          // targets: at most this ratio (0: none)
  double MostTimesScaling = 0;
  bool NoDrops = false;
};

std::string LiveRequest(int camera) {
  return "live.cgi?camera=" + std::to_string(camera) + "&quality=hi&session=" + std::to_string(camera);
}

std::vector<Case> Cases() {
  const std::vector<std::string> quad = {LiveRequest(1), LiveRequest(2), LiveRequest(3), LiveRequest(4)};
  return {
      {"full 1 x 25", "", 25, 1, {LiveRequest(1)}, 800, 520, 1.5},
      {"full 1 x 100", "", 100, 1, {LiveRequest(1)}, 800, 520, 0, 0, true},
      {"quad 4 x 25", " --quad", 25, 1, quad, 400, 260, 1.0, 0.8},
      {"sixteen 1 x 400", " --multi sixteen", 400, 1, {"live.cgi?camera=1&seq=FFFF&quality=hi"}, 178, 116, 0.8},
      {"4 quad viewers", " --quad", 25, 4, quad, 400, 260},
  };
}

struct CaseResult {
  double ViewerCpu = 0, NullCpu = 0, ScaleCpu = 0;  // CPU seconds between the two moments
  double Found = 0, Dropped = 0;
  double MedianMs = 0;
  double ResidentStartMb = 0, ResidentEndMb = 0;
  double PicturesInWindow = 0;  // as the unit sends them, all streams together
  double PictureBytes = 0;
};

// One case: the viewers and both references on one unit at once; CPU from three seconds after
// the start to two seconds before the viewers end.
CaseResult RunCase(const fs::path& parent, const Case& c, const std::string& recording, double seconds) {
  constexpr double kWarmUpSeconds = 3;
  static int cases = 0;
  const fs::path folder = parent / ("case" + std::to_string(++cases));  // its pid files and reports
  fs::create_directories(folder);
  UnitProcess unit(folder, c.Rate, recording);
  const std::string url = "http://127.0.0.1:" + std::to_string(unit.Port()) + "/";
  std::vector<std::unique_ptr<Process>> viewers, nulls, scales;
  for (int v = 0; v < c.Viewers; ++v) {
    const std::string name = "viewer" + std::to_string(v);
    viewers.push_back(std::make_unique<Process>(
        folder, name,
        "env QT_QPA_PLATFORM=offscreen " + Taskset(Cores().Parts[0]) + PUSHCAM_VIEW_PROGRAM " --url 127.0.0.1 --port " +
            std::to_string(unit.Port()) + c.Layout + " --seconds " + std::to_string(seconds) + " --report " +
            (folder / (name + ".json")).string() + " --screenshot " + (folder / (name + ".png")).string()));
    for (std::size_t s = 0; s < c.Streams.size(); ++s) {
      const std::string input = "ffmpeg -nostdin -loglevel error -threads 1 -f mpjpeg -i \"" + url + c.Streams[s] + "\" ";
      const std::string tag = std::to_string(v) + "_" + std::to_string(s);
      nulls.push_back(std::make_unique<Process>(folder, "null" + tag, Taskset(Cores().Parts[1]) + input + "-f null -"));
      scales.push_back(std::make_unique<Process>(
          folder, "scale" + tag,
          Taskset(Cores().Parts[2]) + input + "-vf scale=" + std::to_string(c.PaneWidth) + "x" + std::to_string(c.PaneHeight) +
              ":flags=neighbor -pix_fmt bgra -filter_threads 1 -f null -"));
    }
  }
  const auto total = [](const std::vector<std::unique_ptr<Process>>& processes) {
    double sum = 0;
    for (const auto& p : processes) sum += CpuSecondsOf(p->Pid());
    return sum;
  };
  const auto resident = [&viewers] {
    double kb = 0;
    for (const auto& p : viewers) kb += double(ResidentKb(p->Pid()));
    return kb / 1024;
  };
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_until(start + std::chrono::duration<double>(kWarmUpSeconds));
  CaseResult result;
  const double viewer0 = total(viewers), null0 = total(nulls), scale0 = total(scales);
  result.ResidentStartMb = resident();
  // Two seconds before the end: the first viewer started before the last process did.
  const double window = seconds - kWarmUpSeconds - 2;
  // The three kinds of party take turns on the three sets of cores, a third of the window each,
  // so that a set that runs slower meanwhile (the host's other load) weighs on all of them alike.
  if (!Cores().Parts[0].empty()) {
    for (int turn = 1; turn < 3; ++turn) {
      std::this_thread::sleep_until(start + std::chrono::duration<double>(kWarmUpSeconds + window * turn / 3));
      PinTo(viewers, Cores().Parts[turn]);
      PinTo(nulls, Cores().Parts[(turn + 1) % 3]);
      PinTo(scales, Cores().Parts[(turn + 2) % 3]);
    }
  }
  std::this_thread::sleep_until(start + std::chrono::duration<double>(seconds - 2));
  result.ViewerCpu = total(viewers) - viewer0;
  result.NullCpu = total(nulls) - null0;
  result.ScaleCpu = total(scales) - scale0;
  result.ResidentEndMb = resident();
  for (auto& p : nulls) p->Stop();
  for (auto& p : scales) p->Stop();
  for (int v = 0; v < c.Viewers; ++v) {
    const fs::path report = folder / ("viewer" + std::to_string(v) + ".json");
    if (!WaitForFile(report, 30s)) throw std::runtime_error("a viewer wrote no report");
    std::this_thread::sleep_for(200ms);  // written whole
    const std::string json = ReadFile(report);
    result.Found += Sum(Numbers(json, "found"));
    result.Dropped += Sum(Numbers(json, "dropped"));
    result.PictureBytes += Sum(Numbers(json, "bytesReceived"));
    result.MedianMs = std::max(result.MedianMs, Numbers(json, "median").back() / 1000);
  }
  result.PictureBytes /= std::max(result.Found, 1.0);
  result.PicturesInWindow = c.Rate * window * double(c.Streams.size()) * c.Viewers;
  return result;
}

// Flat: the unit's own pictures; textured: a camera picture with moving noise, recorded by ffmpeg.
std::string MakeRecording(const fs::path& folder) {
  const fs::path recording = folder / "textured.mjpeg";
  Run("ffmpeg -nostdin -loglevel error -y -loop 1 -i " BENCH_CAMERA_PICTURE
      " -vf scale=704:576,noise=alls=8:allf=t -frames:v 50 -q:v 5 -f mpjpeg " + recording.string());
  return recording.string();
}

// One row of the table, as the summary of several runs needs it.
struct Row {
  Case Of;
  bool Textured;
  double TimesNull, TimesScaling, DropPercent;
};

std::vector<Row> PrintTable(const fs::path& folder, const std::string& recording, double seconds,
                            const std::string& only) {
  std::vector<Row> rows;
  std::printf("%-16s %-8s %6s %9s %9s %9s %6s %6s %7s %7s %11s\n", "case", "pictures", "KB", "viewer", "ffmpeg",
              "scaling", "x null", "x scal", "drop %", "cut ms", "RSS MB");
  std::printf("%-16s %-8s %6s %9s %9s %9s %6s %6s %7s %7s %11s\n", "", "", "", "ms CPU/pic", "null", "ref", "", "",
              "", "median", "start>end");
  for (const Case& c : Cases()) {
    if (c.Name.find(only) == std::string::npos) continue;
    for (const bool textured : {false, true}) {
      const CaseResult r = RunCase(folder, c, textured ? recording : "", seconds);
      const double shown = r.Found > 0 ? (r.Found - r.Dropped) / r.Found : 1;
      const double viewer = r.ViewerCpu / (r.PicturesInWindow * shown) * 1e3;
      const double null = r.NullCpu / r.PicturesInWindow * 1e3, scale = r.ScaleCpu / r.PicturesInWindow * 1e3;
      const Row row{c, textured, viewer / null, viewer / scale, r.Found > 0 ? 100 * r.Dropped / r.Found : 0.0};
      std::printf("%-16s %-8s %6.1f %9.3f %9.3f %9.3f %6.2f %6.2f %7.2f %7.2f %5.1f>%5.1f\n", c.Name.c_str(),
                  textured ? "textured" : "flat", r.PictureBytes / 1024, viewer, null, scale, row.TimesNull,
                  row.TimesScaling, row.DropPercent, r.MedianMs, r.ResidentStartMb, r.ResidentEndMb);
      std::fflush(stdout);
      rows.push_back(row);
    }
  }
  std::printf("targets:");
  for (const Case& c : Cases()) {
    if (c.MostTimesNull > 0) std::printf(" %s x null <= %.1f;", c.Name.c_str(), c.MostTimesNull);
    if (c.MostTimesScaling > 0) std::printf(" %s x scaling <= %.1f;", c.Name.c_str(), c.MostTimesScaling);
    if (c.NoDrops) std::printf(" no drops at %s;", c.Name.c_str());
  }
  std::printf(" cut-to-pane median < 5 ms; RSS flat\n");
  return rows;
}

// Per row of the table: the lowest and highest figure over the runs, and how many runs met the
// row's targets.
void PrintSpread(const std::vector<std::vector<Row>>& runs) {
  const std::size_t count = runs.size();
  std::printf("over %zu runs:\n", count);
  for (std::size_t i = 0; i < runs.front().size(); ++i) {
    const Row& first = runs.front()[i];
    const auto figure = [&](const char* label, double Row::*value, bool hasTarget, double most) {
      double low = first.*value, high = low;
      std::size_t met = 0;
      for (const auto& run : runs) {
        low = std::min(low, run[i].*value);
        high = std::max(high, run[i].*value);
        if (run[i].*value <= most) ++met;
      }
      std::printf("  %s %.2f-%.2f", label, low, high);
      if (hasTarget) std::printf(" (at most %.2f: %zu of %zu)", most, met, count);
    };
    std::printf("%-16s %-8s", first.Of.Name.c_str(), first.Textured ? "textured" : "flat");
    figure("x null", &Row::TimesNull, first.Of.MostTimesNull > 0, first.Of.MostTimesNull);
    figure("x scal", &Row::TimesScaling, first.Of.MostTimesScaling > 0, first.Of.MostTimesScaling);
    figure("drop %", &Row::DropPercent, first.Of.NoDrops, 0);
    std::printf("\n");
  }
}

// CPU seconds (user + system) the shell command and its children take.
double CpuSecondsOf(const fs::path& folder, const std::string& command) {
  const fs::path times = folder / "command.times";
  Run("bash -c \"TIMEFORMAT='%U %S'; time ( " + command + " )\" 2> " + times.string());
  std::istringstream in(ReadFile(times));
  double user = 0, system = 0;
  in >> user >> system;
  return user + system;
}

struct MeasuredRun {
  double CpuSeconds = 0;
  double Displayed = 0;
};

// A viewer run timed by the shell: the Linux program, or the Windows one under Wine (which
// writes its report into the folder it runs in).
MeasuredRun RunTimedViewer(const fs::path& folder, const std::string& program, std::uint16_t port, double seconds) {
  const fs::path report = folder / "timed.json";
  fs::remove(report);
  MeasuredRun run;
  run.CpuSeconds = CpuSecondsOf(folder, "cd " + folder.string() + " && QT_QPA_PLATFORM=offscreen " + program +
                                            QuadOptions(port, seconds) + " --report timed.json >/dev/null 2>&1");
  run.Displayed = Sum(Numbers(ReadFile(report), "displayed"));
  if (run.Displayed <= 0) throw std::runtime_error("no pictures displayed by " + program);
  return run;
}

// The Linux and the Windows viewer on one unit, one after the other.
void CompareWithWindowsBuild(const fs::path& folder, const std::string& windowsView, double seconds) {
  const char* wine = std::getenv("PUSHCAM_WINE");
  const std::string windowsProgram = std::string(wine && *wine ? wine : "wine") + " " + fs::absolute(windowsView).string();
  UnitProcess unit(folder, 25);
  const MeasuredRun linux = RunTimedViewer(folder, PUSHCAM_VIEW_PROGRAM, unit.Port(), seconds);
  const MeasuredRun windows = RunTimedViewer(folder, windowsProgram, unit.Port(), seconds);
  const double linuxPerPicture = linux.CpuSeconds / linux.Displayed;
  const double windowsPerPicture = windows.CpuSeconds / windows.Displayed;
  std::cout << "quad, 4 x 25 pictures/s, " << seconds << " s, whole program timed by the shell:\n"
            << "  Linux: " << linux.Displayed << " pictures, " << linuxPerPicture * 1e3 << " ms CPU per picture\n"
            << "  Windows build under Wine: " << windows.Displayed << " pictures, " << windowsPerPicture * 1e3
            << " ms CPU per picture\n"
            << "  ratio Windows/Linux " << windowsPerPicture / linuxPerPicture
            << " (Wine's start and translation included; a note, not a target)\n";
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 10;
  std::string windowsView, only;
  int runs = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--seconds") seconds = std::stod(argv[i + 1]);
    else if (option == "--windows-view") windowsView = argv[i + 1];
    else if (option == "--case") only = argv[i + 1];
    else if (option == "--runs") runs = std::max(1, std::stoi(argv[i + 1]));
  }
  const fs::path folder = fs::absolute(fs::path(argv[0])).parent_path() /
                          ("bench_live_view_" + std::to_string(std::random_device{}()));
  fs::create_directories(folder);
  try {
    std::cout << "machine: " << std::thread::hardware_concurrency() << " hardware threads; " << seconds
              << " s per case, CPU from 3 s to " << seconds - 2 << " s\n";
    std::cout << "cores: unit " << Taskset(Cores().Unit) << "| viewers " << Taskset(Cores().Parts[0])
              << "| ffmpeg null " << Taskset(Cores().Parts[1]) << "| ffmpeg scaling " << Taskset(Cores().Parts[2])
              << "\n";
    const std::string recording = MakeRecording(folder);
    std::vector<std::vector<Row>> tables;
    for (int run = 0; run < runs; ++run) tables.push_back(PrintTable(folder, recording, seconds, only));
    if (runs > 1 && !tables.front().empty()) PrintSpread(tables);
    if (!windowsView.empty()) CompareWithWindowsBuild(folder, windowsView, seconds);
  } catch (const std::exception& failure) {
    std::cerr << "bench_live_view: " << failure.what() << "\n";
    fs::remove_all(folder);
    return 1;
  }
  fs::remove_all(folder);
  return 0;
}
