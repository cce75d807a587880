// QZGeLine: the kernel's straight line from a start point to an end point (the axis of walls and
// of the side curves they give).
//
// SetElevation(z) puts both ends at that z.
#pragma once

#include "kiv_core/tadsgepoint3d.h"

class PLATFORM_API QZGeLine {
public:
    QZGeLine() = default;
    QZGeLine(const TADSGePoint3d& start, const TADSGePoint3d& end) : m_start(start), m_end(end) {}
    virtual ~QZGeLine();

    const TADSGePoint3d& GetStartPoint() const { return m_start; }
    const TADSGePoint3d& GetEndPoint() const { return m_end; }
    void SetStartPoint(const TADSGePoint3d& p) { m_start = p; }
    void SetEndPoint(const TADSGePoint3d& p) { m_end = p; }
    void SetElevation(double z);

private:
    TADSGePoint3d m_start;
    TADSGePoint3d m_end;
};
