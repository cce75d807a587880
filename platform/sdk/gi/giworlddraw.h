// AcGiWorldDraw: the context an entity draws itself into (worldDraw), with the traits of what it
// draws next (AcGiSubEntityTraits) and the primitives it can draw (AcGiWorldGeometry).
//
// The stand-in draws nothing on a screen: the one context the platform makes is a recording one
// (gi/girecorder.h), which keeps every primitive in order with the colour in force when it was
// drawn. An entity's worldDraw draws with the traits it finds; it does not set its own colour
// (the caller that draws the entity does), so an entity drawn inside another one's worldDraw takes
// the colour its drawer has set.
#pragma once

#include "adesk.h"
#include "ge/point3d.h"
#include "platform_api.h"

class PLATFORM_API AcGiSubEntityTraits {
public:
    virtual ~AcGiSubEntityTraits();
    // Colour index 0 (by block) to 256 (by layer).
    virtual void setColor(Adesk::UInt16 colorIndex) = 0;
    virtual Adesk::UInt16 color() const = 0;
};

class PLATFORM_API AcGiWorldGeometry {
public:
    virtual ~AcGiWorldGeometry();
    // A chain of nbPoints - 1 straight segments through the points.
    virtual Adesk::Boolean polyline(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList) = 0;
    // One line of text at position in the plane of normal, its baseline along direction; width is
    // the width factor, oblique the slant angle in radians.
    virtual Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                const AcGeVector3d& direction, double height, double width, double oblique,
                                const char* pMsg) = 0;
};

class PLATFORM_API AcGiWorldDraw {
public:
    virtual ~AcGiWorldDraw();
    virtual AcGiSubEntityTraits& subEntityTraits() const = 0;
    virtual AcGiWorldGeometry& geometry() const = 0;
};
