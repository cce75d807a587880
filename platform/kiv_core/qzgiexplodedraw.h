// QZGiExplodeDraw: the kernel's collector of what an element draws (TEntityBase::DrawGeometry):
// every primitive becomes a new entity appended to the array the collector was made over, in
// drawing order; the entities are the array owner's, released with KivExport::ReleaseEntSet.
//
// Face(p0, p1, p2, p3) draws an AcDbFace, Face(p0, p1, p2) a triangle (the fourth vertex repeats
// the third, as AcDbFace's three-point form), Line(a, b) an AcDbLine; Entity(e) takes over an
// entity the element made (a null one is ignored). Points that are not finite draw nothing.
#pragma once

#include "db/acdbdefs.h"
#include "ge/point3d.h"

class AcDbEntity;

class PLATFORM_API QZGiExplodeDraw {
public:
    explicit QZGiExplodeDraw(AcDbVoidPtrArray& entities) : m_entities(entities) {}
    QZGiExplodeDraw(const QZGiExplodeDraw&) = delete;
    QZGiExplodeDraw& operator=(const QZGiExplodeDraw&) = delete;
    virtual ~QZGiExplodeDraw();

    void Face(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3);
    void Face(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2);
    void Line(const AcGePoint3d& a, const AcGePoint3d& b);
    void Entity(AcDbEntity* entity);
    int Count() const { return m_entities.length(); }

private:
    AcDbVoidPtrArray& m_entities;
};
