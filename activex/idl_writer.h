#pragma once
// The type library's IDL source, written from the member table: what widl compiles for the
// Windows build. The committed KeshSrvPushXControl1.idl is this text (a test compares them;
// `pushcam-idl activex/KeshSrvPushXControl1.idl` writes it anew).
#include <string>

namespace automation {

std::string WriteTypeLibraryIdl();

}  // namespace automation
