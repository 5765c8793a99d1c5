// The viewer's memory holds no plain copy of the password once the credentials are encoded: a
// core image of the running program (gdb's gcore) is searched for it, as single-byte text and
// as UTF-16, whether the password came on the command line or from standard input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "tests/integration/viewer_program_support.h"
#include "tests/support/case_names.h"
#include "tests/support/process_runner.h"

namespace {

using viewer_program::Folder;
using viewer_program::kUnitsim;
using viewer_program::kViewer;

struct PasswordSource {
  const char* What;
  bool FromStandardInput;
};

class SecretMemory : public testing::TestWithParam<PasswordSource> {};

std::string UniquePassword() {
  std::mt19937_64 random(std::random_device{}());
  return "Pw-" + std::to_string(random()) + "-secret";  // long enough to live on the heap
}

std::string Utf16(const std::string& text) {
  std::string wide;
  for (const char c : text) wide += {c, '\0'};
  return wide;
}

TEST_P(SecretMemory, NoPlainPasswordIsLeftOnceTheCredentialsAreEncoded) {
  if (std::system("command -v gcore >/dev/null 2>&1") != 0) GTEST_SKIP() << "gdb's gcore is not installed";
  Folder folder;
  const std::string password = UniquePassword();
  // The core is taken once the unit has seen a request with credentials, while pictures flow.
  std::string script = R"sh(password='@PASSWORD@'
'@UNITSIM@' --bind 127.0.0.1 --http-port 0 --ftp-port 0 --user lantern --password "$password" --log unit.log >unit.out &
unit=$!
viewer=
trap 'kill $unit $viewer 2>/dev/null; wait' EXIT
for _ in $(seq 100); do grep -q '^ftp ' unit.out 2>/dev/null && break; sleep 0.1; done
port="$(sed -n 's/^http 127\.0\.0\.1:\([0-9]*\)$/\1/p' unit.out)"
[ -n "$port" ] || { echo "no unit"; exit 2; }
@FEED@QT_QPA_PLATFORM=offscreen '@VIEWER@' --url 127.0.0.1 --port "$port" --user lantern --password '@OPTION@' --seconds 30 &
viewer=$!
for _ in $(seq 200); do grep -q ' Authorization: present$' unit.log 2>/dev/null && break; sleep 0.1; done
grep -q ' Authorization: present$' unit.log || { echo "no request with credentials"; exit 2; }
sleep 0.5
gcore -o core "$viewer" >gcore.log 2>&1 || { cat gcore.log; exit 3; }
mv "core.$viewer" viewer.core)sh";
  const auto fill = [&](const std::string& field, const std::string& value) {
    for (auto at = script.find(field); at != std::string::npos; at = script.find(field, at + value.size()))
      script.replace(at, field.size(), value);
  };
  fill("@PASSWORD@", password);
  fill("@UNITSIM@", kUnitsim);
  fill("@VIEWER@", kViewer);
  fill("@OPTION@", GetParam().FromStandardInput ? "-" : password);
  fill("@FEED@", GetParam().FromStandardInput ? "printf '%s\\n' \"$password\" | " : "");
  test_support::ProcessSettings settings;
  settings.Folder = folder.path.string();
  const test_support::Finished run = test_support::RunProgram("bash", {"-c", script}, settings);
  if (run.ExitCode == 3) GTEST_SKIP() << "gcore could not take the core image: " << run.Output;
  ASSERT_EQ(run.ExitCode, 0) << run.Output << run.Errors;
  const std::string core = viewer_program::ReadFile(folder / "viewer.core");
  ASSERT_GT(core.size(), 1000000u);
  EXPECT_EQ(core.find(password), std::string::npos) << "the password as it was typed";
  EXPECT_EQ(core.find(Utf16(password)), std::string::npos) << "the password as UTF-16";
}

INSTANTIATE_TEST_SUITE_P(Sources, SecretMemory,
                         testing::Values(PasswordSource{"command line", false}, PasswordSource{"standard input", true}),
                         test_support::NamedBy(&PasswordSource::What));

}  // namespace
