// MFC arrays: CArray<TYPE, ARG_TYPE>, CUIntArray, CDWordArray, CPtrArray, CStringArray and
// CTypedPtrArray<BASE_CLASS, TYPE>.
//
// Every array is a CObject (not copyable) holding its elements in one contiguous block. Indexes
// and sizes are int. Elements added by SetSize, or by InsertAt/SetAtGrow beyond the end, are
// value-initialised (zero, null or empty). An index outside 0..GetSize()-1 given to GetAt, SetAt,
// ElementAt, operator[] or RemoveAt is a caller error, checked with an assertion. The growth step
// of SetSize is accepted and ignored (growth is the vector's). GetData() is null for an empty
// array. CTypedPtrArray over CPtrArray hands out its void* elements as TYPE; ElementAt gives the
// stored pointer itself as a TYPE&, as the MFC class does.
#pragma once

#include <cassert>
#include <vector>

#include "mfc/cobject.h"
#include "mfc/cstring.h"
#include "platform_api.h"

template <class TYPE, class ARG_TYPE = const TYPE&> class CArray : public CObject {
public:
    CArray() = default;

    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }

    void SetSize(int newSize, int growBy = -1) {
        (void)growBy;
        m_items.resize(newSize > 0 ? static_cast<size_t>(newSize) : 0);
    }
    void FreeExtra() { m_items.shrink_to_fit(); }
    void RemoveAll() {
        m_items.clear();
        m_items.shrink_to_fit();
    }

    const TYPE& GetAt(int index) const { return m_items[Checked(index)]; }
    TYPE& GetAt(int index) { return m_items[Checked(index)]; }
    void SetAt(int index, ARG_TYPE value) { m_items[Checked(index)] = value; }
    TYPE& ElementAt(int index) { return m_items[Checked(index)]; }
    const TYPE& ElementAt(int index) const { return m_items[Checked(index)]; }
    TYPE& operator[](int index) { return ElementAt(index); }
    const TYPE& operator[](int index) const { return GetAt(index); }

    TYPE* GetData() { return m_items.empty() ? nullptr : m_items.data(); }
    const TYPE* GetData() const { return m_items.empty() ? nullptr : m_items.data(); }

    void SetAtGrow(int index, ARG_TYPE value) {
        assert(index >= 0);
        if (index >= GetSize()) SetSize(index + 1);
        m_items[static_cast<size_t>(index)] = value;
    }
    int Add(ARG_TYPE value) {
        m_items.push_back(value);
        return GetSize() - 1;
    }
    int Append(const CArray& other) {
        const int first = GetSize();
        m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
        return first;
    }
    void Copy(const CArray& other) {
        if (&other != this) m_items = other.m_items;
    }

    // Inserting at or beyond the end first grows the array to index elements.
    void InsertAt(int index, ARG_TYPE value, int count = 1) {
        assert(index >= 0);
        if (count <= 0) return;
        if (index > GetSize()) SetSize(index);
        m_items.insert(m_items.begin() + index, static_cast<size_t>(count), value);
    }
    void RemoveAt(int index, int count = 1) {
        assert(index >= 0 && count >= 0 && index + count <= GetSize());
        m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
    }

private:
    size_t Checked(int index) const {
        assert(index >= 0 && index < GetSize());
        return static_cast<size_t>(index);
    }

    std::vector<TYPE> m_items;
};

class PLATFORM_API CUIntArray : public CArray<UINT, UINT> {
    DECLARE_DYNAMIC(CUIntArray)
};

class PLATFORM_API CDWordArray : public CArray<DWORD, DWORD> {
    DECLARE_DYNAMIC(CDWordArray)
};

class PLATFORM_API CPtrArray : public CArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
};

class PLATFORM_API CStringArray : public CArray<CString, const char*> {
    DECLARE_DYNAMIC(CStringArray)
};

template <class BASE_CLASS, class TYPE> class CTypedPtrArray : public BASE_CLASS {
public:
    TYPE GetAt(int index) const { return static_cast<TYPE>(BASE_CLASS::GetAt(index)); }
    TYPE& ElementAt(int index) { return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(index)); }
    TYPE operator[](int index) const { return GetAt(index); }
    TYPE& operator[](int index) { return ElementAt(index); }
    void SetAt(int index, TYPE value) { BASE_CLASS::SetAt(index, value); }
    void SetAtGrow(int index, TYPE value) { BASE_CLASS::SetAtGrow(index, value); }
    int Add(TYPE value) { return BASE_CLASS::Add(value); }
    void InsertAt(int index, TYPE value, int count = 1) { BASE_CLASS::InsertAt(index, value, count); }
    TYPE* GetData() { return reinterpret_cast<TYPE*>(BASE_CLASS::GetData()); }
    const TYPE* GetData() const { return reinterpret_cast<const TYPE*>(BASE_CLASS::GetData()); }
};
