/*
 * Sends lookups through one process-wide resolver slot; while it is empty, the system's resolver
 * answers.
 */
#include "platform/net/host_names.h"

#include <utility>

namespace platform {

namespace {
HostNameResolver& InstalledResolver() {
  static HostNameResolver resolver;
  return resolver;
}
}  // namespace

std::optional<std::string> LookUpHostName(const std::string& name) {
  if (const HostNameResolver& resolver = InstalledResolver()) return resolver(name);
  return ResolveHostName(name);
}

// Nested scopes must end in reverse order, since each puts back the resolver it found.
ScopedHostNameResolver::ScopedHostNameResolver(HostNameResolver resolver)
    : previous_(std::exchange(InstalledResolver(), std::move(resolver))) {}

ScopedHostNameResolver::~ScopedHostNameResolver() { InstalledResolver() = std::move(previous_); }

}  // namespace platform
