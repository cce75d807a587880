/*
 * Gives the base-class answer to each curve query: eNotImplementedYet, with the caller's parameter
 * or point left untouched, so the status must be checked before the output is read. None of these
 * virtuals is pure, so a curve class that misses one still compiles and fails only when called.
 */
#include "db/dbcurve.h"

ACRX_DEFINE_MEMBERS(AcDbCurve, AcDbEntity);

AcDbCurve::AcDbCurve() = default;

AcDbCurve::~AcDbCurve() = default;

Acad::ErrorStatus AcDbCurve::getStartParam(double&) const {
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getEndParam(double&) const {
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getStartPoint(AcGePoint3d&) const {
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getEndPoint(AcGePoint3d&) const {
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getPointAtParam(double, AcGePoint3d&) const {
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getParamAtPoint(const AcGePoint3d&, double&) const {
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d&, AcGePoint3d&, bool) const {
    return Acad::eNotImplementedYet;
}
