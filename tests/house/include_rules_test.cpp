// The house's include rules, read from the sources themselves:
// - every folder of product code is a room that stands on the rooms below it, and a file includes
//   only from its own room and what its room stands on, directly or further down; the rooms form
//   a chain with no circle;
// - toolkit and operating-system headers are included only in the platform layer's backend
//   folders (qt/, posix/, win32/) and in the COM server and container code;
// - a backend's headers are included only by the same kind of backend, by their own library's
//   files, or by the COM code.
// Tests and benchmarks may include anything, and nothing of the product includes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Room {
  std::string Folder;
  std::vector<std::string> StandsOn;  // the rooms directly below; what they stand on comes with them
};

const std::vector<Room> kRooms = {
    {"platform/core", {}},
    {"platform/files", {"platform/core"}},
    {"platform/net", {"platform/core"}},
    {"platform/ftp", {"platform/net"}},
    {"platform/media", {"platform/core"}},
    {"platform/gui", {"platform/media"}},
    {"platform/avi", {"platform/gui", "platform/files"}},
    {"model", {"platform/core"}},
    {"display", {"model", "platform/avi"}},
    {"client", {"display", "platform/net"}},
    {"control", {"client"}},
    {"activex", {"control"}},
    {"activex/com", {"activex"}},
    {"loader", {"platform/ftp", "platform/gui", "platform/files"}},
    {"tools/unitsim", {"platform/net", "platform/gui"}},
    {"tools/pushcam_view", {"activex/com", "tools/unitsim"}},
    {"tools/manual_pages", {"tools/pushcam_view", "loader"}},
};

// Top folders that hold sources; the build folders beside them are not read.
const std::vector<std::string> kSourceRoots = {"platform", "model",  "display", "client", "control",
                                               "activex",  "loader", "tools",   "tests",  "bench"};
const std::vector<std::string> kTestRoots = {"tests", "bench"};
const std::vector<std::string> kBackends = {"qt", "posix", "win32"};

// The COM server and the pushcam-view container host speak to Windows themselves.
bool IsComCode(const std::string& file) {
  return file.starts_with("activex/com/") || file == "tools/pushcam_view/ocx_host_win32.cpp";
}

bool IsTestCode(const std::string& file) {
  return std::any_of(kTestRoots.begin(), kTestRoots.end(),
                     [&](const std::string& root) { return file.starts_with(root + "/"); });
}

// The room of a source file or an included path: the longest room folder it lies in.
std::optional<std::string> RoomOf(const std::string& path) {
  std::optional<std::string> best;
  for (const Room& room : kRooms)
    if (path.starts_with(room.Folder + "/") && (!best || room.Folder.size() > best->size())) best = room.Folder;
  return best;
}

// The backend folder a platform path lies in ("platform/net/qt/x.cpp" -> "qt").
std::optional<std::string> BackendOf(const std::string& path) {
  if (!path.starts_with("platform/")) return std::nullopt;
  const std::size_t library = path.find('/', std::string("platform/").size());
  if (library == std::string::npos) return std::nullopt;
  const std::size_t backend = path.find('/', library + 1);
  if (backend == std::string::npos) return std::nullopt;
  return path.substr(library + 1, backend - library - 1);
}

// What each room may include: its own folder and everything below it, or nullopt when the rooms
// stand on each other in a circle (cycle names it).
std::optional<std::map<std::string, std::set<std::string>>> Reachable(std::string& cycle) {
  std::map<std::string, const Room*> byFolder;
  for (const Room& room : kRooms) byFolder[room.Folder] = &room;
  std::map<std::string, std::set<std::string>> reachable;
  std::map<std::string, int> state;  // 1 while being walked, 2 once done
  std::vector<std::string> path;
  std::function<bool(const std::string&)> walk = [&](const std::string& folder) {
    if (state[folder] == 2) return true;
    if (state[folder] == 1) {
      const auto start = std::find(path.begin(), path.end(), folder);
      for (auto it = start; it != path.end(); ++it) cycle += *it + " -> ";
      cycle += folder;
      return false;
    }
    state[folder] = 1;
    path.push_back(folder);
    std::set<std::string> below = {folder};
    for (const std::string& lower : byFolder.at(folder)->StandsOn) {
      if (!walk(lower)) return false;
      below.insert(reachable[lower].begin(), reachable[lower].end());
    }
    path.pop_back();
    state[folder] = 2;
    reachable[folder] = below;
    return true;
  };
  for (const Room& room : kRooms)
    if (!walk(room.Folder)) return std::nullopt;
  return reachable;
}

// The C++ standard library's headers (C++20), the compiler's SIMD intrinsics and libjpeg are not
// the toolkit or the system; any other <header> is.
bool IsPortableHeader(const std::string& header) {
  static const std::set<std::string> kStandard = {
      "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "cassert", "cctype", "cerrno",
      "cfenv", "cfloat", "charconv", "chrono", "cinttypes", "climits", "clocale", "cmath", "codecvt",
      "compare", "complex", "concepts", "condition_variable", "coroutine", "csetjmp", "csignal",
      "cstdarg", "cstddef", "cstdint", "cstdio", "cstdlib", "cstring", "ctime", "cuchar", "cwchar",
      "cwctype", "deque", "exception", "execution", "expected", "filesystem", "format", "forward_list",
      "fstream", "functional", "future", "initializer_list", "iomanip", "ios", "iosfwd", "iostream",
      "istream", "iterator", "latch", "limits", "list", "locale", "map", "memory", "memory_resource",
      "mutex", "new", "numbers", "numeric", "optional", "ostream", "queue", "random", "ranges", "ratio",
      "regex", "scoped_allocator", "semaphore", "set", "shared_mutex", "source_location", "span",
      "sstream", "stack", "stdexcept", "stop_token", "streambuf", "string", "string_view",
      "syncstream", "system_error", "thread", "tuple", "type_traits", "typeindex", "typeinfo",
      "unordered_map", "unordered_set", "utility", "valarray", "variant", "vector", "version",
      "jpeglib.h", "jerror.h", "jpegint.h"};
  static const std::regex kIntrinsics("[a-z]*intrin\\.h");
  return kStandard.count(header) || std::regex_match(header, kIntrinsics);
}

struct Include {
  std::string File;
  int Line = 0;
  std::string Path;
  bool Angled = false;
};

std::vector<Include> ReadIncludes(const fs::path& root) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> includes;
  for (const std::string& top : kSourceRoots) {
    if (!fs::is_directory(root / top)) continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h" && extension != ".cc")) continue;
      const std::string file = fs::relative(entry.path(), root).generic_string();
      std::ifstream in(entry.path());
      std::string text;
      for (int line = 1; std::getline(in, text); ++line) {
        std::smatch match;
        if (std::regex_search(text, match, kInclude)) includes.push_back({file, line, match[2], match[1] == "<"});
      }
    }
  }
  return includes;
}

class IncludeRules : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { includes_ = new std::vector<Include>(ReadIncludes(PUSHCAM_SOURCE_DIR)); }
  static void TearDownTestSuite() { delete includes_; }
  static const std::vector<Include>& Includes() { return *includes_; }

 private:
  static std::vector<Include>* includes_;
};

std::vector<Include>* IncludeRules::includes_ = nullptr;

std::string Where(const Include& include) { return include.File + ":" + std::to_string(include.Line); }

TEST_F(IncludeRules, TheSourcesAreRead) {
  EXPECT_GT(Includes().size(), 1000u) << "no sources under " << PUSHCAM_SOURCE_DIR;
}

TEST_F(IncludeRules, TheRoomsStandOnEachOtherWithoutACircle) {
  std::string cycle;
  EXPECT_TRUE(Reachable(cycle)) << "the rooms stand on each other in a circle: " << cycle;
}

TEST_F(IncludeRules, EveryFileIncludesOnlyFromItsRoomAndTheRoomsBelow) {
  std::string cycle;
  const auto reachable = Reachable(cycle);
  ASSERT_TRUE(reachable);
  for (const Include& include : Includes()) {
    if (include.Angled || IsTestCode(include.File)) continue;
    const std::optional<std::string> from = RoomOf(include.File);
    ASSERT_TRUE(from) << include.File << " lies in no room: add its folder to kRooms";
    if (include.Path.starts_with("tests/") || include.Path.starts_with("bench/")) {
      ADD_FAILURE() << Where(include) << " includes test code " << include.Path;
      continue;
    }
    const std::optional<std::string> to = RoomOf(include.Path);
    if (!to) {
      ADD_FAILURE() << Where(include) << " includes " << include.Path << ", which lies in no room";
      continue;
    }
    EXPECT_TRUE(reachable->at(*from).count(*to))
        << Where(include) << " includes " << include.Path << " from " << *to << ", which " << *from
        << " does not stand on";
  }
}

TEST_F(IncludeRules, ToolkitAndSystemHeadersStayInTheBackends) {
  for (const Include& include : Includes()) {
    if (!include.Angled || IsTestCode(include.File) || IsComCode(include.File) || BackendOf(include.File)) continue;
    EXPECT_TRUE(IsPortableHeader(include.Path))
        << Where(include) << " includes <" << include.Path << ">: toolkit and system headers belong in "
        << "platform/<library>/qt, posix or win32";
  }
}

TEST_F(IncludeRules, BackendHeadersAreIncludedByTheirOwnKindOrTheirOwnLibrary) {
  for (const Include& include : Includes()) {
    if (include.Angled || IsTestCode(include.File) || IsComCode(include.File)) continue;
    const std::optional<std::string> backend = BackendOf(include.Path);
    if (!backend) continue;
    const bool sameKind = BackendOf(include.File) == backend;
    const bool ownLibrary = RoomOf(include.File) == RoomOf(include.Path);
    EXPECT_TRUE(sameKind || ownLibrary) << Where(include) << " includes the " << *backend << " backend's "
                                        << include.Path;
  }
}

}  // namespace
