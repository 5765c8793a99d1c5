#pragma once
// Shared by the loader tests: a private working directory per test, an output that records
// what a download run reports, a real FTP server (pyftpdlib) on loopback, and log matching.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "loader/ftp_download.h"
#include "platform/core/application.h"
#include "tests/support/process_runner.h"

namespace loader_test {

namespace fs = std::filesystem;

// Makes a fresh directory the working directory for the object's lifetime.
class TemporaryWorkingDirectory {
 public:
  TemporaryWorkingDirectory() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("kiln_") + test->test_suite_name() + "_" + test->name();
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = fs::temp_directory_path() / name;
    fs::remove_all(path_);
    fs::create_directories(path_);
    previous_ = fs::current_path();
    fs::current_path(path_);
  }
  ~TemporaryWorkingDirectory() {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
  fs::path previous_;
};

inline void WriteFile(const fs::path& path, const std::string& content) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

// Binary content with line ends in it, which a transfer in text mode would change.
inline std::string Pattern(std::size_t size, int seed) {
  std::string content(size, '\0');
  for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>((i * 13 + seed + i / 509) & 0xFF);
  const std::string lineEnds = "\r\n\n\r\r\n";
  content.replace(0, std::min(size, lineEnds.size()), lineEnds.substr(0, std::min(size, lineEnds.size())));
  return content;
}

class RecordingOutput : public kiln::TDownloadOutput {
 public:
  std::vector<std::string> Lines;
  std::vector<std::string> Errors;
  std::vector<std::pair<long, long>> Progress;
  int Hides = 0;
  void LogLine(const std::string& text) override { Lines.push_back(text); }
  void ShowProgress(std::int64_t sent, std::int64_t total) override { Progress.emplace_back(sent, total); }
  void HideProgress() override { ++Hides; }
  void ShowError(const std::string& message) override { Errors.push_back(message); }
};

// Each expected line is exact, or a prefix when it ends in '*' (reply texts differ by server).
inline void ExpectLog(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  bool same = actual.size() == expected.size();
  for (std::size_t i = 0; same && i < actual.size(); ++i) {
    const std::string& want = expected[i];
    same = !want.empty() && want.back() == '*'
               ? actual[i].rfind(want.substr(0, want.size() - 1), 0) == 0
               : actual[i] == want;
  }
  std::string both = "actual:\n";
  for (const auto& line : actual) both += "  " + line + "\n";
  both += "expected:\n";
  for (const auto& line : expected) both += "  " + line + "\n";
  EXPECT_TRUE(same) << both;
}

// pyftpdlib serving root with the default login, its data connections reading at most
// readBytesPerSecond (0: no limit); killed when the object goes. It listens on `port`, or with port 0 on a free port it picks
// itself and announces: a port picked here and released would leave a moment in which another
// test's server could take it and answer in its place.
class PyFtpServer {
 public:
  PyFtpServer(const std::string& address, std::uint16_t port, const fs::path& root, long readBytesPerSecond = 0) {
    fs::create_directories(root);
    const std::string portFile = root.string() + ".port";
    fs::remove(portFile);
    server_ = std::make_unique<test_support::Process>(
        "/usr/bin/python3", std::vector<std::string>{PYFTPD_SERVER_SCRIPT, address, std::to_string(port), root.string(),
                                                     std::to_string(readBytesPerSecond), portFile});
    if (!server_->Started()) ADD_FAILURE() << "cannot start pyftpdlib: " << server_->StartError();
    started_ = platform::ProcessEventsUntil([&portFile] { return fs::exists(portFile); }, 10000);
    EXPECT_TRUE(started_) << "pyftpdlib did not start on " << address << ":" << port << ": " << server_->Errors();
    if (started_) port_ = std::uint16_t(std::stoi(ReadFile(portFile)));
  }
  bool Started() const { return started_; }
  std::uint16_t Port() const { return port_; }

 private:
  std::unique_ptr<test_support::Process> server_;  // killed with the server object
  std::uint16_t port_ = 0;
  bool started_ = false;
};

}  // namespace loader_test
