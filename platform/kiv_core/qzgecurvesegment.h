// QZGeCurveSegment: a QZGeLine that may be a circular arc: curve type 0 a straight segment, 1 an
// arc in the XY plane from the start to the end point with an included angle (positive
// counter-clockwise about world Z).
//
// The constructor's argument is the curve type the segment starts with (straight, angle 0, until
// SetArc). Is(type) tells the curve type. AsAcDbCurve gives a new AcDbLine or AcDbArc (the
// caller's) of the segment at its points' z (the start point's, for an arc; an AcDbLine for an arc
// that bulges no more than 1e-6 from its chord, KivPolyGeom::IsNearlyStraight); null when the
// points coincide or are not finite.
#pragma once

#include "kiv_core/qzgeline.h"

class AcDbCurve;

class PLATFORM_API QZGeCurveSegment : public QZGeLine {
public:
    static constexpr int kLine = 0;
    static constexpr int kArc = 1;

    explicit QZGeCurveSegment(int type = kLine) : m_type(type == kArc ? kArc : kLine) {}
    ~QZGeCurveSegment() override;

    int Is(int type) const { return m_type == type ? 1 : 0; }
    int GetType() const { return m_type; }
    double GetArcAngle() const { return m_type == kArc ? m_angle : 0.0; }
    // An included angle of 0 makes the segment straight.
    void SetArc(double angle);
    void SetLine() { SetArc(0.0); }

    AcDbCurve* AsAcDbCurve() const;

private:
    int m_type;
    double m_angle = 0.0;
};
