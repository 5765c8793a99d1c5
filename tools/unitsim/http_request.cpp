/*
 * Works on request text already received. RequestHeadLength tells the caller when a whole head has
 * arrived, and ParseHttpRequest then splits that many bytes into an HttpRequest that owns copies
 * of its strings. Parameter, Header and CarriesCredentials look things up in the result.
 * Incomplete or malformed input is reported through nullopt, not by throwing.
 */
#include "tools/unitsim/http_request.h"

#include <algorithm>
#include <cctype>

namespace unitsim {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts keep tolower defined for bytes above 127.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

void ParseQuery(std::string_view query, std::map<std::string, std::string>& parameters) {
  while (!query.empty()) {
    // For the last pair find gives npos, which min turns into the remaining length.
    const auto end = std::min(query.find('&'), query.size());
    const std::string_view pair = query.substr(0, end);
    if (!pair.empty()) {
      // Only the first '=' splits, so "a=b=c" stores "b=c" under "a". Names and values are kept as
      // sent, without percent-decoding.
      const auto equals = pair.find('=');
      if (equals == std::string_view::npos)
        parameters[std::string(pair)] = "";
      else
        parameters[std::string(pair.substr(0, equals))] = std::string(pair.substr(equals + 1));
    }
    // Clamped because removing more than the view holds is undefined; after the last pair this
    // leaves it empty and ends the loop.
    query.remove_prefix(std::min(end + 1, query.size()));
  }
}

}  // namespace

// Null means the name is absent, while a name given without a value points to an empty string. The
// pointer refers into Parameters and lasts only as long as that entry.
const std::string* HttpRequest::Parameter(const std::string& name) const {
  const auto found = Parameters.find(name);
  return found == Parameters.end() ? nullptr : &found->second;
}

std::optional<std::string> HttpRequest::Header(std::string_view name) const {
  for (const std::string& line : HeaderLines) {
    const auto colon = line.find(':');
    // Lines without a colon are skipped.
    if (colon != std::string::npos && EqualsIgnoringCase(Trim(line.substr(0, colon)), name))
      return Trim(std::string_view(line).substr(colon + 1));
  }
  return std::nullopt;
}

// For "GET / HTTP/1.0" followed by two CR LF pairs, the second line starts at 16, its line feed is
// at 17, and the result is 18. Bytes after the head do not affect the result.
std::optional<std::size_t> RequestHeadLength(std::string_view received) {
  std::size_t lineStart = 0;
  while (true) {
    const auto lineFeed = received.find('\n', lineStart);
    if (lineFeed == std::string_view::npos) return std::nullopt;
    std::string_view line = received.substr(lineStart, lineFeed - lineStart);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // An empty line ends the head, but not before the request line itself.
    if (line.empty() && lineStart > 0) return lineFeed + 1;
    lineStart = lineFeed + 1;
  }
}

std::optional<HttpRequest> ParseHttpRequest(std::string_view head) {
  HttpRequest request;
  bool first = true;
  while (!head.empty()) {
    const auto lineFeed = std::min(head.find('\n'), head.size());
    std::string_view line = head.substr(0, lineFeed);
    head.remove_prefix(std::min(lineFeed + 1, head.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      request.RequestLine = std::string(line);
      first = false;
    } else if (!line.empty()) {
      request.HeaderLines.emplace_back(line);
    }
  }
  const std::string& requestLine = request.RequestLine;
  const auto space = requestLine.find(' ');
  // A space at position 0 would leave the method empty, so it is refused as well.
  if (space == std::string::npos || space == 0) return std::nullopt;
  // Without a second space the target runs to the end of the line, so "GET /x" with no version is
  // accepted.
  const auto targetEnd = std::min(requestLine.find(' ', space + 1), requestLine.size());
  const std::string target = requestLine.substr(space + 1, targetEnd - space - 1);
  if (target.empty()) return std::nullopt;
  request.Method = requestLine.substr(0, space);
  const auto question = target.find('?');
  request.Path = target.substr(0, question);
  if (question != std::string::npos)
    ParseQuery(std::string_view(target).substr(question + 1), request.Parameters);
  return request;
}

std::string Base64Encode(std::string_view plain) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string encoded;
  // Each group of three bytes becomes 24 bits, cut into four 6-bit indexes. A short last group is
  // filled with zero bits, and its unused places become '='. "Ma" gives the group 4D6100, the
  // indexes 19, 22 and 4, and so "TWE=".
  for (std::size_t i = 0; i < plain.size(); i += 3) {
    const std::size_t left = std::min<std::size_t>(3, plain.size() - i);
    unsigned group = 0;
    for (std::size_t k = 0; k < 3; ++k)
      group = (group << 8) | (k < left ? static_cast<unsigned char>(plain[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k)
      encoded += k <= left ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
  }
  return encoded;
}

bool CarriesCredentials(const HttpRequest& request, const std::string& user,
                        const std::string& password) {
  const std::optional<std::string> value = request.Header("Authorization");
  if (!value) return false;
  const auto space = value->find(' ');
  if (space == std::string::npos || !EqualsIgnoringCase(value->substr(0, space), "Basic"))
    return false;
  // The expected pair is encoded rather than the received text decoded, so no decoder or handling
  // of malformed Base64 is needed.
  return Trim(std::string_view(*value).substr(space + 1)) == Base64Encode(user + ":" + password);
}

}  // namespace unitsim
