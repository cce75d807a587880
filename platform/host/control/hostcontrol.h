// Host control: how tests and the headless host drive the platform. Not a host SDK name.
//
// Registry: point the registry at a file and load it (every test uses a file of its own; an empty
// path keeps the registry in memory with no file), or load the current file again.
// Transcript: everything the user would see (command-line output for now; prompts, message boxes
// and the status bar as they come) is appended to one text, which can be read and cleared.
#pragma once

#include <string>
#include <string_view>

#include "platform_api.h"

namespace hostcontrol {

// Points the registry at path and loads it, dropping every value held before. Returns whether the
// file parsed: true for a missing file (an empty registry, created at the first write) and for an
// empty path; false for a file that does not parse, which is reported on stderr, never
// overwritten, and leaves the registry running in memory.
PLATFORM_API bool SetRegistryFile(const std::string& path);
// Loads the registry's current file again (the default file when none was set); as above.
PLATFORM_API bool ReloadRegistry();
// The registry's file; empty for a registry in memory only.
PLATFORM_API std::string RegistryFile();

// The text of the transcript since the start or the last clear.
PLATFORM_API std::string Transcript();
// The transcript's text from offset on (empty when offset is at or past its end), read in place so
// that a reader following a long transcript pays for the new text only; valid until the transcript
// changes.
PLATFORM_API std::string_view TranscriptSince(size_t offset);
PLATFORM_API void ClearTranscript();

} // namespace hostcontrol
