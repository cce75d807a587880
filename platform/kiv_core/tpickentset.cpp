/*
 * Wraps ADS selection sets and the entity names they yield. TPickEntSet holds one set name whose
 * zero first half means empty, and the calls that need a set test for that before they reach the
 * host. Indexing gives a TEntitySet that carries just the two-part entity name; its object id and
 * class are looked up again at each question, so the answer follows the current state of the
 * drawing. Erase and MakeAnonymous reach the members along that path, from set name to entity name
 * to object id.
 */
#include "kiv_core/tpickentset.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "db/dbblocktable.h"
#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbhostapp.h"

namespace {

// The loop ends with the shorter text, and the last comparison is true only when both ended
// together: "LINE" against "LINES" leaves '\0' against 'S'. The casts matter because tolower is
// undefined for negative char values.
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
    // Emptied before the other checks, so each later failure leaves a terminated text.
    buffer[0] = '\0';
    const AcRxClass* c = GetId().objectClass();
    if (group != 0 || c == nullptr) return RTERROR;
    const std::string name = dxfNameOf(c);
    // Equality is refused too, because the terminating zero needs a byte: "LINE" fits a size of 5,
    // not 4.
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
    // The old set must go first, since acedSSGet writes over the only copy of its name.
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
        // Closed even when erase is refused, or the entity would stay open for write.
        entity->close();
    }
    return erased;
}

void TPickEntSet::Free() {
    if (IsEmpty()) return;
    acedSSFree(m_name);
    // Clearing the name keeps a later Free, or the destructor, from releasing the same set twice.
    m_name[0] = 0;
    m_name[1] = 0;
}

TPickEntSet& TPickEntSet::operator+=(const TEntitySet& entity) {
    if (entity.IsEmpty()) return *this;
    // The new name arrives in a separate variable, so a failed add leaves the held set as it was.
    ads_name result = {0, 0};
    if (acedSSAdd(entity.GetName(), IsEmpty() ? nullptr : m_name, result) == RTNORM) {
        m_name[0] = result[0];
        m_name[1] = result[1];
    }
    return *this;
}

namespace {

// A new anonymous block of db with its origin at base, open for write; null when the table refuses.
AcDbBlockTableRecord* NewAnonymousBlock(AcDbDatabase* db, const AcGePoint3d& base) {
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return nullptr;
    auto* block = new AcDbBlockTableRecord;
    block->setName("*U");
    block->setOrigin(base);
    if (table->add(block) != Acad::eOk) {
        // A refused record still belongs to this function; an added one belongs to the database
        // and is closed, not deleted.
        delete block;
        block = nullptr;
    }
    table->close();
    return block;
}

} // namespace

int TPickEntSet::MakeAnonymous(const TADSGePoint3d& base, char* name, int) {
    if (name == nullptr || std::strcmp(name, "*U") != 0 || Length() == 0) return RTERROR;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return RTERROR;
    AcDbObjectIdArray members;
    for (long i = 0; i < Length(); ++i)
        members.append((*this)[i].GetId());
    AcDbBlockTableRecord* block = NewAnonymousBlock(db, base.AsPoint());
    if (block == nullptr) return RTERROR;
    if (block->assumeOwnershipOf(members) != Acad::eOk) {
        // Nothing moved: the empty block goes again.
        block->erase();
        block->close();
        return RTERROR;
    }
    const char* made = nullptr;
    block->getName(made);
    // Copied before close, while the record that supplied the text is still open.
    std::snprintf(name, kBlockNameSize, "%s", made);
    block->close();
    return RTNORM;
}
