#pragma once
// The exact bytes of the requests the stream client sends: the stream request that opens a
// channel and the playback update sent on a separate short connection. Built from the
// connection record; building a go-to verb rewrites the record's PlayControl to the plain
// command, so a later request does not repeat the jump.
//
// Texts that come from the host (the go-to time and date) are percent-encoded except for
// letters, digits, colons and "-._~", so they cannot add parameters, headers or requests.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/connection_record.h"

// "hi", "med" or "lo"; a value outside the enumeration asks for "hi".
std::string_view QualityWord(ResolutionEnum resolution);

// Four upper-case hexadecimal digits.
std::string CameraMaskText(std::uint16_t mask);

// Letters, digits and ":-._~" stay; every other byte becomes %XX.
std::string EncodeQueryText(std::string_view text);

// The stream request of channel n, ending with the empty line; carries the Authorization
// line when the record holds credentials.
std::string BuildStreamRequest(TConnectionRecord& record, int channel);

// The playback update of channel 0, ending with the empty line; never carries credentials.
std::string BuildPlaybackUpdate(TConnectionRecord& record);
