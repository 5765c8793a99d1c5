#pragma once
// A small FTP server for tests, on its own thread: one login, CWD, TYPE, PORT + STOR (active
// mode, binary type only), XRST and QUIT, with faults that can be switched on (refused STOR, a
// drop after some bytes, the greeting, the replies after a file's data). It records every command line and
// every stored file.
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/error.h"
#include "platform/net/blocking_socket.h"

namespace ftp_test {

struct FtpTestServerOptions {
  std::string Address = "127.0.0.1";
  std::string User = "lantern";
  std::string Password = "mango";
  bool RefuseStor = false;
  long DropAfterBytes = -1;  // closes data and control connection after this many bytes
  std::string Greeting = "220 ready";
  // Sent once a stored file's data has arrived.
  std::vector<std::string> RepliesAfterData = {"226 transfer complete"};
};

class FtpTestServer {
 public:
  using Options = FtpTestServerOptions;

  explicit FtpTestServer(Options options = Options()) : options_(std::move(options)) {
    listener_.Listen(options_.Address, 0);
    thread_ = std::thread([this] { Serve(); });
  }
  ~FtpTestServer() {
    stop_ = true;
    thread_.join();
  }

  std::uint16_t Port() const { return listener_.Port(); }
  const std::string& Address() const { return options_.Address; }
  std::vector<std::string> Commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
  }
  std::map<std::string, std::string> Files() const {
    std::lock_guard lock(mutex_);
    return files_;
  }
  // Control connections that are still open.
  int OpenSessions() const { return openSessions_; }

 private:
  static constexpr int kWaitMs = 5000;
  Options options_;
  platform::TcpListener listener_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> openSessions_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> commands_;
  std::map<std::string, std::string> files_;

  void Serve() {
    while (!stop_) {
      std::unique_ptr<platform::BlockingSocket> control;
      try {
        control = listener_.Accept(20);
        if (!control) continue;
        ++openSessions_;
        Session(*control);
      } catch (const platform::Error&) {
      }
      if (control) --openSessions_;
    }
  }

  // One line, or "" when the client closed or the server is stopping.
  std::string ReadLine(platform::BlockingSocket& control, std::string& pending) {
    for (;;) {
      const auto end = pending.find("\r\n");
      if (end != std::string::npos) {
        std::string line = pending.substr(0, end);
        pending.erase(0, end + 2);
        return line;
      }
      if (stop_) return "";
      char buffer[512];
      const long count = control.Receive(buffer, sizeof buffer, 20);
      if (count == 0) return "";
      if (count > 0) pending.append(buffer, static_cast<std::size_t>(count));
    }
  }

  void Session(platform::BlockingSocket& control) {
    auto reply = [&](const std::string& text) { control.SendAll(text + "\r\n", kWaitMs); };
    reply(options_.Greeting);
    std::string pending, user, dataAddress;
    std::uint16_t dataPort = 0;
    bool loggedIn = false, binary = false;
    for (;;) {
      const std::string line = ReadLine(control, pending);
      if (line.empty()) return;
      {
        std::lock_guard lock(mutex_);
        commands_.push_back(line);
      }
      const auto space = line.find(' ');
      const std::string verb = line.substr(0, space);
      const std::string argument = space == std::string::npos ? "" : line.substr(space + 1);
      if (verb == "USER") {
        user = argument;
        reply("331 password please");
      } else if (verb == "PASS") {
        loggedIn = user == options_.User && argument == options_.Password;
        reply(loggedIn ? "230 logged in" : "530 Login incorrect.");
      } else if (verb == "QUIT") {
        reply("221 bye");
        return;
      } else if (!loggedIn) {
        reply("530 Please log in.");
      } else if (verb == "CWD") {
        reply("250 directory is " + argument);
      } else if (verb == "TYPE") {
        binary = argument == "I";
        reply("200 type " + argument);
      } else if (verb == "NOOP") {
        reply("200 ok");
      } else if (verb == "XRST") {
        reply("200 reset " + argument);
      } else if (verb == "PORT") {
        unsigned a, b, c, d, high, low;
        if (std::sscanf(argument.c_str(), "%u,%u,%u,%u,%u,%u", &a, &b, &c, &d, &high, &low) != 6) {
          reply("501 bad PORT");
          continue;
        }
        dataAddress = std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c) + "." +
                      std::to_string(d);
        dataPort = static_cast<std::uint16_t>(high * 256 + low);
        reply("200 PORT ok");
      } else if (verb == "STOR") {
        if (!binary) {
          reply("451 only binary transfers here");
          continue;
        }
        if (options_.RefuseStor) {
          reply("550 " + argument + ": Permission denied.");
          continue;
        }
        if (!Receive(control, reply, dataAddress, dataPort, argument)) return;
      } else {
        reply("500 unknown command " + verb);
      }
    }
  }

  // False when the session was dropped on purpose.
  template <class ReplyFn>
  bool Receive(platform::BlockingSocket& control, ReplyFn& reply, const std::string& address,
               std::uint16_t port, const std::string& name) {
    platform::BlockingSocket data;
    try {
      data.Connect(address, port, kWaitMs);
    } catch (const platform::Error&) {
      reply("425 cannot open data connection");
      return true;
    }
    reply("150 opening data connection");
    std::string content;
    char buffer[65536];
    for (;;) {
      const long count = data.Receive(buffer, sizeof buffer, kWaitMs);
      if (count <= 0) break;
      content.append(buffer, static_cast<std::size_t>(count));
      if (options_.DropAfterBytes >= 0 && static_cast<long>(content.size()) >= options_.DropAfterBytes) {
        data.Close();
        control.Close();
        return false;
      }
    }
    {
      std::lock_guard lock(mutex_);
      files_[name] = content;
    }
    for (const std::string& line : options_.RepliesAfterData) reply(line);
    return true;
  }
};

}  // namespace ftp_test
