// AcDbSoftPointerId: an object id held as a soft pointer (a reference that does not keep the
// object alive and does not own it). It is an AcDbObjectId in every respect here: the stand-in
// keeps no ownership graph, so the kind of pointer changes nothing but the type.
#pragma once

#include "db/dbobjectid.h"

class PLATFORM_API AcDbSoftPointerId : public AcDbObjectId {
public:
    AcDbSoftPointerId() = default;
    AcDbSoftPointerId(const AcDbObjectId& id) : AcDbObjectId(id) {}
    AcDbSoftPointerId& operator=(const AcDbObjectId& id) {
        AcDbObjectId::operator=(id);
        return *this;
    }
};
