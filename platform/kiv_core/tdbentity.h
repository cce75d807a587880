// TDbEntity: the kernel's base of the entities it adds to drawings.
//
// AddToMSpace(close) appends the entity to model space of the working database, AddToCSpace(close)
// to its current space, and gives the new id. With close 1 the entity is closed; with close 0 it is
// left open for write and the caller closes it. An entity that cannot be added (no working
// database, the space cannot be opened for write, no id is left, or it is already in a database)
// gives the null id and stays the caller's, who deletes it; nothing else changes.
#pragma once

#include "db/dbentity.h"

class PLATFORM_API TDbEntity : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(TDbEntity);

    ~TDbEntity() override;

    AcDbObjectId AddToMSpace(int close = 1);
    AcDbObjectId AddToCSpace(int close = 1);

protected:
    TDbEntity();

private:
    AcDbObjectId AddToBlock(AcDbObjectId block, int close);
};
