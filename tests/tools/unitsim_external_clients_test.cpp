// The unitsim program against independent clients: ffmpeg reads its picture streams, curl
// uploads to its FTP server. Skipped where those programs are not installed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/case_names.h"
#include "tests/support/process_runner.h"
#include "tools/unitsim/simulated_unit.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::Process;
using test_support::RunProgram;

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// The unitsim program, with a scratch folder of its own.
class UnitProgram {
 public:
  explicit UnitProgram(const std::vector<std::string>& options) {
    folder_ = fs::temp_directory_path() / ("unitsim-run-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_ / "root");
    std::vector<std::string> arguments = {"--http-port", "0", "--ftp-port", "0", "--ftp-root", (folder_ / "root").string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    process_ = std::make_unique<Process>(UNITSIM_PROGRAM, arguments);
    process_->WaitForOutput("\nftp ", 20s);
    const std::string ports = process_->Output();
    std::smatch port;
    if (std::regex_search(ports, port, std::regex(R"(http [^:]+:(\d+))"))) http_ = std::uint16_t(std::stoi(port[1]));
    if (std::regex_search(ports, port, std::regex(R"(ftp [^:]+:(\d+))"))) ftp_ = std::uint16_t(std::stoi(port[1]));
  }
  ~UnitProgram() {
    process_.reset();
    std::error_code error;
    fs::remove_all(folder_, error);
  }
  // SIGTERM, then the exit code the program ended with (none if it did not end in 10 s).
  std::optional<int> Stop() {
    process_->Stop();
    return process_->Wait(10s);
  }
  std::uint16_t Http() const { return http_; }
  std::uint16_t Ftp() const { return ftp_; }
  const fs::path& Folder() const { return folder_; }

 private:
  fs::path folder_;
  std::unique_ptr<Process> process_;
  std::uint16_t http_ = 0, ftp_ = 0;
};

// Frames ffmpeg decodes from the URL, at most 10.
int FramesDecoded(const std::string& url, const fs::path& folder) {
  const fs::path out = folder / "frames.md5";
  RunProgram("ffmpeg", {"-nostdin", "-v", "error", "-i", url, "-frames:v", "10", "-f", "framemd5", out.string()}, {}, 20s);
  std::ifstream file(out);
  int frames = 0;
  for (std::string line; std::getline(file, line);)
    if (!line.empty() && line[0] != '#') ++frames;
  return frames;
}

struct FfmpegStream {
  const char* Name;
  const char* Dialect;
  const char* Target;
};

const FfmpegStream kFfmpegStreams[] = {
    {"binary header", "quillon", "/live.cgi?camera=1&quality=med&session=1"},
    {"text header", "talmor", "/display_pic.cgi?cam=1&res=med&id=1&Dummy=2&fields=0"},
    {"every camera in turn", "quillon", "/live.cgi?camera=1&seq=FFFF&quality=lo&session=1"},
};

class UnitsimFfmpegStream : public ::testing::TestWithParam<FfmpegStream> {};

TEST_P(UnitsimFfmpegStream, DecodesTheLiveStream) {
  if (!test_support::ProgramAvailable("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
  UnitProgram unit({"--dialect", GetParam().Dialect});
  ASSERT_NE(unit.Http(), 0) << "unitsim printed no ports";
  EXPECT_EQ(FramesDecoded("http://127.0.0.1:" + std::to_string(unit.Http()) + GetParam().Target, unit.Folder()),
            10);
  EXPECT_EQ(unit.Stop(), 0);  // SIGTERM ends it cleanly
}

INSTANTIATE_TEST_SUITE_P(Streams, UnitsimFfmpegStream, ::testing::ValuesIn(kFfmpegStreams),
                         test_support::NamedBy(&FfmpegStream::Name));

TEST(UnitsimExternalClients, CurlStoresFilesAndSendsTheResetCommand) {
  if (!test_support::ProgramAvailable("curl")) GTEST_SKIP() << "curl is not installed";
  UnitProgram unit({"--log", (fs::temp_directory_path() / "unused").string() + "-" +
                                 std::to_string(std::random_device{}()) + ".log"});
  ASSERT_NE(unit.Ftp(), 0) << "unitsim printed no ports";
  const std::string server = "ftp://lantern:mango@127.0.0.1:" + std::to_string(unit.Ftp()) + "/";

  std::string content(300000, '\0');
  std::mt19937 random(7);
  for (char& byte : content) byte = char(random());
  const fs::path file = unit.Folder() / "upload.bin";
  std::ofstream(file, std::ios::binary) << content;
  EXPECT_EQ(RunProgram("curl", {"-s", "-S", "-T", file.string(), "--ftp-port", "127.0.0.1", server}, {}, 20s).ExitCode, 0);
  EXPECT_EQ(ReadFile(unit.Folder() / "root" / "upload.bin"), content);

  const test_support::Finished reset = RunProgram("curl", {"-s", "-S", "-v", "-Q", "XRST 1", server, "-o", "/dev/null"}, {}, 20s);
  EXPECT_EQ(reset.ExitCode, 0);
  EXPECT_NE(reset.Errors.find("< 200 XRST 1"), std::string::npos) << reset.Errors;
}

TEST(UnitsimExternalClients, CurlSeesAFailingResetAsAnError) {
  if (!test_support::ProgramAvailable("curl")) GTEST_SKIP() << "curl is not installed";
  unitsim::UnitConfig config;
  config.XrstFail = true;
  unitsim::SimulatedUnit unit(config);
  unit.Start();
  EXPECT_NE(RunProgram("curl", {"-s", "-Q", "XRST 1", "ftp://lantern:mango@127.0.0.1:" + std::to_string(unit.FtpPort()) + "/",
                                "-o", "/dev/null"},
                       {}, 20s)
                .ExitCode,
            0);
}

}  // namespace
