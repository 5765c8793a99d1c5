#include "tools/pushcam_view/options.h"

#include <charconv>

const char* const kViewUsage =
    "usage: pushcam-view [--size WxH] [--quad] [--text TEXT] [--seconds N] [--screenshot FILE]\n"
    "  --size WxH         control size in pixels (default 800x600)\n"
    "  --quad             the quad layout instead of the full one\n"
    "  --text TEXT        show TEXT in the panes\n"
    "  --seconds N        exit after N seconds\n"
    "  --screenshot FILE  write a PNG of the window just before exiting\n"
    "                     (offscreen runs write /tmp/pushcam-view.png when none is given)\n";

namespace {

template <class Number>
bool ParseWhole(const std::string& text, Number& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  constexpr int kLargest = 16384;
  return ParseWhole(text.substr(0, x), width) && ParseWhole(text.substr(x + 1), height) &&
         width > 0 && height > 0 && width <= kLargest && height <= kLargest;
}

}  // namespace

std::optional<ViewOptions> ParseViewOptions(const std::vector<std::string>& arguments,
                                            std::string& error) {
  ViewOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const auto value = [&]() -> const std::string* {
      if (i + 1 >= arguments.size()) return nullptr;
      return &arguments[++i];
    };
    if (argument == "--help" || argument == "-h") {
      options.Help = true;
    } else if (argument == "--quad") {
      options.QuadMode = true;
    } else if (argument == "--size") {
      const std::string* size = value();
      if (!size || !ParseSize(*size, options.Width, options.Height)) {
        error = "--size needs WxH, e.g. 800x600";
        return std::nullopt;
      }
    } else if (argument == "--seconds") {
      const std::string* seconds = value();
      double parsed = 0;
      if (!seconds || !ParseWhole(*seconds, parsed) || !(parsed >= 0)) {
        error = "--seconds needs a number of seconds";
        return std::nullopt;
      }
      options.Seconds = parsed;
    } else if (argument == "--screenshot") {
      const std::string* path = value();
      if (!path || path->empty()) {
        error = "--screenshot needs a file name";
        return std::nullopt;
      }
      options.ScreenshotPath = *path;
    } else if (argument == "--text") {
      const std::string* text = value();
      if (!text) {
        error = "--text needs a text";
        return std::nullopt;
      }
      options.DisplayText = *text;
    } else {
      error = "unknown option: " + argument;
      return std::nullopt;
    }
  }
  return options;
}
