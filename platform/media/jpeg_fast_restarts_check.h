#pragma once
// What the decode of pictures with restart markers between the markers (jpeg_picture.cpp) takes
// from libjpeg-turbo's internals, checked at compile time. CMake compiles this header alone
// (platform/media/CMakeLists.txt): where it compiles, the fast path is built; anywhere else the
// plain decode is, the header is not included, and jpegint.h is not needed at all.
//
// The wrap was written for libjpeg-turbo 2.1.5 (Debian 12's, and the source the Windows build
// cross-compiles), reading its jdhuff.c: decode_mcu takes the slow Huffman decoder for every MCU
// while cinfo->restart_interval is not 0 and calls process_restart when its restarts_to_go count
// is 0, and process_restart sets that count from cinfo->restart_interval. Another version may
// decode restarts otherwise; before allowing it here, read its decode_mcu and process_restart
// again and run tests/platform/media's restart cases.
#include <cstdio>
#include <type_traits>

#include <jpeglib.h>
#include <jpegint.h>

#ifndef PUSHCAM_JPEG_FAST_RESTARTS_WRITTEN_FOR
#define PUSHCAM_JPEG_FAST_RESTARTS_WRITTEN_FOR 2001005  // 2.1.5
#endif

namespace platform::jpeg_fast_restarts_check {

#if !defined(LIBJPEG_TURBO_VERSION_NUMBER)
static_assert(false, "not libjpeg-turbo: its fast Huffman decoder is what the wrap uses");
#else
static_assert(LIBJPEG_TURBO_VERSION_NUMBER == PUSHCAM_JPEG_FAST_RESTARTS_WRITTEN_FOR,
              "libjpeg-turbo of another version than the wrap between restart markers was written for");
#endif

// The members the wrap reads and writes, with the types it reads and writes them as.
using DecodeMcu = boolean (*)(j_decompress_ptr, JBLOCKROW*);
static_assert(std::is_same_v<decltype(jpeg_entropy_decoder::decode_mcu), DecodeMcu>);
static_assert(std::is_same_v<decltype(jpeg_decompress_struct::entropy), jpeg_entropy_decoder*>);
static_assert(std::is_same_v<decltype(jpeg_decompress_struct::inputctl), jpeg_input_controller*>);
static_assert(std::is_same_v<decltype(jpeg_input_controller::has_multiple_scans), boolean>);
static_assert(std::is_same_v<decltype(jpeg_decompress_struct::restart_interval), unsigned int>);
static_assert(std::is_same_v<decltype(jpeg_decompress_struct::progressive_mode), boolean>);
static_assert(std::is_same_v<decltype(jpeg_decompress_struct::arith_code), boolean>);
// The wrap finds its own state from the decoder's pointer: the decoder must be a plain struct.
static_assert(std::is_standard_layout_v<jpeg_decompress_struct>);

}  // namespace platform::jpeg_fast_restarts_check
