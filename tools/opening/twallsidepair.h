// TWallSidePair: the two plan side curves of one wall or beam (heap AcDbLine or AcDbArc objects
// that never reach a drawing, owned by the command that made them), and TWallSideMap, the walls and
// beams of one run of the opening tool with their sides.
//
// Every pair orders as equal to every other (operator< is always false), so the multimap keeps its
// entries in the order they were inserted: the order of the selection.
#pragma once

#include <map>

#include "db/dbcurve.h"

class TWallSidePair {
public:
    TWallSidePair(AcDbCurve* sideA, AcDbCurve* sideB) : m_sideA(sideA), m_sideB(sideB) {}

    AcDbCurve* SideA() const { return m_sideA; }
    AcDbCurve* SideB() const { return m_sideB; }

    bool operator<(const TWallSidePair&) const { return false; }

private:
    AcDbCurve* m_sideA;
    AcDbCurve* m_sideB;
};

using TWallSideMap = std::multimap<TWallSidePair, AcDbObjectId>;
