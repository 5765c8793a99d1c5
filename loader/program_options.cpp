#include "loader/program_options.h"

#include "platform/error.h"

namespace kiln {

namespace {
constexpr const char* kUsage =
    "Usage: kiln_ftp [--config FILE] [--port N] [--run FILE | --upload ADDRESS]";

[[noreturn]] void Refuse(const std::string& why) { throw platform::Error(why + "\n" + kUsage); }
}  // namespace

ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments) {
  ProgramOptions options;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& option = arguments[index];
    if (option != "--config" && option != "--port" && option != "--run" && option != "--upload")
      Refuse("Unknown option " + option);
    if (index + 1 >= arguments.size() || arguments[index + 1].empty())
      Refuse(option + " needs a value");
    const std::string& value = arguments[++index];
    if (option == "--config") {
      options.ConfigFile = value;
    } else if (option == "--port") {
      if (value.size() > 5 || value.find_first_not_of("0123456789") != std::string::npos ||
          std::stoi(value) < 1 || std::stoi(value) > 65535)
        Refuse("Not a port number: " + value);
      options.Port = static_cast<std::uint16_t>(std::stoi(value));
    } else if (option == "--run") {
      options.RunFile = value;
    } else {
      options.UploadAddress = value;
    }
  }
  if (!options.RunFile.empty() && !options.UploadAddress.empty())
    Refuse("--run and --upload exclude each other");
  return options;
}

}  // namespace kiln
