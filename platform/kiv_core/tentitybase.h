// TEntityBase: the part that every kernel element (and the water pipe) shares besides its entity
// class: its named fields, its plan extents and its body as drawn primitives.
//
// - GetPlanExtents(min, max): the element's box in world coordinates (min and max corners, the z
//   values the element's own, as each class says); answers 0 when it filled both, non-zero (and
//   both untouched) when the element has no extents.
// - DrawGeometry(draw): draws the element's body into the collector (QZGiExplodeDraw), as faces
//   for the classes that have a body to draw; 1 when something was drawn, 0 otherwise or with a
//   null collector. The base draws nothing.
// - GetFields(): the element's named fields (TEntityFields).
// - The layout rotation is the angle (radians) the element's texts are turned by on a layout.
//
// TEntityFields: named numbers of an element, in the order they were first set. GFD(name, value)
// writes the field's value and answers 1 when the element has it; 0 and value untouched otherwise.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kiv_core/tadsgepoint3d.h"

class QZGiExplodeDraw;

class PLATFORM_API TEntityFields {
public:
    int GFD(const char* name, double& value) const;
    void SetField(const char* name, double value);
    bool RemoveField(const char* name);
    int Count() const { return static_cast<int>(m_fields.size()); }
    const std::vector<std::pair<std::string, double>>& All() const { return m_fields; }

private:
    std::vector<std::pair<std::string, double>> m_fields;
};

class PLATFORM_API TEntityBase {
public:
    virtual ~TEntityBase();

    virtual int GetPlanExtents(TADSGePoint3d& min, TADSGePoint3d& max) const;
    virtual int DrawGeometry(QZGiExplodeDraw* draw) const;

    TEntityFields& GetFields() { return m_fields; }
    const TEntityFields& GetFields() const { return m_fields; }

    double GetLayoutRotation() const { return m_layoutRotation; }
    void SetLayoutRotation(double angle) { m_layoutRotation = angle; }

protected:
    TEntityBase() = default;
    TEntityBase(const TEntityBase&) = default;
    TEntityBase& operator=(const TEntityBase&) = default;

private:
    TEntityFields m_fields;
    double m_layoutRotation = 0.0;
};
