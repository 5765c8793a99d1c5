#include "loader/program_options.h"

#include "loader/settings.h"
#include "platform/core/error.h"

namespace kiln {

namespace {
constexpr const char* kUsage =
    "Usage: kiln_ftp [--config FILE] [--port N] [--run FILE [--stop-on-error] | --upload ADDRESS]";

[[noreturn]] void Refuse(const std::string& why) { throw platform::Error(why + "\n" + kUsage); }
}  // namespace

const char* const kProgramVersion = "kiln_ftp (Kiln FTP Download) " KILN_FTP_FILE_VERSION "\n";

const std::string kProgramHelp = std::string(kUsage) +
    "\n"
    "Sends a unit its software over FTP: the files bin\\zip.cof and disk.zip (fixed upload),\n"
    "or the commands of a command file. Without --run or --upload it opens its window.\n\n"
    "  --config FILE    settings file (default kiln_ftp\\settings.ini in %APPDATA% on\n"
    "                   Windows, kiln_ftp/settings.ini in $XDG_CONFIG_HOME or ~/.config\n"
    "                   elsewhere), created with the defaults when missing:\n"
    "                   [login] user=lantern password=mango,\n"
    "                   [ftp] port=21 timeout_ms=5000 (each wait for the unit)\n"
    "  --port N         FTP port for this run instead of the setting\n"
    "  --run FILE       carry out a command file without a window\n"
    "  --stop-on-error  with --run: end the run at the first failed step\n"
    "  --upload ADDR    the fixed upload to the unit at ADDR without a window\n"
    "  -h, --help       this text\n"
    "  --version        the program's version\n\n"
    "FTP_IP.LST, in the working directory, is the window's unit list: one entry a line (an\n"
    "IPv4 address or a command file's name), used exactly as written; empty lines are\n"
    "skipped. An entry typed in the window is appended once its leading zeros are dropped.\n"
    "An entry that names an existing file is run as a command file; '\\' separates folders.\n\n"
    "A command file holds one command a line: the command word (any case) and up to two\n"
    "arguments, separated by blanks; later words are ignored. Each step is logged first:\n"
    "  USER name         log in as name from now on          logs \"USER name\"\n"
    "  PASS password     use password from now on            logs \"PASS ********\"\n"
    "  CONNECT address   log out of an open unit (\"QUIT\"), then connect and log in\n"
    "                                                        logs \"CONNECT address\"\n"
    "  CD folder         change the unit's folder            logs \"CD folder\"\n"
    "  STOR file [name]  store the local file as name (default: its own name)\n"
    "                                                        logs \"STOR file name\"\n"
    "  XRST argument     the unit's reset command            logs \"XRST argument\"\n"
    "  QUIT              log out of the unit                 logs \"QUIT\"\n"
    "CD, STOR, XRST and QUIT count only while connected. Any other line is a remark, echoed\n"
    "as \"<<< line >>>\". The unit's replies follow each step. A failed step is logged and\n"
    "the run goes on with the next line (after a failed CONNECT the unit commands are\n"
    "remarks until a CONNECT succeeds); --stop-on-error ends the run instead. An open\n"
    "connection is closed at the end (\"AUTO QUIT\"). Example:\n"
    "  CONNECT 192.168.1.20\n"
    "  CD bin\n"
    "  STOR firmware\\zip.cof zip.cof\n"
    "  XRST 1\n"
    "  QUIT\n\n"
    "Without a window the log goes to standard output and the progress to standard error;\n"
    "the exit code is 0 when every step worked, 1 when one failed, 2 for a bad command line\n"
    "or settings file.\n";

ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments) {
  ProgramOptions options;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& option = arguments[index];
    if (option == "--help" || option == "-h") {
      options.Help = true;
      continue;
    }
    if (option == "--version") {
      options.Version = true;
      continue;
    }
    if (option == "--stop-on-error") {
      options.StopOnError = true;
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
  if (options.StopOnError && options.RunFile.empty()) Refuse("--stop-on-error goes with --run");
  return options;
}

}  // namespace kiln
