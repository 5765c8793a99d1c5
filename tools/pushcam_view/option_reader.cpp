/*
 * Walks the argument list with one shared position, which moves only when an argument is really
 * taken.
 */
#include "tools/pushcam_view/option_reader.h"

std::optional<std::string> OptionReader::TakeValue(bool freeText) {
  optionInTheWay_.clear();
  if (AtEnd()) return std::nullopt;
  const std::string& next = arguments_[next_];
  if (!freeText && next.rfind("--", 0) == 0) {
    optionInTheWay_ = next;
    return std::nullopt;
  }
  ++next_;
  return next;
}

std::optional<std::string> OptionReader::TakeValueIf(const std::function<bool(const std::string&)>& accept) {
  // The end is tested first, so accept never sees a missing argument.
  if (AtEnd() || !accept(arguments_[next_])) return std::nullopt;
  return arguments_[next_++];
}
