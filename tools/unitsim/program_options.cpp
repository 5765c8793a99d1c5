#include "tools/unitsim/program_options.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <map>

namespace unitsim {
namespace {

bool ToLong(const std::string& text, long minimum, long maximum, long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= minimum &&
         value <= maximum;
}

bool ToDouble(const std::string& text, double& value) {
  try {
    std::size_t used = 0;
    value = std::stod(text, &used);
    return used == text.size() && value > 0 && value <= 1000;
  } catch (const std::exception&) {
    return false;
  }
}

bool LoadNames(const std::string& path, std::vector<std::string>& names) {
  std::ifstream file(path);
  if (!file) return false;
  std::string line;
  while (std::getline(file, line)) {
    std::erase_if(line, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
    names.push_back(line);
  }
  return true;
}

}  // namespace

std::string VersionText() { return "unitsim (Pushcam simulated unit) " PUSHCAM_VERSION "\n"; }

std::string HelpText() {
  return R"(Usage: unitsim [options]
A simulated recorder unit: its web server (picture streams) and its FTP server.
It prints the ports it listens on first ("http ADDR:PORT", "ftp ADDR:PORT") and runs
until SIGINT or SIGTERM.

  --bind ADDR            address to listen on (default 127.0.0.1)
  --http-port P          web server port, 0 picks a free one (default 0)
  --ftp-port Q           FTP server port, 0 picks a free one (default 0)
  --dialect D            talmor (text details header in a comment segment),
                         quillonlite or quillon (binary "Quillon" APP0 header);
                         default quillon. Requests of every dialect are answered.
  --cameras N            number of cameras, 1 to 16 (default 16)
  --fps F                pictures per second per stream (default 25)
  --names FILE           camera names, one a line (default "Camera N")
  --user U               user name for the web streams (asks Basic authorization)
                         and for the FTP login (default FTP login "lantern")
  --password W           password to go with --user (default FTP password "mango")
  --ftp-root DIR         folder that stands for the unit's disk (default .)
  --log FILE             log every request, header and FTP command line; credentials
                         are never written (Authorization present/absent, PASS ********)
  -h, --help             this text
  --version              the program's version

Picture sizes by the quality word of a request: hi 704x576, med 704x288, lo 352x288
(no or another word: hi). Pictures show the camera number and the time.

Web server faults:
  --close-after N        close each stream after N pictures
  --stall-after N        stop sending after N pictures, keeping the connection open
  --rate BYTES_PER_S     send each stream at most this many bytes per second
  --chunk BYTES          send in pieces of this size
  --split-markers        end sends between a marker's FF and its code byte
  --garbage              send bytes before the status line
  --status CODE          answer streams with this status code instead of 200
  --big                  pictures larger than 102,400 bytes
  --no-details           pictures without details header
  --pictures FILE        serve the pictures of a multipart or MJPEG recording in turn
FTP server faults:
  --xrst-fail            answer XRST with an error
  --ftp-refuse-login     refuse every login
  --ftp-refuse-stor      refuse every STOR
  --ftp-drop-after N     close the control connection after N commands
  --ftp-refusal-delay MS answer a refused login only after MS milliseconds, as servers
                         do against password guessing
)";
}

ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments) {
  ProgramOptions result;
  UnitConfig& config = result.Config;
  bool userGiven = false, passwordGiven = false;
  long number = 0;
  const auto port = [&](std::uint16_t& target) {
    return [&target, &number](const std::string& value) {
      if (!ToLong(value, 0, 65535, number)) return false;
      target = std::uint16_t(number);
      return true;
    };
  };
  const auto count = [&number](long& target, long minimum) {
    return [&target, &number, minimum](const std::string& value) {
      if (!ToLong(value, minimum, 1L << 30, number)) return false;
      target = number;
      return true;
    };
  };
  const auto text = [](std::string& target) {
    return [&target](const std::string& value) {
      target = value;
      return true;
    };
  };
  long cameras = config.Cameras, status = config.StatusCode;
  const std::map<std::string, std::function<bool(const std::string&)>> withValue = {
      {"--bind", text(config.BindAddress)},
      {"--http-port", port(config.HttpPort)},
      {"--ftp-port", port(config.FtpPort)},
      {"--dialect",
       [&](const std::string& value) {
         if (value == "talmor") config.RequestDialect = Dialect::Talmor;
         else if (value == "quillonlite") config.RequestDialect = Dialect::QuillonLite;
         else if (value == "quillon") config.RequestDialect = Dialect::Quillon;
         else return false;
         return true;
       }},
      {"--cameras", [&](const std::string& value) { return ToLong(value, 1, 16, cameras); }},
      {"--fps", [&](const std::string& value) { return ToDouble(value, config.PicturesPerSecond); }},
      {"--names", [&](const std::string& value) { return LoadNames(value, config.CameraNames); }},
      {"--user",
       [&](const std::string& value) {
         config.WebUser = config.FtpUser = value;
         return userGiven = true;
       }},
      {"--password",
       [&](const std::string& value) {
         config.WebPassword = config.FtpPassword = value;
         return passwordGiven = true;
       }},
      {"--ftp-root", text(config.FtpRoot)},
      {"--pictures", text(config.RecordedPicturesPath)},
      {"--log", text(config.LogPath)},
      {"--close-after", count(config.CloseAfterPictures, 1)},
      {"--stall-after", count(config.StallAfterPictures, 1)},
      {"--rate", count(config.BytesPerSecond, 1)},
      {"--chunk", count(config.ChunkBytes, 1)},
      {"--status", [&](const std::string& value) { return ToLong(value, 100, 999, status); }},
      {"--ftp-drop-after", count(config.FtpDropAfterCommands, 1)},
      {"--ftp-refusal-delay", count(config.FtpRefusalDelayMs, 1)},
  };
  const std::map<std::string, bool*> flags = {
      {"--split-markers", &config.SplitMarkers},   {"--garbage", &config.GarbageBeforeStatus},
      {"--big", &config.BigPictures},              {"--no-details", &config.NoDetails},
      {"--xrst-fail", &config.XrstFail},           {"--ftp-refuse-login", &config.FtpRefuseLogin},
      {"--ftp-refuse-stor", &config.FtpRefuseStor},
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option == "--help" || option == "-h") {
      result.ShowHelp = true;
    } else if (option == "--version") {
      result.ShowVersion = true;
    } else if (const auto flag = flags.find(option); flag != flags.end()) {
      *flag->second = true;
    } else if (const auto parser = withValue.find(option); parser != withValue.end()) {
      if (i + 1 >= arguments.size()) {
        result.Error = option + " needs a value";
        return result;
      }
      const std::string& value = arguments[++i];
      if (!parser->second(value)) {
        result.Error = "Bad value for " + option + ": " + value;
        return result;
      }
    } else {
      result.Error = "Unknown option " + option;
      return result;
    }
  }
  if (userGiven != passwordGiven) result.Error = "--user and --password go together";
  config.Cameras = int(cameras);
  config.StatusCode = int(status);
  return result;
}

}  // namespace unitsim
