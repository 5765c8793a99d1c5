// write-manual-pages FOLDER: each program's manual page as FOLDER/NAME.1, made from the
// description that the program's --help shows.
#include <fstream>
#include <iostream>
#include <string>

#include "loader/program_options.h"
#include "platform/core/manual_page.h"
#include "tools/pushcam_view/options.h"
#include "tools/unitsim/program_options.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write-manual-pages FOLDER\n";
    return 2;
  }
  for (const platform::ProgramText* program : {&ViewProgramText(), &kiln::ProgramText(), &unitsim::ProgramText()}) {
    const std::string path = std::string(argv[1]) + "/" + std::string(program->Name) + ".1";
    std::ofstream page(path, std::ios::trunc);
    page << platform::ManualPage(*program, "Pushcam " PUSHCAM_VERSION);
    if (!page.flush()) {
      std::cerr << "write-manual-pages: could not write " << path << "\n";
      return 1;
    }
  }
  return 0;
}
