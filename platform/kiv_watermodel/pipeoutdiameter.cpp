#include "kiv_watermodel/pipeoutdiameter.h"

#include <cmath>

namespace {

struct Row {
    int kind;
    double dn;
    double outer;
};

// clang-format off
constexpr Row kRows[] = {
    // Welded or galvanised steel.
    {0, 15, 21.3}, {0, 20, 26.9}, {0, 25, 33.7}, {0, 32, 42.4}, {0, 40, 48.3}, {0, 50, 60.3},
    {0, 65, 76.1}, {0, 80, 88.9}, {0, 100, 114.3}, {0, 125, 139.7}, {0, 150, 168.3}, {0, 200, 219.1},
    {0, 250, 273.0}, {0, 300, 323.9},
    // Plastic: the outer size that stands for the nominal one.
    {1, 15, 20}, {1, 20, 25}, {1, 25, 32}, {1, 32, 40}, {1, 40, 50}, {1, 50, 63}, {1, 65, 75},
    {1, 80, 90}, {1, 100, 110}, {1, 125, 140}, {1, 150, 160}, {1, 200, 225}, {1, 250, 280},
    {1, 300, 315},
    // Cast-iron drainage.
    {2, 50, 58}, {2, 75, 83}, {2, 100, 110}, {2, 125, 135}, {2, 150, 160}, {2, 200, 210},
    {2, 250, 274}, {2, 300, 326},
};
// clang-format on

constexpr double kSizeSlack = 0.01;

} // namespace

double GetPipeOutDByDn(int kind, double dn) {
    for (const Row& row : kRows)
        if (row.kind == kind && std::fabs(row.dn - dn) <= kSizeSlack) return row.outer;
    return dn;
}
