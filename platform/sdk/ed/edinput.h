// The user's input as the SDK's prompts see it: a source of lines that the host installs.
//
// Input is pulled: a prompt (a selection, a text, a point, a modal dialog's loop) asks the source
// for the next line and takes it as the user's answer, whatever it holds; a line that cannot
// answer the prompt is handed back to the source with the reason (rejected), which tells the user
// (the headless host writes an error line naming the line's number), and counts as the user's
// cancel. No source installed, or a source that has run out, answers every prompt with cancel, so
// that nothing waits for input that never comes.
//
// The SDK never includes the host: the host installs its source at start (a test can install one
// of its own) and takes it out again before it goes. Not an SDK interface of the system's: only
// the platform's prompts use it.
#pragma once

#include <string>

#include "platform_api.h"

// One line of the user's input; number counts the script's lines from 1 (0: not from a script).
struct PLATFORM_API AcEdInputLine {
    std::string text;
    int number = 0;
};

class PLATFORM_API AcEdInputSource {
public:
    virtual ~AcEdInputSource();
    // The next line for a prompt (comments passed over); false when the input has run out.
    virtual bool takeLine(AcEdInputLine& line) = 0;
    // The line could not answer the prompt that took it; reason says why.
    virtual void reject(const AcEdInputLine& line, const std::string& reason) = 0;
};

// Installs the source (null: none); the caller keeps it alive while it is installed.
PLATFORM_API void acedHostSetInputSource(AcEdInputSource* source);
PLATFORM_API AcEdInputSource* acedHostInputSource();

// A prompt's side: the next line from the installed source; false without source or line.
PLATFORM_API bool acedHostTakeInputLine(AcEdInputLine& line);
// Hands a line back to the installed source as one that could not answer (nothing without one).
PLATFORM_API void acedHostRejectInputLine(const AcEdInputLine& line, const std::string& reason);
