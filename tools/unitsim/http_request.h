#pragma once
// The plain part of HTTP the unit needs: find the end of a request in the bytes received so
// far, split it into request line, target path, query parameters and header lines, and check
// Basic credentials. No sockets here.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace unitsim {

struct HttpRequest {
  std::string RequestLine;
  std::string Method;
  std::string Path;                               // target before '?'
  std::map<std::string, std::string> Parameters;  // query, by name; the last of a name wins
  std::vector<std::string> HeaderLines;           // as received, without line ends

  const std::string* Parameter(const std::string& name) const;
  // The value of the first header of that name (case-insensitive), trimmed.
  std::optional<std::string> Header(std::string_view name) const;
};

// Length of the request head (through the blank line) once it is complete, else nullopt.
// Accepts CR LF line ends and bare LF.
std::optional<std::size_t> RequestHeadLength(std::string_view received);

// Parses a complete request head; nullopt when the request line is not "METHOD TARGET ...".
std::optional<HttpRequest> ParseHttpRequest(std::string_view head);

std::string Base64Encode(std::string_view plain);

// True when the request carries "Authorization: Basic" with exactly user ":" password.
bool CarriesCredentials(const HttpRequest& request, const std::string& user,
                        const std::string& password);

}  // namespace unitsim
