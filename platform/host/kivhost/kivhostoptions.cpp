/*
 * Turns the argument list into a KivhostOptions in one pass from left to right, and holds the
 * usage text. The parser stops at the first problem and leaves its reason in error. An empty
 * string in the options means "not given", so the caller should pass a fresh KivhostOptions. Files
 * are not looked at here; only the form of the arguments is checked.
 */
#include "kivhostoptions.h"

namespace {

// Stores the value of an option that takes one and may be given once.
bool TakeValue(const std::vector<std::string>& args, size_t& i, std::string& value, std::string& error) {
    // Still names the option after i moves on, since the reference is bound to this element.
    const std::string& name = args[i];
    if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return false;
    }
    // Relies on a stored value never being empty, which the check below ensures.
    if (!value.empty()) {
        error = name + " given twice";
        return false;
    }
    // Leaves i on the value, so the caller's loop goes on behind it. The value may start with a
    // dash, which is what lets "--script -" through.
    value = args[++i];
    if (value.empty()) {
        error = name + " needs a value";
        return false;
    }
    return true;
}

} // namespace

bool ParseKivhostOptions(const std::vector<std::string>& args, KivhostOptions& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help wins at once: later arguments are not read and no drawing is needed, but an error
        // before it has already ended the parse.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return true;
        }
        bool ok = true;
        if (arg == "--script") {
            ok = TakeValue(args, i, options.script, error);
        } else if (arg == "--registry") {
            ok = TakeValue(args, i, options.registry, error);
        } else if (arg == "--save") {
            ok = TakeValue(args, i, options.save, error);
        } else if (arg == "--module") {
            // A fresh string each time keeps TakeValue from reporting a repeated --module as given
            // twice.
            std::string module;
            ok = TakeValue(args, i, module, error);
            // Modules keep the order of the command line. A failed TakeValue adds an entry too,
            // but the parse then returns false.
            options.modules.push_back(module);
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option " + arg;
            return false;
        } else if (!options.drawing.empty()) {
            error = "one drawing only (" + options.drawing + ", " + arg + ")";
            return false;
        } else {
            options.drawing = arg;
        }
        if (!ok) return false;
    }
    // Checked after the loop because the drawing may stand before, between or after the options.
    if (options.drawing.empty()) {
        error = "no drawing given";
        return false;
    }
    return true;
}

const char* KivhostUsage() {
    return "usage: kivhost DRAWING [--script FILE|-] [--registry FILE] [--save OUT] [--module PATH]...\n"
           "Opens the drawing (a .kdwg.json file), loads the modules, runs the script and writes what the\n"
           "user would see on standard output.\n"
           "  --script FILE|-   script lines from FILE, or from standard input for -; without it the\n"
           "                    drawing is opened and closed again\n"
           "  --registry FILE   the registry file; without it $XDG_CONFIG_HOME/kiv_collision/registry.json\n"
           "                    when XDG_CONFIG_HOME is an absolute path, else\n"
           "                    $HOME/.config/kiv_collision/registry.json\n"
           "  --save OUT        write the drawing to OUT once the run is over\n"
           "  --module PATH     load this module (a PATH without a slash is in the working folder);\n"
           "                    may be repeated (default: kiv_collision.arx of the build)\n"
           "  --help            print this text\n"
           "Exit status: 0 when the script ran to its end, 1 on bad arguments, a drawing, script,\n"
           "registry or --save file that is refused, a module that does not load, a drawing that cannot\n"
           "be saved, or when memory runs out.\n";
}
