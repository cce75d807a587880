// The command line of kivhost:
//     kivhost DRAWING [--script FILE|-] [--registry FILE] [--save OUT] [--module PATH]... | --help
#pragma once

#include <string>
#include <vector>

struct KivhostOptions {
    bool help = false;
    std::string drawing;
    // "-" for standard input; empty for no script.
    std::string script;
    // Empty for the registry's default file.
    std::string registry;
    // Empty for no save at the end.
    std::string save;
    // Empty for the default module.
    std::vector<std::string> modules;
};

// Reads the arguments (argv[1] on); false with the reason in error.
bool ParseKivhostOptions(const std::vector<std::string>& args, KivhostOptions& options, std::string& error);

// The usage text, ending with a newline.
const char* KivhostUsage();
