// The committed IDL source of the type library is exactly what the member table writes, so
// the two cannot drift apart.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "activex/idl_writer.h"
#include "activex/type_library.h"

namespace {

// Compares the IDL text generated from the member table with the committed file, then probes the
// generated text for chosen declarations, type order and member count. The file is read in binary
// mode, so a changed line ending also counts as a difference. A file that cannot be opened yields
// an empty text, which fails the comparison.
std::string CommittedIdl() {
  std::ifstream file(PUSHCAM_SOURCE_DIR "/activex/KeshSrvPushXControl1.idl", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(TypeLibraryIdl, CommittedFileIsWhatTheMemberTableWrites) {
  EXPECT_EQ(CommittedIdl(), automation::WriteTypeLibraryIdl())
      << "run: build/activex/pushcam-idl activex/KeshSrvPushXControl1.idl";
}

TEST(TypeLibraryIdl, DeclaresEveryMemberWithItsDispIdAndFlags) {
  const std::string idl = automation::WriteTypeLibraryIdl();
  EXPECT_NE(idl.find("    [id(0x00000001)]\n    HRESULT SetURL([in] BSTR value);\n"), std::string::npos);
  EXPECT_NE(idl.find("    [propget, id(0x0000004D)]\n    HRESULT URL([out, retval] BSTR* Value);\n"), std::string::npos);
  // DispIds are written as unsigned 32-bit hex, so a negative one wraps: -514 appears as
  // 0xFFFFFDFE.
  EXPECT_NE(idl.find("    [propput, id(0xFFFFFDFE), hidden]\n    HRESULT Enabled([in] VARIANT_BOOL Value);\n"),
            std::string::npos);
  EXPECT_NE(idl.find("HRESULT VisibleDockClientCount([in] long* Value);"), std::string::npos);
  EXPECT_NE(idl.find("HRESULT Goto([in] BSTR Time, [in] BSTR Date, [in] VARIANT_BOOL Mode);"), std::string::npos);
  // The three types in library order.
  const auto dual = idl.find("interface IKeshSrvPushX : IDispatch");
  const auto events = idl.find("dispinterface IKeshSrvPushXEvents\n");
  const auto coclass = idl.find("coclass KeshSrvPushX\n");
  EXPECT_LT(dual, events);
  EXPECT_LT(events, coclass);
  std::size_t members = 0;
  // Counts method declarations by the return type that starts them, so a table row left out of the
  // IDL, or written twice, changes the total.
  for (auto at = idl.find("HRESULT "); at != std::string::npos; at = idl.find("HRESULT ", at + 1)) ++members;
  EXPECT_EQ(members, automation::KeshSrvPushXMembers().size());
}

}  // namespace
