// Uploads one 50 MB file in active mode to a local pyftpdlib server, alternately with the
// loader's FTP client and with `curl -T --ftp-port 127.0.0.1`, and prints the throughput of
// each (median of the rounds) and their ratio. Each run includes connecting, logging in and quitting.
//   kiln_ftp_upload_bench [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/error.h"
#include "platform/ftp/ftp_client.h"
#include "platform/net/blocking_socket.h"
#include "tests/support/free_port.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kFileSize = 50 * 1000 * 1000;

// An accepted connection isn't enough: the server must also send some of its greeting. A refused
// connection throws and becomes false, so the caller can poll again.
bool ServerAnswers(std::uint16_t port) {
  try {
    platform::BlockingSocket probe;
    probe.Connect("127.0.0.1", port, 200);
    char greeting[64];
    return probe.Receive(greeting, sizeof greeting, 2000) > 0;
  } catch (const platform::Error&) {
    return false;
  }
}

// If the upload throws, no time is returned, so the caller records nothing for that run.
template <class Upload>
double Seconds(Upload upload) {
  const auto start = std::chrono::steady_clock::now();
  upload();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, so sorting leaves the caller's order alone. The values must not be empty. {4, 1,
// 3, 2} gives (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Text that isn't a number reads as 0 and is raised to one round.
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  platform::Application application(argc, argv, platform::Application::Mode::Headless);
  const fs::path directory = fs::temp_directory_path() / "kiln_ftp_upload_bench";
  fs::remove_all(directory);
  fs::create_directories(directory / "root");
  // The source lies beside the server's root, not in it, so the root receives only the uploaded
  // copies.
  const fs::path file = directory / "upload.bin";
  {
    std::string block(1 << 20, '\0');
    // The second term shifts the pattern by one every 997 bytes, so the block isn't one 256-byte
    // sequence repeated throughout.
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 31 + i / 997);
    std::ofstream out(file, std::ios::binary);
    // 47 whole blocks make 49,283,072 bytes, and the last write is cut to the remaining 716,928.
    for (std::size_t written = 0; written < kFileSize; written += block.size())
      out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), kFileSize - written)));
  }

  const std::uint16_t port = FreeLoopbackPort();
  const std::string pidFile = (directory / "server.pid").string();
  // The timeout ends the server even if this program dies before stopping it, so all rounds must
  // fit into those 600 seconds. The recorded pid is that of timeout, which passes the kill signal
  // on to the server.
  const std::string start = "timeout 600 /usr/bin/python3 -m pyftpdlib -i 127.0.0.1 -p " + std::to_string(port) +
                            " -u lantern -P mango -w -d '" + (directory / "root").string() +
                            "' >/dev/null 2>&1 & echo $! >'" + pidFile + "'";
  // The shell returns as soon as the server is in the background, so its status says nothing about
  // the server; the probe decides that.
  if (std::system(start.c_str()) != 0 ||
      !platform::ProcessEventsUntil([&] { return ServerAnswers(port); }, 10000)) {
    std::fprintf(stderr, "pyftpdlib did not start\n");
    return 1;
  }

  // The two clients upload under different names, so both results can be checked at the end.
  const std::string curl = "curl -s -S -T '" + file.string() + "' --ftp-port 127.0.0.1 -u lantern:mango ftp://127.0.0.1:" +
                           std::to_string(port) + "/curl.bin";
  std::vector<double> clientTimes, curlTimes;
  int status = 0;
  // The statuses are combined with OR, so one failed curl run still shows in the exit code after
  // later good ones.
  const auto runCurl = [&] { curlTimes.push_back(Seconds([&] { status |= std::system(curl.c_str()); })); };
  const auto runClient = [&] {
    // The client is created inside the timed part, as each curl run also starts from nothing.
    clientTimes.push_back(Seconds([&] {
      platform::FtpClient client;
      client.Host = "127.0.0.1";
      client.Port = port;
      client.UserID = "lantern";
      client.Password = "mango";
      client.Connect();
      client.Upload(file.string(), "client.bin");
      client.Disconnect();
    }));
  };
  try {
    for (int round = 0; round < rounds; ++round) {
      // Alternate who goes first, so neither always meets a server that has just finished.
      if (round % 2 == 0) {
        runCurl();
        runClient();
      } else {
        runClient();
        runCurl();
      }
    }
  } catch (const platform::Error& error) {
    // A failure ends the remaining rounds, but the times gathered so far are still printed if both
    // clients have some.
    std::fprintf(stderr, "upload failed: %s\n", error.what());
    status = 1;
  }
  std::system(("kill $(cat '" + pidFile + "') 2>/dev/null").c_str());
  // Compares sizes, not contents, and sees the last upload of each client, since every round
  // writes to the same two names.
  const bool same = fs::file_size(directory / "root" / "client.bin") == kFileSize &&
                    fs::file_size(directory / "root" / "curl.bin") == kFileSize;
  // Median and the dereferenced min_element below both need at least one time.
  if (clientTimes.empty() || curlTimes.empty()) return 1;
  const double megabytes = kFileSize / 1e6;
  const double curlMedian = Median(curlTimes), clientMedian = Median(clientTimes);
  std::printf("file          %.0f MB, median of %d rounds, active mode, pyftpdlib on 127.0.0.1\n", megabytes, rounds);
  std::printf("curl -T       %8.1f MB/s (median %.3f s, best %.3f s)\n", megabytes / curlMedian, curlMedian,
              *std::min_element(curlTimes.begin(), curlTimes.end()));
  std::printf("FtpClient     %8.1f MB/s (median %.3f s, best %.3f s)\n", megabytes / clientMedian, clientMedian,
              *std::min_element(clientTimes.begin(), clientTimes.end()));
  // Both send the same file, so the throughput ratio is the inverse ratio of the times: curl at
  // 0.5 s and the client at 0.4 s give 1.25.
  std::printf("ratio         %8.2f (FtpClient / curl throughput; target >= 0.90)\n", curlMedian / clientMedian);
  fs::remove_all(directory);
  // The exit code reflects failed uploads and wrong sizes; missing the ratio target doesn't change
  // it.
  return status == 0 && same ? 0 : 1;
}
