#pragma once
// A program's manual page, section 1, in the man(7) language, made from its description: name,
// synopsis, description, the options by group, the topics, files, environment, exit status,
// examples and the related pages.
#include <string>
#include <string_view>

#include "platform/core/program_text.h"

namespace platform {

// version names the source in the page's title line ("Pushcam 1.0.1").
std::string ManualPage(const ProgramText& program, std::string_view version);

}  // namespace platform
