/*
 * Serves one control connection as a loop: a line is read, logged, split into verb and argument,
 * and answered. The login, the working directory and the announced data endpoint are kept between
 * commands. A transfer takes two commands: PORT or PASV stores the endpoint, then STOR, LIST or
 * NLST sends 150, opens the connection through OpenData, which uses the endpoint up, and sends a
 * final reply. A platform::Error that escapes a handler ends Run.
 */
#include "tools/unitsim/ftp_session.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/core/error.h"

namespace unitsim {
namespace {

// Short, because ReadLine looks at the stop signal and the idle limit only between receives.
constexpr int kPollMs = 200;
constexpr int kReplyTimeoutMs = 5000;
constexpr int kDataTimeoutMs = 10000;
constexpr auto kIdleTimeout = std::chrono::seconds(60);
constexpr std::size_t kMaxLineBytes = 4096;

std::string Upper(std::string text) {
  // The cast matters because toupper is undefined for negative char values.
  for (char& character : text) character = char(std::toupper(static_cast<unsigned char>(character)));
  return text;
}

// "h1,h2,h3,h4,p1,p2" as an address and a port.
std::optional<std::pair<std::string, std::uint16_t>> ParseHostPort(const std::string& text) {
  int numbers[6];
  char tail;
  // The trailing %c catches extra text: "1,2,3,4,5,6x" converts seven items instead of six and is
  // refused.
  if (std::sscanf(text.c_str(), "%d,%d,%d,%d,%d,%d%c", &numbers[0], &numbers[1], &numbers[2],
                  &numbers[3], &numbers[4], &numbers[5], &tail) != 6)
    return std::nullopt;
  // The range check also keeps the port within 16 bits, as 255 * 256 + 255 is 65535. The pair 4,1
  // means port 1025.
  for (const int number : numbers)
    if (number < 0 || number > 255) return std::nullopt;
  const std::string address = std::to_string(numbers[0]) + "." + std::to_string(numbers[1]) + "." +
                              std::to_string(numbers[2]) + "." + std::to_string(numbers[3]);
  return std::pair{address, std::uint16_t(numbers[4] * 256 + numbers[5])};
}

std::filesystem::path OnDisk(const std::string& root, const UnitPath& path) {
  std::filesystem::path result(root);
  for (const std::string& component : path) result /= component;
  return result;
}

}  // namespace

FtpSession::FtpSession(platform::BlockingSocket& control, const UnitConfig& config,
                       RequestLog& log, StopSignal& stop)
    : control_(control), config_(config), log_(log), stop_(stop) {}

void FtpSession::Run() {
  try {
    Reply(220, "unitsim FTP server ready");
    long commands = 0;
    while (const std::optional<std::string> line = ReadLine()) {
      log_.Line(LoggedFtpCommand(*line));
      const auto space = line->find(' ');
      // Without a space the count is npos and the whole line becomes the verb. Only the first
      // space splits, so "STOR a b.jpg" keeps "a b.jpg" as its argument.
      const std::string verb = Upper(line->substr(0, space));
      const std::string argument = space == std::string::npos ? "" : line->substr(space + 1);
      if (!Handle(verb, argument)) return;
      // The command is answered before the drop: with a limit of 3, the third reply is still sent.
      // A limit of zero or less turns this off.
      if (config_.FtpDropAfterCommands > 0 && ++commands >= config_.FtpDropAfterCommands) return;
    }
  } catch (const platform::Error&) {
    // The client went away; the session simply ends.
  } catch (const std::exception&) {
    // A file-system failure ends this session, never the whole unit.
  }
}

std::optional<std::string> FtpSession::ReadLine() {
  // The limit covers one whole line and is set once per call, so a client that sends single bytes
  // does not extend it.
  const auto idleUntil = std::chrono::steady_clock::now() + kIdleTimeout;
  while (true) {
    // Buffered bytes are searched before the socket is read, so several commands that arrive
    // together are served one after another.
    const auto lineFeed = pending_.find('\n');
    if (lineFeed != std::string::npos) {
      std::string line = pending_.substr(0, lineFeed);
      pending_.erase(0, lineFeed + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    if (stop_.Stopped() || pending_.size() > kMaxLineBytes ||
        std::chrono::steady_clock::now() > idleUntil)
      return std::nullopt;
    char buffer[1024];
    const long count = control_.Receive(buffer, sizeof buffer, kPollMs);
    // Zero means the client closed, and an unfinished line is dropped. A negative count means
    // nothing came within the poll, so the loop goes round again.
    if (count == 0) return std::nullopt;
    if (count > 0) pending_.append(buffer, std::size_t(count));
  }
}

void FtpSession::Reply(int code, const std::string& text) {
  control_.SendAll(std::to_string(code) + " " + text + "\r\n", kReplyTimeoutMs);
}

bool FtpSession::Handle(const std::string& verb, const std::string& argument) {
  if (verb == "QUIT") {
    Reply(221, "Goodbye");
    return false;
  }
  if (verb == "USER") {
    user_ = argument;
    // A new USER cancels an earlier login until its own PASS succeeds.
    loggedIn_ = false;
    Reply(331, "Password required");
    return true;
  }
  if (verb == "PASS") {
    if (!user_) {
      Reply(503, "Login with USER first");
    } else if (config_.FtpRefuseLogin || *user_ != config_.FtpUser ||
               argument != config_.FtpPassword) {
      // After a refusal the client must start again with USER; another PASS alone gets 503.
      user_.reset();
      stop_.WaitUntil(std::chrono::steady_clock::now() +
                      std::chrono::milliseconds(config_.FtpRefusalDelayMs));
      Reply(530, "Login incorrect");
    } else {
      loggedIn_ = true;
      Reply(230, "User logged in");
    }
    return true;
  }
  // Commands below this point need a login. QUIT, USER and PASS are handled above so that they
  // work without one.
  if (!loggedIn_) {
    Reply(530, "Please log in with USER and PASS");
    return true;
  }
  if (verb == "SYST") Reply(215, "UNIX Type: L8");
  else if (verb == "NOOP") Reply(200, "OK");
  else if (verb == "PWD" || verb == "XPWD")
    Reply(257, "\"" + UnitPathText(directory_) + "\" is the current directory");
  else if (verb == "CWD") HandleChangeDirectory(argument);
  else if (verb == "CDUP") HandleChangeDirectory("..");
  else if (verb == "TYPE") {
    // The type is acknowledged but not stored; transfers move bytes the same way under each
    // accepted type.
    const std::string type = Upper(argument);
    if (type == "I" || type == "A" || type == "L 8" || type == "A N") Reply(200, "Type set to " + type);
    else Reply(504, "Type not supported");
  } else if (verb == "MODE") {
    Upper(argument) == "S" ? Reply(200, "Mode set to S") : Reply(504, "Mode not supported");
  } else if (verb == "STRU") {
    Upper(argument) == "F" ? Reply(200, "Structure set to F") : Reply(504, "Structure not supported");
  } else if (verb == "PORT") HandlePort(argument);
  else if (verb == "PASV") HandlePassive();
  else if (verb == "STOR") HandleStore(argument);
  else if (verb == "LIST" || verb == "NLST") HandleList(verb);
  else if (verb == "XRST") {
    // XRST changes no state; the argument and the configuration only choose the reply.
    if (argument.empty()) Reply(501, "XRST needs an argument");
    else if (config_.XrstFail) Reply(550, "XRST failed");
    else Reply(200, "XRST " + argument + " done");
  } else Reply(502, "Command not implemented");
  return true;
}

void FtpSession::HandleChangeDirectory(const std::string& argument) {
  const std::optional<UnitPath> path = ResolveUnitPath(directory_, argument);
  std::error_code error;
  // With the error_code overload, a failed lookup counts as "not a directory" instead of throwing
  // and ending the session. The working directory changes only after this check.
  if (!path || !std::filesystem::is_directory(OnDisk(config_.FtpRoot, *path), error)) {
    Reply(550, "No such directory");
    return;
  }
  directory_ = *path;
  Reply(250, "Directory changed to " + UnitPathText(directory_));
}

void FtpSession::HandlePort(const std::string& argument) {
  const auto target = ParseHostPort(argument);
  if (!target) {
    Reply(501, "Syntax error in PORT");
    return;
  }
  // Data goes back to the client's own address only, never to a third host.
  if (target->first != control_.PeerAddress()) {
    Reply(504, "PORT to another host refused");
    return;
  }
  // PORT and PASV each clear the other's endpoint, so the latest command decides how OpenData
  // connects.
  passive_.reset();
  activeTarget_ = target;
  Reply(200, "PORT command successful");
}

void FtpSession::HandlePassive() {
  activeTarget_.reset();
  passive_ = std::make_unique<platform::TcpListener>();
  const std::string address = control_.LocalAddress();
  // Port 0 lets the system pick a free port, so the number can be read only after Listen.
  passive_->Listen(address, 0, 1);
  std::string numbers = address;
  std::replace(numbers.begin(), numbers.end(), '.', ',');
  const std::uint16_t port = passive_->Port();
  // The port goes out as two decimal bytes: 50000 becomes 195,80, since 195 * 256 + 80 is 50000.
  // ParseHostPort reads the same form.
  Reply(227, "Entering Passive Mode (" + numbers + "," + std::to_string(port / 256) + "," +
                 std::to_string(port % 256) + ")");
}

std::unique_ptr<platform::BlockingSocket> FtpSession::OpenData() {
  std::unique_ptr<platform::BlockingSocket> data;
  try {
    if (activeTarget_) {
      data = std::make_unique<platform::BlockingSocket>();
      // From the address the client reached us on, so a client that checks who connects back
      // (as the loader does) sees its server.
      data->SetLocalAddress(control_.LocalAddress());
      data->Connect(activeTarget_->first, activeTarget_->second, kDataTimeoutMs);
    } else if (passive_) {
      data = passive_->Accept(kDataTimeoutMs);
      // A connection from an address other than the control client's is dropped, and the caller
      // then reports that no data connection opened.
      if (data && data->PeerAddress() != control_.PeerAddress()) data.reset();
    }
  } catch (const platform::Error&) {
    data.reset();
  }
  // An endpoint serves one attempt, successful or not, so each transfer needs its own PORT or
  // PASV.
  activeTarget_.reset();
  passive_.reset();
  return data;
}

void FtpSession::HandleStore(const std::string& argument) {
  const std::optional<UnitPath> path = ResolveUnitPath(directory_, argument);
  // An empty path is the top directory itself, which cannot be a file to store.
  if (!path || path->empty()) {
    Reply(553, "File name not allowed");
    return;
  }
  if (config_.FtpRefuseStor) {
    Reply(550, "Permission denied");
    return;
  }
  if (!activeTarget_ && !passive_) {
    Reply(425, "Use PORT or PASV first");
    return;
  }
  const std::filesystem::path file = OnDisk(config_.FtpRoot, *path);
  std::error_code error;
  // A failure here is not checked, because opening the file below then fails too and gives the 553
  // reply.
  std::filesystem::create_directories(file.parent_path(), error);
  // Received into a side file and renamed at the end, so a broken transfer leaves no torn file.
  std::filesystem::path partial = file;
  // Appends to the file name itself, so a.jpg is received as a.jpg.part in the same directory,
  // where a rename is enough to finish it.
  partial += ".part";
  std::ofstream out(partial, std::ios::binary | std::ios::trunc);
  const auto abandon = [&](int code, const std::string& text) {
    // The stream is closed before the removal because Windows does not normally delete a file that
    // is still open.
    out.close();
    std::filesystem::remove(partial, error);
    Reply(code, text);
  };
  if (!out) {
    // OpenData is not reached on this path, so the announced endpoint is discarded here.
    activeTarget_.reset();
    passive_.reset();
    Reply(553, "Cannot create file");
    return;
  }
  Reply(150, "Opening data connection for " + UnitPathText(*path));
  const std::unique_ptr<platform::BlockingSocket> data = OpenData();
  if (!data) {
    abandon(425, "Cannot open data connection");
    return;
  }
  try {
    char buffer[65536];
    long count;
    // The sender marks the end of the file by closing the data connection, so zero is the normal
    // way out. A negative count means the sender stayed silent for the whole timeout.
    while ((count = data->Receive(buffer, sizeof buffer, kDataTimeoutMs)) != 0) {
      if (count < 0 || stop_.Stopped()) {
        abandon(426, "Transfer aborted");
        return;
      }
      out.write(buffer, count);
    }
  } catch (const platform::Error&) {
    abandon(426, "Connection closed; transfer aborted");
    return;
  }
  out.close();
  // Stream errors stick, so this one test covers every write in the loop as well as the final
  // flush in close.
  if (!out) {
    abandon(451, "Write failed");
    return;
  }
  // The rename comes after the close, when all bytes are written out, and replaces an earlier file
  // of the same name.
  std::filesystem::rename(partial, file, error);
  if (error) abandon(451, "Write failed");
  else Reply(226, "Transfer complete");
}

void FtpSession::HandleList(const std::string& verb) {
  if (!activeTarget_ && !passive_) {
    Reply(425, "Use PORT or PASV first");
    return;
  }
  std::string listing;
  std::error_code error;
  // If the directory cannot be opened, the iterator starts at its end and the client gets an empty
  // listing.
  for (const auto& entry :
       std::filesystem::directory_iterator(OnDisk(config_.FtpRoot, directory_), error)) {
    const std::string name = entry.path().filename().string();
    if (verb == "NLST") listing += name + "\r\n";
    else
      listing += std::string(entry.is_directory() ? "d" : "-") + "rw-r--r-- 1 unit unit " +
                 std::to_string(entry.is_regular_file() ? entry.file_size(error) : 0) +
                 " Jan 01 00:00 " + name + "\r\n";
  }
  Reply(150, "Opening data connection for the listing");
  const std::unique_ptr<platform::BlockingSocket> data = OpenData();
  if (!data) {
    Reply(425, "Cannot open data connection");
    return;
  }
  try {
    data->SendAll(listing, kDataTimeoutMs);
  } catch (const platform::Error&) {
    Reply(426, "Transfer aborted");
    return;
  }
  // Closing the connection tells the client that the listing is complete, so it comes before the
  // 226 reply.
  data->Close();
  Reply(226, "Transfer complete");
}

}  // namespace unitsim
