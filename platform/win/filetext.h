// Whole text files read and replaced safely: the drawing files, the script and the registry file go
// through here. Not a Win32 name: the platform's own helpers, beside the registry that uses them.
//
// Reading takes the whole file, which must be a regular one: a directory is refused as one ("is a
// directory") rather than read as an empty or broken text, and anything else ("is not a regular
// file") because it may have no end (/dev/zero) or block the open (a FIFO without a writer). The
// kind is looked at before the open and again on the opened file, which is opened without waiting.
// A file that does not read gives "cannot be read (REASON)" with the system's reason, and one too
// large for memory "out of memory".
//
// Replacing works as careful editors do, so that a reader never sees half a file and a failed
// write leaves the old file as it was:
// - The target is the file that the path names once symbolic links are followed (a chain of them
//   too, relative ones from the link's folder): a link is written through and stays a link.
// - A target that exists must be a regular file with one name (a hard-linked file would lose its
//   other names' share of the new text), which the user may write and which has a write bit
//   (a read-only file is refused even where the user could override it).
// - The text goes to a temporary file in the target's folder, made by mkstemp with the short name
//   ".kivtmp.XXXXXX" (so a target name of any allowed length works), which gets the old file's
//   permission bits (owner and group too, where the user may set them; a new file gets 0666 less
//   the umask), is synced, and is renamed over the target. The temporary file is removed on every
//   failure; only a process killed in the middle leaves one behind.
// Every refusal and failure gives its reason: "is a directory", "is not a regular file", "has N
// hard links (a save would break them)", "is read-only", or "cannot be written (REASON)" with the
// system's reason (strerror).
#pragma once

#include <string>

#include "platform_api.h"

namespace platformfile {

// The name pattern of the temporary file beside a target.
constexpr const char* kTemporaryPattern = ".kivtmp.XXXXXX";

// The file's whole content; false with the reason, as described above.
PLATFORM_API bool ReadWholeFile(const std::string& path, std::string& text, std::string& reason);
// Whether ReplaceFileText may write path as it stands now; false with the reason.
PLATFORM_API bool CheckReplaceable(const std::string& path, std::string& reason);
// Replaces (or creates) the file with text as described above; false with the reason.
PLATFORM_API bool ReplaceFileText(const std::string& path, const std::string& text, std::string& reason);

} // namespace platformfile
