// AcDbEntity: a database object with a place in a block: layer, colour index, visibility and the
// geometric operations every entity offers.
//
// Chosen behaviour:
// - A new entity is on layer "0" (its layer id is null until it is added to a database). When it
//   is added, a layer id of that database is kept; otherwise the layer is looked up by name in the
//   new database, and layer "0" is taken when the database has no layer of that name.
// - setLayer(name) looks the name up in the entity's database, or in the working database for an
//   entity in none: eKeyNotFound when there is no such layer (erased layers count as none),
//   eNoDatabase when there is no database to look in. layer() is the name of the layer record the
//   entity is on; the text lives in that record (or in the entity) until the next setLayer.
//   setLayer(id) takes a layer record of that same database (eKeyNotFound for an id that names
//   none, an erased one included).
// - Colour index 0 (by block) to 256 (by layer; the value of a new entity); above 256 is refused
//   with eInvalidInput. Visibility kVisible (new entity) or kInvisible.
// - The stand-in's entities have no sub-entities: doSubents changes nothing.
// - transformBy, getGeomExtents and explode of an entity class without geometry give
//   eNotApplicable, eInvalidExtents and eNotApplicable. A transform with a non-finite entry is
//   refused with eInvalidInput by every class.
// - The DXF name is isA()->dxfName().
// - intersectWith(ent, intType, points) intersects lines, arcs and 3D faces, each taken as pieces:
//   a line is its segment (its whole infinite line when intType extends that operand), an arc is
//   itself (its whole circle when extended), a face is its four edges 0-1, 1-2, 2-3, 3-0 (never
//   extended; a triangle's repeated vertex is a zero-length edge). Every piece of this entity is met
//   with every piece of ent, in that order: two crossing straight pieces give their common point, a
//   crossing within the equal-point tolerance of a bounded end of either piece (a face vertex, a
//   line's end) gives that end exactly, and colinear pieces give the bounded ends of each that lie
//   on the other. A straight piece and an arc, or two arcs, give no point, one (touching) or two
//   (cutting), ordered along the piece of this entity (db/dbarcmeet.h has the rules); distinct
//   parallel lines give none. Each pair of pieces gives its own points, so a point where several pieces meet
//   comes more than once. A null ent gives eInvalidInput; any other class than line, arc or face,
//   on either side, gives eNotImplementedYet; nothing is appended then.
// - worldDraw draws the entity into a world-draw context (gi/giworlddraw.h) with the traits it
//   finds there and answers true; an entity class without geometry draws nothing.
#pragma once

#include <string>

#include "db/dbextents.h"
#include "db/dbobject.h"

class AcGiWorldDraw;

class PLATFORM_API AcDbEntity : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbEntity);

    ~AcDbEntity() override;

    AcDbObjectId blockId() const { return ownerId(); }

    const char* layer() const;
    AcDbObjectId layerId() const { return m_layerId; }
    Acad::ErrorStatus setLayer(const char* name, bool doSubents = true);
    Acad::ErrorStatus setLayer(AcDbObjectId layerId, bool doSubents = true);

    Adesk::UInt16 colorIndex() const { return m_colorIndex; }
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 colorIndex, bool doSubents = true);

    AcDb::Visibility visibility() const { return m_visibility; }
    Acad::ErrorStatus setVisibility(AcDb::Visibility visibility, bool doSubents = true);

    virtual Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);
    virtual Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
    // Appends new entities (the caller's to delete) that together make up this one.
    virtual Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const;
    // Appends the points where this entity meets ent (rules above); the markers are not read.
    virtual Acad::ErrorStatus intersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                            AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker = 0,
                                            Adesk::GsMarker otherGsMarker = 0) const;
    virtual Adesk::Boolean worldDraw(AcGiWorldDraw* mode);

protected:
    AcDbEntity();
    void onAddedToDatabase() override;

private:
    std::string m_layerName = "0";
    AcDbObjectId m_layerId;
    Adesk::UInt16 m_colorIndex = 256;
    AcDb::Visibility m_visibility = AcDb::kVisible;
};

// acdbOpenObject for an entity: eNotThatKindOfClass when the object is no entity.
PLATFORM_API Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode,
                                                  bool openErased = false);
