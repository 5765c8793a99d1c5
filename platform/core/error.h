#pragma once
// The one error vocabulary of the system: a failure is raised as platform::Error with a code
// from the short list below and a message fit for a log line or a message box. The code says
// what kind of failure it is, so the automation boundary can turn it into an HRESULT and error
// information without reading the text.
#include <stdexcept>
#include <string>

namespace platform {

enum class ErrorCode {
  Failed,          // no more specific code applies
  InvalidArgument, // a value the operation cannot use (e.g. not a dotted IPv4 address)
  OutOfMemory,     // an allocation was refused
  ConnectFailed,   // a peer refused, could not be reached or did not answer in time
  NotConnected,    // the operation needs a connection there is none of
  SendFailed,      // bytes could not be sent (error or time-out)
  ReceiveFailed,   // bytes could not be received (error or time-out)
  PeerRefused,     // the peer answered with a refusal (an FTP 4xx/5xx reply)
  FileFailed,      // a file could not be created, read or written
  EncodeFailed,    // a picture could not be encoded
};

// The code's name as written in trace lines and reports, e.g. "ConnectFailed".
const char* ErrorCodeName(ErrorCode code);

class Error : public std::runtime_error {
 public:
  Error(ErrorCode code, const std::string& message) : std::runtime_error(message), code_(code) {}
  // A failure with no more specific code (ErrorCode::Failed).
  explicit Error(const std::string& message) : Error(ErrorCode::Failed, message) {}

  ErrorCode Code() const { return code_; }
  std::string Message() const { return what(); }

 private:
  ErrorCode code_;
};

}  // namespace platform
