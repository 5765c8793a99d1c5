#pragma once
// ffmpeg as a real multipart JPEG peer on loopback (Debian's ffmpeg, on PATH): a test pattern
// of a given size, MJPEG at a given quality. The same encoder on the same source gives the
// same bytes, so ffmpeg writing the first frames to files tells what its stream carries.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct FfmpegPeer {
  std::string Size;  // "1280x720"
  int Quality = 2;   // ffmpeg's -q:v
  int Frames = 40;

  static bool Available() { return std::system("command -v ffmpeg >/dev/null 2>&1") == 0; }

  // Starts ffmpeg in the background serving the frames once, to a single client, on
  // http://127.0.0.1:port/live.cgi, at their real rate; it ends after them or after 20 s.
  bool Serve(std::uint16_t port) const {
    const std::string command = "timeout 20 ffmpeg -nostdin -loglevel error -re " + Source() + " -frames:v " +
                                std::to_string(Frames) + " -f mpjpeg -listen 1 http://127.0.0.1:" +
                                std::to_string(port) + "/live.cgi >/dev/null 2>&1 &";
    return std::system(command.c_str()) == 0;
  }

  // The frames the stream carries, each a JPEG picture in order; empty if ffmpeg failed.
  std::vector<std::vector<std::uint8_t>> Pictures() const {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("pushcam-ffmpeg-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder);
    const std::string command = "timeout 60 ffmpeg -nostdin -loglevel error " + Source() + " -frames:v " +
                                std::to_string(Frames) + " -f image2 " + (folder / "%03d.jpg").string() +
                                " >/dev/null 2>&1";
    std::vector<std::vector<std::uint8_t>> pictures;
    if (std::system(command.c_str()) == 0) {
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
  std::string Source() const {
    return "-f lavfi -i testsrc2=size=" + Size + ":rate=25 -c:v mjpeg -q:v " + std::to_string(Quality);
  }
};
