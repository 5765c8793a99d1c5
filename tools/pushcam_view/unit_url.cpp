#include "tools/pushcam_view/unit_url.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

bool StartsWithScheme(const std::string& text, std::string_view scheme) {
  return text.size() >= scheme.size() && std::equal(scheme.begin(), scheme.end(), text.begin(), [](char a, char b) {
           return a == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

std::optional<UnitUrl> ReadUnitUrl(const std::string& text, std::string& error) {
  constexpr std::string_view kScheme = "http://";
  if (!StartsWithScheme(text, kScheme)) {
    if (text.find("://") != std::string::npos) {
      error = "--url: the unit speaks http:// only";
      return std::nullopt;
    }
    return UnitUrl{text, std::nullopt};
  }
  const std::string rest = text.substr(kScheme.size());
  const std::size_t slash = rest.find('/');
  if (rest.substr(0, slash).find('@') != std::string::npos) {  // not echoed: it may hold a password
    error = "--url takes no user name or password: give them with --user and --password";
    return std::nullopt;
  }
  const std::string path = slash == std::string::npos ? "" : rest.substr(slash);
  if (!path.empty() && path != "/") {
    error = "--url " + text + ": a path (" + path + ") is not taken, the unit's own request paths are used";
    return std::nullopt;
  }
  const std::string authority = rest.substr(0, slash);
  const std::size_t colon = authority.find(':');
  UnitUrl url{authority.substr(0, colon), std::nullopt};
  if (url.Address.empty()) {
    error = "--url " + text + ": needs http://ADDRESS[:PORT]/";
    return std::nullopt;
  }
  if (colon != std::string::npos) {
    const std::string portText = authority.substr(colon + 1);
    std::uint16_t port = 0;
    const auto parsed = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    if (parsed.ec != std::errc() || parsed.ptr != portText.data() + portText.size() || port == 0) {
      error = "--url " + text + ": the port " + portText + " is not a port number from 1 to 65535";
      return std::nullopt;
    }
    url.Port = port;
  }
  return url;
}
