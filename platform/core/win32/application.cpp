/*
 * The GUI thread creates the application object, which records that thread's id and opens the
 * window for posted calls. Other threads only append to the shared queue under its mutex and post
 * a message; the window procedure then takes calls out one by one on the GUI thread. Run() and
 * PumpMessages() both dispatch through DispatchOneMessage(), so dialog keys work in either loop.
 * The quit flag and exit code are plain variables without a lock.
 */
#include "platform/core/win32/windows_api.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/core/application.h"
#include "platform/core/win32/message_loop.h"

// One message-only window of the GUI thread runs the calls posted from any thread. Each posted
// call is one window message, so calls and the messages posted to controls keep one order.

namespace platform {

namespace {
constexpr const char* kMessageWindowClass = "PushcamMessages";
constexpr UINT kRunPostedCall = WM_APP + 1;
// How long one PumpMessages call may keep dispatching.
constexpr auto kDispatchSlice = std::chrono::milliseconds(20);

Application* instance = nullptr;
DWORD guiThreadId = 0;
bool running = false;  // inside Run()
bool quitRequested = false;
int quitCode = 0;

struct PostedCalls {
  std::mutex mutex;
  HWND window = nullptr;  // null while no application exists
  std::deque<std::function<void()>> calls;
};

PostedCalls& Posted() {
  static PostedCalls posted;
  return posted;
}

// Runs the oldest call after releasing the lock, because the call may itself post and the mutex is
// not recursive.
void RunOnePostedCall() {
  std::function<void()> call;
  {
    PostedCalls& posted = Posted();
    std::lock_guard lock(posted.mutex);
    if (posted.calls.empty()) return;
    call = std::move(posted.calls.front());
    posted.calls.pop_front();
  }
  if (call) call();
}

LRESULT CALLBACK MessageWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunPostedCall) {
    RunOnePostedCall();
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateMessageWindow() {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = MessageWindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kMessageWindowClass;
  // The result is ignored: for a second application object in the same process the class already
  // exists, and creating the window still works.
  RegisterClassExA(&windowClass);
  return CreateWindowExA(0, kMessageWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// A service or a locked-down session has a window station without a visible desktop.
bool InteractiveWindowStation() {
  USEROBJECTFLAGS flags{};
  HWINSTA station = GetProcessWindowStation();
  // If the station cannot be queried, it counts as interactive, so windows stay on screen.
  if (!station || !GetUserObjectInformationA(station, UOI_FLAGS, &flags, sizeof flags, nullptr)) return true;
  return (flags.dwFlags & WSF_VISIBLE) != 0;
}

// A form takes the dialog keys (Tab between its controls).
bool DialogKey(MSG& message) {
  if (!message.hwnd || message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
  const HWND root = GetAncestor(message.hwnd, GA_ROOT);
  // Only messages for a child of a marked top-level window qualify. When IsDialogMessageA returns
  // true it has already handled the message, which must not be dispatched again.
  return root && root != message.hwnd && GetPropA(root, win32::kWidgetProperty) && IsDialogMessageA(root, &message);
}
}  // namespace

namespace win32 {

void DispatchOneMessage(MSG& message) {
  if (DialogKey(message)) return;
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

void PumpMessages(int maxWaitMs) {
  MSG message;
  // Waits only if nothing is queued. With maxWaitMs 50 the call can take about 70 ms: 50 waiting,
  // then the 20 ms slice, plus whatever the last handler overruns.
  if (maxWaitMs > 0 && !PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE))
    MsgWaitForMultipleObjectsEx(0, nullptr, DWORD(maxWaitMs), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  const auto end = std::chrono::steady_clock::now() + kDispatchSlice;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // In a pump nested inside Run() this ends the outer loop too; outside Run() the flag stays
      // false.
      quitRequested = running;
      quitCode = int(message.wParam);
      return;
    }
    DispatchOneMessage(message);
    if (std::chrono::steady_clock::now() >= end) return;
  }
}

bool QuitRequested() { return quitRequested; }

}  // namespace win32

struct Application::Impl {
  bool offscreen = false;
  std::string title;
};

Application::Application(int&, char**, Mode mode) : impl_(std::make_unique<Impl>()) {
  impl_->offscreen = mode == Mode::Headless || !InteractiveWindowStation();
  guiThreadId = GetCurrentThreadId();
  const HWND window = CreateMessageWindow();
  {
    std::lock_guard lock(Posted().mutex);
    Posted().window = window;
  }
  instance = this;
}

Application::~Application() {
  instance = nullptr;
  HWND window;
  {
    std::lock_guard lock(Posted().mutex);
    window = Posted().window;
    Posted().window = nullptr;
    // Cleared together with the window under one lock, so a concurrent post is either dropped here
    // or refused.
    Posted().calls.clear();
  }
  if (window) DestroyWindow(window);
  guiThreadId = 0;
}

Application* Application::Instance() { return instance; }

void Application::SetTitle(const std::string& title) { impl_->title = title; }

std::string Application::Title() const { return impl_->title; }

bool Application::Offscreen() const { return impl_->offscreen; }

int Application::Run() {
  quitRequested = false;
  running = true;
  while (!quitRequested) {
    MSG message;
    // GetMessageA returns 0 for WM_QUIT and -1 on failure, which ends the loop with the exit code
    // unchanged.
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0) {
      quitCode = int(message.wParam);
      break;
    }
    if (got < 0) break;
    win32::DispatchOneMessage(message);
  }
  running = false;
  quitRequested = false;
  return quitCode;
}

// Like the toolkit's: without a running loop there is nothing to end.
void Application::Quit(int exitCode) {
  if (!running) return;
  quitCode = exitCode;
  quitRequested = true;
  // Wakes a loop waiting in GetMessage.
  PostToGuiThread([] {});
}

void ProcessEvents(int maxWaitMs) {
  if (!instance) {
    // Sleeps the full wait, so a polling caller does not spin.
    if (maxWaitMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(maxWaitMs));
    return;
  }
  win32::PumpMessages(maxWaitMs);
}

void PostToGuiThread(std::function<void()> fn) {
  PostedCalls& posted = Posted();
  std::lock_guard lock(posted.mutex);
  if (!posted.window) return;
  posted.calls.push_back(std::move(fn));
  // The lock is still held, so pop_back removes exactly the call just added and queue and messages
  // stay matched.
  if (!PostMessageA(posted.window, kRunPostedCall, 0, 0)) posted.calls.pop_back();
}

bool IsGuiThread() { return instance && GetCurrentThreadId() == guiThreadId; }

}  // namespace platform
