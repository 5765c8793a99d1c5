#include "activex/idl_writer.h"

#include <cstdio>
#include <sstream>

#include "activex/type_library.h"

namespace automation {

namespace {

const char* IdlType(VarType type) {
  switch (type) {
    case VarType::BSTR: return "BSTR";
    case VarType::BOOL: return "VARIANT_BOOL";
    case VarType::UI2: return "unsigned short";
    case VarType::I4: return "long";
    case VarType::UI4: return "unsigned long";
    case VarType::I2: return "short";
    case VarType::UI1: return "unsigned char";
    case VarType::I1: return "char";
    case VarType::R8: return "double";
    case VarType::Empty: break;
  }
  return "void";
}

std::string DispIdText(DISPID id) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", unsigned(id));
  return text;
}

std::string Parameter(const ParameterDescription& parameter) {
  switch (parameter.Direction) {
    case ParameterDirection::In: return std::string("[in] ") + IdlType(parameter.Type) + " " + std::string(parameter.Name);
    case ParameterDirection::InPointer:
      return std::string("[in] ") + IdlType(parameter.Type) + "* " + std::string(parameter.Name);
    case ParameterDirection::OutRetval:
      return std::string("[out, retval] ") + IdlType(parameter.Type) + "* " + std::string(parameter.Name);
  }
  return {};
}

std::string Member(const MemberDescription& member) {
  std::string attributes;
  if (member.Kind == MemberKind::PropertyGet) attributes += "propget, ";
  if (member.Kind == MemberKind::PropertyPut) attributes += "propput, ";
  attributes += "id(" + DispIdText(member.DispId) + ")";
  if (member.Hidden) attributes += ", hidden";
  std::string parameters;
  for (const ParameterDescription& parameter : member.Parameters()) {
    if (!parameters.empty()) parameters += ", ";
    parameters += Parameter(parameter);
  }
  return "    [" + attributes + "]\n    HRESULT " + std::string(member.Name) + "(" + parameters + ");\n";
}

std::string Version(const LibraryDescription& library) {
  return std::to_string(library.MajorVersion) + "." + std::to_string(library.MinorVersion);
}

}  // namespace

std::string WriteTypeLibraryIdl() {
  const LibraryDescription& library = KeshSrvPushXLibrary();
  const InterfaceDescription& dual = IKeshSrvPushX();
  const InterfaceDescription& events = IKeshSrvPushXEvents();
  const CoclassDescription& coclass = KeshSrvPushXCoclass();
  const std::string version = Version(library);

  std::ostringstream idl;
  idl << "// Type library " << library.Name << ", written by pushcam-idl from activex/type_library_members.h.\n"
      << "// Do not edit: change the member table and run pushcam-idl.\n"
      << "import \"oaidl.idl\";\n"
      << "import \"ocidl.idl\";\n\n"
      << "[\n"
      << "  uuid(" << library.LibId.ToString() << "),\n"
      << "  version(" << version << "),\n"
      << "  lcid(" << library.Locale << "),\n"
      << "  helpstring(\"" << library.HelpString << "\")" << ((library.Flags & kLIBFLAG_FCONTROL) ? ",\n  control\n" : "\n")
      << "]\n"
      << "library " << library.Name << "\n{\n"
      << "  importlib(\"stdole2.tlb\");\n\n"
      << "  [\n"
      << "    uuid(" << dual.Iid.ToString() << "),\n"
      << "    version(" << version << "),\n"
      << "    helpstring(\"" << dual.HelpString << "\"),\n"
      << "    dual,\n"
      << "    oleautomation\n"
      << "  ]\n"
      << "  interface " << dual.Name << " : IDispatch\n  {\n";
  for (const MemberDescription& member : dual.Members) idl << Member(member);
  idl << "  };\n\n"
      << "  [\n"
      << "    uuid(" << events.Iid.ToString() << "),\n"
      << "    helpstring(\"" << events.HelpString << "\")\n"
      << "  ]\n"
      << "  dispinterface " << events.Name << "\n  {\n"
      << "    properties:\n"
      << "    methods:\n"
      << "  };\n\n"
      << "  [\n"
      << "    uuid(" << coclass.Clsid.ToString() << "),\n"
      << "    version(" << version << "),\n"
      << "    helpstring(\"" << coclass.HelpString << "\"),\n"
      << "    control\n"
      << "  ]\n"
      << "  coclass " << coclass.Name << "\n  {\n"
      << "    [default] interface " << dual.Name << ";\n"
      << "    [default, source] dispinterface " << events.Name << ";\n"
      << "  };\n"
      << "};\n";
  return idl.str();
}

}  // namespace automation
