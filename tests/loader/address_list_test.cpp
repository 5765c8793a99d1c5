#include "loader/address_list.h"

#include <gtest/gtest.h>

#include "loader/kiln_download.h"
#include "loader/text_lines.h"
#include "platform/gui/form.h"
#include "tests/loader/loader_test_support.h"
#include "tests/support/case_names.h"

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

struct FileText {
  const char* What;
  std::string Text;
  std::vector<std::string> Entries;
};

const FileText kFileTexts[] = {
    {"lines in order, spaces kept", "10.1.2.3\n 10.1.2.4 \n", {"10.1.2.3", " 10.1.2.4 "}},
    {"empty lines add nothing", "\n\n10.1.2.3\n\n", {"10.1.2.3"}},
    {"one character and its line end", "a\n\r\nb\n", {"a", "b"}},
    {"CR LF line ends", "10.1.2.3\r\nload.txt\r\n", {"10.1.2.3", "load.txt"}},
    {"last line without line end keeps its last character", "10.1.2.3\n10.1.2.4", {"10.1.2.3", "10.1.2.4"}},
    {"a long line is one entry", std::string(100, 'x') + "\n", {std::string(100, 'x')}},
    {"nothing", "", {}},
};

class AddressListReadTest : public ::testing::TestWithParam<FileText> {};

TEST_P(AddressListReadTest, ReadsOneEntryPerLine) {
  EXPECT_EQ(kiln::SplitTextLines(GetParam().Text), GetParam().Entries);
}

INSTANTIATE_TEST_SUITE_P(Files, AddressListReadTest, ::testing::ValuesIn(kFileTexts),
                         test_support::NamedBy(&FileText::What));

struct TypedText {
  const char* What;
  std::string Typed;
  std::string Shown;
  bool Append;
};

const TypedText kTypedTexts[] = {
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

class AddressListCheckTest : public ::testing::TestWithParam<TypedText> {};

TEST_P(AddressListCheckTest, ChecksATypedEntry) {
  const std::vector<std::string> entries = {"192.168.1.20", "Load.txt"};
  const kiln::CheckedEntry checked = kiln::CheckEntry(GetParam().Typed, entries);
  EXPECT_EQ(checked.Text, GetParam().Shown);
  EXPECT_EQ(checked.Append, GetParam().Append);
}

INSTANTIATE_TEST_SUITE_P(Entries, AddressListCheckTest, ::testing::ValuesIn(kTypedTexts),
                         test_support::NamedBy(&TypedText::What));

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

struct TypedEntry {
  const char* Name;
  const char* Typed;
};

class TypedEntryTest : public AddressListWindowTest, public ::testing::WithParamInterface<TypedEntry> {};

// The field completes nothing: an entry that begins another, or equals one but for case, is
// used as typed, also once the focus has left the field. The list itself stays.
TEST_P(TypedEntryTest, IsUsedExactlyAsTyped) {
  WriteFile("FTP_IP.LST", "10.1.2.30\nLoad.txt\n");
  window_.FormActivate();
  window_.Show();
  list_.SetFocus();
  ASSERT_TRUE(platform::ProcessEventsUntil([&] { return list_.Focused(); }, 5000));
  list_.SetText("");
  list_.Type(GetParam().Typed);
  EXPECT_EQ(list_.Text(), GetParam().Typed);
  window_.Find<platform::Memo>("Dbg")->SetFocus();  // leaving the field checks the entry
  EXPECT_EQ(list_.Text(), GetParam().Typed);
  EXPECT_EQ(Items(), (std::vector<std::string>{"10.1.2.30", "Load.txt", GetParam().Typed}));
}

INSTANTIATE_TEST_SUITE_P(Entries, TypedEntryTest,
                         ::testing::Values(TypedEntry{"BeginningOfAnother", "10.1.2.3"},
                                           TypedEntry{"OtherCase", "load.txt"}),
                         test_support::NamedBy(&TypedEntry::Name));

}  // namespace
