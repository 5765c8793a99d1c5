#include "platform/ftp/ftp_client.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/debug_output.h"
#include "platform/core/error.h"
#include "platform/ftp/ftp_reply_reader.h"
#include "platform/net/blocking_socket.h"
#include "platform/net/host_names.h"
#include "platform/net/socket_support.h"

namespace platform {

namespace {

// Each wait polls its socket for at most this long before handling window events again.
constexpr int kSliceMs = 20;
// Upload block: large enough that per-block overhead vanishes next to the copy itself, small
// enough to keep the window live on a slow link.
constexpr std::size_t kBlockSize = 64 * 1024;
// The data connection's send queue: a few milliseconds of a local network, a second of a slow
// unit. The system may double it.
constexpr int kDataSendBufferBytes = 256 * 1024;
// The end of a file that goes through the smallest queue (the system's minimum): longer than one
// segment, which a send may still join to what is queued.
constexpr std::int64_t kDrainStretchBytes = 2 * static_cast<std::int64_t>(kBlockSize);
constexpr int kSmallestSendBuffer = 1;

// A wait bounded by TimeOut, polled in slices.
class WaitLimit {
 public:
  explicit WaitLimit(int timeoutMs) : deadline_(std::max(timeoutMs, 0)) {}
  bool Passed() const { return deadline_.RemainingMs() == 0; }
  int SliceMs() const { return std::min(deadline_.RemainingMs(), kSliceMs); }

 private:
  socket_support::Deadline deadline_;
};

// A CR or LF inside an argument would let it smuggle further commands onto the connection.
void RefuseLineBreaks(const char* what, const std::string& value) {
  if (value.find_first_of("\r\n") != std::string::npos)
    throw Error(std::string(what) + " must not contain CR or LF");
}

std::string ForTrace(const std::string& line) {
  return line.rfind("PASS ", 0) == 0 ? "PASS ********" : line;
}

std::string NameWithoutDirectory(const std::string& path) {
  const auto separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

// "h1,h2,h3,h4,p1,p2" of a PORT command.
std::string PortArgument(std::string address, std::uint16_t port) {
  std::replace(address.begin(), address.end(), '.', ',');
  return address + "," + std::to_string(port >> 8) + "," + std::to_string(port & 0xFF);
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

struct FtpClient::Session {
  using Reply = FtpReplyReader::Reply;

  // Accepts the data connection of an active-mode transfer from the server's address only.
  class DataAcceptor {
   public:
    DataAcceptor(const std::string& localAddress, std::string serverAddress)
        : serverAddress_(std::move(serverAddress)) {
      listener_.Listen(localAddress, 0, 1);
    }
    std::uint16_t Port() const { return listener_.Port(); }
    BlockingSocket* Connection() const { return connection_.get(); }
    // Takes a pending connection, waiting at most waitMs for one.
    void Poll(int waitMs = 0) {
      while (!connection_) {
        auto candidate = listener_.Accept(waitMs);
        if (!candidate) return;
        if (candidate->PeerAddress() == serverAddress_) {
          connection_ = std::move(candidate);
          listener_.Close();
        } else {
          DebugOutput("FtpClient::RejectDataConnection " + candidate->PeerAddress());
        }
      }
    }

   private:
    TcpListener listener_;
    std::string serverAddress_;
    std::unique_ptr<BlockingSocket> connection_;
  };

  explicit Session(FtpClient& client) : client_(client) {}

  BlockingSocket Control;
  std::string ServerAddress;

  // Closes the connection, reports the failure and throws it.
  [[noreturn]] void Fail(const std::string& message) {
    Control.Close();
    FtpClient& client = client_;
    client.session_.reset();  // destroys this session: touch no member below
    DebugOutput("FtpClient::Error " + message);
    if (client.OnError) client.OnError(message);
    throw Error(message);
  }

  void SendLine(const std::string& line) {
    DebugOutput("FtpClient::Send " + ForTrace(line));
    try {
      Control.SendAll(line + "\r\n", client_.TimeOut);
    } catch (const Error& error) {
      Fail(error.Message());
    }
  }

  Reply Command(const std::string& line) {
    SendLine(line);
    return ReadReply();
  }

  // Reads one complete reply ("123-..." lines up to "123 ..."), accepting a pending data
  // connection meanwhile when an acceptor is given.
  Reply ReadReply(DataAcceptor* acceptor = nullptr) { return ReadReply(WaitLimit(client_.TimeOut), acceptor); }

  Reply ReadReply(const WaitLimit& limit, DataAcceptor* acceptor = nullptr) {
    Reply reply;
    for (;;) {
      switch (replies_.Take(reply)) {
        case FtpReplyReader::Outcome::Complete:
          DebugOutput("FtpClient::Reply " + reply.Line);
          client_.lastReply_ = reply.Line;
          return reply;
        case FtpReplyReader::Outcome::NotAReply:
          Fail("Not an FTP reply from " + client_.Host + ": " + reply.Line);
        case FtpReplyReader::Outcome::LineTooLong:
          // A server that sends no line end cannot make the reader grow for ever.
          Fail("Reply line too long from " + client_.Host);
        case FtpReplyReader::Outcome::NeedMore:
          break;
      }
      if (acceptor) acceptor->Poll();
      if (limit.Passed()) Fail("Timed out waiting for a reply from " + client_.Host);
      ReceiveSlice(limit);
    }
  }

  // A final reply: 4xx/5xx fail the operation, anything else completes it.
  void Complete(const Reply& reply) {
    if (reply.Code >= 400) Refuse(reply);
    if (client_.OnSuccess) client_.OnSuccess();
  }

  [[noreturn]] void Refuse(const Reply& reply) {
    if (client_.OnFailure) client_.OnFailure();
    throw Error(reply.Line);
  }

  // A reply that lets the operation go on: 4xx/5xx fail it, others are reported as status.
  void Proceed(const Reply& reply) {
    if (reply.Code >= 400) Refuse(reply);
    if (client_.OnStatus) client_.OnStatus();
  }

  // The reply that ends a wait with a preliminary one allowed first: the greeting, which a
  // server may precede with a 120, and the result of a transfer once its data is sent, which
  // may follow more 1xx replies. They are waited past, all within one time-out, so that the
  // final reply is the one taken and the replies stay in step with the commands.
  Reply ReadFinalReply() {
    const WaitLimit limit(client_.TimeOut);
    for (;;) {
      const Reply reply = ReadReply(limit);
      if (reply.Code < 100 || reply.Code >= 200) return reply;
      if (client_.OnStatus) client_.OnStatus();
    }
  }

  void Store(const std::string& localFile, const std::string& remoteName) {
    const std::string localPath = LocalFileName(localFile);
    std::error_code ignored;
    if (std::filesystem::is_directory(localPath, ignored))
      throw Error(localFile + ": " + std::strerror(EISDIR));
    UniqueFile file(std::fopen(localPath.c_str(), "rb"));
    if (!file) throw Error(localFile + ": " + std::strerror(errno));
    const auto size = std::filesystem::file_size(localPath, ignored);
    const std::int64_t total = ignored ? 0 : static_cast<std::int64_t>(size);

    // Files go as they are: the default type, ASCII, would let the server rewrite line ends.
    const Reply type = Command("TYPE I");
    if (type.Code >= 400) Refuse(type);
    DataAcceptor acceptor(Control.LocalAddress(), ServerAddress);
    SendLine("PORT " + PortArgument(Control.LocalAddress(), acceptor.Port()));
    Proceed(ReadReply(&acceptor));
    SendLine("STOR " + remoteName);
    const Reply opening = ReadReply(&acceptor);
    if (opening.Code < 100 || opening.Code >= 200) {
      if (opening.Code >= 400) Refuse(opening);
      Fail("No data transfer started by " + client_.Host + ": " + opening.Line);
    }
    Proceed(opening);
    const WaitLimit limit(client_.TimeOut);
    for (acceptor.Poll(); !acceptor.Connection(); acceptor.Poll(limit.SliceMs())) {
      if (limit.Passed()) Fail("Timed out waiting for the data connection from " + ServerAddress);
      ProcessEvents(0);
    }

    std::string sendError;
    {
      BlockingSocket& data = *acceptor.Connection();
      struct StopReport {
        FtpClient& client;
        ~StopReport() {
          if (client.OnTransactionStop) client.OnTransactionStop();
        }
      } stopReport{client_};
      sendError = SendFile(data, file.get(), total);
      data.Close();  // end of file for the server
    }
    const Reply result = ReadFinalReply();
    if (!sendError.empty() && result.Code < 400) Fail(sendError);
    // Only a 2xx says the file is stored.
    if (result.Code < 200 || result.Code >= 300) Refuse(result);
    if (client_.OnSuccess) client_.OnSuccess();
  }

 private:
  FtpClient& client_;
  FtpReplyReader replies_;

  void ReceiveSlice(const WaitLimit& limit) {
    char buffer[4096];
    long received = 0;
    try {
      received = Control.Receive(buffer, sizeof buffer, limit.SliceMs());
    } catch (const Error& error) {
      Fail(error.Message());
    }
    if (received == 0) Fail("Connection closed by " + client_.Host);
    if (received > 0) replies_.Append({buffer, static_cast<std::size_t>(received)});
    ProcessEvents(0);
  }

  // Sends the file in blocks, reporting progress; returns the error text of a failed send.
  // The send queue is kept short, so what it has taken is about what the server has read and
  // every wait shows the server's progress; its last stretch goes through the smallest queue,
  // so the send ends only once nearly all of the file has reached the server.
  std::string SendFile(BlockingSocket& data, std::FILE* file, std::int64_t total) {
    std::vector<char> block(kBlockSize);
    std::int64_t sent = 0;
    bool draining = false;
    // Handling window events costs far more than sending a block: once a slice is enough.
    auto nextEvents = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSliceMs);
    if (total == 0 && client_.OnPacketSent) client_.OnPacketSent(0, 0);
    try {
      data.SetSendBufferSize(kDataSendBufferBytes);
      for (;;) {
        const std::size_t count = std::fread(block.data(), 1, block.size(), file);
        if (count == 0) {
          return std::ferror(file) ? std::string("Cannot read the local file: ") + std::strerror(errno)
                                   : std::string();
        }
        std::size_t before = count;  // bytes of this block ahead of the last stretch
        const std::int64_t stretchStart = total - kDrainStretchBytes;
        if (!draining && sent + static_cast<std::int64_t>(count) > stretchStart)
          before = static_cast<std::size_t>(std::clamp<std::int64_t>(stretchStart - sent, 0, count));
        data.SendAll(block.data(), before, client_.TimeOut);
        if (before < count) {
          if (!draining) data.SetSendBufferSize(kSmallestSendBuffer);
          draining = true;
          data.SendAll(block.data() + before, count - before, client_.TimeOut);
        }
        sent += static_cast<std::int64_t>(count);
        if (client_.OnPacketSent) client_.OnPacketSent(sent, std::max(total, sent));
        if (std::chrono::steady_clock::now() >= nextEvents) {
          ProcessEvents(0);
          nextEvents = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSliceMs);
        }
      }
    } catch (const Error& error) {
      return error.Message();
    }
  }
};

std::string LocalFileName(const std::string& name) {
  std::string path = name;
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

FtpClient::FtpClient(Component* owner) : Component(owner) {}

FtpClient::~FtpClient() = default;

bool FtpClient::Connected() const { return session_ != nullptr; }

std::string FtpClient::LastReply() const { return lastReply_; }

FtpClient::Session& FtpClient::RequireSession() {
  if (!session_) throw Error("Not connected");
  return *session_;
}

void FtpClient::Connect() {
  RefuseLineBreaks("The host", Host);
  RefuseLineBreaks("The user name", UserID);
  RefuseLineBreaks("The password", Password);
  session_.reset();
  session_ = std::make_unique<Session>(*this);
  Session& session = *session_;
  std::string address = Host;
  if (!IsDottedIPv4(Host)) {
    const auto resolved = LookUpHostName(Host);
    if (!resolved) session.Fail("Cannot find the host " + Host);
    address = *resolved;
  }
  DebugOutput("FtpClient::Connect " + address + ":" + std::to_string(Port));
  try {
    session.Control.Connect(address, Port, TimeOut);
  } catch (const Error& error) {
    session.Fail(error.Message());
  }
  session.ServerAddress = session.Control.PeerAddress();

  auto refused = [this](const Session::Reply& reply) {
    session_.reset();
    if (OnConnectionFailed) OnConnectionFailed();
    throw Error(reply.Line);
  };
  const Session::Reply greeting = session.ReadFinalReply();
  if (greeting.Code >= 400) refused(greeting);
  if (OnStatus) OnStatus();
  Session::Reply login = session.Command("USER " + UserID);
  if (login.Code == 331) {
    if (OnStatus) OnStatus();
    login = session.Command("PASS " + Password);
  }
  if (login.Code != 230 && login.Code != 202) refused(login);
  if (OnConnect) OnConnect();
}

void FtpClient::Disconnect() {
  if (!session_) return;
  const Session::Reply reply = session_->Command("QUIT");
  session_.reset();
  if (OnDisconnect) OnDisconnect();
  if (reply.Code >= 400) throw Error(reply.Line);
}

void FtpClient::ChangeDir(const std::string& directory) {
  RefuseLineBreaks("The directory", directory);
  Session& session = RequireSession();
  session.Complete(session.Command("CWD " + directory));
}

void FtpClient::DoCommand(const std::string& line) {
  RefuseLineBreaks("The command", line);
  Session& session = RequireSession();
  session.Complete(session.Command(line));
}

void FtpClient::Upload(const std::string& localFile, const std::string& remoteName) {
  RefuseLineBreaks("The local file name", localFile);
  RefuseLineBreaks("The remote file name", remoteName);
  RequireSession().Store(localFile, remoteName.empty() ? NameWithoutDirectory(localFile) : remoteName);
}

}  // namespace platform
