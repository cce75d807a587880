// kiv_benchdrawing COUNT FILE: writes the benchmark building of COUNT real elements
// (realbuilding.h) as a drawing file, for kivhost and the check benchmark. Prints one line: the
// elements, entities, storeys and bays. Exit status 1 with a message on a bad argument or a
// drawing that cannot be written.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "db/acdb.h"
#include "host/codecs/kivcodecs.h"
#include "host/drawing/drawingfile.h"
#include "realbuilding.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kiv_benchdrawing COUNT FILE\n");
        return 1;
    }
    char* rest = nullptr;
    const long count = std::strtol(argv[1], &rest, 10);
    if (rest == argv[1] || *rest != '\0' || count < 1 || count > 10000000) {
        std::fprintf(stderr, "kiv_benchdrawing: COUNT must be a whole number from 1 to 10000000\n");
        return 1;
    }
    hostcontrol::RegisterKivCodecs();
    std::string error;
    bool saved = false;
    RealBuilding building;
    {
        AcDbDatabase db;
        building = MakeRealBuilding(&db, static_cast<int>(count));
        saved = hostcontrol::SaveDrawingFile(&db, argv[2], &error);
    }
    if (!saved) {
        std::fprintf(stderr, "kiv_benchdrawing: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %d elements, %d entities, %d storeys of %d x %d bays\n", argv[2], building.elements,
                building.entities, building.floors, building.bays, building.bays);
    return 0;
}
