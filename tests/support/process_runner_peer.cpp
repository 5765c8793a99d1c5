// The process runner's peer in its tests: shows what it was given (each argument as "[text]",
// the variables it is asked for, its working folder, its standard input), and with --wait waits
// for a stop and says which, or exits with the code --exit gives.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void NoteStop(int signalNumber) { stopSignal = signalNumber; }

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGINT, NoteStop);
  std::signal(SIGTERM, NoteStop);
  int exitCode = 0;
  bool wait = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    std::cout << "[" << argument << "]\n";
    if (argument == "--wait") wait = true;
    if (argument == "--exit" && i + 1 < argc) exitCode = std::atoi(argv[i + 1]);
    if (argument == "--variable" && i + 1 < argc) {
      const char* value = std::getenv(argv[i + 1]);
      std::cout << argv[i + 1] << (value ? "=" + std::string(value) : " unset") << "\n";
    }
    if (argument == "--folder") std::cout << "folder " << std::filesystem::current_path().filename().string() << "\n";
    if (argument == "--input") {
      std::string line;
      while (std::getline(std::cin, line)) std::cout << "input " << line << "\n";
    }
  }
  std::cerr << "peer done with its arguments\n";
  if (!wait) return exitCode;
  std::cout << "waiting" << std::endl;
  for (int i = 0; i < 3000 && !stopSignal; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::cout << (stopSignal == SIGINT ? "interrupted" : stopSignal == SIGTERM ? "terminated" : "not stopped") << std::endl;
  return stopSignal ? 0 : 1;
}
