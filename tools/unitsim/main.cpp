// unitsim: the simulated unit as a program. Prints its ports, serves until SIGINT/SIGTERM.
#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "tools/unitsim/program_options.h"
#include "tools/unitsim/simulated_unit.h"

namespace {

// The handler only sets this flag, because a signal handler may do very little beyond touching a
// lock-free atomic; main's loop notices it within about 100 ms and does the stopping.
std::atomic<bool> stopRequested{false};

extern "C" void RequestStop(int) { stopRequested = true; }

}  // namespace

int main(int argc, char** argv) {
  const unitsim::ProgramOptions options =
      unitsim::ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
  // Comes before the error check, so "--help --bogus" prints the help and returns 0, while
  // "--bogus --help" ends the parse at its first word and returns 2.
  if (options.ShowHelp || options.ShowVersion) {
    std::cout << (options.ShowHelp ? unitsim::HelpText() : unitsim::VersionText());
    return 0;
  }
  if (!options.Error.empty()) {
    std::cerr << "unitsim: " << options.Error << "\n" << "Try unitsim --help\n";
    return 2;
  }
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  unitsim::SimulatedUnit unit(options.Config);
  try {
    unit.Start();
  } catch (const std::exception& error) {
    std::cerr << "unitsim: " << error.what() << "\n";
    return 1;
  }
  const std::string& address = options.Config.BindAddress;
  // The ports are asked of the started unit, since a configured 0 lets it pick. std::endl flushes,
  // so a reader on a pipe gets both lines before the wait.
  std::cout << "http " << address << ":" << unit.HttpPort() << "\n"
            << "ftp " << address << ":" << unit.FtpPort() << std::endl;
  while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  unit.Stop();
  return 0;
}
