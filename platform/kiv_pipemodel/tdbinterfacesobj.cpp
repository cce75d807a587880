/*
 * Turns the faces a derived class lists through GetQuads into AcDbFace objects or a bounding box,
 * and copies values of the element's data map into a resbuf. Shell and box each ask GetQuads
 * afresh and keep nothing, so a changed shape or map shows at the next call.
 */
#include "kiv_pipemodel/tdbinterfacesobj.h"

#include <cmath>

#include "ads/adsdefs.h"
#include "db/dbface.h"
#include "kiv_pipemodel/txshell.h"

ACRX_DEFINE_MEMBERS(TDbInterfacesObj, AcDbEntity);

TDbInterfacesObj::TDbInterfacesObj() = default;

TDbInterfacesObj::~TDbInterfacesObj() = default;

int TDbInterfacesObj::GetShell(TXShell& shell) const {
    std::vector<TDbFaceQuad> quads;
    if (!GetQuads(quads) || quads.empty()) return 0;
    for (const TDbFaceQuad& q : quads)
        shell.AppendFace(new AcDbFace(q.v[0], q.v[1], q.v[2], q.v[3]));
    return 1;
}

int TDbInterfacesObj::GetExtents(AcDbExtents& ext) const {
    std::vector<TDbFaceQuad> quads;
    if (!GetQuads(quads) || quads.empty()) return 0;
    // The box AcDbExtents::addPoint grows from the corners (a corner with a NaN left out), kept in
    // two points here: a check asks it of every element twice, 24 corners for a run.
    AcGePoint3d lo, hi;
    bool any = false;
    for (const TDbFaceQuad& q : quads)
        for (const AcGePoint3d& p : q.v) {
            if (std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) continue;
            // The first usable corner seeds both points. Growing from the default origin instead
            // would stretch a box from (5, 5, 0) to (9, 6, 3) back to (0, 0, 0).
            if (!any) {
                lo = hi = p;
                any = true;
                continue;
            }
            lo.set(std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z));
            hi.set(std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z));
        }
    // Faces whose corners all hold a NaN end here, with ext still as the caller gave it.
    if (!any) return 0;
    ext.set(lo, hi);
    return 1;
}

Acad::ErrorStatus TDbInterfacesObj::getGeomExtents(AcDbExtents& extents) const {
    return GetExtents(extents) == 1 ? Acad::eOk : Acad::eInvalidExtents;
}

Acad::ErrorStatus TDbInterfacesObj::SetXDataMap(const TDbXDataMap& map) {
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    m_map = map;
    return Acad::eOk;
}

int TDbInterfacesObj::GetXDataValue(const char* key, resbuf* result) const {
    const TDbXDataMap::Value* value = m_map.Find(key);
    if (result == nullptr || value == nullptr) return 0;
    if (const int* i = std::get_if<int>(value)) {
        result->restype = RTLONG;
        result->resval.rlong = *i;
        return 1;
    }
    if (const double* r = std::get_if<double>(value)) {
        result->restype = RTREAL;
        result->resval.rreal = *r;
        return 1;
    }
    // Points and vectors share one result type, so both pass through p. A text leaves by the last
    // branch before any field of result is written.
    AcGePoint3d p;
    if (const AcGePoint3d* point = std::get_if<AcGePoint3d>(value))
        p = *point;
    else if (const AcGeVector3d* vector = std::get_if<AcGeVector3d>(value))
        p = AcGePoint3d(vector->x, vector->y, vector->z);
    else
        return 0;
    result->restype = RT3DPOINT;
    result->resval.rpoint[0] = p.x;
    result->resval.rpoint[1] = p.y;
    result->resval.rpoint[2] = p.z;
    return 1;
}

int TDbInterfacesObj::GetInterface(int i, TInterface& port) const {
    // The shown InterfaceAt overrides do not check their index, so this range test must come
    // first.
    if (i < 0 || i >= GetInterfaceCount()) return 0;
    port = InterfaceAt(i);
    return 1;
}
