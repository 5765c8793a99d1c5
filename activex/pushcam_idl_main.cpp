// pushcam-idl: writes the type library's IDL source from the member table, to the file named
// or to standard output.
#include <fstream>
#include <iostream>

#include "activex/idl_writer.h"

int main(int argc, char** argv) {
  const std::string idl = automation::WriteTypeLibraryIdl();
  if (argc < 2) {
    std::cout << idl;
    return 0;
  }
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << idl;
  if (!file) {
    std::cerr << "pushcam-idl: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
