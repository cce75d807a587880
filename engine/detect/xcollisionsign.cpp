#include "xcollisionsign.h"

#include <new>

#include "kiv_core/kivexport.h"
#include "kiv_core/kivsymbols.h"

namespace {

constexpr double kMarkerRadius = 200.0;
constexpr Adesk::UInt16 kMarkerColour = 1;

} // namespace

XCollisionSign::XCollisionSign() : m_point(AcGePoint3d::kOrigin) {}

XCollisionSign::~XCollisionSign() = default;

void XCollisionSign::Set(const AcDbObjectId& idA, const AcDbObjectId& idB, const AcGePoint3d& point,
                         int kindA, int kindB) {
    m_point = point;
    m_elements.clear();
    m_elements[idA] = kindA;
    m_elements[idB] = kindB;
}

void XCollisionSign::Get(AcDbObjectId& id1, AcDbObjectId& id2, AcGePoint3d& point, int& kind1,
                         int& kind2) const {
    point = m_point;
    auto it = m_elements.begin();
    if (it == m_elements.end()) return;
    id1 = it->first;
    kind1 = it->second;
    if (++it == m_elements.end()) return;
    id2 = it->first;
    kind2 = it->second;
}

AcDbObjectId XCollisionSign::CreateMarker(int visible) const {
    // The layer must exist before the solid is put on it.
    InitLayer(kCollisionMarkerLayer, kMarkerColour);
    auto* solid = new (std::nothrow) AcDb3dSolid;
    if (solid == nullptr) return AcDbObjectId::kNull;
    // The statuses are not looked at: a solid that could not take a property still marks the spot.
    solid->createSphere(kMarkerRadius);
    solid->setColorIndex(kMarkerColour, true);
    solid->setLayer(kCollisionMarkerLayer, true);
    solid->setVisibility(visible != 0 ? AcDb::kVisible : AcDb::kInvisible, true);
    solid->transformBy(AcGeMatrix3d::translation(m_point - AcGePoint3d::kOrigin));
    return KivExport::AddToCurrentSpace(solid, 1, 0);
}
