/*
 * Holds an object open for the wrapper's lifetime; both constructors go through Open.
 */
#include "kiv_core/tacdbobjectptr.h"

#include "ads/adsselset.h"

TAcDbObjectPtr::TAcDbObjectPtr(AcDbObjectId id, AcDb::OpenMode mode) {
    Open(id, mode);
}

TAcDbObjectPtr::TAcDbObjectPtr(const ads_name name, AcDb::OpenMode mode) {
    AcDbObjectId id;
    m_status = acdbGetObjectId(id, name);
    // A name that gives no id skips Open, so m_status keeps the lookup's own error.
    if (m_status == Acad::eOk) Open(id, mode);
}

TAcDbObjectPtr::~TAcDbObjectPtr() {
    if (m_object != nullptr) m_object->close();
}

void TAcDbObjectPtr::Open(AcDbObjectId id, AcDb::OpenMode mode) {
    m_status = acdbOpenObject(m_object, id, mode, false);
    if (m_status != Acad::eOk) m_object = nullptr;
}
