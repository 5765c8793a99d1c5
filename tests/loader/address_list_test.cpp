#include "loader/address_list.h"

#include <gtest/gtest.h>

#include "loader/kiln_download.h"
#include "loader/text_lines.h"
#include "platform/form.h"
#include "tests/loader/loader_test_support.h"

namespace {

using loader_test::ReadFile;
using loader_test::WriteFile;

// The address file is a text file: the lines the loader adds end as the system's text files do.
std::string SystemLines(std::string text) {
#ifdef _WIN32
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, "\r");
#endif
  return text;
}

TEST(AddressListTest, ReadsOneEntryPerLine) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> entries;
  };
  const std::string longLine(100, 'x');
  const Case cases[] = {
      {"lines in order, spaces kept", "10.1.2.3\n 10.1.2.4 \n", {"10.1.2.3", " 10.1.2.4 "}},
      {"empty lines add nothing", "\n\n10.1.2.3\n\n", {"10.1.2.3"}},
      {"one character and its line end", "a\n\r\nb\n", {"a", "b"}},
      {"CR LF line ends", "10.1.2.3\r\nload.txt\r\n", {"10.1.2.3", "load.txt"}},
      {"last line without line end keeps its last character", "10.1.2.3\n10.1.2.4", {"10.1.2.3", "10.1.2.4"}},
      {"a long line is one entry", longLine + "\n", {longLine}},
      {"nothing", "", {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_EQ(kiln::SplitTextLines(test.text), test.entries);
  }
}

TEST(AddressListTest, ChecksATypedEntry) {
  struct Case {
    const char* what;
    std::string typed;
    std::string shown;
    bool append;
  };
  const Case cases[] = {
      {"new address", "10.1.2.3", "10.1.2.3", true},
      {"leading zeros of later groups", "10.168.001.020", "10.168.1.20", true},
      {"leading zeros of the first group", "007.1.2.3", "7.1.2.3", true},
      {"a group of zeros keeps one 0", "192.168.0.10", "192.168.0.10", true},
      {"every group", "010.000.001.020", "10.0.1.20", true},
      {"first group of zeros", "000.1.2.3", "0.1.2.3", true},
      {"already listed after normalising", "192.168.01.020", "192.168.1.20", false},
      {"case-sensitive comparison", "load.txt", "load.txt", true},
      {"exact comparison", "Load.txt", "Load.txt", false},
      {"text beginning with '.' is left alone", ".\\upgrade.txt", ".\\upgrade.txt", false},
      {"empty entry", "", "", false},
  };
  const std::vector<std::string> entries = {"192.168.1.20", "Load.txt"};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    const kiln::CheckedEntry checked = kiln::CheckEntry(test.typed, entries);
    EXPECT_EQ(checked.Text, test.shown);
    EXPECT_EQ(checked.Append, test.append);
  }
}

class AddressListWindowTest : public ::testing::Test {
 protected:
  loader_test::TemporaryWorkingDirectory directory_;
  kiln::TKilnDownload window_{kiln::LoaderSettings{}};
  platform::ComboBox& list_ = *window_.Find<platform::ComboBox>("IPList");

  std::vector<std::string> Items() const {
    std::vector<std::string> items;
    for (int i = 0; i < list_.ItemCount(); ++i) items.push_back(list_.Item(i));
    return items;
  }
  void Type(const std::string& text) {
    list_.SetText(text);
    window_.CheckIPList();
  }
};

TEST_F(AddressListWindowTest, WithoutAFileTheListStartsEmptyAndATypedEntryCreatesIt) {
  window_.FormActivate();
  EXPECT_TRUE(Items().empty());
  EXPECT_EQ(list_.Text(), "");
  Type("10.1.2.3");
  EXPECT_EQ(Items(), std::vector<std::string>{"10.1.2.3"});
  EXPECT_EQ(ReadFile("FTP_IP.LST"), SystemLines("10.1.2.3\n"));
}

TEST_F(AddressListWindowTest, StoresNormalisedNewEntriesOnlyAndShowsTheFirstAgainOnActivation) {
  WriteFile("FTP_IP.LST", "192.168.1.20\n\nLoad.txt\nx");
  window_.FormActivate();
  EXPECT_EQ(Items(), (std::vector<std::string>{"192.168.1.20", "Load.txt", "x"}));
  EXPECT_EQ(list_.Text(), "192.168.1.20");

  Type("192.168.001.020");  // a duplicate after normalising
  Type("load.txt");         // differs in case
  Type(".\\upgrade.txt");
  Type("");
  Type("010.000.001.020");
  EXPECT_EQ(list_.Text(), "10.0.1.20");
  EXPECT_EQ(Items(), (std::vector<std::string>{"192.168.1.20", "Load.txt", "x", "load.txt", "10.0.1.20"}));
  // The unended last line is ended first, so the new entry does not run into it.
  EXPECT_EQ(ReadFile("FTP_IP.LST"), "192.168.1.20\n\nLoad.txt\nx" + SystemLines("\nload.txt\n10.0.1.20\n"));

  list_.SetText("x");
  window_.FormActivate();
  EXPECT_EQ(list_.Text(), "192.168.1.20");
  EXPECT_EQ(list_.ItemCount(), 5);
}

}  // namespace
