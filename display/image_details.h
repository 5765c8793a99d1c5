#pragma once
// The details header a unit writes into each picture: which camera took it, the camera's name
// and the date and time. TALMOR units write text lines into a JPEG comment segment; the other
// dialects write a binary record into an APP0 segment marked "Quillon". Plain code over bytes:
// the display thread owns one ImageDetails per channel and passes each picture's bytes in.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "model/enumerations.h"
#include "platform/core/locale_formats.h"

// The details of the last picture whose header was found; each text keeps its value until a
// later header changes it.
struct ImageDetails {
  std::string Version;
  std::string SiteId;
  std::string Number;
  std::string Name;
  std::string ActiveAlarms;
  std::string Date;
  std::string Time;
  std::string Locale;
  std::string UTCoffset;
  std::string AdjustedDate;
  std::string AdjustedTime;
  bool operator==(const ImageDetails&) const = default;
};

enum class DetailsHeaderKind { None, Text, Binary };

// Only the start of a picture is searched for its header.
inline constexpr std::size_t kDetailsSearchWindow = 2000;

// Looks for the header of the dialect cgiType (TALMOR: text header; otherwise binary) in the
// first kDetailsSearchWindow bytes of picture (the rest is ignored, the bytes are never
// modified) and fills details from the first one found. A text header is followed by
// AdjustTimeDate. Returns which header was read; None leaves details untouched.
DetailsHeaderKind ReadImageDetails(std::span<const std::uint8_t> picture, CGITypeEnum cgiType,
                                   ImageDetails& details, const platform::LocaleFormats& formats,
                                   int channel, bool traceEnabled);

// Shifts Date and Time by UTCoffset minutes (magnitude modulo one day) into AdjustedDate and
// AdjustedTime in the user's formats. A Date, Time or UTCoffset that does not read as one
// leaves both adjusted texts as they were.
void AdjustTimeDate(ImageDetails& details, const platform::LocaleFormats& formats, int channel,
                    bool traceEnabled);
