#pragma once
// Text conversions at the automation boundary. Automation texts are UTF-16; the control's
// texts are single-byte in the ANSI code page, which here is Windows-1252 (the code page of
// the Western-European systems the control is made for). Files and command lines of the
// Linux hosts are UTF-8.
#include <string>
#include <string_view>

namespace automation {

// Characters without a Windows-1252 form become '?', as the system's conversion does.
std::string WideToAnsi(std::u16string_view text);
std::u16string AnsiToWide(std::string_view text);

// Malformed UTF-8 sequences become U+FFFD.
std::u16string Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::u16string_view text);

// Names as automation compares them: ASCII letters without regard to case.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace automation
