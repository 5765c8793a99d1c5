#include <QApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/core/application.h"

namespace platform {

namespace {
Application* instance = nullptr;

bool DisplayAvailable() {
  const char* platformName = std::getenv("QT_QPA_PLATFORM");
  if (platformName && *platformName) return std::string(platformName) != "offscreen";
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// Without a session (CI, a service) there is no runtime directory and the toolkit warns on
// every start. Give it the private directory it would pick anyway, quietly.
void ProvideRuntimeDirectory() {
  if (const char* existing = std::getenv("XDG_RUNTIME_DIR"); existing && *existing) return;
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path directory = fs::temp_directory_path(error) / ("runtime-" + std::to_string(getuid()));
  if (error || (!fs::create_directories(directory, error) && error)) return;
  fs::permissions(directory, fs::perms::owner_all, fs::perm_options::replace, error);
  if (!error) qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(directory.string()));
}
}  // namespace

struct Application::Impl {
  bool offscreen = false;
  std::string title;
  std::unique_ptr<QApplication> app;
};

Application::Application(int& argc, char** argv, Mode mode) : impl_(std::make_unique<Impl>()) {
  impl_->offscreen = mode == Mode::Headless || !DisplayAvailable();
  if (impl_->offscreen) qputenv("QT_QPA_PLATFORM", "offscreen");
  ProvideRuntimeDirectory();
  impl_->app = std::make_unique<QApplication>(argc, argv);
  instance = this;
}

Application::~Application() {
  instance = nullptr;
  impl_->app.reset();
}

Application* Application::Instance() { return instance; }

void Application::SetTitle(const std::string& title) {
  impl_->title = title;
  // The name the desktop groups and labels the program's windows by (their class). As the
  // toolkit's display name it would be appended to every window caption instead.
  QApplication::setApplicationName(QString::fromLatin1(title.data(), qsizetype(title.size())));
}

std::string Application::Title() const { return impl_->title; }

bool Application::Offscreen() const { return impl_->offscreen; }

int Application::Run() { return QApplication::exec(); }

void Application::Quit(int exitCode) { QApplication::exit(exitCode); }

void ProcessEvents(int maxWaitMs) {
  if (!QCoreApplication::instance()) {
    if (maxWaitMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(maxWaitMs));
    return;
  }
  if (maxWaitMs <= 0) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return;
  }
  // The single-shot timer bounds the wait; it dies with the loop if other events came first.
  QEventLoop loop;
  QTimer::singleShot(maxWaitMs, &loop, [] {});
  loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void PostToGuiThread(std::function<void()> fn) {
  if (auto* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

bool IsGuiThread() {
  auto* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

}  // namespace platform
