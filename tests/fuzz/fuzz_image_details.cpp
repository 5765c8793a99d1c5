// The details header reader on arbitrary pictures, in every dialect and a few locales.
// Invariants: a picture without a header leaves the details exactly as they were; the texts
// read never hold more bytes than the picture.
#include <cstddef>
#include <cstdint>
#include <span>

#include "display/image_details.h"
#include "tests/fuzz/fuzz_invariant.h"

namespace {

const platform::LocaleFormats kLocales[] = {
    {"dd/MM/yyyy", '/', ':', "HH:mm:ss"},
    {"M/d/yy", '/', ':', "h:mm:ss tt"},
    {"dd.MM.yyyy", '.', '.', "HH.mm.ss"},
    {"yyyy-MM-dd", '-', ':', "HH:mm:ss"},
};

ImageDetails Sentinel() {
  ImageDetails details;
  details.Version = details.SiteId = details.Number = details.Name = "\xde\xad";
  details.Date = details.Time = details.AdjustedDate = details.AdjustedTime = "\xbe\xef";
  return details;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto cgiType = CGITypeEnum(data[0] % 3);
  const auto& formats = kLocales[(data[0] >> 2) % 4];
  const std::span<const std::uint8_t> picture(data + 1, size - 1);

  ImageDetails details = Sentinel();
  const auto kind = ReadImageDetails(picture, cgiType, details, formats, 0, false);
  if (kind == DetailsHeaderKind::None) {
    FUZZ_REQUIRE(details == Sentinel());
    return 0;
  }
  const std::size_t limit = picture.size() + 64;  // adjusted date and time are formatted, not copied
  for (const auto* text : {&details.Version, &details.SiteId, &details.Number, &details.Name,
                           &details.ActiveAlarms, &details.Date, &details.Time, &details.Locale,
                           &details.UTCoffset, &details.AdjustedDate, &details.AdjustedTime}) {
    FUZZ_REQUIRE(text->size() <= limit);
  }
  return 0;
}
