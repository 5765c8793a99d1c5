#pragma once
// Looking into AVI files in tests: the RIFF chunk tree read from the bytes, and what Debian's
// ffprobe and ffmpeg make of the file (independent readers).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/avi/dib_header.h"
#include "platform/core/little_endian.h"
#include "tests/support/process_runner.h"

namespace avi_probe {

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Chunk {
  std::string Id;        // "RIFF", "LIST", "strh", "00dc", ...
  std::string ListType;  // "AVI ", "hdrl", "movi", ... for RIFF and LIST
  std::string Parent;    // list type of the enclosing list, "" at the top
  std::uint64_t Offset;  // of the chunk header
  std::uint32_t Size;
  const std::uint8_t* Data;  // the payload (after the list type for lists)
  std::uint32_t U32(std::size_t at) const { return platform::Little32(Data + at); }
  std::int16_t I16(std::size_t at) const { return std::int16_t(platform::Little16(Data + at)); }
};

inline std::string Text4(const std::uint8_t* p) { return std::string(reinterpret_cast<const char*>(p), 4); }

// Every chunk in file order, lists before their contents; a chunk running past the end of the
// bytes ends the walk of its list.
inline void Walk(const std::vector<std::uint8_t>& bytes, std::uint64_t begin, std::uint64_t end,
                 const std::string& parent, std::vector<Chunk>& chunks) {
  std::uint64_t at = begin;
  while (at + 8 <= end) {
    Chunk chunk{Text4(&bytes[at]), "", parent, at, platform::Little32(&bytes[at + 4]), nullptr};
    const std::uint64_t dataEnd = at + 8 + chunk.Size;
    if (dataEnd > end) return;
    if (chunk.Id == "RIFF" || chunk.Id == "LIST") {
      chunk.ListType = Text4(&bytes[at + 8]);
      chunk.Data = &bytes[at + 12];
      chunks.push_back(chunk);
      Walk(bytes, at + 12, dataEnd, chunk.ListType, chunks);
    } else {
      chunk.Data = &bytes[at + 8];
      chunks.push_back(chunk);
    }
    at = dataEnd + (chunk.Size & 1);
  }
}

// A file's bytes and its chunks, which point into them (so neither copies nor moves).
class RiffFile {
 public:
  explicit RiffFile(const std::string& path) : Bytes(ReadBytes(path)) { Walk(Bytes, 0, Bytes.size(), "", Chunks); }
  RiffFile(const RiffFile&) = delete;
  RiffFile& operator=(const RiffFile&) = delete;

  // Chunks with this id, or lists of this type.
  std::vector<Chunk> WithId(const std::string& id) const& {
    std::vector<Chunk> found;
    for (const Chunk& chunk : Chunks) {
      if (chunk.Id == id || (!chunk.ListType.empty() && chunk.ListType == id)) found.push_back(chunk);
    }
    return found;
  }
  std::vector<Chunk> WithId(const std::string& id) && = delete;  // the chunks would outlive the bytes
  std::size_t Count(const std::string& id) const { return WithId(id).size(); }

  const std::vector<std::uint8_t> Bytes;
  std::vector<Chunk> Chunks;
};

// Both readers can be started; where they cannot (a Windows machine, or one without them), the
// checks that need them report themselves skipped.
inline bool HaveFfmpeg() {
  static const bool available = test_support::ProgramAvailable("ffprobe") && test_support::ProgramAvailable("ffmpeg");
  return available;
}
inline constexpr const char* kNoFfmpeg = "ffprobe and ffmpeg are not installed: no independent reader reads the file";

// Runs a reader; its standard output is returned, its standard error goes to messages.
inline std::string Run(const std::string& program, const std::vector<std::string>& arguments, std::string& messages) {
  const test_support::Finished run = test_support::RunProgram(program, arguments);
  messages = run.Errors;
  return run.Output;
}

struct Probe {
  int Frames = -1;         // pictures decoded by ffprobe
  int KeyPackets = 0;      // packets marked as key frames
  int Packets = 0;
  double Duration = -1;    // seconds, of the file
  int Width = 0;
  int Height = 0;
  std::string Codec;
  std::string Messages;    // ffprobe's warnings and errors
};

inline Probe ProbeFile(const std::string& path) {
  Probe probe;
  std::string messages;
  const std::string fields = Run("ffprobe",
                                 {"-v", "warning", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                  "stream=nb_read_frames,width,height,codec_name:format=duration", "-of",
                                  "default=nw=1", path},
                                 messages);
  probe.Messages = messages;
  std::istringstream lines(fields);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
    if (value == "N/A") continue;
    if (key == "nb_read_frames") probe.Frames = std::stoi(value);
    if (key == "duration") probe.Duration = std::stod(value);
    if (key == "width") probe.Width = std::stoi(value);
    if (key == "height") probe.Height = std::stoi(value);
    if (key == "codec_name") probe.Codec = value;
  }
  const std::string packets = Run(
      "ffprobe", {"-v", "warning", "-select_streams", "v:0", "-show_entries", "packet=flags", "-of", "csv=p=0", path},
      messages);
  probe.Messages += messages;
  std::istringstream flags(packets);
  for (std::string line; std::getline(flags, line);) {
    if (line.empty()) continue;
    ++probe.Packets;
    if (line[0] == 'K') ++probe.KeyPackets;
  }
  return probe;
}

// ffmpeg's warnings and errors while it reads and decodes every picture of the file.
inline std::string DecodeMessages(const std::string& path) {
  std::string messages;
  Run("ffmpeg", {"-nostdin", "-v", "warning", "-i", path, "-f", "null", "-"}, messages);
  return messages;
}

struct Decoded {
  std::vector<std::uint8_t> Rgb;  // every picture, top-down RGB rows
  std::string Messages;           // ffmpeg's errors
};

// Every stored picture once (no frames repeated to fill the timing). Only errors are kept: the
// conversion of full-range JPEG colours to RGB always warns.
inline Decoded DecodeRgb(const std::string& path) {
  Decoded decoded;
  const std::string output = Run("ffmpeg",
                                 {"-nostdin", "-v", "error", "-i", path, "-fps_mode", "passthrough", "-f", "rawvideo",
                                  "-pix_fmt", "rgb24", "-"},
                                 decoded.Messages);
  decoded.Rgb.assign(output.begin(), output.end());
  return decoded;
}

// A 24-bit bottom-up DIB of a pattern that differs from frame to frame, and the same picture as
// top-down RGB rows (what a decoder gives back).
struct TestFrame {
  platform::DibHeader Header;
  std::vector<std::uint8_t> Rows;
  std::vector<std::uint8_t> Rgb;
};

inline TestFrame MakeFrame(int width, int height, int number) {
  TestFrame frame;
  frame.Header.Width = width;
  frame.Header.Height = height;
  frame.Header.BitCount = 24;
  frame.Header.ImageSize = std::uint32_t(frame.Header.UncompressedSize());
  frame.Rows.assign(frame.Header.ImageSize, 0);
  frame.Rgb.resize(std::size_t(width) * height * 3);
  const std::uint32_t rowSize = platform::DibHeader::RowSize(width, 24);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Smooth areas, so that a JPEG of the frame stays close to it.
      const std::uint8_t red = std::uint8_t((x * 255) / std::max(1, width - 1));
      const std::uint8_t green = std::uint8_t((y * 255) / std::max(1, height - 1));
      const std::uint8_t blue = std::uint8_t((number * 37) % 256);
      std::uint8_t* rgb = &frame.Rgb[(std::size_t(y) * width + x) * 3];
      rgb[0] = red;
      rgb[1] = green;
      rgb[2] = blue;
      std::uint8_t* bgr = &frame.Rows[std::size_t(height - 1 - y) * rowSize + std::size_t(x) * 3];
      bgr[0] = blue;
      bgr[1] = green;
      bgr[2] = red;
    }
  }
  return frame;
}

// Largest difference of one colour value between two pictures of the same size.
inline int LargestDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t size) {
  int largest = 0;
  for (std::size_t i = 0; i < size; ++i) largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
  return largest;
}

}  // namespace avi_probe
