// AcDbCurve: an entity that is a curve with a parameter running from a start to an end.
//
// The class only names the operations; a curve class of the platform overrides each of them, and
// the versions here give eNotImplementedYet. Conventions of the platform's curves:
// - getPointAtParam takes a parameter from start to end; one a rounding error beyond an end counts
//   as that end, anything further off gives eInvalidInput. Periodic curves (circles) take any
//   finite parameter.
// - getParamAtPoint needs a point on the curve (within a tolerance that grows with the size of the
//   coordinates, at least the global equal-point tolerance), else eInvalidInput.
// - getClosestPointTo gives the nearest point of the curve, of its extension (the whole line, the
//   whole circle) with extend.
// - A NaN or infinite input point or parameter gives eInvalidInput; outputs are set only on
//   success.
#pragma once

#include "db/dbentity.h"

class PLATFORM_API AcDbCurve : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbCurve);

    ~AcDbCurve() override;

    virtual Acad::ErrorStatus getStartParam(double& param) const;
    virtual Acad::ErrorStatus getEndParam(double& param) const;
    virtual Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const;
    virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                bool extend = false) const;

protected:
    AcDbCurve();
};
