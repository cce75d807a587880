// AcArray: the host SDK's growable array of values.
//
// A thin wrapper over std::vector with the host's names. Indexes are int; an index outside
// 0..length()-1 given to at() or operator[] is a caller error and is checked with an assertion.
// The growth step is remembered only as a number (storage growth is std::vector's).
#pragma once

#include <algorithm>
#include <cassert>
#include <vector>

// Keeps the elements contiguous in one std::vector, which copies and destroys them. Element access
// through operator[], first and last ends in at, so its assertion covers them too, and first or
// last on an empty array fails it. Changing methods that return the array can be chained. Searches
// are linear and need operator== on T. Adding elements may move the storage, so references,
// iterators and the pointer from asArrayPtr must be fetched again afterwards.
template <typename T> class AcArray {
public:
    explicit AcArray(int physicalLength = 0, int growLength = 8) : m_growLength(growLength) {
        // Reserves capacity only: AcArray(10) still has length 0, and at(0) fails until something
        // is appended.
        if (physicalLength > 0) m_items.reserve(static_cast<size_t>(physicalLength));
    }

    int length() const { return static_cast<int>(m_items.size()); }
    int logicalLength() const { return length(); }
    bool isEmpty() const { return m_items.empty(); }
    int growLength() const { return m_growLength; }
    AcArray& setGrowLength(int n) {
        m_growLength = n;
        return *this;
    }

    T& at(int i) {
        assert(i >= 0 && i < length());
        return m_items[static_cast<size_t>(i)];
    }
    const T& at(int i) const {
        assert(i >= 0 && i < length());
        return m_items[static_cast<size_t>(i)];
    }
    T& operator[](int i) { return at(i); }
    const T& operator[](int i) const { return at(i); }
    T& first() { return at(0); }
    T& last() { return at(length() - 1); }
    const T& first() const { return at(0); }
    const T& last() const { return at(length() - 1); }

    int append(const T& value) {
        m_items.push_back(value);
        // Index of the new element, not the new length: the first append returns 0.
        return length() - 1;
    }
    AcArray& append(const AcArray& other) {
        m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
        return *this;
    }
    AcArray& insertAt(int i, const T& value) {
        // i may equal length(), which inserts at the end.
        assert(i >= 0 && i <= length());
        m_items.insert(m_items.begin() + i, value);
        return *this;
    }
    AcArray& removeAt(int i) {
        assert(i >= 0 && i < length());
        m_items.erase(m_items.begin() + i);
        return *this;
    }
    AcArray& removeLast() {
        // Does nothing on an empty array, unlike last(), which asserts.
        if (!m_items.empty()) m_items.pop_back();
        return *this;
    }
    AcArray& removeAll() {
        m_items.clear();
        return *this;
    }
    AcArray& setLogicalLength(int n) {
        // Growing adds value-initialized elements (zero for numbers), so T must be default
        // constructible; a negative n empties the array.
        m_items.resize(static_cast<size_t>(std::max(n, 0)));
        return *this;
    }
    AcArray& setPhysicalLength(int n) {
        // A length below the current one drops elements: with 5 items, n = 3 keeps the first 3.
        // The reserve that follows never reduces capacity.
        if (n < length()) m_items.resize(static_cast<size_t>(std::max(n, 0)));
        m_items.reserve(static_cast<size_t>(std::max(n, 0)));
        return *this;
    }
    // int{start}: an lvalue would also match find(value, int& index, start).
    bool contains(const T& value, int start = 0) const { return find(value, int{start}) >= 0; }
    int find(const T& value, int start = 0) const {
        for (int i = std::max(start, 0); i < length(); ++i)
            if (m_items[static_cast<size_t>(i)] == value) return i;
        return -1;
    }
    bool find(const T& value, int& index, int start = 0) const {
        // index is overwritten even when nothing is found, and is then -1.
        index = find(value, start);
        return index >= 0;
    }

    T* asArrayPtr() { return m_items.data(); }
    const T* asArrayPtr() const { return m_items.data(); }

    typename std::vector<T>::iterator begin() { return m_items.begin(); }
    typename std::vector<T>::iterator end() { return m_items.end(); }
    typename std::vector<T>::const_iterator begin() const { return m_items.begin(); }
    typename std::vector<T>::const_iterator end() const { return m_items.end(); }

private:
    std::vector<T> m_items;
    int m_growLength;
};
