#pragma once
// The one credentials dialog of a control, whatever number of channels meet a 401 at once.
// The first channel whose request went out without credentials has the dialog shown; channels
// meeting their 401 while it is open wait for its answer, and when it closes every waiting
// channel is reconnected. Dialog and reconnections run from the event loop. Owned by the
// control, so it outlives the stream clients that attach to it one after the other.
#include <functional>
#include <memory>
#include <string>

class AuthorizationPrompt {
 public:
  using AskUser = std::function<std::string()>;
  using ReconnectChannel = std::function<void(int channel)>;

  // credentials: the connection record's Credentials, filled from the dialog's answer (only
  // a Base64 text; any other answer leaves them empty) and wiped when the prompt ends.
  AuthorizationPrompt(std::string& credentials, AskUser askUser);
  ~AuthorizationPrompt();
  AuthorizationPrompt(const AuthorizationPrompt&) = delete;
  AuthorizationPrompt& operator=(const AuthorizationPrompt&) = delete;

  // The running stream client's way to reconnect one of its channels. Detach forgets it and
  // the channels that waited for the dialog.
  void Attach(ReconnectChannel reconnect);
  void Detach();

  // Channel n's stream request was answered 401. A request that carried the credentials was
  // rejected: nothing more. One sent before another channel's dialog stored them is
  // reconnected with them. Otherwise the channel waits for the dialog.
  void Unauthorized(int channel, bool requestCarriedCredentials);

  bool Asking() const;  // the dialog is open or about to open
  int WaitingChannels() const;

 private:
  struct State;
  std::shared_ptr<State> state_;  // shared with a dialog that is open while the prompt ends
};
