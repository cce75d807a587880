// XCollisionSign: the record of one collision: where it is and which two elements collide, with
// their shell kinds.
//
// The elements are kept in ascending object-id order, so Get answers the smaller id first whatever
// order Set was given; two equal ids make one entry, which holds the kind passed last. The record
// holds ids only: it owns neither the elements nor its marker solid, which belongs to the drawing
// once added.
#pragma once

#include <map>

#include "db/acdb.h"

// The layer that holds the marker solids of a check.
constexpr const char kCollisionMarkerLayer[] = "lay_collision_data";

class XCollisionSign {
public:
    XCollisionSign();
    ~XCollisionSign();

    // Replaces the point and both entries: (idA -> kindA), then (idB -> kindB).
    void Set(const AcDbObjectId& idA, const AcDbObjectId& idB, const AcGePoint3d& point, int kindA,
             int kindB);
    // point gets the collision point; id1/kind1 the entry with the smaller id, id2/kind2 the one with
    // the larger id. An output whose entry does not exist keeps its value.
    void Get(AcDbObjectId& id1, AcDbObjectId& id2, AcGePoint3d& point, int& kind1, int& kind2) const;
    AcGePoint3d GetPoint() const { return m_point; }

    // Adds the marker solid to the current space of the working drawing: a sphere of radius 200.0
    // centred on the collision point, colour index 1, on layer "lay_collision_data", visible unless
    // visible is 0. Its id, or the null id when no solid could be added.
    AcDbObjectId CreateMarker(int visible) const;

private:
    AcGePoint3d m_point;
    std::map<AcDbObjectId, int> m_elements;
};
