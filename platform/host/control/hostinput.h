// Host control: the user's input as script lines, and the command line that consumes them. Not a
// host SDK name.
//
// The script is the user's keyboard and mouse, one line at a time; whatever waits for input
// takes the next line: the command line (RunNextInputLine), or a prompt of a running command
// (TakeInputLine). A line whose first character other than a blank is '#' is a comment that nobody
// sees; a line ending in "\r\n" loses its "\r", and a UTF-8 byte-order mark at the start of a
// script is dropped.
//
// At the command line (the transcript's format is in docs/transcript.md):
// - a blank line does nothing (the host does not repeat the last command);
// - "@commands" writes the command listing (CommandListing) on lines of its own;
// - "@save FILE" writes the current document's drawing to FILE (relative to the working folder);
// - "@select all|none|HANDLE..." makes the current document's pick-first set (ads/adsselprompt.h);
// - "@click", "@check", "@text", "@dblclick", "@close" and "@show" act on an open dialog
//   (mfc/afxscript.h), through its own message map;
// - a line of another word starting with '@', or one of the above that cannot be carried out,
//   writes an error line "** line N: @WORD: ..." and is otherwise passed over;
// - any other line, blanks around it removed, is typed as a command name: the command line echoes
//   "Command: NAME" at the start of a line and runs the command (RunCommand). "3DORBIT" (any case)
//   is the host's own command: it stays the running command until a blank line, and every other
//   line meanwhile is carried out at the command line.
#pragma once

#include <string>

#include "platform_api.h"

namespace hostcontrol {

// Installs the script as the SDK's input source (ed/edinput.h), through which the platform's prompts
// take their answers and hand back lines that cannot answer them (an error line each). QueueInput
// installs it when no source is installed.
PLATFORM_API void InstallScriptInput();

// Adds the lines of text to the input; they are numbered from 1 for error lines.
PLATFORM_API void QueueInput(const std::string& text);
PLATFORM_API void ClearInput();
// Lines not consumed yet, comments included.
PLATFORM_API size_t PendingInputLines();

// The next line for a prompt, comments passed over; false when the input has run out.
PLATFORM_API bool TakeInputLine(std::string& line);

// The command line consumes the next line; false when the input had run out.
PLATFORM_API bool RunNextInputLine();
// The command line consumes every line.
PLATFORM_API void RunInput();

// Ends the transcript's current line unless it is empty or ends with a newline.
PLATFORM_API void StartTranscriptLine();

} // namespace hostcontrol
