// AcGiRecordingWorldDraw: a world-draw context that keeps what is drawn into it, the platform's
// stand-in for a screen. Not a host SDK name.
//
// Every primitive is kept in the order it was drawn, with the colour of the sub-entity traits at
// that moment: a polyline with its points, a text with its position, normal, direction, height,
// width factor, slant and string. A new context starts with colour 256 (by layer); the caller that
// draws an entity sets the entity's colour first (AcGiRecordingWorldDraw::drawEntity does).
#pragma once

#include <string>
#include <vector>

#include "gi/giworlddraw.h"

class AcDbEntity;

struct PLATFORM_API AcGiRecordedPrimitive {
    enum Kind { kPolyline, kText };
    Kind kind = kPolyline;
    Adesk::UInt16 color = 256;
    std::vector<AcGePoint3d> points;
    // Text only.
    AcGePoint3d position;
    AcGeVector3d normal;
    AcGeVector3d direction;
    double height = 0.0;
    double widthFactor = 0.0;
    double oblique = 0.0;
    std::string text;
};

class PLATFORM_API AcGiRecordingWorldDraw : public AcGiWorldDraw {
public:
    AcGiRecordingWorldDraw();
    ~AcGiRecordingWorldDraw() override;
    AcGiRecordingWorldDraw(const AcGiRecordingWorldDraw&) = delete;
    AcGiRecordingWorldDraw& operator=(const AcGiRecordingWorldDraw&) = delete;

    AcGiSubEntityTraits& subEntityTraits() const override;
    AcGiWorldGeometry& geometry() const override;

    // Sets the traits' colour to the entity's own and calls its worldDraw; its answer.
    Adesk::Boolean drawEntity(AcDbEntity* entity);

    const std::vector<AcGiRecordedPrimitive>& primitives() const { return m_primitives; }
    void clear() { m_primitives.clear(); }

private:
    class Traits : public AcGiSubEntityTraits {
    public:
        void setColor(Adesk::UInt16 colorIndex) override { m_color = colorIndex; }
        Adesk::UInt16 color() const override { return m_color; }

    private:
        Adesk::UInt16 m_color = 256;
    };
    class Geometry : public AcGiWorldGeometry {
    public:
        explicit Geometry(AcGiRecordingWorldDraw& owner) : m_owner(owner) {}
        Adesk::Boolean polyline(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList) override;
        Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal,
                            const AcGeVector3d& direction, double height, double width, double oblique,
                            const char* pMsg) override;

    private:
        AcGiRecordingWorldDraw& m_owner;
    };

    mutable Traits m_traits;
    mutable Geometry m_geometry;
    std::vector<AcGiRecordedPrimitive> m_primitives;
};
