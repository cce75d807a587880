// TInterface: one connection port of a pipework element: where it is and which way it faces.
//
// Reset puts it back to a new port's values: position (0, 0, 0) and the zero direction.
#pragma once

#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "platform_api.h"

class PLATFORM_API TInterface {
public:
    TInterface() = default;
    TInterface(const AcGePoint3d& position, const AcGeVector3d& direction)
        : m_position(position), m_direction(direction) {}

    void Reset() { *this = TInterface(); }

    AcGePoint3d GetPosition() const { return m_position; }
    void SetPosition(const AcGePoint3d& position) { m_position = position; }
    AcGeVector3d GetDirection() const { return m_direction; }
    void SetDirection(const AcGeVector3d& direction) { m_direction = direction; }

    bool operator==(const TInterface& other) const {
        return m_position == other.m_position && m_direction == other.m_direction;
    }

private:
    AcGePoint3d m_position;
    AcGeVector3d m_direction;
};
