/*
 * Checks which texts count as dotted IPv4 addresses, what host names resolve to, and how a test
 * can put its own resolver in place of the system's. The first two run over tables with one row
 * per case; the last nests two resolvers and records which one was asked.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/net/host_names.h"
#include "tests/support/case_names.h"

namespace {

using namespace std::string_literals;

struct AddressText {
  const char* What;
  std::string Text;
  bool Dotted;
};

// The s suffix keeps what follows a NUL: that text has 11 characters, while a plain C string would
// end after 9 and look like a proper address.
const AddressText kAddressTexts[] = {
    {"an address", "192.168.1.20", true},     {"all zeros", "0.0.0.0", true},
    {"a group over 255", "256.1.1.1", false}, {"three groups", "1.2.3", false},
    {"five groups", "1.2.3.4.5", false},      {"a name", "camera", false},
    {"empty", "", false},                     {"a leading blank", " 1.2.3.4", false},
    {"an embedded NUL", "127.0.0.1\0x"s, false}, {"a number", "12345", false}};

class DottedAddressTest : public ::testing::TestWithParam<AddressText> {};

TEST_P(DottedAddressTest, IsRecognised) { EXPECT_EQ(platform::IsDottedIPv4(GetParam().Text), GetParam().Dotted); }

INSTANTIATE_TEST_SUITE_P(Texts, DottedAddressTest, ::testing::ValuesIn(kAddressTexts),
                         test_support::NamedBy(&AddressText::What));

struct ResolvedText {
  const char* What;
  std::string Name;
  std::optional<std::string> Address;
};

// Only names the machine itself knows: no query leaves it.
const ResolvedText kResolvedTexts[] = {
    {"an address", "127.0.0.1", "127.0.0.1"},
    {"a name", "localhost", "127.0.0.1"},
    {"empty", "", std::nullopt},
    {"a number", "12345", std::nullopt},
    {"two groups", "127.1", std::nullopt},
    {"hexadecimal", "0x7f.0.0.1", std::nullopt},
    {"an address and a NUL", "127.0.0.1\0x"s, std::nullopt},
    {"a name and a NUL", "localhost\0.invalid"s, std::nullopt},
};

class ResolveHostNameTest : public ::testing::TestWithParam<ResolvedText> {};

// The short and hexadecimal forms, such as 127.1, are ones the classic C address parsers accept;
// here they must give no address. Cut at its NUL, the last name would resolve as localhost.
TEST_P(ResolveHostNameTest, GivesTheAddressOfNamesOnly) {
  EXPECT_EQ(platform::ResolveHostName(GetParam().Name), GetParam().Address);
}

INSTANTIATE_TEST_SUITE_P(Texts, ResolveHostNameTest, ::testing::ValuesIn(kResolvedTexts),
                         test_support::NamedBy(&ResolvedText::What));

// The resolver installed last answers, and its end brings back the one before.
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
        // An empty answer is final: the outer resolver is not asked, so "outer unit-a" is missing
        // from the record.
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
