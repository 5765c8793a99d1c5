#include "loader/program_options.h"

#include "loader/settings.h"
#include "platform/error.h"

namespace kiln {

namespace {
constexpr const char* kUsage =
    "Usage: kiln_ftp [--config FILE] [--port N] [--run FILE | --upload ADDRESS]";

[[noreturn]] void Refuse(const std::string& why) { throw platform::Error(why + "\n" + kUsage); }
}  // namespace

const char* const kProgramHelp =
    "Usage: kiln_ftp [--config FILE] [--port N] [--run FILE | --upload ADDRESS]\n"
    "Sends a unit its software over FTP: the files bin\\zip.cof and disk.zip (fixed upload),\n"
    "or the commands of a command file (USER, PASS, CONNECT, CD, STOR, XRST, QUIT).\n"
    "Without --run or --upload it opens its window.\n\n"
    "  --config FILE    settings file (default $XDG_CONFIG_HOME/kiln_ftp/settings.ini or\n"
    "                   ~/.config/kiln_ftp/settings.ini), created with the defaults when\n"
    "                   missing: [login] user=lantern password=mango, [ftp] port=21\n"
    "  --port N         FTP port for this run instead of the setting\n"
    "  --run FILE       carry out a command file without a window\n"
    "  --upload ADDR    the fixed upload to the unit at ADDR without a window\n"
    "  --help           this text\n\n"
    "Without a window the log goes to standard output and the progress to standard error;\n"
    "the exit code is 0 when every step worked, 1 when one failed, 2 for a bad command line.\n";

ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments) {
  ProgramOptions options;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& option = arguments[index];
    if (option == "--help") {
      options.Help = true;
      continue;
    }
    if (option != "--config" && option != "--port" && option != "--run" && option != "--upload")
      Refuse("Unknown option " + option);
    if (index + 1 >= arguments.size() || arguments[index + 1].empty())
      Refuse(option + " needs a value");
    const std::string& value = arguments[++index];
    if (option == "--config") {
      options.ConfigFile = value;
    } else if (option == "--port") {
      std::uint16_t port = 0;
      if (!ParsePort(value, port)) Refuse("Not a port number: " + value);
      options.Port = port;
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
