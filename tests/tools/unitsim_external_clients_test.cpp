// The unitsim program against independent clients: ffmpeg reads its picture streams, curl
// uploads to its FTP server. Skipped where those programs are not installed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "tests/support/case_names.h"
#include "tools/unitsim/simulated_unit.h"

namespace {

namespace fs = std::filesystem;

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

bool RunShell(const std::string& line) { return std::system(line.c_str()) == 0; }

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// The unitsim program in the background, in a scratch folder of its own.
class UnitProgram {
 public:
  explicit UnitProgram(const std::string& options) {
    folder_ = fs::temp_directory_path() / ("unitsim-run-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_ / "root");
    const std::string in = "'" + folder_.string() + "/";
    RunShell("( " UNITSIM_PROGRAM " --http-port 0 --ftp-port 0 --ftp-root " + in + "root' " + options +
        " > " + in + "ports' 2>&1 & echo $! > " + in + "pid'; wait $!; echo $? > " + in +
        "exit' ) &");
    for (int i = 0; i < 200 && (http_ == 0 || ftp_ == 0); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
      std::ifstream ports(folder_ / "ports");
      std::string protocol, address;
      while (ports >> protocol >> address) {
        const std::uint16_t port = std::uint16_t(std::stoi(address.substr(address.find(':') + 1)));
        (protocol == "http" ? http_ : ftp_) = port;
      }
    }
  }
  ~UnitProgram() {
    Stop();
    std::error_code error;
    fs::remove_all(folder_, error);
  }
  // SIGTERM, then the exit status the program ended with ("" if it did not end in 10 s).
  std::string Stop() {
    if (!stopped_ && fs::exists(folder_ / "pid")) RunShell("kill $(cat '" + (folder_ / "pid").string() + "')");
    stopped_ = true;
    for (int i = 0; i < 400 && !fs::exists(folder_ / "exit"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::this_thread::sleep_for(std::chrono::milliseconds(25));  // the line is written
    std::string status = ReadFile(folder_ / "exit");
    while (!status.empty() && status.back() == '\n') status.pop_back();
    return status;
  }
  std::uint16_t Http() const { return http_; }
  std::uint16_t Ftp() const { return ftp_; }
  const fs::path& Folder() const { return folder_; }

 private:
  fs::path folder_;
  std::uint16_t http_ = 0, ftp_ = 0;
  bool stopped_ = false;
};

// Frames ffmpeg decodes from the URL, at most 10.
int FramesDecoded(const std::string& url, const fs::path& folder) {
  const fs::path out = folder / "frames.md5";
  RunShell("timeout 20 ffmpeg -nostdin -v error -i '" + url + "' -frames:v 10 -f framemd5 '" +
      out.string() + "' > /dev/null 2>&1");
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
  if (!OnPath("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
  UnitProgram unit(std::string("--dialect ") + GetParam().Dialect);
  ASSERT_NE(unit.Http(), 0) << "unitsim printed no ports";
  EXPECT_EQ(FramesDecoded("http://127.0.0.1:" + std::to_string(unit.Http()) + GetParam().Target, unit.Folder()),
            10);
  EXPECT_EQ(unit.Stop(), "0");  // SIGTERM ends it cleanly
}

INSTANTIATE_TEST_SUITE_P(Streams, UnitsimFfmpegStream, ::testing::ValuesIn(kFfmpegStreams),
                         test_support::NamedBy(&FfmpegStream::Name));

TEST(UnitsimExternalClients, CurlStoresFilesAndSendsTheResetCommand) {
  if (!OnPath("curl")) GTEST_SKIP() << "curl is not installed";
  UnitProgram unit("--log '" + (fs::temp_directory_path() / "unused").string() + "-" +
                   std::to_string(std::random_device{}()) + ".log'");
  ASSERT_NE(unit.Ftp(), 0) << "unitsim printed no ports";
  const std::string server = "ftp://lantern:mango@127.0.0.1:" + std::to_string(unit.Ftp()) + "/";

  std::string content(300000, '\0');
  std::mt19937 random(7);
  for (char& byte : content) byte = char(random());
  const fs::path file = unit.Folder() / "upload.bin";
  std::ofstream(file, std::ios::binary) << content;
  EXPECT_TRUE(RunShell("timeout 20 curl -s -S -T '" + file.string() + "' --ftp-port 127.0.0.1 " +
                  server));
  EXPECT_EQ(ReadFile(unit.Folder() / "root" / "upload.bin"), content);

  const fs::path trace = unit.Folder() / "curl.trace";
  EXPECT_TRUE(RunShell("timeout 20 curl -s -S -v -Q 'XRST 1' " + server + " -o /dev/null 2> '" +
                  trace.string() + "'"));
  EXPECT_NE(ReadFile(trace).find("< 200 XRST 1"), std::string::npos);
}

TEST(UnitsimExternalClients, CurlSeesAFailingResetAsAnError) {
  if (!OnPath("curl")) GTEST_SKIP() << "curl is not installed";
  unitsim::UnitConfig config;
  config.XrstFail = true;
  unitsim::SimulatedUnit unit(config);
  unit.Start();
  EXPECT_FALSE(RunShell("timeout 20 curl -s -Q 'XRST 1' ftp://lantern:mango@127.0.0.1:" +
                   std::to_string(unit.FtpPort()) + "/ -o /dev/null"));
}

}  // namespace
