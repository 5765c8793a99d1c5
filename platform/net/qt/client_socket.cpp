#include "platform/net/client_socket.h"

#include <sys/ioctl.h>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include "platform/net/client_socket_events.h"
#include "platform/net/socket_system.h"

// A non-blocking descriptor watched by two QSocketNotifiers of the creating thread's event loop.
// Read is reported again at once when the handler has called ReceiveBuf; a handler that leaves
// the bytes where they are is asked again only after a pause, never in a busy loop, and a peer
// close behind such bytes still ends in Disconnect.

namespace platform {

using namespace socket_system;
using client_socket_events::kSendTimeoutMs;
using client_socket_events::kUnreadRecheckMs;
using client_socket_events::SocketEvents;

namespace {

bool PeerHasClosed(int descriptor) {
  pollfd entry{descriptor, POLLRDHUP, 0};
  return poll(&entry, 1, 0) > 0 && (entry.revents & (POLLRDHUP | POLLHUP)) != 0;
}

}  // namespace

struct ClientSocket::State : SocketEvents {
  explicit State(ClientSocket& owner);
  ~State();

  void Open() override;
  void AwaitConnect() override;
  void FinishConnect();
  void ReadReady();
  void RearmRead();
  void Disconnect() override;
  void Close() override;
  // A step for the event loop: skipped once the socket is deleted; never throws.
  std::function<void()> Step(void (State::*step)());

  int descriptor = -1;
  unsigned receiveCalls = 0;  // tells whether a read handler read anything
  std::unique_ptr<QObject> context;  // owns the notifiers; receives the queued start step
  QSocketNotifier* readable;
  QSocketNotifier* writable;
};

std::function<void()> ClientSocket::State::Step(void (State::*step)()) {
  return [this, alive = liveness, step] { FromEventLoop(alive, [this, step] { (this->*step)(); }); };
}

ClientSocket::State::State(ClientSocket& owner)
    : SocketEvents(owner, SystemErrorText),
      context(std::make_unique<QObject>()),
      readable(new QSocketNotifier(QSocketNotifier::Read, context.get())),
      writable(new QSocketNotifier(QSocketNotifier::Write, context.get())) {
  readable->setEnabled(false);
  writable->setEnabled(false);
  QObject::connect(readable, &QSocketNotifier::activated, context.get(),
                   Step(&State::ReadReady));
  QObject::connect(writable, &QSocketNotifier::activated, context.get(),
                   Step(&State::FinishConnect));
}

ClientSocket::State::~State() {
  liveness->deleted = true;
  Close();
  // A notifier may be delivering the very call that deletes us; let the loop delete it later.
  if (liveness->dispatchDepth > 0) context.release()->deleteLater();
}

void ClientSocket::State::Open() {
  phase = Phase::Starting;
  NewConnection();
  openError = 0;
  const auto remote = ParseAddress(address, port);
  if (!remote) {
    openErrorKind = SocketErrorKind::Lookup;
    openError = kInvalidAddressError;
  } else if ((descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) < 0) {
    openErrorKind = SocketErrorKind::General;
    openError = errno;
  } else if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&*remote), sizeof *remote) != 0 &&
             errno != EINPROGRESS && errno != EINTR) {
    openErrorKind = SocketErrorKind::Connect;
    openError = errno;
  }
  if (descriptor >= 0) {
    readable->setSocket(descriptor);
    writable->setSocket(descriptor);
  }
  QMetaObject::invokeMethod(context.get(), Step(&State::Start), Qt::QueuedConnection);
}

void ClientSocket::State::AwaitConnect() {
  writable->setEnabled(true);
}

void ClientSocket::State::FinishConnect() {
  writable->setEnabled(false);
  if (phase != Phase::Connecting) return;
  if (const int error = PendingSocketError(descriptor); error != 0) {
    if (NotifyError(SocketErrorKind::Connect, error)) Close();
    return;
  }
  phase = Phase::Connected;
  if (!Notify(&ClientSocket::OnConnected) || !Notify(&ClientSocket::OnWrite)) return;
  readable->setEnabled(true);
}

// The notifier stays enabled while handlers read: switching it off and on around every read
// would make the event loop change its poll set, and wake itself, twice a read.
void ClientSocket::State::ReadReady() {
  if (phase != Phase::Connected) {
    readable->setEnabled(false);
    return;
  }
  char byte;
  const ssize_t peeked = recv(descriptor, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  if (peeked > 0) {
    const unsigned receiveCallsBefore = receiveCalls;
    if (!Notify(&ClientSocket::OnRead) || receiveCalls != receiveCallsBefore) return;
    readable->setEnabled(false);
    if (PeerHasClosed(descriptor))
      Disconnect();
    else
      QTimer::singleShot(kUnreadRecheckMs, context.get(), Step(&State::RearmRead));
  } else if (peeked == 0) {
    Disconnect();
  } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR &&
             NotifyError(SocketErrorKind::Receive, errno)) {
    Disconnect();
  }
}

void ClientSocket::State::RearmRead() {
  if (phase == Phase::Connected) readable->setEnabled(true);
}

void ClientSocket::State::Disconnect() {
  phase = Phase::Closing;
  readable->setEnabled(false);
  writable->setEnabled(false);
  if (Notify(&ClientSocket::OnDisconnect)) Close();
}

void ClientSocket::State::Close() {
  readable->setEnabled(false);
  writable->setEnabled(false);
  if (descriptor >= 0) ::close(std::exchange(descriptor, -1));
  phase = Phase::Idle;
  connectionId = 0;
}

ClientSocket::ClientSocket(Component* owner)
    : Component(owner), state_(std::make_unique<State>(*this)) {}

ClientSocket::~ClientSocket() = default;

SocketEvents& ClientSocket::Events() const { return *state_; }

int ClientSocket::ReceiveLength() const {
  int pending = 0;
  if (state_->descriptor < 0 || ioctl(state_->descriptor, FIONREAD, &pending) != 0) return 0;
  return pending;
}

int ClientSocket::ReceiveBuf(void* buffer, int count) {
  if (state_->descriptor < 0 || count < 0) return -1;
  ssize_t received;
  do {
    received = recv(state_->descriptor, buffer, static_cast<std::size_t>(count), MSG_DONTWAIT);
  } while (received < 0 && errno == EINTR);
  ++state_->receiveCalls;
  state_->RearmRead();
  return static_cast<int>(received);
}

int ClientSocket::SendBuf(const void* data, int count) {
  return SendWithin(state_->descriptor, data, count, kSendTimeoutMs);
}

}  // namespace platform
