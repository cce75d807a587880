// AcDbGroup: a named set of entities of one database, in the order they were appended; groups
// live in the database's group dictionary (db/dbdictionary.h), which gives them their names.
//
// Chosen behaviour:
// - append(id) takes the id of an entity (a live object of an AcDbEntity class); a group in a
//   database takes only entities of that database. Refused: eNotOpenForWrite, eNullObjectId,
//   eNotThatKindOfClass (no entity), eInvalidInput (another database), eDuplicateKey (already a
//   member). A group in no database (not yet in the dictionary) takes entities of any database;
//   the dictionary does not check them again.
// - The group keeps the ids of members erased later; allEntityIds gives only live members.
// - name() is "" until the group dictionary names it; a name that starts with '*' ("*A<n>") is an
//   anonymous one.
#pragma once

#include <string>
#include <vector>

#include "acarray.h"
#include "db/dbobject.h"

using AcDbObjectIdArray = AcArray<AcDbObjectId>;

class PLATFORM_API AcDbGroup : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbGroup);

    AcDbGroup();
    explicit AcDbGroup(const char* description, bool selectable = true);

    Acad::ErrorStatus append(AcDbObjectId id);
    // Live members.
    Adesk::UInt32 numEntities() const;
    Adesk::UInt32 allEntityIds(AcDbObjectIdArray& ids) const;
    bool has(AcDbObjectId id) const;

    const char* name() const { return m_name.c_str(); }
    bool isAnonymous() const { return !m_name.empty() && m_name[0] == '*'; }
    const char* description() const { return m_description.c_str(); }
    bool isSelectable() const { return m_selectable; }

private:
    friend class AcDbDictionary;

    std::string m_name;
    std::string m_description;
    bool m_selectable = true;
    std::vector<AcDbObjectId> m_ids;
};
