#include "kiv_core/tpickentset.h"

#include <cctype>
#include <string>

#include "db/dbentity.h"

namespace {

bool sameName(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

const char* dxfNameOf(const AcRxClass* c) {
    for (; c != nullptr; c = c->myParent())
        if (*c->dxfName() != '\0') return c->dxfName();
    return "";
}

} // namespace

TEntitySet::TEntitySet() : m_name{0, 0} {}

TEntitySet::TEntitySet(const ads_name name) : TEntitySet() {
    SetName(name);
}

void TEntitySet::SetName(const ads_name name) {
    m_name[0] = name != nullptr ? name[0] : 0;
    m_name[1] = name != nullptr ? name[1] : 0;
}

AcDbObjectId TEntitySet::GetId() const {
    AcDbObjectId id;
    if (IsEmpty() || acdbGetObjectId(id, m_name) != Acad::eOk) return AcDbObjectId::kNull;
    return id;
}

bool TEntitySet::Is(const char* dxfName) const {
    if (dxfName == nullptr) return false;
    const AcRxClass* c = GetId().objectClass();
    return c != nullptr && sameName(dxfNameOf(c), dxfName);
}

int TEntitySet::GetData(int group, char* buffer, int size) const {
    if (buffer == nullptr || size <= 0) return RTERROR;
    buffer[0] = '\0';
    const AcRxClass* c = GetId().objectClass();
    if (group != 0 || c == nullptr) return RTERROR;
    const std::string name = dxfNameOf(c);
    if (name.size() >= static_cast<size_t>(size)) return RTERROR;
    name.copy(buffer, name.size());
    buffer[name.size()] = '\0';
    return RTNORM;
}

TPickEntSet::TPickEntSet(int flags) : m_flags(flags), m_name{0, 0} {}

TPickEntSet::~TPickEntSet() {
    Free();
}

int TPickEntSet::Get(const char* mode, const void* pt1, const void* pt2, const resbuf* filter) {
    Free();
    return acedSSGet(mode, pt1, pt2, filter, m_name);
}

long TPickEntSet::Length() const {
    long n = 0;
    if (IsEmpty() || acedSSLength(m_name, &n) != RTNORM) return 0;
    return n;
}

TEntitySet TPickEntSet::operator[](long i) const {
    ads_name entity = {0, 0};
    if (IsEmpty() || acedSSName(m_name, i, entity) != RTNORM) return TEntitySet();
    return TEntitySet(entity);
}

int TPickEntSet::Erase() {
    int erased = 0;
    const long n = Length();
    for (long i = 0; i < n; ++i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, (*this)[i].GetId(), AcDb::kForWrite) != Acad::eOk) continue;
        if (entity->erase() == Acad::eOk) ++erased;
        entity->close();
    }
    return erased;
}

void TPickEntSet::Free() {
    if (IsEmpty()) return;
    acedSSFree(m_name);
    m_name[0] = 0;
    m_name[1] = 0;
}
