#include "platform/net/socket_system.h"

#include <windows.h>

namespace platform::socket_system {

namespace {

struct Winsock {
  Winsock() {
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) throw Error("Winsock 2.2 is not available");
  }
  ~Winsock() { WSACleanup(); }
};

const char* KnownErrorText(int errorCode) {
  switch (errorCode) {
    case WSAECONNREFUSED: return "Connection refused";
    case WSAETIMEDOUT: return "Connection timed out";
    case WSAECONNRESET: return "Connection reset by peer";
    case WSAECONNABORTED: return "Software caused connection abort";
    case WSAENETUNREACH: return "Network is unreachable";
    case WSAEHOSTUNREACH: return "No route to host";
    case WSAENETDOWN: return "Network is down";
    case WSAEHOSTDOWN: return "Host is down";
    case WSAEADDRINUSE: return "Address already in use";
    case WSAEADDRNOTAVAIL: return "Cannot assign requested address";
    case WSAENOTCONN: return "Transport endpoint is not connected";
    case WSAESHUTDOWN: return "Cannot send after transport endpoint shutdown";
    case WSAEINVAL: return "Invalid argument";
    case WSAEACCES: return "Permission denied";
    case WSAEMFILE: return "Too many open files";
    case WSAENOBUFS: return "No buffer space available";
    default: return nullptr;
  }
}

std::string SystemMessage(int errorCode) {
  char* buffer = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      static_cast<DWORD>(errorCode), 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  std::string text = length > 0 ? std::string(buffer, length) : std::string();
  LocalFree(buffer);
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' || text.back() == '.'))
    text.pop_back();
  return text.empty() ? "Socket error " + std::to_string(errorCode) : text;
}

void MakeNonBlocking(SOCKET socket) {
  u_long nonBlocking = 1;
  if (ioctlsocket(socket, FIONBIO, &nonBlocking) != 0) ThrowSystemError(ErrorCode::Failed, WSAGetLastError(), "");
  SetHandleInformation(reinterpret_cast<HANDLE>(socket), HANDLE_FLAG_INHERIT, 0);
}

}  // namespace

void StartSockets() { static const Winsock winsock; }

std::string SystemErrorText(int errorCode, const std::string& endpoint) {
  const char* known = KnownErrorText(errorCode);
  std::string text = known ? known : SystemMessage(errorCode);
  if (!endpoint.empty()) text += " (" + endpoint + ")";
  return text;
}

SocketHandle OpenStreamSocket() {
  StartSockets();
  UniqueSocket created(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
  if (created.Get() == INVALID_SOCKET) ThrowSystemError(ErrorCode::Failed, WSAGetLastError(), "");
  MakeNonBlocking(created.Get());
  return created.Release();
}

SocketHandle AcceptSocket(SocketHandle listener) {
  UniqueSocket accepted(accept(listener, nullptr, nullptr));
  if (accepted.Get() != INVALID_SOCKET) MakeNonBlocking(accepted.Get());
  return accepted.Release();
}

bool WaitReady(SocketHandle socket, Readiness readiness, const Deadline& deadline) {
  for (;;) {
    fd_set readable, writable, failed;
    FD_ZERO(&readable);
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    if (readiness == Readiness::Readable) FD_SET(socket, &readable);
    if (readiness != Readiness::Readable) FD_SET(socket, &writable);
    // A failed connect shows as an exception, not as writable; errors end any wait.
    FD_SET(socket, &failed);
    const int remaining = deadline.RemainingMs();
    timeval timeout{remaining / 1000, (remaining % 1000) * 1000};
    const int result = select(0, &readable, &writable, &failed, remaining < 0 ? nullptr : &timeout);
    if (result > 0) return true;
    if (result == 0) {
      if (deadline.RemainingMs() == 0) return false;
      continue;
    }
    ThrowSystemError(ErrorCode::Failed, WSAGetLastError(), "");
  }
}

}  // namespace platform::socket_system
