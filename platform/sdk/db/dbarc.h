// AcDbArc: a circular arc: centre, radius, normal, and start and end angle.
//
// Angles are in radians, counter-clockwise about the normal from the X axis of the normal's plane
// coordinate system (the host's arbitrary axis rule), and are kept in [0, 2 pi). The arc runs
// from the start angle counter-clockwise to the end angle, across angle 0 when the end angle is
// the smaller; equal angles make a full turn. The parameter is the angle: the start angle at the
// start, the start angle plus the sweep (up to 4 pi) at the end.
//
// Chosen behaviour: the normal is kept as a unit vector (one of unit length within the global
// tolerance as given); a zero, NaN or infinite normal, a negative or non-finite radius and a
// non-finite angle are refused with eInvalidInput (a constructor keeps its default, normal Z,
// radius 0, angle 0, instead). A radius of zero is allowed: the arc is its
// centre. transformBy refuses a transform that would make the arc an ellipse
// (eCannotScaleNonUniformly); through a mirror the normal turns over so the arc keeps its points.
#pragma once

#include "db/dbcurve.h"

struct AcDbArcGeom;

class PLATFORM_API AcDbArc : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(AcDbArc);

    AcDbArc();
    AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle);
    AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
            double endAngle);
    ~AcDbArc() override;

    AcGePoint3d center() const { return m_center; }
    Acad::ErrorStatus setCenter(const AcGePoint3d& center);
    double radius() const { return m_radius; }
    Acad::ErrorStatus setRadius(double radius);
    double startAngle() const { return m_startAngle; }
    Acad::ErrorStatus setStartAngle(double angle);
    double endAngle() const { return m_endAngle; }
    Acad::ErrorStatus setEndAngle(double angle);
    AcGeVector3d normal() const { return m_normal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

    // The arc as the database stand-in's geometry (db/dbarcgeom.h), for its intersections.
    AcDbArcGeom geom() const;

private:

    AcGePoint3d m_center;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
};
