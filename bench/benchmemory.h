// Peak resident memory of a benchmark case: the high-water mark, reset at the start of the case
// where the kernel allows it (otherwise the process's peak so far, as getrusage gives it).
#pragma once

#include <malloc.h>
#include <sys/resource.h>

#include <fstream>
#include <string>

// Gives freed memory back to the system and resets the resident-memory high-water mark of the
// process to what is resident now; false where the kernel does not let it.
inline bool ResetPeakMemory() {
    malloc_trim(0);
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return static_cast<bool>(out);
}

// The high-water mark of resident memory in MiB: VmHWM, else the process's peak from getrusage.
inline double PeakMemoryMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}
