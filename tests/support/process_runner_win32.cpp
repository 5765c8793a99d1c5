// The process runner on Windows: CreateProcess with pipes for the standard streams and a console
// of the program's own, where a Ctrl+C event reaches that program alone.
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "tests/support/process_runner_streams.h"

namespace test_support {

namespace {

constexpr DWORD kKilledExitCode = 128 + 9;  // as a program killed on POSIX

// The child's ends of the pipes are inheritable only while one program starts, so that no other
// program started meanwhile holds them (its reader would then wait for that one to end too).
std::mutex& StartMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string LastErrorText() {
  char* text = nullptr;
  const DWORD code = GetLastError();
  FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = text ? text : "error " + std::to_string(code);
  LocalFree(text);
  while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back()))) message.pop_back();
  return message;
}

// The quoting that the C runtime's argument splitting undoes: backslashes are doubled only
// before a quote and at the end.
std::string Quoted(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) return argument;
  std::string quoted = "\"";
  for (std::size_t i = 0;; ++i) {
    std::size_t backslashes = 0;
    for (; i < argument.size() && argument[i] == '\\'; ++i) ++backslashes;
    if (i == argument.size()) {
      quoted.append(backslashes * 2, '\\');
      break;
    }
    quoted.append(argument[i] == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    quoted += argument[i];
  }
  return quoted + '"';
}

// The cross build names its programs by their paths on the build machine, which Wine shows as
// drive Z:.
std::string WindowsPath(std::string path) {
  if (path.size() > 1 && path[0] == '/' && path[1] != '/') path = "Z:" + path;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

struct NameOrder {
  bool operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::toupper(static_cast<unsigned char>(x)) < std::toupper(static_cast<unsigned char>(y));
    });
  }
};

// The test's environment with the settings' changes, as CreateProcess takes it.
std::string EnvironmentBlock(const ProcessSettings& settings) {
  std::map<std::string, std::string, NameOrder> variables;
  std::string block;
  char* strings = GetEnvironmentStringsA();
  for (const char* entry = strings; entry && *entry; entry += std::strlen(entry) + 1) {
    const std::string text = entry;
    const std::size_t equals = text.find('=', 1);  // "=C:=C:\..." keeps the folder of a drive
    if (text[0] == '=') block += text + '\0';
    else if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  FreeEnvironmentStringsA(strings);
  for (const auto& [name, value] : settings.Environment) {
    if (value) variables[name] = *value;
    else variables.erase(name);
  }
  for (const auto& [name, value] : variables) block += name + "=" + value + '\0';
  return block + '\0';
}

// The programs write their text streams with CR LF: tests read lines ending in LF, as on POSIX.
void ReadUntilEnd(HANDLE pipe, std::shared_ptr<Process::Streams> streams, Process::Streams::Which which) {
  char buffer[4096];
  DWORD got = 0;
  bool carriageReturnHeld = false;  // the last byte read, whose line feed may come with the next read
  std::string text;
  while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    text.clear();
    for (DWORD i = 0; i < got; ++i) {
      if (carriageReturnHeld && buffer[i] != '\n') text += '\r';
      carriageReturnHeld = buffer[i] == '\r';
      if (!carriageReturnHeld) text += buffer[i];
    }
    streams->Append(which, text.data(), text.size());
  }
  if (carriageReturnHeld) streams->Append(which, "\r", 1);
  CloseHandle(pipe);
  streams->Close();
}

// The test itself takes part in the consoles it attaches to for a moment: it ignores their Ctrl+C.
BOOL WINAPI IgnoreInterrupt(DWORD event) { return event == CTRL_C_EVENT; }

void SendInterrupt(DWORD processId) {
  static std::mutex consoleMutex;
  std::lock_guard lock(consoleMutex);
  static const BOOL ignoring = SetConsoleCtrlHandler(IgnoreInterrupt, TRUE);
  (void)ignoring;
  FreeConsole();
  if (AttachConsole(processId)) {
    GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    FreeConsole();
  }
  AttachConsole(ATTACH_PARENT_PROCESS);  // where the test was run on a console, it has it back
}

}  // namespace

struct Process::System::Handles {
  HANDLE process = nullptr;
  DWORD id = 0;
  bool ended = false;
  std::vector<std::thread> readers;
  std::shared_ptr<Streams> streams;
};

std::unique_ptr<Process::System> Process::System::Start(const std::string& program,
                                                        const std::vector<std::string>& arguments,
                                                        const ProcessSettings& settings,
                                                        const std::shared_ptr<Streams>& streams, std::string& error) {
  std::string commandLine = Quoted(WindowsPath(program));
  for (const std::string& argument : arguments) commandLine += " " + Quoted(argument);
  std::string environment = EnvironmentBlock(settings);
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE ends[3][2] = {};  // input, output, errors; [0] the read end, [1] the write end
  PROCESS_INFORMATION created{};
  BOOL started = FALSE;
  {
    std::lock_guard lock(StartMutex());
    bool piped = true;
    for (auto& pipe : ends) piped = piped && CreatePipe(&pipe[0], &pipe[1], &inherited, 0);
    if (piped) {
      // This side's ends stay here.
      SetHandleInformation(ends[0][1], HANDLE_FLAG_INHERIT, 0);
      SetHandleInformation(ends[1][0], HANDLE_FLAG_INHERIT, 0);
      SetHandleInformation(ends[2][0], HANDLE_FLAG_INHERIT, 0);
      STARTUPINFOA startup{};
      startup.cb = sizeof startup;
      startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
      startup.wShowWindow = SW_HIDE;  // the console window; the program's own windows show
      startup.hStdInput = ends[0][0];
      startup.hStdOutput = ends[1][1];
      startup.hStdError = ends[2][1];
      started = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NEW_CONSOLE,
                               environment.data(), settings.Folder.empty() ? nullptr : settings.Folder.c_str(),
                               &startup, &created);
      if (!started) error = "cannot start " + program + ": " + LastErrorText();
    } else {
      error = "no pipe: " + LastErrorText();
    }
    for (HANDLE childEnd : {ends[0][0], ends[1][1], ends[2][1]})
      if (childEnd) CloseHandle(childEnd);
  }
  if (!started) {
    for (HANDLE ownEnd : {ends[0][1], ends[1][0], ends[2][0]})
      if (ownEnd) CloseHandle(ownEnd);
    return nullptr;
  }
  CloseHandle(created.hThread);
  auto system = std::make_unique<System>();
  system->handles = std::make_unique<Handles>();
  Handles& handles = *system->handles;
  handles.process = created.hProcess;
  handles.id = created.dwProcessId;
  handles.streams = streams;
  handles.readers.emplace_back(ReadUntilEnd, ends[1][0], streams, Streams::kOutput);
  handles.readers.emplace_back(ReadUntilEnd, ends[2][0], streams, Streams::kErrors);
  for (std::size_t written = 0; written < settings.Input.size();) {
    DWORD sent = 0;
    if (!WriteFile(ends[0][1], settings.Input.data() + written, DWORD(settings.Input.size() - written), &sent,
                   nullptr) ||
        sent == 0)
      break;
    written += sent;
  }
  CloseHandle(ends[0][1]);
  return system;
}

Process::System::~System() {
  const bool ended = handles->streams->WaitUntil([this] { return handles->streams->open == 0; }, std::chrono::seconds(2));
  for (std::thread& reader : handles->readers) ended ? reader.join() : reader.detach();
  CloseHandle(handles->process);
}

std::optional<int> Process::System::WaitForExit(Duration limit) {
  const DWORD milliseconds = DWORD(std::clamp<Duration::rep>(limit.count(), 0, INFINITE - 1));
  if (WaitForSingleObject(handles->process, milliseconds) != WAIT_OBJECT_0)
    return std::nullopt;
  handles->ended = true;
  DWORD code = 0;
  GetExitCodeProcess(handles->process, &code);
  return int(code);
}

void Process::System::Send(Request request) {
  if (handles->ended) return;
  if (request == Request::Kill) TerminateProcess(handles->process, kKilledExitCode);
  else SendInterrupt(handles->id);
}

}  // namespace test_support
