#pragma once
// Pictures for the JPEG tests, coded by libjpeg with settings the platform's encoder does not
// offer, and a picture's pixels as each of its uses decodes them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "platform/core/memory_stream.h"
#include "platform/media/bitmap.h"
#include "platform/media/jpeg_picture.h"

namespace jpeg_test {

using Bytes = std::vector<std::uint8_t>;

// Pseudo-random pixels: nearly incompressible, so the picture's bytes plausibly fill it, and
// every coefficient of every block is coded.
inline platform::Bitmap Noise(int width, int height) {
  platform::Bitmap bitmap(width, height);
  std::uint32_t state = 7;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      bitmap.SetPixel(x, y, platform::MakeColor(int(state >> 24), int(state >> 16) & 255, int(state >> 8) & 255));
    }
  return bitmap;
}

// What libjpeg is asked to write, beyond what the platform's encoder does.
struct Coding {
  bool Grey = false;
  bool Progressive = false;  // libjpeg's own scan script: 10 scans in colour, 6 in grey
  bool Subsampled = false;   // colour at half size both ways, as cameras send it
  unsigned RestartEveryMcus = 0;
};

inline Bytes EncodeByLibjpeg(const platform::Bitmap& bitmap, const Coding& coding) {
  const bool grey = coding.Grey;
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(bitmap.Width());
  info.image_height = JDIMENSION(bitmap.Height());
  info.input_components = grey ? 1 : 3;
  info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 75, TRUE);
  if (!coding.Subsampled) info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1;
  if (coding.Progressive) jpeg_simple_progression(&info);
  info.restart_interval = coding.RestartEveryMcus;
  jpeg_start_compress(&info, TRUE);
  Bytes row(std::size_t(bitmap.Width()) * 3);
  while (info.next_scanline < info.image_height) {
    const std::uint8_t* line = bitmap.ScanLine(int(info.next_scanline));
    for (int x = 0; x < bitmap.Width(); ++x) row[std::size_t(x)] = line[3 * x];  // grey: the first channel
    JSAMPROW pointer = grey ? row.data() : const_cast<JSAMPROW>(line);
    jpeg_write_scanlines(&info, &pointer, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

// The pixels of every use of a picture: whole, and for panes of each reduction, as decoded (an
// area of the reduced size) and as decoded for scaling (an area a little smaller). A decode that
// fails leaves its error instead.
struct Decoded {
  std::vector<Bytes> Pixels;
  std::vector<std::string> Errors;
  bool operator==(const Decoded&) const = default;
};

inline void PrintTo(const Decoded& decoded, std::ostream* out) {
  *out << decoded.Pixels.size() << " decodes";
  for (const std::string& error : decoded.Errors) *out << ", failed: " << error;
}

inline Decoded DecodeEveryUse(const Bytes& bytes) {
  Decoded decoded;
  platform::JpegPicture whole;
  if (!whole.LoadFromBytes(bytes.data(), bytes.size())) {
    decoded.Errors.push_back(whole.LastError());
    return decoded;
  }
  const platform::Bitmap& pixels = whole.Decoded();
  decoded.Pixels.emplace_back(pixels.Pixels(), pixels.Pixels() + std::size_t(pixels.BytesPerLine()) * pixels.Height());
  platform::MemoryStream stream;
  stream.Append(bytes.data(), bytes.size());
  for (const int reduction : {1, 2, 4, 8})
    for (const int sixteenths : {16, 15}) {
      const int width = (whole.Width() + reduction - 1) / reduction;
      const int height = (whole.Height() + reduction - 1) / reduction;
      platform::JpegPicture pane;
      if (!pane.LoadForArea(stream, {width * sixteenths / 16, height * sixteenths / 16})) {
        decoded.Errors.push_back(pane.LastError());
        continue;
      }
      const platform::ScreenImage& screen = pane.ScreenPixels();
      const auto* first = reinterpret_cast<const std::uint8_t*>(screen.Pixels());
      decoded.Pixels.emplace_back(first, first + std::size_t(screen.BytesPerLine()) * screen.Height());
    }
  return decoded;
}

}  // namespace jpeg_test
