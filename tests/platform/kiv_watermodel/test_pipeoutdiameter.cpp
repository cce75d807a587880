/*
 * Runs a table of pipe kinds and nominal sizes through GetPipeOutDByDn and compares the outer
 * diameters, including inputs for which the function has no row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kiv_watermodel/pipeoutdiameter.h"

TEST(GetPipeOutDByDn, GivesTheTablesOuterDiameterOrTheNominalSize) {
    // The match on the nominal size has a small slack: 49.995 still counts as 50 and gives 60.3,
    // while 50.02 does not. Whatever finds no row, be it size or kind, comes back unchanged.
    struct Case {
        const char* what;
        int kind;
        double dn;
        double expected;
    } cases[] = {
        {"steel, smallest", 0, 15, 21.3},
        {"steel DN50", 0, 50, 60.3},
        {"steel DN100", 0, 100, 114.3},
        {"steel, largest", 0, 300, 323.9},
        {"plastic DN15", 1, 15, 20},
        {"plastic DN50", 1, 50, 63},
        {"plastic DN100", 1, 100, 110},
        {"plastic, largest", 1, 300, 315},
        {"cast iron DN50", 2, 50, 58},
        {"cast iron DN100", 2, 100, 110},
        {"cast iron, largest", 2, 300, 326},
        {"a size read back with rounding", 0, 49.995, 60.3},
        {"a size just outside the slack", 0, 50.02, 50.02},
        {"a size between rows", 0, 55, 55},
        {"a size beyond the table", 0, 400, 400},
        {"a size the kind does not have", 2, 15, 15},
        {"another kind", 3, 50, 50},
        {"a kind widened from 65535", 65535, 50, 50},
        {"a negative kind", -1, 50, 50},
        {"zero", 0, 0, 0},
        {"a negative size", 0, -50, -50},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(GetPipeOutDByDn(c.kind, c.dn), c.expected) << c.what;
    // NaN compares unequal to itself, so it cannot be a row of the table above and needs isnan.
    EXPECT_TRUE(std::isnan(GetPipeOutDByDn(0, NAN)));
}
