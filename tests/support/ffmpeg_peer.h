#pragma once
// ffmpeg as a real multipart JPEG peer on loopback (Debian's ffmpeg, on PATH): a test pattern
// of a given size, MJPEG at a given quality. The same encoder on the same source gives the
// same bytes, so ffmpeg writing the first frames to files tells what its stream carries.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/process_runner.h"

struct FfmpegPeer {
  std::string Size;  // "1280x720"
  int Quality = 2;   // ffmpeg's -q:v
  int Frames = 40;

  static bool Available() { return test_support::ProgramAvailable("ffmpeg"); }

  // ffmpeg serving the frames once, to a single client, on http://127.0.0.1:port/live.cgi, at
  // their real rate; it ends after them, or is killed when the process object goes.
  std::unique_ptr<test_support::Process> Serve(std::uint16_t port) const {
    return std::make_unique<test_support::Process>(
        "ffmpeg", Arguments({"-re"}, {"-f", "mpjpeg", "-listen", "1",
                                      "http://127.0.0.1:" + std::to_string(port) + "/live.cgi"}));
  }

  // The frames the stream carries, each a JPEG picture in order; empty if ffmpeg failed.
  std::vector<std::vector<std::uint8_t>> Pictures() const {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("pushcam-ffmpeg-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder);
    std::vector<std::vector<std::uint8_t>> pictures;
    if (test_support::RunProgram("ffmpeg", Arguments({}, {"-f", "image2", (folder / "%03d.jpg").string()})).ExitCode == 0) {
      for (int i = 1; i <= Frames; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d.jpg", i);
        std::ifstream file(folder / name, std::ios::binary);
        pictures.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
      }
    }
    std::filesystem::remove_all(folder);
    return pictures;
  }

 private:
  // The test pattern encoded as MJPEG, between the input options and the output.
  std::vector<std::string> Arguments(const std::vector<std::string>& input, const std::vector<std::string>& output) const {
    std::vector<std::string> arguments = {"-nostdin", "-loglevel", "error"};
    arguments.insert(arguments.end(), input.begin(), input.end());
    for (const std::string& argument : {std::string("-f"), std::string("lavfi"), std::string("-i"),
                                        "testsrc2=size=" + Size + ":rate=25", std::string("-c:v"), std::string("mjpeg"),
                                        std::string("-q:v"), std::to_string(Quality), std::string("-frames:v"),
                                        std::to_string(Frames)})
      arguments.push_back(argument);
    arguments.insert(arguments.end(), output.begin(), output.end());
    return arguments;
  }
};
