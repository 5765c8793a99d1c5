#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/core/error.h"
#include "platform/net/blocking_socket.h"
#include "tests/support/case_names.h"
#include "tools/unitsim/simulated_unit.h"

namespace unitsim {
namespace {

namespace fs = std::filesystem;

// A scratch folder that holds the FTP root and whatever lies next to it.
struct ScratchFolder {
  ScratchFolder() {
    path = fs::temp_directory_path() / ("unitsim-ftp-" + std::to_string(std::random_device{}()));
    fs::create_directories(path / "root" / "bin");
  }
  ~ScratchFolder() {
    std::error_code error;
    fs::remove_all(path, error);
  }
  fs::path path;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

class FtpClient {
 public:
  explicit FtpClient(std::uint16_t port) { control_.Connect("127.0.0.1", port, 5000); }
  // The reply code of the next reply line, 0 when the server closed the connection.
  int ReplyCode() {
    while (true) {
      const auto end = pending_.find("\r\n");
      if (end != std::string::npos) {
        const std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 2);
        return std::stoi(line.substr(0, 3));
      }
      char buffer[512];
      const long count = control_.Receive(buffer, sizeof buffer, 5000);
      if (count <= 0) return 0;
      pending_.append(buffer, std::size_t(count));
    }
  }
  int Command(const std::string& line) {
    try {
      control_.SendAll(line + "\r\n", 5000);
      return ReplyCode();
    } catch (const platform::Error&) {
      return 0;  // the server dropped the connection
    }
  }
  bool LogIn(const std::string& user = "lantern", const std::string& password = "mango") {
    return ReplyCode() == 220 && Command("USER " + user) == 331 && Command("PASS " + password) == 230;
  }
  // Active mode: PORT to a listener of our own, STOR, send the bytes. Returns the final reply
  // (or the first error reply).
  int Store(const std::string& name, const std::string& bytes) {
    platform::TcpListener data;
    data.Listen("127.0.0.1", 0);
    const int port = Command("PORT 127,0,0,1," + std::to_string(data.Port() / 256) + "," +
                             std::to_string(data.Port() % 256));
    if (port != 200) return port;
    const int opening = Command("STOR " + name);
    if (opening != 150) return opening;
    auto connection = data.Accept(5000);
    if (!connection) return -1;
    connection->SendAll(bytes, 5000);
    connection->Close();
    return ReplyCode();
  }

 private:
  platform::BlockingSocket control_;
  std::string pending_;
};

class UnitsimFtpServer : public ::testing::Test {
 protected:
  std::uint16_t StartUnit(UnitConfig config = {}) {
    config.FtpRoot = (scratch_.path / "root").string();
    config.LogPath = (scratch_.path / "unit.log").string();
    unit_ = std::make_unique<SimulatedUnit>(config);
    unit_->Start();
    return unit_->FtpPort();
  }
  ScratchFolder scratch_;
  std::unique_ptr<SimulatedUnit> unit_;
};

TEST_F(UnitsimFtpServer, StoresUnitNamesInsideTheRootOnly) {
  FtpClient client(StartUnit());
  ASSERT_TRUE(client.LogIn());
  const fs::path root = scratch_.path / "root";
  const struct {
    const char* Name;
    int Reply;
    fs::path Stored;  // empty: nothing may be written
  } kCases[] = {
      {"\\bin\\zip.cof", 226, root / "bin" / "zip.cof"},
      {"disk.zip", 226, root / "disk.zip"},
      {"new\\sub\\file.bin", 226, root / "new" / "sub" / "file.bin"},
      {"..\\outside.txt", 553, {}},
      {"../../outside.txt", 553, {}},
      {"/bin/../../outside.txt", 553, {}},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.Name);
    const std::string bytes = std::string("content of ") + row.Name + std::string("\0\xFF\r\n", 4);
    EXPECT_EQ(client.Store(row.Name, bytes), row.Reply);
    if (!row.Stored.empty()) {
      EXPECT_EQ(ReadFile(row.Stored), bytes);
    }
  }
  EXPECT_FALSE(fs::exists(scratch_.path / "outside.txt"));
  EXPECT_FALSE(fs::exists(scratch_.path.parent_path() / "outside.txt"));

  EXPECT_EQ(client.Command("CWD bin"), 250);
  EXPECT_EQ(client.Store("zip.cof", "second"), 226);
  EXPECT_EQ(ReadFile(root / "bin" / "zip.cof"), "second");
  EXPECT_EQ(client.Command("CWD ..\\.."), 550);
  EXPECT_EQ(client.Command("CWD \\missing"), 550);
  EXPECT_EQ(client.Command("XRST 1"), 200);
  EXPECT_EQ(client.Command("QUIT"), 221);
  EXPECT_EQ(client.ReplyCode(), 0);
}

TEST_F(UnitsimFtpServer, DataGoesBackOnlyToTheClientsOwnAddress) {
  FtpClient client(StartUnit());
  ASSERT_TRUE(client.LogIn());
  EXPECT_EQ(client.Command("PORT 10,1,2,3,4,5"), 504);
  EXPECT_EQ(client.Command("PORT 127,0,0,1,300,5"), 501);
  EXPECT_EQ(client.Command("STOR x.bin"), 425);
  EXPECT_FALSE(fs::exists(scratch_.path / "root" / "x.bin"));
}

struct LoginCase {
  const char* Name;
  void (*Configure)(UnitConfig&);
  const char* User;
  const char* Password;
  int PassReply, StoreReply, XrstReply;
};

const LoginCase kLoginCases[] = {
    {"standard", [](UnitConfig&) {}, "lantern", "mango", 230, 226, 200},
    {"wrong password", [](UnitConfig&) {}, "lantern", "mang0", 530, 530, 530},
    {"refused login", [](UnitConfig& c) { c.FtpRefuseLogin = true; }, "lantern", "mango", 530, 530, 530},
    {"refused store", [](UnitConfig& c) { c.FtpRefuseStor = true; }, "lantern", "mango", 230, 550, 200},
    {"failing reset", [](UnitConfig& c) { c.XrstFail = true; }, "lantern", "mango", 230, 226, 550},
    {"own login", [](UnitConfig& c) { c.FtpUser = "u"; c.FtpPassword = "w"; }, "u", "w", 230, 226, 200},
};

class UnitsimFtpLogin : public UnitsimFtpServer, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(UnitsimFtpLogin, AndFaults) {
  const LoginCase& row = GetParam();
  UnitConfig config;
  row.Configure(config);
  FtpClient client(StartUnit(config));
  ASSERT_EQ(client.ReplyCode(), 220);
  EXPECT_EQ(client.Command(std::string("USER ") + row.User), 331);
  EXPECT_EQ(client.Command(std::string("PASS ") + row.Password), row.PassReply);
  EXPECT_EQ(client.Store("f.bin", "x"), row.StoreReply);
  EXPECT_EQ(client.Command("XRST 1"), row.XrstReply);
}

INSTANTIATE_TEST_SUITE_P(Configurations, UnitsimFtpLogin, ::testing::ValuesIn(kLoginCases),
                         test_support::NamedBy(&LoginCase::Name));

TEST_F(UnitsimFtpServer, DropsTheConnectionAfterTheGivenCommands) {
  UnitConfig config;
  config.FtpDropAfterCommands = 2;
  FtpClient client(StartUnit(config));
  ASSERT_TRUE(client.LogIn());
  EXPECT_EQ(client.Command("NOOP"), 0);
}

TEST_F(UnitsimFtpServer, TheLogNeverHoldsThePassword) {
  FtpClient client(StartUnit());
  ASSERT_TRUE(client.LogIn("lantern", "mango"));
  EXPECT_EQ(client.Command("QUIT"), 221);
  EXPECT_EQ(client.ReplyCode(), 0);
  unit_->Stop();
  const std::string log = ReadFile(scratch_.path / "unit.log");
  EXPECT_NE(log.find(" USER lantern\n"), std::string::npos);
  EXPECT_NE(log.find(" PASS ********\n"), std::string::npos);
  EXPECT_EQ(log.find("mango"), std::string::npos);
}

}  // namespace
}  // namespace unitsim
