#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/net/host_names.h"
#include "tests/support/case_names.h"

namespace {

struct AddressText {
  const char* What;
  const char* Text;
  bool Dotted;
};

const AddressText kAddressTexts[] = {
    {"an address", "192.168.1.20", true}, {"all zeros", "0.0.0.0", true},
    {"a group over 255", "256.1.1.1", false}, {"three groups", "1.2.3", false},
    {"five groups", "1.2.3.4.5", false},      {"a name", "camera", false},
    {"empty", "", false},                     {"a leading blank", " 1.2.3.4", false}};

class DottedAddressTest : public ::testing::TestWithParam<AddressText> {};

TEST_P(DottedAddressTest, IsRecognised) { EXPECT_EQ(platform::IsDottedIPv4(GetParam().Text), GetParam().Dotted); }

INSTANTIATE_TEST_SUITE_P(Texts, DottedAddressTest, ::testing::ValuesIn(kAddressTexts),
                         test_support::NamedBy(&AddressText::What));

TEST(HostNamesTest, ResolvesNames) {
  EXPECT_EQ(platform::ResolveHostName("127.0.0.1"), "127.0.0.1");
  EXPECT_EQ(platform::ResolveHostName("localhost"), "127.0.0.1");
  EXPECT_EQ(platform::ResolveHostName(""), std::nullopt);
}

TEST(HostNamesTest, LookUpGoesThroughTheInstalledResolverWhileItLives) {
  std::vector<std::string> asked;
  {
    platform::ScopedHostNameResolver outer([&](const std::string& name) -> std::optional<std::string> {
      asked.push_back("outer " + name);
      return "127.0.0.8";
    });
    {
      platform::ScopedHostNameResolver inner([&](const std::string& name) -> std::optional<std::string> {
        asked.push_back("inner " + name);
        return std::nullopt;
      });
      EXPECT_EQ(platform::LookUpHostName("unit-a"), std::nullopt);
    }
    EXPECT_EQ(platform::LookUpHostName("unit-b"), "127.0.0.8");
  }
  EXPECT_EQ(asked, (std::vector<std::string>{"inner unit-a", "outer unit-b"}));
  EXPECT_EQ(platform::LookUpHostName("127.0.0.1"), "127.0.0.1");  // the system's again
}

}  // namespace
