#include "platform/media/jpeg_picture.h"

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <type_traits>

#include <jpeglib.h>
#include <jerror.h>

#include "platform/core/error.h"
#if PUSHCAM_JPEG_FAST_RESTARTS
#include "platform/media/jpeg_fast_restarts_check.h"
#endif

namespace platform {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. Jumping back to
// the setjmp point of the coding function keeps the process alive; the functions below hold
// no object with a destructor between their setjmp and the libjpeg calls.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void JumpOnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  if (info->err->msg_code == JERR_NO_BACKING_STORE) {
    // The only way out of the memory limit: the whole-picture buffers did not fit.
    std::snprintf(manager->message, sizeof manager->message,
                  "Picture needs more than %ld bytes of decoding memory", info->mem->max_memory_to_use);
  } else {
    (*info->err->format_message)(info, manager->message);
  }
  std::longjmp(manager->jump, 1);
}

// Warnings (a picture cut short, for example) are not errors: the decoder fills in what is
// missing, and the library's own printing to standard error would only clutter it.
void IgnoreMessage(j_common_ptr) {}

void InstallErrorManager(jpeg_common_struct& info, ErrorManager& manager) {
  info.err = jpeg_std_error(&manager.base);
  manager.base.error_exit = JumpOnError;
  manager.base.output_message = IgnoreMessage;
  manager.message[0] = '\0';
}

// libjpeg calls this between rows and between the scans it reads ahead; it ends the decode
// (through the error manager's jump) when the picture has too many scans or a stop is asked.
struct ProgressCheck {
  jpeg_progress_mgr base;
  ErrorManager* errors;
  const std::function<bool()>* stopRequested;
};

void CheckProgress(j_common_ptr info) {
  auto* check = reinterpret_cast<ProgressCheck*>(info->progress);
  const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  char* message = check->errors->message;
  if (decompress->input_scan_number > JpegPicture::kMostScans) {
    std::snprintf(message, JMSG_LENGTH_MAX, "Picture has more than %d scans", JpegPicture::kMostScans);
  } else if (*check->stopRequested && (*check->stopRequested)()) {
    std::snprintf(message, JMSG_LENGTH_MAX, "Decoding stopped");
  } else {
    return;
  }
  std::longjmp(check->errors->jump, 1);
}

// libjpeg-turbo decodes every MCU of a picture that has restart markers with its slow Huffman
// decoder; its fast one, taken otherwise, stops by itself at any marker and leaves that MCU to the
// slow one. So between markers the decoder is shown no restart interval and takes the fast path,
// and the first MCU of each interval is shown an interval of one MCU: the decoder reads the marker
// and resets its predictions there, as it would, and counts that interval off at once. The first
// interval is decoded as the picture has it, which counts the decoder down to its first marker.
// The pixels are those of the plain decode, damaged markers included (tests/platform/media). For
// one-scan sequential Huffman pictures only, and built only against the libjpeg-turbo it was
// written for (jpeg_fast_restarts_check.h); elsewhere every picture takes the plain decode.
struct Decompressor {
  jpeg_decompress_struct info;  // first: the decoder's calls are handed a pointer to it
  boolean (*decodeMcu)(j_decompress_ptr, JBLOCKROW*) = nullptr;
  unsigned interval = 0;  // the picture's, in MCUs
  unsigned long mcusDecoded = 0;
};

std::atomic<bool> fastRestartsOn{PUSHCAM_JPEG_FAST_RESTARTS != 0};
std::atomic<std::uint64_t> fastRestartPictures{0};

#if PUSHCAM_JPEG_FAST_RESTARTS
static_assert(std::is_standard_layout_v<Decompressor> && offsetof(Decompressor, info) == 0);

boolean DecodeMcuBetweenRestarts(j_decompress_ptr info, JBLOCKROW* blocks) {
  auto& decompressor = *reinterpret_cast<Decompressor*>(info);
  const unsigned long mcu = decompressor.mcusDecoded;
  const unsigned interval = decompressor.interval;
  info->restart_interval = mcu < interval ? interval : mcu % interval == 0 ? 1 : 0;
  const boolean decoded = decompressor.decodeMcu(info, blocks);
  info->restart_interval = interval;
  if (decoded) ++decompressor.mcusDecoded;
  return decoded;
}
#endif

// After jpeg_start_decompress, before the first row is read.
void UseFastPathBetweenRestarts([[maybe_unused]] Decompressor& decompressor) {
#if PUSHCAM_JPEG_FAST_RESTARTS
  jpeg_decompress_struct& info = decompressor.info;
  if (!fastRestartsOn.load(std::memory_order_relaxed) || info.restart_interval == 0 || info.progressive_mode ||
      info.arith_code || info.inputctl->has_multiple_scans)
    return;
  decompressor.interval = info.restart_interval;
  decompressor.decodeMcu = info.entropy->decode_mcu;
  info.entropy->decode_mcu = DecodeMcuBetweenRestarts;
#endif
}

// After the last row: a picture whose MCUs went through the wrap is counted.
void CountFastPath(const Decompressor& decompressor) {
  if (decompressor.mcusDecoded > 0) fastRestartPictures.fetch_add(1, std::memory_order_relaxed);
}

std::string SizeText(const jpeg_decompress_struct& info) {
  return std::to_string(info.image_width) + " x " + std::to_string(info.image_height) + " pixels";
}

// What a decode makes: the whole picture as a 24-bit bitmap, or (with an area) window-ready
// pixels at the reduction that fits the area. The caller owns it, so that no local object of
// the decoding function is alive across a jump.
struct DecodeTarget {
  const Size* area = nullptr;
  std::vector<ScreenImage>* recycled = nullptr;  // with an area
  Bitmap bitmap;
  ScreenImage screen;
  int pictureWidth = 0;
  int pictureHeight = 0;
};

// An image of the size to write into: an earlier one that nobody holds any more, else a new one.
ScreenImage RecycledImage(std::vector<ScreenImage>& recycled, int width, int height) {
  for (auto it = recycled.begin(); it != recycled.end(); ++it) {
    if (it->Width() != width || it->Height() != height || !it->Unshared()) continue;
    // The last holder's reads of the pixels come before its release of them.
    std::atomic_thread_fence(std::memory_order_acquire);
    ScreenImage image = std::move(*it);
    recycled.erase(it);
    return image;
  }
  return ScreenImage::Uninitialised(width, height);
}

// On failure error says why.
bool Decode(const std::uint8_t* data, std::size_t size, std::size_t memoryLimit,
            const std::function<bool()>& stopRequested, DecodeTarget& target, std::string& error) {
  Decompressor decompressor;
  jpeg_decompress_struct& info = decompressor.info;
  std::memset(&info, 0, sizeof info);
  ErrorManager manager;
  InstallErrorManager(reinterpret_cast<jpeg_common_struct&>(info), manager);
  ProgressCheck progress{{}, &manager, &stopRequested};
  progress.base.progress_monitor = CheckProgress;
  if (setjmp(manager.jump)) {
    jpeg_destroy_decompress(&info);
    error = manager.message;
    return false;
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = long(memoryLimit);
  info.progress = &progress.base;
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  target.pictureWidth = int(info.image_width);  // at most 65500, the format's own limit
  target.pictureHeight = int(info.image_height);
  if (info.image_width > unsigned(JpegPicture::kMaxDimension) ||
      info.image_height > unsigned(JpegPicture::kMaxDimension)) {
    error = "Picture of " + SizeText(info) + " is larger than " + std::to_string(JpegPicture::kMaxDimension) +
            " in a direction";
    jpeg_destroy_decompress(&info);
    return false;
  }
  if (std::uint64_t(info.image_width) * info.image_height > std::uint64_t(size) * JpegPicture::kMostPixelsPerByte) {
    error = "Picture of " + SizeText(info) + " cannot be filled by " + std::to_string(size) + " bytes";
    jpeg_destroy_decompress(&info);
    return false;
  }
  std::uint8_t* pixels = nullptr;
  std::size_t bytesPerLine = 0;
  if (target.area) {
    info.scale_num = 1;
    info.scale_denom = unsigned(JpegPicture::ReductionFor({target.pictureWidth, target.pictureHeight}, *target.area));
    // B, G, R and an opaque fourth byte: the window systems' 32-bit form, with no pass of its own.
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_calc_output_dimensions(&info);
    // A picture that is scaled after decoding takes the faster transform and merged colour
    // upsampling, both within the scaler's own error; one shown as decoded keeps the exact
    // ones, as the whole picture has them.
    if (info.output_width != JDIMENSION(target.area->Width) ||
        info.output_height != JDIMENSION(target.area->Height)) {
      info.dct_method = JDCT_IFAST;
      info.do_fancy_upsampling = FALSE;
      jpeg_calc_output_dimensions(&info);
    }
    jpeg_start_decompress(&info);
    UseFastPathBetweenRestarts(decompressor);
    target.screen = RecycledImage(*target.recycled, int(info.output_width), int(info.output_height));
    pixels = reinterpret_cast<std::uint8_t*>(target.screen.MutablePixels());
    bytesPerLine = std::size_t(target.screen.BytesPerLine());
  } else {
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    UseFastPathBetweenRestarts(decompressor);
    target.bitmap = Bitmap::Uninitialised(int(info.output_width), int(info.output_height));
    pixels = target.bitmap.MutablePixels();
    bytesPerLine = std::size_t(target.bitmap.BytesPerLine());
  }
  // As many rows a call as the upsampler makes at a time (two for the merged one), which it
  // would otherwise copy through a row buffer of its own.
  constexpr int kMostRowsPerCall = 4;
  JSAMPROW rows[kMostRowsPerCall];
  const JDIMENSION rowsPerCall = JDIMENSION(std::clamp(info.rec_outbuf_height, 1, kMostRowsPerCall));
  while (info.output_scanline < info.output_height) {
    const JDIMENSION count = std::min(rowsPerCall, info.output_height - info.output_scanline);
    for (JDIMENSION i = 0; i < count; ++i) rows[i] = pixels + std::size_t(info.output_scanline + i) * bytesPerLine;
    jpeg_read_scanlines(&info, rows, count);
  }
  // Every row is in; whatever follows the picture's data is not read.
  CountFastPath(decompressor);
  jpeg_destroy_decompress(&info);
  return true;
}

// Encodes into a buffer that libjpeg allocates with malloc; the caller frees it.
// The rows a picture is encoded from, read in place: the top row, the step in bytes from one row
// to the one below it (negative for bottom-up rows), and the order of a pixel's bytes.
struct EncoderRows {
  const std::uint8_t* top;
  std::ptrdiff_t step;
  int width;
  int height;
  J_COLOR_SPACE order;
};

bool Encode(const EncoderRows& rows, int quality, int restartEveryRows, unsigned char*& buffer,
            unsigned long& size, std::string& error) {
  jpeg_compress_struct info;
  std::memset(&info, 0, sizeof info);
  ErrorManager manager;
  InstallErrorManager(reinterpret_cast<jpeg_common_struct&>(info), manager);
  if (setjmp(manager.jump)) {
    jpeg_destroy_compress(&info);
    error = manager.message;
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(rows.width);
  info.image_height = JDIMENSION(rows.height);
  info.input_components = 3;
  info.in_color_space = rows.order;
  jpeg_set_defaults(&info);  // YCbCr with a JFIF header, sequential Huffman coding
  jpeg_set_quality(&info, quality < 1 ? 1 : quality > 100 ? 100 : quality, TRUE);
  info.optimize_coding = FALSE;  // standard Huffman tables, the same for every picture
  info.restart_in_rows = restartEveryRows > 0 ? restartEveryRows : 0;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // libjpeg only reads the rows it is given.
    JSAMPROW row = const_cast<JSAMPROW>(rows.top + std::ptrdiff_t(info.next_scanline) * rows.step);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

// The whole picture: decoded at load, or later from the kept bytes, once, by whoever asks first.
struct JpegPicture::Whole {
  std::once_flag decodeOnce;
  Bitmap bitmap;
  std::vector<std::uint8_t> bytes;  // empty once the bitmap is there
  std::size_t decodeMemoryLimit = 0;
};

bool JpegPicture::FastRestartsBuilt() { return PUSHCAM_JPEG_FAST_RESTARTS != 0; }

void JpegPicture::SetFastRestarts(bool on) { fastRestartsOn = on && FastRestartsBuilt(); }

bool JpegPicture::FastRestarts() { return fastRestartsOn; }

std::uint64_t JpegPicture::FastRestartPictures() { return fastRestartPictures; }

int JpegPicture::ReductionFor(Size picture, Size area) {
  for (const int reduction : {8, 4, 2}) {
    // libjpeg rounds a reduced size up.
    const auto reduced = [reduction](int length) { return (std::int64_t(length) + reduction - 1) / reduction; };
    if (reduced(picture.Width) * 8 >= std::int64_t(area.Width) * 7 &&
        reduced(picture.Height) * 8 >= std::int64_t(area.Height) * 7)
      return reduction;
  }
  return 1;
}

bool JpegPicture::LoadFromStream(const MemoryStream& stream, const std::function<bool()>& stopRequested) {
  return LoadFromBytes(stream.Data(), stream.Size(), stopRequested);
}

bool JpegPicture::LoadFromBytes(const std::uint8_t* data, std::size_t size,
                                const std::function<bool()>& stopRequested) {
  if (!data || size == 0) {
    lastError_ = "No picture data";
    lastDeclared_ = {};
    return false;
  }
  DecodeTarget target;
  const bool decoded = Decode(data, size, decodeMemoryLimit_, stopRequested, target, lastError_);
  lastDeclared_ = {target.pictureWidth, target.pictureHeight};
  if (!decoded) return false;
  Assign(target.bitmap);
  lastError_.clear();
  return true;
}

bool JpegPicture::LoadForArea(const MemoryStream& stream, Size area, const std::function<bool()>& stopRequested) {
  if (!stream.Data() || stream.Size() == 0) {
    lastError_ = "No picture data";
    lastDeclared_ = {};
    return false;
  }
  DecodeTarget target;
  target.area = &area;
  target.recycled = &recycled_.images;
  const bool decoded = Decode(stream.Data(), stream.Size(), decodeMemoryLimit_, stopRequested, target, lastError_);
  lastDeclared_ = {target.pictureWidth, target.pictureHeight};
  if (!decoded) return false;
  Recycle();
  whole_ = std::make_shared<Whole>();
  whole_->bytes.assign(stream.Data(), stream.Data() + stream.Size());
  whole_->decodeMemoryLimit = decodeMemoryLimit_;
  width_ = target.pictureWidth;
  height_ = target.pictureHeight;
  screen_ = std::move(target.screen);
  lastError_.clear();
  return true;
}

void JpegPicture::Recycle() {
  constexpr std::size_t kMostRecycled = 8;
  std::vector<ScreenImage>& recycled = recycled_.images;
  if (!screen_.Empty()) recycled.push_back(std::move(screen_));
  screen_ = {};
  if (recycled.size() > kMostRecycled) recycled.erase(recycled.begin(), recycled.end() - std::ptrdiff_t(kMostRecycled));
}

const Bitmap& JpegPicture::Decoded() const {
  static const Bitmap kNone;
  if (!whole_) return kNone;
  Whole& whole = *whole_;
  std::call_once(whole.decodeOnce, [&whole] {
    if (whole.bytes.empty()) return;
    DecodeTarget target;
    std::string error;
    // These bytes decoded once already; should they fail now, the picture stays empty.
    if (Decode(whole.bytes.data(), whole.bytes.size(), whole.decodeMemoryLimit, {}, target, error))
      whole.bitmap = std::move(target.bitmap);
    whole.bytes = {};
  });
  return whole.bitmap;
}

void JpegPicture::Assign(const Bitmap& bitmap) {
  whole_ = std::make_shared<Whole>();
  whole_->bitmap = bitmap;
  width_ = bitmap.Width();
  height_ = bitmap.Height();
  screen_ = {};
}

std::vector<std::uint8_t> EncodeJpeg(const Bitmap& bitmap, int quality) {
  return EncodeJpeg(bitmap, quality, 0);
}

namespace {
std::vector<std::uint8_t> EncodeRows(const EncoderRows& rows, int quality, int restartEveryRows) {
  if (rows.width <= 0 || rows.height <= 0) throw Error("Cannot encode an empty picture as JPEG");
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::string error;
  const bool encoded = Encode(rows, quality, restartEveryRows, buffer, size, error);
  std::vector<std::uint8_t> bytes;
  if (encoded) bytes.assign(buffer, buffer + size);
  std::free(buffer);
  if (!encoded) throw Error("JPEG encoding failed: " + error);
  return bytes;
}
}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const Bitmap& bitmap, int quality, int restartEveryRows) {
  return EncodeRows({bitmap.Pixels(), bitmap.BytesPerLine(), bitmap.Width(), bitmap.Height(), JCS_RGB}, quality,
                    restartEveryRows);
}

std::vector<std::uint8_t> JpegPicture::Encode() const { return EncodeJpeg(Decoded(), quality_); }

void JpegPicture::SaveToFile(const std::string& path) const {
  const std::vector<std::uint8_t> bytes = Encode();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) throw Error("Cannot create file " + path);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  file.close();
  if (!file) throw Error("Cannot write file " + path);
}

std::vector<std::uint8_t> EncodeJpegBgrRows(const std::uint8_t* topRow, std::ptrdiff_t rowStep, int width, int height,
                                            int quality) {
  return EncodeRows({topRow, rowStep, width, height, JCS_EXT_BGR}, quality, 0);
}

}  // namespace platform
