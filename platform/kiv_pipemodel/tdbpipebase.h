// TDbPipeBase: a straight run of ducting or cable tray between two axis ends.
//
// Chosen behaviour:
// - The shell is the closed box of the run's section along its axis: four side faces, then the
//   cap at the start and the cap at the end, each ring of corners taken in one turn. The section
//   is the class's (GetSection): offsets across the run and up from its axis.
// - "Up" is the "Normal" vector of the data map made square to the axis; when it is missing, zero
//   or along the axis, the world Z axis is taken the same way, and for a vertical run the axis's
//   perpendicular (AcGeVector3d::perpVector). "Across" is up.crossProduct(axis), so that across,
//   up and the axis direction make a right-handed frame.
// - No faces (GetShell 0, GetExtents 0) for a run whose ends coincide (equal-point tolerance), or
//   whose section is not of positive finite size.
// - The ports are the two axis ends: port 0 the start, facing away from the end; port 1 the end.
#pragma once

#include "kiv_pipemodel/tdbinterfacesobj.h"

class PLATFORM_API TDbPipeBase : public TDbInterfacesObj {
public:
    ACRX_DECLARE_MEMBERS(TDbPipeBase);

    ~TDbPipeBase() override;

    AcGePoint3d GetStartPoint() const { return m_start; }
    AcGePoint3d GetEndPoint() const { return m_end; }
    Acad::ErrorStatus SetStartPoint(const AcGePoint3d& start);
    Acad::ErrorStatus SetEndPoint(const AcGePoint3d& end);

    int GetInterfaceCount() const override { return 2; }

protected:
    TDbPipeBase();
    TDbPipeBase(const AcGePoint3d& start, const AcGePoint3d& end);

    // The section: across from acrossMin to acrossMax, up from upMin to upMax, about the axis.
    virtual void GetSection(double& acrossMin, double& acrossMax, double& upMin, double& upMax) const = 0;
    bool GetQuads(std::vector<TDbFaceQuad>& quads) const override;
    TInterface InterfaceAt(int i) const override;

private:
    AcGePoint3d m_start;
    AcGePoint3d m_end;
};
