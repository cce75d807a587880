/*
 * Keeps an ordered list of keys and ids, adds objects to the database under those keys, and walks
 * the live ones. Entries are only ever appended; whether one counts is decided at each query by
 * looking its object up in the id table, so erasing an object frees its key with no change to the
 * list. The iterator holds the dictionary's id and a position, so an entry added during a walk is
 * reached too.
 */
#include "db/dbdictionary.h"

#include "db/dbdatabase.h"
#include "db/dbgroup.h"
#include "db/dbidtable.h"
#include "db/dbnames.h"

ACRX_DEFINE_MEMBERS_DXF(AcDbDictionary, AcDbObject, "DICTIONARY");

namespace {

bool isLive(AcDbObjectId id) {
    const AcDbObject* object = AcDbIdTable::find(id);
    return object != nullptr && !object->isErased();
}

// Only these two spellings ask for a number; a key such as "*A5" is taken as it stands.
bool isAnonymousRequest(const char* key) {
    return AcDbNames::equal(key, "*") || AcDbNames::equal(key, "*A");
}

} // namespace

AcDbDictionary::AcDbDictionary() = default;

const AcDbDictionary::Entry* AcDbDictionary::findLive(const char* key) const {
    if (key == nullptr) return nullptr;
    // Several entries can share a key when the earlier objects were erased, so liveness is part of
    // the match and the search goes on past dead ones.
    for (const Entry& entry : m_entries)
        if (AcDbNames::equal(entry.key.c_str(), key) && isLive(entry.id)) return &entry;
    return nullptr;
}

// With live entries "*A1" and "*A3" this gives "*A2". The number of an erased entry is used again.
std::string AcDbDictionary::anonymousKey() const {
    for (unsigned long n = 1;; ++n) {
        const std::string key = "*A" + std::to_string(n);
        if (findLive(key.c_str()) == nullptr) return key;
    }
}

Acad::ErrorStatus AcDbDictionary::setAt(const char* key, AcDbObject* object, AcDbObjectId& id) {
    if (key == nullptr || *key == '\0') return Acad::eInvalidInput;
    if (object == nullptr) return Acad::eNullObjectPointer;
    if (database() == nullptr) return Acad::eNoDatabase;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (object->database() != nullptr) return Acad::eAlreadyInDb;
    const std::string name = isAnonymousRequest(key) ? anonymousKey() : std::string(key);
    // Tested on the final name, before the database takes the object, so a duplicate leaves the
    // object with the caller.
    if (findLive(name.c_str()) != nullptr) return Acad::eDuplicateKey;
    AcDbObjectId newId;
    const Acad::ErrorStatus es = database()->addAcDbObject(newId, object);
    if (es != Acad::eOk) return es;
    object->setOwnerId(objectId());
    if (AcDbGroup* group = AcDbGroup::cast(object)) group->m_name = name;
    // Growing the list can move the entries, so a pointer from findLive must not be kept across
    // this call.
    m_entries.push_back({name, newId});
    id = newId;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::getAt(const char* key, AcDbObjectId& id) const {
    if (key == nullptr) return Acad::eInvalidInput;
    const Entry* entry = findLive(key);
    if (entry == nullptr) return Acad::eKeyNotFound;
    id = entry->id;
    return Acad::eOk;
}

bool AcDbDictionary::has(const char* key) const {
    return findLive(key) != nullptr;
}

bool AcDbDictionary::has(AcDbObjectId id) const {
    if (!isLive(id)) return false;
    for (const Entry& entry : m_entries)
        if (entry.id == id) return true;
    return false;
}

Adesk::UInt32 AcDbDictionary::numEntries() const {
    Adesk::UInt32 count = 0;
    for (const Entry& entry : m_entries)
        if (isLive(entry.id)) ++count;
    return count;
}

AcDbDictionaryIterator* AcDbDictionary::newIterator() const {
    return new AcDbDictionaryIterator(objectId());
}

// ---- AcDbDictionaryIterator ----

AcDbDictionaryIterator::AcDbDictionaryIterator(AcDbObjectId dictionary) : m_dictionary(dictionary) {
    skipErased();
}

AcDbDictionaryIterator::~AcDbDictionaryIterator() = default;

const std::vector<AcDbDictionary::Entry>* AcDbDictionaryIterator::entries() const {
    const AcDbDictionary* dictionary = AcDbDictionary::cast(AcDbIdTable::find(m_dictionary));
    return dictionary != nullptr ? &dictionary->m_entries : nullptr;
}

// Leaves the position on a live entry or at the end of the list. With entries live, erased, live,
// next() goes from 0 to 1 and this moves it on to 2.
void AcDbDictionaryIterator::skipErased() {
    const auto* list = entries();
    while (list != nullptr && m_position < list->size() && !isLive((*list)[m_position].id))
        ++m_position;
}

bool AcDbDictionaryIterator::done() const {
    const auto* list = entries();
    return list == nullptr || m_position >= list->size();
}

bool AcDbDictionaryIterator::next() {
    if (done()) return false;
    ++m_position;
    skipErased();
    return !done();
}

const char* AcDbDictionaryIterator::name() const {
    // The text belongs to the entry, and a later setAt on the dictionary can move it; copy it
    // before adding anything.
    return done() ? "" : (*entries())[m_position].key.c_str();
}

AcDbObjectId AcDbDictionaryIterator::objectId() const {
    return done() ? AcDbObjectId::kNull : (*entries())[m_position].id;
}
