// Serving cost of the simulated unit: one multi-camera stream of 16 cameras plus a quad of four
// single-camera streams, each at 25 pictures a second, read by plain clients that drop the
// bytes. Prints the process CPU seconds per served picture (clients included).
//   bench_unitsim [seconds]
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/blocking_socket.h"
#include "tools/unitsim/simulated_unit.h"

namespace {

// Counts the pictures of one stream by their boundary lines, also across reads.
void ReadStream(std::uint16_t port, const std::string& target, const std::atomic<bool>& stop,
                std::atomic<long>& pictures) {
  platform::BlockingSocket socket;
  socket.Connect("127.0.0.1", port, 5000);
  socket.SendAll("GET " + target + " HTTP/1.0\r\n\r\n", 5000);
  const std::string boundary = "--BOUNDARY\r\n";
  std::string window;
  std::vector<char> buffer(1 << 16);
  while (!stop) {
    const long count = socket.Receive(buffer.data(), buffer.size(), 200);
    if (count == 0) return;
    if (count < 0) continue;
    window.append(buffer.data(), std::size_t(count));
    for (auto at = window.find(boundary); at != std::string::npos; at = window.find(boundary, at + 1))
      ++pictures;
    window.erase(0, window.size() - std::min(window.size(), boundary.size() - 1));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::stod(argv[1]) : 5;
  unitsim::SimulatedUnit unit(unitsim::UnitConfig{});
  unit.Start();
  const std::uint16_t port = unit.HttpPort();

  std::vector<std::string> targets = {"/live.cgi?camera=1&seq=FFFF&quality=med&session=1"};
  for (int camera = 1; camera <= 4; ++camera)
    targets.push_back("/live.cgi?camera=" + std::to_string(camera) + "&quality=hi&session=2");

  // Let every picture be encoded once before measuring.
  std::atomic<bool> stop{false};
  std::atomic<long> pictures{0};
  std::vector<std::thread> clients;
  for (const std::string& target : targets)
    clients.emplace_back([&, target] { ReadStream(port, target, stop, pictures); });
  std::this_thread::sleep_for(std::chrono::seconds(1));

  const long picturesBefore = pictures;
  const std::clock_t cpuBefore = std::clock();
  const auto wallBefore = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double cpu = double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
  const long served = pictures - picturesBefore;

  stop = true;
  for (std::thread& client : clients) client.join();
  unit.Stop();

  std::printf("streams: 1 x 16 cameras (med) + 4 quad (hi), 25 pictures/s each\n");
  std::printf("pictures served: %ld in %.2f s (%.1f per second)\n", served, wall, served / wall);
  std::printf("CPU: %.3f s, %.1f %% of one core\n", cpu, 100 * cpu / wall);
  std::printf("CPU seconds per served picture: %.6f\n", served > 0 ? cpu / served : 0.0);
  return 0;
}
