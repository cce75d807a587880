// The transcript's writing side, for the platform's own calls (acutPrintf, and prompts, message
// boxes and the status bar as they come); the system and tests read it through hostcontrol.h.
#pragma once

#include <string>

#include "platform_api.h"

namespace hostcontrol {

// Appends text verbatim: no newline is added or translated. A null text appends nothing.
PLATFORM_API void AppendToTranscript(const char* text);
PLATFORM_API void AppendToTranscript(const std::string& text);
// The transcript is empty or ends with a newline.
PLATFORM_API bool TranscriptAtLineStart();
// Appends line on a line of its own: a newline first when the transcript is not empty and does not
// end with one, then the line and a newline.
PLATFORM_API void AppendTranscriptLine(const std::string& line);

} // namespace hostcontrol
