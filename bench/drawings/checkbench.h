// What the check benchmarks share: the drawings of real elements (written by kiv_benchdrawing when
// missing, into $KIV_BENCH_DRAWINGS, by default bench-drawings/ beside the program), the module
// loaded once as kivhost loads it, a drawing opened as the current document, and the settings of
// a benchmark check.
#pragma once

#include <string>

class AcApDocument;

namespace checkbench {

// The path of the drawing of count elements, written first when it is not there; empty when it
// cannot be written.
std::string Drawing(int count);
// Registers the codecs, keeps the registry in memory and loads the module, once for the run;
// false with the reason.
bool LoadModuleOnce(std::string& error);
// Reads, builds and opens the drawing as the current document; null with the reason.
AcApDocument* OpenDrawing(const std::string& path, std::string& error);
// Clearance checking off or on, and walls and slabs taking part besides the columns and beams.
void SetCheckSettings(bool clearances);

} // namespace checkbench
