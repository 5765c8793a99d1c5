// The credentials dialog and its encoding: Base64 by RFC 4648, the 57-byte limit, the dialog's
// layout and answers through the scripted dialogs, and the wiping of the plain texts.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "client/base64.h"
#include "client/password.h"
#include "client/secret_text.h"
#include "platform/gui/dialogs.h"

namespace {

struct Base64Case {
  const char* name;
  // A std::string and not a C string, because one row holds two zero bytes, which a C string would
  // cut to nothing.
  std::string plain;
  std::string encoded;
};

// Rows print as their names (also in the names CTest shows).
void PrintTo(const Base64Case& c, std::ostream* os) { *os << c.name; }

class Base64Vectors : public ::testing::TestWithParam<Base64Case> {};

TEST_P(Base64Vectors, EncodeWithTheStandardAlphabetAndPadding) {
  EXPECT_EQ(EncodeBase64(GetParam().plain), GetParam().encoded);
  // The checker must accept whatever the encoder writes. That includes the empty text of the first
  // row, so a caller that needs credentials has to test for emptiness itself.
  EXPECT_TRUE(IsBase64Text(GetParam().encoded));
}

TEST(Base64Text, IsOnlyWhatTheEncoderWrites) {
  // Each text breaks one rule: a length that is no multiple of four, too much padding, padding in
  // the middle, line ends, a space, or the - and _ of the URL alphabet. Line ends matter most, as
  // the text goes into a header line.
  for (const std::string text : {"Zg=", "Z===", "Zg==Zm8=", "Zm9v\r\n", "\r\n", "Zm 9", "Zm9v=", "Zm-_"})
    EXPECT_FALSE(IsBase64Text(text)) << text;
}

// The high bytes check that char values are treated as unsigned. For example, FF FE FD splits into
// the six-bit values 63, 63, 59 and 61, which gives //79. Row names become test names as they
// stand, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rfc4648, Base64Vectors,
    ::testing::Values(Base64Case{"empty", "", ""}, Base64Case{"f", "f", "Zg=="},
                      Base64Case{"fo", "fo", "Zm8="}, Base64Case{"foo", "foo", "Zm9v"},
                      Base64Case{"foob", "foob", "Zm9vYg=="}, Base64Case{"fooba", "fooba", "Zm9vYmE="},
                      Base64Case{"foobar", "foobar", "Zm9vYmFy"},
                      Base64Case{"high_bytes_use_slash", "\xff\xfe\xfd", "//79"},
                      Base64Case{"high_bytes_use_plus", "\xfb\xef\xbe", "++++"},
                      Base64Case{"zero_bytes", std::string(2, '\0'), "AAA="}),
    [](const auto& info) { return std::string(info.param.name); });

struct EncodeCase {
  const char* name;
  std::string user;
  std::string password;
  // An accepted pair never encodes to nothing, since the colon alone gives Og==, so empty is free
  // to mean refused.
  std::string encoded;  // empty: refused
};

void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }

class CredentialEncoding : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(CredentialEncoding, JoinsUserColonPasswordUpToFiftySevenBytes) {
  // Must exist before the call that may show a message, so that the message is recorded and the
  // test can compare it.
  platform::ScriptedDialogs dialogs;
  TPassword dialog;
  dialog.UserName = GetParam().user;
  dialog.PasswordText = GetParam().password;
  const std::string encoded = dialog.EncodeCredentials();
  EXPECT_EQ(encoded, GetParam().encoded);
  // 57 bytes are 19 groups of three, and each group gives four characters: 76 at most.
  EXPECT_LE(encoded.size(), 76u);
  const std::vector<std::string> refused{"User Name and Password to Long"};
  EXPECT_EQ(dialogs.Messages(), GetParam().encoded.empty() ? refused : std::vector<std::string>{});
  // Both plain texts are emptied whether the pair was encoded or refused, so the dialog can encode
  // what was typed only once.
  EXPECT_TRUE(dialog.UserName.empty());
  EXPECT_TRUE(dialog.PasswordText.empty());
}

// The colon counts towards the limit. 28 + 1 + 28 is 57 and passes, 28 + 1 + 29 is 58 and is
// refused, and so is a user name of 57 bytes with no password at all.
INSTANTIATE_TEST_SUITE_P(
    Limits, CredentialEncoding,
    ::testing::Values(
        EncodeCase{"rfc7617_example", "Aladdin", "open sesame", "QWxhZGRpbjpvcGVuIHNlc2FtZQ=="},
        EncodeCase{"empty_user_name", "", "secret", EncodeBase64(":secret")},
        EncodeCase{"both_empty", "", "", "Og=="},
        EncodeCase{"fifty_six_bytes_and_the_colon", std::string(28, 'u'), std::string(28, 'p'),
                   EncodeBase64(std::string(28, 'u') + ":" + std::string(28, 'p'))},
        EncodeCase{"one_byte_more", std::string(28, 'u'), std::string(29, 'p'), ""},
        EncodeCase{"all_in_the_user_name", std::string(57, 'u'), "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CredentialEncoding, FiftySevenBytesGiveSeventySixCharacters) {
  platform::ScriptedDialogs dialogs;
  TPassword dialog;
  dialog.UserName = std::string(20, 'u');
  // 20 + 1 + 36 is exactly 57 bytes, so the result is full length and has no padding.
  dialog.PasswordText = std::string(36, 'p');
  EXPECT_EQ(dialog.EncodeCredentials().size(), 76u);
}

TEST(TPasswordLayout, PositionsCaptionsAndTabOrder) {
  TPassword dialog;
  EXPECT_EQ(dialog.Name(), "Password");
  EXPECT_EQ(dialog.Caption(), "Authenification");
  EXPECT_EQ(dialog.Width(), 331);
  EXPECT_EQ(dialog.Height(), 218);

  struct Placed {
    const char* name;
    platform::Rect bounds;
    int tabOrder;
  };
  // Cancel comes before OK in the tab order, although OK stands to its left. The edit boxes and
  // Cancel share the right edge 281, from 104 + 177 and 216 + 65.
  for (const Placed& p : {Placed{"User", {104, 40, 177, 21}, 0}, Placed{"Password", {104, 72, 177, 21}, 1},
                          Placed{"btnCancel", {216, 136, 65, 17}, 2}, Placed{"btnOK", {144, 136, 65, 17}, 3}}) {
    SCOPED_TRACE(p.name);
    const platform::Widget* widget = dialog.FindChild(p.name);
    // Ends the test at a missing child, because the next lines use the pointer.
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->Bounds(), p.bounds);
    EXPECT_EQ(widget->TabOrder(), p.tabOrder);
  }
  EXPECT_FALSE(dialog.Find<platform::EditBox>("User")->Masked());
  EXPECT_TRUE(dialog.Find<platform::EditBox>("Password")->Masked());
  EXPECT_EQ(dialog.Find<platform::Button>("btnOK")->Caption(), "OK");
  EXPECT_EQ(dialog.Find<platform::Button>("btnCancel")->Caption(), "Cancel");
  for (const auto& [name, caption, left, top] :
       {std::tuple{"Label1", "User Name:", 24, 40}, std::tuple{"Label2", "Password:", 24, 72}}) {
    const auto* label = dialog.Find<platform::Label>(name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->Caption(), caption);
    EXPECT_EQ(label->Left(), left);
    EXPECT_EQ(label->Top(), top);
  }
}

// A script that types into the dialog and clicks one of its buttons.
std::function<void(platform::Form&)> TypeAndClick(std::string user, std::string password, const char* button) {
  // Captures copies, because the script runs later, inside the modal dialog, when the parameters
  // of this function are gone. The button name is only a pointer, so it must be a literal or
  // otherwise outlive the script.
  return [=](platform::Form& form) {
    form.Find<platform::EditBox>("User")->SetText(user);
    form.Find<platform::EditBox>("Password")->SetText(password);
    form.Find<platform::Button>(button)->Click();
    EXPECT_FALSE(form.ModalOpen()) << "the button closes the dialog itself";
  };
}

TEST(GetCredentials, AnswersOfTheDialog) {
  // Cancel and the close box give Og==, the encoding of an empty name and password, and not an
  // empty text. An empty result comes only from the pair that is too long: 40 + 1 + 20 is 61
  // bytes, over the limit of 57. Cancel must also ignore what was already typed.
  struct Case {
    const char* name;
    std::function<void(platform::Form&)> script;  // none: the close box
    std::string result;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"OK", TypeAndClick("Aladdin", "open sesame", "btnOK"), "QWxhZGRpbjpvcGVuIHNlc2FtZQ==", {}},
      {"Cancel after typing", TypeAndClick("Aladdin", "open sesame", "btnCancel"), "Og==", {}},
      {"close box", nullptr, "Og==", {}},
      {"too long", TypeAndClick(std::string(40, 'u'), std::string(20, 'p'), "btnOK"), "",
       {"User Name and Password to Long"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New for each row, so the counts of forms and messages start from nothing.
    platform::ScriptedDialogs dialogs;
    // The close box row queues no script, and the dialog then ends without any button.
    if (c.script) dialogs.ModalScripts.push_back(c.script);
    EXPECT_EQ(GetCredentials(), c.result);
    EXPECT_EQ(dialogs.ModalFormsShown(), 1);
    EXPECT_EQ(dialogs.Messages(), c.messages);
  }
}

TEST(GetCredentials, OkLeavesNoTypedTextInTheDialog) {
  platform::ScriptedDialogs dialogs;
  TPassword dialog;
  dialog.Find<platform::EditBox>("User")->SetText("Aladdin");
  dialog.Find<platform::EditBox>("Password")->SetText("open sesame");
  // The handler is called directly, without showing the form. It moves the typed texts into the
  // two fields and clears the edit boxes; the fields stay filled because EncodeCredentials still
  // needs them, and that call empties them.
  dialog.btnOKClick();
  EXPECT_EQ(dialog.Find<platform::EditBox>("User")->Text(), "");
  EXPECT_EQ(dialog.Find<platform::EditBox>("Password")->Text(), "");
  EXPECT_EQ(dialog.UserName, "Aladdin");
  EXPECT_EQ(dialog.PasswordText, "open sesame");
}

TEST(WipeText, OverwritesTheWholeAllocationAndEmptiesTheText) {
  std::string secret(40, 'x');
  // Shrinking keeps the allocation, so most of the old bytes now lie beyond the size, where a wipe
  // of only size() bytes would miss them.
  secret.resize(10);  // bytes past the end held the secret too
  // Taken before the wipe, as the test has to look at the same memory afterwards.
  const char* storage = secret.data();
  const std::size_t capacity = secret.capacity();
  WipeText(secret);
  EXPECT_TRUE(secret.empty());
  // Must come before the loop: had the string moved to other storage, the saved pointer would no
  // longer be valid to read.
  ASSERT_EQ(secret.data(), storage) << "the allocation is kept, so it can be checked";
  // Runs to the capacity and not the size, which is zero by now and would check nothing.
  for (std::size_t i = 0; i < capacity; ++i) ASSERT_EQ(storage[i], '\0') << i;
}

}  // namespace
