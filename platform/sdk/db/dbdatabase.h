// AcDbDatabase: one drawing held in memory.
//
// A new database holds a block table with model space and paper space, a layer table with layer
// "0", an empty APPID table (db/dbregapptable.h), a text-style table with the style "Standard"
// (db/dbtextstyletable.h) and an empty group dictionary (db/dbdictionary.h); all of them are
// closed. It owns every object added to it (erased ones too) and deletes them when it is
// destroyed; from then on their ids are no longer valid. A database that is destroyed while it is
// the working database stops being the working database. The current space is always model space.
// When the process has run out of object ids a new database cannot add its tables: it then holds
// nothing and every call on it fails without harm.
//
// Annotation scale: dimscale() is the overall scale of annotations (1.0 for a new database; 100.0
// for a drawing plotted at 1:100); setDimscale takes only a positive finite scale.
//
// Handles: every object the database adds gets a handle of its own, unique within the database and
// never given again (erased objects keep theirs). The objects a new database makes for itself (its
// tables, layer "0", the style "Standard", the group dictionary, the two layout blocks) take handles
// from 1 up; everything added later starts at 100 (hex), the handle seed, which then only grows. An
// object that arrives with a handle preset (the drawing reader's, db/dbfiling.h) keeps it unless the
// database already uses it, and the seed moves above it. The seed gives no handle above
// 7FFFFFFFFFFFFFFF, the largest a drawing file keeps: once it has passed that one (a drawing that
// uses it), an object without a preset handle is refused. getAcDbObjectId finds the object of a handle
// (eUnknownHandle when there is none); createIfNotFound is accepted and not used, as the stand-in
// never makes placeholders.
//
// Units: insunits() is the drawing's unit, millimetres for a new database.
//
// UCS: the drawing's current user coordinate system, an origin and unit X and Y axes in world
// coordinates; a new database has the world system. setUcs refuses (eInvalidInput, nothing
// changes) axes that are not finite, of zero length or parallel (global tolerance) and a point
// that is not finite; it keeps the X axis as a unit vector and the Y axis as the unit vector in
// the plane of the two that is perpendicular to X on the side of the given Y.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "db/dbobject.h"
#include "ge/point3d.h"

class AcDbBlockTable;
class AcDbDictionary;
class AcDbLayerTable;
class AcDbRegAppTable;
class AcDbTextStyleTable;

class PLATFORM_API AcDbDatabase : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbDatabase);

    AcDbDatabase();
    ~AcDbDatabase() override;
    AcDbDatabase(const AcDbDatabase&) = delete;
    AcDbDatabase& operator=(const AcDbDatabase&) = delete;

    AcDbObjectId blockTableId() const { return m_blockTableId; }
    AcDbObjectId layerTableId() const { return m_layerTableId; }
    AcDbObjectId regAppTableId() const { return m_regAppTableId; }
    AcDbObjectId textStyleTableId() const { return m_textStyleTableId; }
    AcDbObjectId groupDictionaryId() const { return m_groupDictionaryId; }
    // The style "Standard".
    AcDbObjectId textStyleStandard() const { return m_textStyleStandardId; }
    AcDbObjectId layerZero() const { return m_layerZeroId; }
    AcDbObjectId currentSpaceId() const { return m_modelSpaceId; }
    AcDbObjectId modelSpaceId() const { return m_modelSpaceId; }
    AcDbObjectId paperSpaceId() const { return m_paperSpaceId; }

    // Open the table as acdbOpenObject does; the caller closes it.
    Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode = AcDb::kForRead) const;
    Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode = AcDb::kForRead) const;
    Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& table, AcDb::OpenMode mode = AcDb::kForRead) const;
    Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& table, AcDb::OpenMode mode = AcDb::kForRead) const;
    Acad::ErrorStatus getRegAppTable(AcDbRegAppTable*& table, AcDb::OpenMode mode = AcDb::kForRead) const;
    Acad::ErrorStatus getSymbolTable(AcDbRegAppTable*& table, AcDb::OpenMode mode = AcDb::kForRead) const;
    Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead) const;
    Acad::ErrorStatus getSymbolTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead) const;
    Acad::ErrorStatus getGroupDictionary(AcDbDictionary*& dictionary, AcDb::OpenMode mode = AcDb::kForRead) const;

    double dimscale() const { return m_dimscale; }
    // eInvalidInput for a scale that is not a positive finite number.
    Acad::ErrorStatus setDimscale(double scale);

    Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& handle,
                                      Adesk::UInt32 xRefId = 0) const;
    // The handle the next object without a preset handle gets.
    AcDbHandle handseed() const { return AcDbHandle(m_handseed); }

    AcDb::UnitsValue insunits() const { return m_insunits; }
    Acad::ErrorStatus setInsunits(AcDb::UnitsValue units);

    AcGePoint3d ucsorg() const { return m_ucsOrigin; }
    AcGeVector3d ucsxdir() const { return m_ucsXAxis; }
    AcGeVector3d ucsydir() const { return m_ucsYAxis; }
    Acad::ErrorStatus setUcs(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis);

    // Gives the object the next id and a handle and takes it over; it is left open for write. Fails
    // with eNullObjectPointer, eAlreadyInDb (the object is in a database), eDuplicateKey (its
    // preset handle is in use), or eOutOfMemory when the process has used up its ids or the
    // database its handles; the object then stays the caller's. The owner id is the
    // caller's to set (tables and blocks do it for their records and entities).
    Acad::ErrorStatus addAcDbObject(AcDbObjectId& id, AcDbObject* object);
    Acad::ErrorStatus addAcDbObject(AcDbObject* object);

    // The databases of the drawings this one references through its xref blocks, taken over (the
    // stand-in's own call, made by whoever loads a drawing with its external references): they
    // live as long as this one and are destroyed right after it. A null one is ignored.
    void hostAdoptXrefDatabase(AcDbDatabase* xref);

    // The stand-in's own change journal, read by the indexes the host keeps over a drawing (the
    // crossing selection's plan index, ads/adsplanindex.h) to catch up with it: the id of every
    // object added, opened for write (or upgraded), closed or downgraded from a write, and moved
    // from one owner to another (marked as a move), in that order. Entries are numbered for the
    // life of the database; hostChangeStart() is the first one still held and hostChangeEnd() one
    // past the last. The journal is dropped (its start moves to its end) when it grows past twice
    // the objects held: a reader that finds its place dropped starts afresh.
    struct HostChange {
        AcDbObjectId id;
        bool moved;
    };
    std::uint64_t hostChangeStart() const { return m_changeStart; }
    std::uint64_t hostChangeEnd() const { return m_changeStart + m_changes.size(); }
    const HostChange& hostChangeAt(std::uint64_t entry) const { return m_changes[entry - m_changeStart]; }
    void hostNoteChange(AcDbObjectId id, bool moved = false);

private:
    void buildTables();
    void buildStylesAndGroups();

    std::vector<AcDbObject*> m_objects;
    std::vector<HostChange> m_changes;
    std::uint64_t m_changeStart = 0;
    std::vector<std::unique_ptr<AcDbDatabase>> m_xrefs;
    std::unordered_map<std::uint64_t, AcDbObjectId> m_handles;
    std::uint64_t m_handseed = 1;
    AcDb::UnitsValue m_insunits = AcDb::kUnitsMillimeters;
    AcGePoint3d m_ucsOrigin = AcGePoint3d::kOrigin;
    AcGeVector3d m_ucsXAxis = AcGeVector3d::kXAxis;
    AcGeVector3d m_ucsYAxis = AcGeVector3d::kYAxis;
    AcDbObjectId m_blockTableId;
    AcDbObjectId m_layerTableId;
    AcDbObjectId m_regAppTableId;
    AcDbObjectId m_textStyleTableId;
    AcDbObjectId m_textStyleStandardId;
    AcDbObjectId m_groupDictionaryId;
    double m_dimscale = 1.0;
    AcDbObjectId m_layerZeroId;
    AcDbObjectId m_modelSpaceId;
    AcDbObjectId m_paperSpaceId;
};
