#include "client/authorization_prompt.h"

#include <array>
#include <utility>

#include "client/base64.h"
#include "client/secret_text.h"
#include "platform/core/application.h"

struct AuthorizationPrompt::State {
  std::string* credentials;  // null once the prompt has ended
  AskUser askUser;
  ReconnectChannel reconnect;
  unsigned attachment = 0;  // changes with every Attach and Detach
  bool asking = false;
  std::array<bool, 4> waiting{};

  void Ask() {
    std::string answer = askUser();  // modal: other channels' 401s arrive and wait meanwhile
    asking = false;
    // Only an encoding goes into a request's Authorization line: any other answer (line ends
    // that would leave the line empty or start another) counts as none, as a refused entry.
    if (!IsBase64Text(answer)) WipeText(answer);
    if (!credentials) {
      WipeText(answer);
      return;
    }
    *credentials = std::move(answer);
    const auto channels = std::exchange(waiting, {});
    for (int n = 0; n < int(channels.size()); ++n)
      if (channels[n] && reconnect) reconnect(n);
  }
};

AuthorizationPrompt::AuthorizationPrompt(std::string& credentials, AskUser askUser)
    : state_(std::make_shared<State>(State{&credentials, std::move(askUser), {}})) {}

AuthorizationPrompt::~AuthorizationPrompt() {
  WipeText(*state_->credentials);
  state_->credentials = nullptr;
  state_->reconnect = nullptr;
}

void AuthorizationPrompt::Attach(ReconnectChannel reconnect) {
  state_->reconnect = std::move(reconnect);
  ++state_->attachment;
}

void AuthorizationPrompt::Detach() {
  state_->reconnect = nullptr;
  ++state_->attachment;
  state_->waiting = {};
}

void AuthorizationPrompt::Unauthorized(int channel, bool requestCarriedCredentials) {
  if (requestCarriedCredentials || channel < 0 || channel >= int(state_->waiting.size())) return;
  // Dialog and reconnection run from the event loop, never inside the socket notification
  // that met the 401: the dialog's loop may delete the client (a host changing a property),
  // and a reconnection would close the very connection being read.
  const std::weak_ptr<State> weak = state_;
  if (!state_->credentials->empty()) {
    platform::PostToGuiThread([weak, channel, attachment = state_->attachment] {
      const auto state = weak.lock();
      if (state && state->attachment == attachment && state->reconnect) state->reconnect(channel);
    });
    return;
  }
  state_->waiting[channel] = true;
  if (state_->asking) return;
  state_->asking = true;
  platform::PostToGuiThread([weak] {
    if (const auto state = weak.lock()) state->Ask();
  });
}

bool AuthorizationPrompt::Asking() const { return state_->asking; }

int AuthorizationPrompt::WaitingChannels() const {
  int count = 0;
  for (const bool waiting : state_->waiting) count += waiting ? 1 : 0;
  return count;
}
