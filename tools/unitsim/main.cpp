// unitsim: the simulated unit as a program. Prints its ports, serves until SIGINT/SIGTERM.
#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "tools/unitsim/command_line.h"
#include "tools/unitsim/simulated_unit.h"

namespace {

std::atomic<bool> stopRequested{false};

extern "C" void RequestStop(int) { stopRequested = true; }

}  // namespace

int main(int argc, char** argv) {
  const unitsim::CommandLine commandLine =
      unitsim::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (commandLine.ShowHelp) {
    std::cout << unitsim::HelpText();
    return 0;
  }
  if (!commandLine.Error.empty()) {
    std::cerr << "unitsim: " << commandLine.Error << "\n" << "Try unitsim --help\n";
    return 2;
  }
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  unitsim::SimulatedUnit unit(commandLine.Config);
  try {
    unit.Start();
  } catch (const std::exception& error) {
    std::cerr << "unitsim: " << error.what() << "\n";
    return 1;
  }
  const std::string& address = commandLine.Config.BindAddress;
  std::cout << "http " << address << ":" << unit.HttpPort() << "\n"
            << "ftp " << address << ":" << unit.FtpPort() << std::endl;
  while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  unit.Stop();
  return 0;
}
