#include "platform/core/error.h"

namespace platform {

const char* ErrorCodeName(ErrorCode code) {
  switch (code) {
    case ErrorCode::Failed: return "Failed";
    case ErrorCode::InvalidArgument: return "InvalidArgument";
    case ErrorCode::OutOfMemory: return "OutOfMemory";
    case ErrorCode::ConnectFailed: return "ConnectFailed";
    case ErrorCode::NotConnected: return "NotConnected";
    case ErrorCode::SendFailed: return "SendFailed";
    case ErrorCode::ReceiveFailed: return "ReceiveFailed";
    case ErrorCode::PeerRefused: return "PeerRefused";
    case ErrorCode::FileFailed: return "FileFailed";
    case ErrorCode::EncodeFailed: return "EncodeFailed";
  }
  return "Failed";
}

}  // namespace platform
