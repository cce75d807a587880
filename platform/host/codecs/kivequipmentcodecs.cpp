// Drawing-file forms of the water module's equipment and pumps: the block they show, by name, and
// where and how it stands.
#include <memory>

#include "host/codecs/kivcodecs.h"
#include "host/drawing/drawingfields.h"
#include "kiv_watermodel/tdbpump.h"

namespace hostcontrol {

namespace {

// Shared by the equipment and pump classes, which differ here only in the type that is made. The
// block reference is read without using a result, so the new object has no block id from this
// function; LinkBlock sets it. release() passes ownership of the object to the caller.
template <class Equipment> AcDbEntity* ReadEquipment(const DrawingFieldReader& fields) {
    fields.Reference("block", DrawingReferenceKind::kBlock);
    const AcGePoint3d insert = fields.Point("insertPoint");
    const AcGeVector3d scale = fields.Vector("scale", AcGeVector3d(1.0, 1.0, 1.0));
    // A factor of 0 on any one axis is refused; a negative factor passes this test.
    if (scale.x == 0.0 || scale.y == 0.0 || scale.z == 0.0) fields.Fail("scale", "a scale factor of 0");
    // The file holds a vector but the class holds a point, so the vector is laid off from the
    // origin: (0, 1, 0) becomes the point (0, 1, 0), and WriteEquipment turns it back with
    // asVector().
    const AcGePoint3d direction = AcGePoint3d::kOrigin + fields.Vector("direction", AcGeVector3d::kXAxis);
    const AcGePoint3d position = fields.Point("position");
    auto equipment = std::make_unique<Equipment>();
    equipment->SetInsertPoint(insert);
    equipment->SetInsertScale(AcGeScale3d(scale.x, scale.y, scale.z));
    equipment->SetDirectionPoint(direction);
    equipment->SetPositionPoint(position);
    return equipment.release();
}

// The cast result is used unchecked, so this writer may be registered only for TDbEquipment and
// classes derived from it.
void WriteEquipment(const AcDbEntity& entity, DrawingFieldWriter& fields) {
    const TDbEquipment& equipment = *TDbEquipment::cast(&entity);
    fields.Reference("block", equipment.GetBlockId());
    fields.Point("insertPoint", equipment.GetInsertPoint());
    const AcGeScale3d scale = equipment.GetInsertScale();
    fields.Vector("scale", AcGeVector3d(scale.sx, scale.sy, scale.sz));
    fields.Vector("direction", equipment.GetDirectionPoint().asVector());
    fields.Point("position", equipment.GetPositionPoint());
}

void LinkBlock(AcDbEntity& entity, const char*, AcDbObjectId id) {
    TDbEquipment::cast(&entity)->SetBlockId(id);
}

} // namespace

void RegisterKivEquipmentCodecs() {
    RegisterDrawingEntityCodec({TDbEquipment::desc()->dxfName(), ReadEquipment<TDbEquipment>, WriteEquipment, LinkBlock});
    RegisterDrawingEntityCodec({TDbPump::desc()->dxfName(), ReadEquipment<TDbPump>, WriteEquipment, LinkBlock});
}

} // namespace hostcontrol
