// AcDbDictionary: a database object that holds other objects under names; every database has
// one, the group dictionary (AcDbDatabase::getGroupDictionary).
//
// Chosen behaviour:
// - Entries keep the order they were added in; keys compare without regard to ASCII case and are
//   unique among the entries whose object is not erased.
// - setAt(key, object, id) adds an object that is in no database to the dictionary's database,
//   owned by the dictionary, and leaves it open for write (its adder closes it, as with any newly
//   added object). The key "*" or "*A" (any case) asks for an anonymous name: the entry is named
//   "*A<n>" with the smallest n from 1 that no entry has. A group that is added takes the entry's
//   name, anonymous or not. Refused, with the object still the caller's: eNotOpenForWrite,
//   eNoDatabase (the dictionary is in none), eInvalidInput (a null or empty key), eNullObjectPointer,
//   eAlreadyInDb, eDuplicateKey (a live entry has the key; it is not replaced), and whatever the
//   database refuses.
// - The iterator walks the entries in order, passing over erased objects; like the table
//   iterators it looks its dictionary up at every step (done once it is gone); the caller deletes it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "db/dbobject.h"

class AcDbDictionaryIterator;

class PLATFORM_API AcDbDictionary : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbDictionary);

    AcDbDictionary();

    Acad::ErrorStatus setAt(const char* key, AcDbObject* object, AcDbObjectId& id);
    // eKeyNotFound when no live entry has the key, eInvalidInput for a null key.
    Acad::ErrorStatus getAt(const char* key, AcDbObjectId& id) const;
    bool has(const char* key) const;
    bool has(AcDbObjectId id) const;
    // Live entries.
    Adesk::UInt32 numEntries() const;
    // The caller deletes the iterator.
    AcDbDictionaryIterator* newIterator() const;

private:
    friend class AcDbDictionaryIterator;
    struct Entry {
        std::string key;
        AcDbObjectId id;
    };
    const Entry* findLive(const char* key) const;
    std::string anonymousKey() const;

    std::vector<Entry> m_entries;
};

class PLATFORM_API AcDbDictionaryIterator {
public:
    ~AcDbDictionaryIterator();
    AcDbDictionaryIterator(const AcDbDictionaryIterator&) = delete;
    AcDbDictionaryIterator& operator=(const AcDbDictionaryIterator&) = delete;

    bool done() const;
    // Steps to the next live entry; false once done.
    bool next();
    // The entry's key; an empty text once done.
    const char* name() const;
    AcDbObjectId objectId() const;

private:
    friend class AcDbDictionary;
    explicit AcDbDictionaryIterator(AcDbObjectId dictionary);

    const std::vector<AcDbDictionary::Entry>* entries() const;
    void skipErased();

    AcDbObjectId m_dictionary;
    size_t m_position = 0;
};
