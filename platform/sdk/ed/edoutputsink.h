// Host side of the editor's output: where the SDK and MFC stand-ins write what the user would see
// on the command line, the status bar and the screen (acutPrintf, the status-bar meter, display
// and zoom lines, assertions, message boxes and dialog dumps).
//
// The SDK stand-in writes to one sink; the host program installs its own at start (the host
// control installs the transcript's when the platform library loads), and a test may install
// another and put the earlier one back. Without a sink the output goes nowhere. The sink is not
// owned: whoever installs it keeps it alive while it is installed. Not an SDK interface: the
// system never includes it.
#pragma once

#include <string>

#include "platform_api.h"

class PLATFORM_API AcEdOutputSink {
public:
    virtual ~AcEdOutputSink();
    // Command-line text as printed: verbatim, no newline added or translated.
    virtual void write(const std::string& text) = 0;
    // A line of its own (the status bar's phases): after a newline when the output so far does not
    // end with one, and followed by one.
    virtual void writeLine(const std::string& line) = 0;
};

// Installs sink (null: none) and returns the one installed before.
PLATFORM_API AcEdOutputSink* acedSetOutputSink(AcEdOutputSink* sink);
// The sink installed now, or null.
PLATFORM_API AcEdOutputSink* acedOutputSink();

// What the stand-in's own writers call: write and writeLine of the installed sink; nothing without
// one.
PLATFORM_API void acedOutputText(const std::string& text);
PLATFORM_API void acedOutputLine(const std::string& line);
