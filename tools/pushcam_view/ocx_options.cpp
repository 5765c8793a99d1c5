/*
 * Collects the given options that a run under --ocx cannot honour and names them all in one
 * refusal.
 */
#include "tools/pushcam_view/ocx_options.h"

#include <utility>
#include <vector>

#include "tools/pushcam_view/options.h"

std::string OcxRefusal(const ViewOptions& options) {
  // The optionals are tested for presence, not content, so an empty --user is refused too.
  const std::pair<bool, const char*> given[] = {
      {options.Demo, "--demo"},
      {options.ScriptPath.has_value(), "--script"},
      {options.SavePagePath.has_value(), "--save-page"},
      {options.SnapshotPath.has_value(), "--snapshot"},
      {options.RecordPath.has_value(), "--record"},
      {options.TracePath.has_value(), "--trace"},
      {options.User.has_value(), "--user"},
      {options.Password.has_value(), "--password"},
      {options.HostsPath.has_value(), "--hosts"},
      {options.ReadTimeoutSeconds.has_value(), "--read-timeout"},
  };
  std::string names;
  // With --demo and --user given, names becomes "--demo, --user".
  for (const auto& [present, name] : given)
    if (present) names += (names.empty() ? "" : ", ") + std::string(name);
  if (names.empty()) return "";
  return "--ocx reaches the control through its automation interface only, which " + names +
         " need more of than puts: leave them out";
}
