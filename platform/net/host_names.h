#pragma once
// IPv4 address parsing and host-name resolution. Names are looked up through LookUpHostName,
// whose resolver can be replaced (tests, a hosts table), so no query need leave the machine.
#include <functional>
#include <optional>
#include <string>

namespace platform {

// True when text is a dotted IPv4 address such as "192.168.1.20", the whole text.
bool IsDottedIPv4(const std::string& text);

// The system's resolver (blocking): the first IPv4 address in dotted form, or empty on failure.
// A dotted address is its own result; a text with a NUL in it, or a number in one of the
// resolver's other numeric forms ("12345" for 0.0.48.57), is refused.
std::optional<std::string> ResolveHostName(const std::string& name);

// What every name of a unit is looked up with: the installed resolver, or ResolveHostName.
std::optional<std::string> LookUpHostName(const std::string& name);

using HostNameResolver = std::function<std::optional<std::string>(const std::string& name)>;

// Puts a resolver in place of the system's for LookUpHostName while it lives; the one before
// comes back afterwards. GUI thread only.
class ScopedHostNameResolver {
 public:
  explicit ScopedHostNameResolver(HostNameResolver resolver);
  ~ScopedHostNameResolver();
  ScopedHostNameResolver(const ScopedHostNameResolver&) = delete;
  ScopedHostNameResolver& operator=(const ScopedHostNameResolver&) = delete;

 private:
  HostNameResolver previous_;
};

}  // namespace platform
