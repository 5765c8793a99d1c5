#pragma once
// The arguments of a command line as the options' readers take them, one after another: an
// option's name, then the values it takes.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class OptionReader {
 public:
  explicit OptionReader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  bool AtEnd() const { return next_ >= arguments_.size(); }
  // The next argument, as the name of an option.
  const std::string& TakeName() { return arguments_[next_++]; }

  // The next argument as a value. Left out when none is left, or when the next argument is an
  // option (it starts with "--") and freeText is false: then OptionInTheWay() names it.
  std::optional<std::string> TakeValue(bool freeText = false);
  // The next argument when one is left and accept(it) holds; otherwise nothing is taken.
  std::optional<std::string> TakeValueIf(const std::function<bool(const std::string&)>& accept);

  // The option that stood where the last missing value should have been, or empty.
  const std::string& OptionInTheWay() const { return optionInTheWay_; }

 private:
  const std::vector<std::string>& arguments_;
  std::size_t next_ = 0;
  std::string optionInTheWay_;
};
