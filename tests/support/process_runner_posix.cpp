// The process runner on POSIX: posix_spawnp with pipes, the environment built before the spawn
// (nothing is changed in this process), and signals for the stop.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <thread>

#include "tests/support/process_runner_streams.h"

// Spawns a program with its standard streams on three pipes, then waits for its exit or signals
// it. Start spawns the program, hands the two output pipes to reader threads and only then writes
// the input. The readers fill the Streams object shared with the caller. Once WaitForExit has
// collected the process, Send does nothing. The destructor gives both streams two seconds to end,
// then joins or detaches the readers.
extern char** environ;

namespace test_support {

namespace {

// An end of -1 is not open. There is no destructor, because after a successful start the read ends
// belong to the reader threads, which close them.
struct Pipe {
  int read = -1;
  int write = -1;
  bool Open() {
    int ends[2];
    // Close-on-exec leaves the child just the copies on 0, 1 and 2. If it inherited the write end
    // of its own input, it would never see that input end.
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    read = ends[0];
    write = ends[1];
    return true;
  }
  void Close() {
    for (int* end : {&read, &write})
      if (*end >= 0) ::close(std::exchange(*end, -1));
  }
};

std::vector<std::string> EnvironmentFor(const ProcessSettings& settings) {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    // The first '=' splits, so P=a=b gives the name P and the value a=b. An entry without one is
    // dropped.
    const std::size_t equals = text.find('=');
    if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : settings.Environment) {
    if (value) variables[name] = *value;
    else variables.erase(name);
  }
  std::vector<std::string> entries;
  for (const auto& [name, value] : variables) entries.push_back(name + "=" + value);
  return entries;
}

// The pointers lead into the strings of texts, so texts must stay unchanged until the spawn is
// done. The closing null ends the list, as argv and envp require.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Owns descriptor. The end comes once no process holds a write end, which is why Start closes its
// own copies after the spawn. The shared pointer keeps the streams alive for a detached thread.
void ReadUntilEnd(int descriptor, std::shared_ptr<Process::Streams> streams, Process::Streams::Which which) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    if (got > 0) {
      streams->Append(which, buffer, std::size_t(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(descriptor);
  streams->Close();
}

}  // namespace

struct Process::System::Handles {
  pid_t pid = -1;
  bool reaped = false;
  std::vector<std::thread> readers;
  std::shared_ptr<Streams> streams;
};

std::unique_ptr<Process::System> Process::System::Start(const std::string& program,
                                                        const std::vector<std::string>& arguments,
                                                        const ProcessSettings& settings,
                                                        const std::shared_ptr<Streams>& streams, std::string& error) {
  // A program that ends before reading all of its input must not end the test with SIGPIPE.
  static const bool pipeSignalIgnored = (::signal(SIGPIPE, SIG_IGN), true);
  (void)pipeSignalIgnored;
  Pipe input, output, errors;
  if (!input.Open() || !output.Open() || !errors.Open()) {
    // errno is read before Close, whose calls may change it.
    error = std::string("no pipe: ") + std::strerror(errno);
    for (Pipe* pipe : {&input, &output, &errors}) pipe->Close();
    return nullptr;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input.read, 0);
  posix_spawn_file_actions_adddup2(&actions, output.write, 1);
  posix_spawn_file_actions_adddup2(&actions, errors.write, 2);
  if (!settings.Folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, settings.Folder.c_str());
  std::vector<std::string> argumentTexts{program};
  argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environment = EnvironmentFor(settings);
  std::vector<char*> argv = Pointers(argumentTexts), envp = Pointers(environment);
  pid_t pid = -1;
  const int failed = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(std::exchange(input.read, -1));
  ::close(std::exchange(output.write, -1));
  ::close(std::exchange(errors.write, -1));
  if (failed) {
    error = "cannot start " + program + ": " + std::strerror(failed);
    for (Pipe* pipe : {&input, &output, &errors}) pipe->Close();
    return nullptr;
  }
  auto system = std::make_unique<System>();
  system->handles = std::make_unique<Handles>();
  Handles& handles = *system->handles;
  handles.pid = pid;
  handles.streams = streams;
  // The readers run before the input is written: a program that answers while it reads could
  // otherwise fill its output pipe, leaving both sides waiting.
  handles.readers.emplace_back(ReadUntilEnd, output.read, streams, Streams::kOutput);
  handles.readers.emplace_back(ReadUntilEnd, errors.read, streams, Streams::kErrors);
  // A write may take only part: 6 of 10 bytes now, the other 4 on the next turn. A failed write
  // ends the loop without an error.
  for (std::size_t written = 0; written < settings.Input.size();) {
    const ssize_t sent = ::write(input.write, settings.Input.data() + written, settings.Input.size() - written);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) break;
    written += std::size_t(sent);
  }
  ::close(input.write);
  return system;
}

Process::System::~System() {
  // A program that left a child of its own holding the pipes: its readers end with that child.
  const bool ended = handles->streams->WaitUntil([this] { return handles->streams->open == 0; }, std::chrono::seconds(2));
  for (std::thread& reader : handles->readers) ended ? reader.join() : reader.detach();
}

std::optional<int> Process::System::WaitForExit(Duration limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // Polls, as waitpid takes no time limit. The status is checked before the clock, so a limit of
  // zero still finds a program that has ended.
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(handles->pid, &status, WNOHANG);
    if (done == handles->pid) {
      handles->reaped = true;
      // Exit code 7 stays 7; an end by signal 9 gives 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (done < 0 && errno != EINTR) {
      handles->reaped = true;
      return -1;
    }
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void Process::System::Send(Request request) {
  if (handles->reaped) return;  // its number may belong to another process by now
  ::kill(handles->pid, request == Request::Stop ? SIGTERM : request == Request::Interrupt ? SIGINT : SIGKILL);
}

}  // namespace test_support
