// TDbPipe ("KIV_PIPE"): the water-pipe module's pipe run, a straight curve from a start point to an
// end point (parameter 0 at the start, the length at the end), with its diameter (the nominal
// size), its system code (which water system it carries), its size text, its unsigned 16-bit kind
// (the pipe material's family, which sets the outer diameter for a nominal size) and its entity
// fields (TEntityBase::GetFields; "INSULATE_THICK" is the insulation thickness).
// GetPlanExtents: the box of the two ends grown by half the diameter on every side.
#pragma once

#include <string>

#include "db/dbcurve.h"
#include "kiv_core/tentitybase.h"

class PLATFORM_API TDbPipe : public AcDbCurve, public TEntityBase {
public:
    ACRX_DECLARE_MEMBERS(TDbPipe);

    TDbPipe();
    TDbPipe(const AcGePoint3d& start, const AcGePoint3d& end);
    ~TDbPipe() override;

    AcGePoint3d GetStartPoint() const { return m_start; }
    AcGePoint3d GetEndPoint() const { return m_end; }
    void SetStartPoint(const AcGePoint3d& p) { m_start = p; }
    void SetEndPoint(const AcGePoint3d& p) { m_end = p; }
    double GetDiameter() const { return m_diameter; }
    void SetDiameter(double diameter) { m_diameter = diameter; }
    int GetSystemCode() const { return m_systemCode; }
    void SetSystemCode(int code) { m_systemCode = code; }
    const char* GetSizeText() const { return m_sizeText.c_str(); }
    void SetSizeText(const char* text) { m_sizeText = text != nullptr ? text : ""; }
    Adesk::UInt16 GetKind() const { return m_kind; }
    void SetKind(Adesk::UInt16 kind) { m_kind = kind; }

    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

    int GetPlanExtents(TADSGePoint3d& min, TADSGePoint3d& max) const override;

private:
    AcGePoint3d m_start;
    AcGePoint3d m_end;
    double m_diameter = 0.0;
    int m_systemCode = 0;
    std::string m_sizeText;
    Adesk::UInt16 m_kind = 0;
};
