// End to end on one machine, each party in its own process: unitsim serving four streams of
// 704x576 pictures, pushcam-view showing them in the quad layout, then ffmpeg (-threads 1)
// decoding the same four streams from the same unit to the null muxer, side by side in one
// run. A second viewer run at a higher rate samples the resident size over 10,000 pictures.
//
// Processes are started through the shell (std::system); their CPU time comes from the
// viewer's own report and from the shell's `time` for ffmpeg; the resident size
// is read from /proc/<pid>/status with a plain file stream, so no system header is needed.
//
// With --windows-view, the same quad run is repeated with pushcam-view.exe of the Windows build
// under Wine (the command in $PUSHCAM_WINE, default "wine"; it needs $DISPLAY, e.g. an Xvfb),
// and its CPU per picture is reported beside the Linux figure. Both are measured by the shell's
// `time` around the whole program, so Wine's own start and its translation costs are part of
// the Windows figure; wineserver, a separate daemon, is not.
//
// usage: bench_live_view [--seconds N] [--memory-pictures N] [--windows-view PUSHCAM_VIEW_EXE]
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/blocking_socket.h"
#include "platform/error.h"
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

// unitsim in the background, stopped by the destructor.
class UnitProcess {
 public:
  UnitProcess(const fs::path& folder, double picturesPerSecond)
      : port_(FreeLoopbackPort()), pidFile_(folder / ("unit" + std::to_string(port_) + ".pid")) {
    Run(std::string(UNITSIM_PROGRAM) + " --http-port " + std::to_string(port_) + " --fps " +
        std::to_string(picturesPerSecond) + " >/dev/null 2>&1 & echo $! > " + pidFile_.string());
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

struct ViewerRun {
  std::string Report;
  std::vector<std::pair<double, long>> ResidentKb;  // seconds since start, VmRSS
};

long ResidentKb(const std::string& pid) {
  std::ifstream status("/proc/" + pid + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// pushcam-view in the quad layout on the unit for `seconds`, its resident size sampled twice a
// second.
ViewerRun RunViewer(const fs::path& folder, std::uint16_t port, double seconds) {
  const fs::path pidFile = folder / "viewer.pid", report = folder / "viewer.json", done = folder / "viewer.done";
  for (const auto& f : {pidFile, report, done}) fs::remove(f);
  Run("( sh -c 'echo $$ > " + pidFile.string() + "; exec env QT_QPA_PLATFORM=offscreen " PUSHCAM_VIEW_PROGRAM
      + QuadOptions(port, seconds) + " --report " + report.string() + "' >/dev/null 2>&1; touch " + done.string() + " ) &");
  if (!WaitForFile(pidFile, 10s)) throw std::runtime_error("the viewer did not start");
  std::string pid = ReadFile(pidFile);
  pid.erase(pid.find_last_not_of(" \n") + 1);
  ViewerRun run;
  const auto start = std::chrono::steady_clock::now();
  while (!fs::exists(done)) {
    const long kb = ResidentKb(pid);
    if (kb > 0) run.ResidentKb.emplace_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), kb);
    std::this_thread::sleep_for(500ms);
    if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(seconds + 60))
      throw std::runtime_error("the viewer did not end");
  }
  run.Report = ReadFile(report);
  if (run.Report.empty()) throw std::runtime_error("the viewer wrote no report");
  return run;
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

// CPU seconds of four ffmpeg decoders, one per quad camera, each decoding `frames` pictures of
// the unit's stream with one thread.
double FfmpegCpuSeconds(const fs::path& folder, std::uint16_t port, long frames) {
  std::string decoders;
  for (int camera = 1; camera <= kChannels; ++camera)
    decoders += "ffmpeg -nostdin -loglevel error -threads 1 -f mpjpeg -i 'http://127.0.0.1:" + std::to_string(port) +
                "/live.cgi?camera=" + std::to_string(camera) + "&quality=hi&session=" + std::to_string(camera) +
                "' -frames:v " + std::to_string(frames) + " -f null - & ";
  return CpuSecondsOf(folder, decoders + "wait");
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
  double seconds = 20;
  long memoryPictures = 10000;
  std::string windowsView;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--seconds") seconds = std::stod(argv[i + 1]);
    else if (option == "--memory-pictures") memoryPictures = std::stol(argv[i + 1]);
    else if (option == "--windows-view") windowsView = argv[i + 1];
  }
  const fs::path folder = fs::temp_directory_path() / ("bench_live_view_" + std::to_string(std::random_device{}()));
  fs::create_directories(folder);
  try {
    std::cout << "machine: " << std::thread::hardware_concurrency() << " hardware threads\n";
    {
      UnitProcess unit(folder, 25);
      const ViewerRun view = RunViewer(folder, unit.Port(), seconds);
      const double displayed = Sum(Numbers(view.Report, "displayed"));
      const double dropped = Sum(Numbers(view.Report, "dropped"));
      const double found = Sum(Numbers(view.Report, "found"));
      const double viewerCpu = Numbers(view.Report, "cpuSeconds").at(0);
      // The last "median" is the one over every channel.
      const double medianMicros = Numbers(view.Report, "median").back();
      const double p99Micros = Numbers(view.Report, "p99").back();
      const long frames = long(displayed / kChannels);
      const double ffmpegCpu = FfmpegCpuSeconds(folder, unit.Port(), frames);
      const double viewerPerPicture = viewerCpu / displayed, ffmpegPerPicture = ffmpegCpu / (frames * kChannels);
      std::cout << "quad, 4 x 25 pictures/s, " << seconds << " s:\n"
                << "  pictures found " << found << ", displayed " << displayed << ", dropped " << dropped << "\n"
                << "  cut-to-pane time: median " << medianMicros / 1000 << " ms, p99 " << p99Micros / 1000
                << " ms (target: median under 5 ms)\n"
                << "  CPU per picture: viewer " << viewerPerPicture * 1e3 << " ms, ffmpeg -threads 1 "
                << ffmpegPerPicture * 1e3 << " ms, ratio " << viewerPerPicture / ffmpegPerPicture
                << " (target: at most 1.5)\n";
    }
    {
      constexpr double kRate = 100, kWarmUpSeconds = 5;
      UnitProcess unit(folder, kRate);
      const double runSeconds = kWarmUpSeconds + memoryPictures / (kRate * kChannels) + 2;
      const ViewerRun view = RunViewer(folder, unit.Port(), runSeconds);
      const double displayed = Sum(Numbers(view.Report, "displayed"));
      long low = 0, high = 0, first = 0, last = 0;
      for (const auto& [at, kb] : view.ResidentKb) {
        // From the end of the warm-up to the last second before the exit (screenshot, report).
        if (at < kWarmUpSeconds || at > runSeconds - 1) continue;
        if (!first) first = low = high = kb;
        low = std::min(low, kb);
        high = std::max(high, kb);
        last = kb;
      }
      std::cout << "  resident MB by second:";
      for (std::size_t i = 0; i < view.ResidentKb.size(); i += 6)
        std::cout << " " << long(view.ResidentKb[i].first) << ":" << view.ResidentKb[i].second / 1024;
      std::cout << "\n";
      const double after = displayed * (runSeconds - kWarmUpSeconds) / runSeconds;
      std::cout << "memory, quad at 4 x " << kRate << " pictures/s, " << runSeconds << " s:\n"
                << "  about " << long(after) << " pictures after " << kWarmUpSeconds << " s of warm-up ("
                << long(displayed) << " in all)\n"
                << "  resident after warm-up " << first / 1024.0 << " MB, a second before the exit " << last / 1024.0
                << " MB, spread " << (high - low) / 1024.0 << " MB (target: within 2 MB)\n";
    }
    if (!windowsView.empty()) CompareWithWindowsBuild(folder, windowsView, seconds);
  } catch (const std::exception& failure) {
    std::cerr << "bench_live_view: " << failure.what() << "\n";
    fs::remove_all(folder);
    return 1;
  }
  fs::remove_all(folder);
  return 0;
}
