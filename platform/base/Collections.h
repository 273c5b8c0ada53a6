// The collection vocabulary of the model: arrays, string lists and maps as thin templates
// over the standard containers. Index-based, ints for sizes as the model expects.
// Out-of-range indexes are programmer errors and are caught by assertions in debug builds.
#pragma once

#include "platform/base/CString.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <unordered_map>
#include <vector>

// A declaration is enough here, because the Serialize methods only take a reference.
class CArchive;

// Elements are held by value in a std::vector, so growing the array invalidates pointers,
// references and iterators into it. T cannot be bool, since std::vector<bool> has no real T& to
// hand out.
template <typename T>
class CArray {
public:
    int GetSize() const { return int(m_items.size()); }
    int GetCount() const { return int(m_items.size()); }
    // Gives -1 for an empty array, so a loop up to and including this bound runs zero times.
    int GetUpperBound() const { return int(m_items.size()) - 1; }
    bool IsEmpty() const { return m_items.empty(); }
    void SetSize(int size, int growBy = -1)
    {
        (void)growBy;
        // A negative size counts as 0. New elements are value-initialized, which means zero for
        // numbers and null for pointers; growBy has no effect.
        m_items.resize(size_t(std::max(size, 0)));
    }
    void RemoveAll() { m_items.clear(); }
    // RemoveAll keeps the allocated memory for reuse; this asks the vector to give back what it
    // does not need.
    void FreeExtra() { m_items.shrink_to_fit(); }

    const T& GetAt(int i) const
    {
        // The check disappears when NDEBUG is defined, so callers must make sure of the index
        // themselves.
        assert(i >= 0 && i < GetSize());
        return m_items[size_t(i)];
    }
    T& ElementAt(int i)
    {
        assert(i >= 0 && i < GetSize());
        return m_items[size_t(i)];
    }
    void SetAt(int i, const T& v) { ElementAt(i) = v; }
    void SetAtGrow(int i, const T& v)
    {
        // Fills any gap with value-initialized elements: with 2 elements, setting index 5 gives a
        // size of 6 and defaults at 2 to 4. The index must not be negative.
        if (i >= GetSize())
            m_items.resize(size_t(i) + 1);
        m_items[size_t(i)] = v;
    }
    const T& operator[](int i) const { return GetAt(i); }
    T& operator[](int i) { return ElementAt(i); }

    int Add(const T& v)
    {
        m_items.push_back(v);
        return GetSize() - 1;
    }
    void InsertAt(int i, const T& v, int count = 1)
    {
        // An index past the end appends without leaving a gap, unlike SetAtGrow.
        i = std::clamp(i, 0, GetSize());
        m_items.insert(m_items.begin() + i, size_t(std::max(count, 0)), v);
    }
    void RemoveAt(int i, int count = 1)
    {
        if (i < 0 || i >= GetSize() || count <= 0)
            return;
        // Cuts the count to what is left: with 5 elements, RemoveAt(3, 10) removes two.
        count = std::min(count, GetSize() - i);
        m_items.erase(m_items.begin() + i, m_items.begin() + i + count);
    }
    void Append(const CArray& other) { m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end()); }
    void Copy(const CArray& other) { m_items = other.m_items; }

    T* GetData() { return m_items.data(); }
    const T* GetData() const { return m_items.data(); }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    // Gives direct access to the vector for code that needs the standard interface.
    std::vector<T>& Items() { return m_items; }
    const std::vector<T>& Items() const { return m_items; }

    bool operator==(const CArray& other) const { return m_items == other.m_items; }

protected:
    // Protected so that the derived array classes can reach the elements directly.
    std::vector<T> m_items;
};

// The element arrays with their stored forms: a count (WORD, or 0xFFFF and a DWORD),
// then the elements little-endian.
class CByteArray : public CArray<BYTE> {
public:
    void Serialize(CArchive& ar);
};
class CWordArray : public CArray<WORD> {
public:
    void Serialize(CArchive& ar);
};
class CDWordArray : public CArray<DWORD> {
public:
    void Serialize(CArchive& ar);
};
class CUIntArray : public CArray<UINT> {
public:
    void Serialize(CArchive& ar);
};
class CStringArray : public CArray<CString> {
public:
    void Serialize(CArchive& ar);
};

// Arrays of pointers that do not own what they point to.
using CPtrArray = CArray<void*>;
// Keeps the element type, so no casts are needed as with CPtrArray. Removing an entry drops the
// pointer and leaves its target alone.
template <typename T>
using CTypedPtrArray = CArray<T*>;

// A list of strings kept in order. Stored as a count and the strings.
class CStringList {
public:
    // The block size is accepted but has no effect on the vector.
    explicit CStringList(int blockSize = 10) { (void)blockSize; }
    int GetCount() const { return int(m_items.size()); }
    int GetSize() const { return GetCount(); }
    bool IsEmpty() const { return m_items.empty(); }
    void RemoveAll() { m_items.clear(); }
    void AddTail(const CString& s) { m_items.push_back(s); }
    // Adding or removing at the head shifts all other strings, so the cost grows with the list;
    // work at the tail avoids this.
    void AddHead(const CString& s) { m_items.insert(m_items.begin(), s); }
    // GetHead, GetTail, RemoveHead and RemoveTail need a list that is not empty, so check IsEmpty
    // first.
    const CString& GetHead() const { return m_items.front(); }
    const CString& GetTail() const { return m_items.back(); }
    CString RemoveHead()
    {
        // The string is copied out first, because erasing destroys or overwrites the element.
        CString s = m_items.front();
        m_items.erase(m_items.begin());
        return s;
    }
    CString RemoveTail()
    {
        CString s = m_items.back();
        m_items.pop_back();
        return s;
    }
    // GetAt and SetAt do not check the index, while RemoveAt ignores a bad one and InsertAt clamps
    // it.
    const CString& GetAt(int i) const { return m_items[size_t(i)]; }
    void SetAt(int i, const CString& s) { m_items[size_t(i)] = s; }
    void RemoveAt(int i)
    {
        if (i >= 0 && i < GetCount())
            m_items.erase(m_items.begin() + i);
    }
    void InsertAt(int i, const CString& s) { m_items.insert(m_items.begin() + std::clamp(i, 0, GetCount()), s); }
    // Index of the first exact match, or -1.
    int Find(const CString& s) const
    {
        auto it = std::find(m_items.begin(), m_items.end(), s);
        return it == m_items.end() ? -1 : int(it - m_items.begin());
    }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    bool operator==(const CStringList& other) const { return m_items == other.m_items; }

    void Serialize(CArchive& ar);

private:
    std::vector<CString> m_items;
};

// A map with the lookup vocabulary of the model.
template <typename K, typename V>
class CMap {
public:
    // Copies the value out on a hit; on a miss value keeps what it held before.
    bool Lookup(const K& key, V& value) const
    {
        auto it = m_map.find(key);
        if (it == m_map.end())
            return false;
        value = it->second;
        return true;
    }
    // Lets the caller change the value in place without a copy. The pointer survives later
    // insertions, but not the removal of its key.
    V* PLookup(const K& key)
    {
        auto it = m_map.find(key);
        return it == m_map.end() ? nullptr : &it->second;
    }
    // Replaces the value of an existing key. A new entry is default-constructed before the
    // assignment, so V needs a default constructor.
    void SetAt(const K& key, const V& value) { m_map[key] = value; }
    // Inserts a default value when the key is missing; use Lookup or PLookup to test for a key
    // without adding it.
    V& operator[](const K& key) { return m_map[key]; }
    bool RemoveKey(const K& key) { return m_map.erase(key) != 0; }
    void RemoveAll() { m_map.clear(); }
    int GetCount() const { return int(m_map.size()); }
    bool IsEmpty() const { return m_map.empty(); }
    // The order of the entries is unspecified and may change when the map grows.
    auto begin() { return m_map.begin(); }
    auto end() { return m_map.end(); }
    auto begin() const { return m_map.begin(); }
    auto end() const { return m_map.end(); }

private:
    // K needs a std::hash and operator==. For CString keys both count case, so "Key" and "key" are
    // two entries.
    std::unordered_map<K, V> m_map;
};

using CMapStringToPtr = CMap<CString, void*>;
using CMapStringToString = CMap<CString, CString>;
using CMapWordToPtr = CMap<WORD, void*>;
using CMapPtrToPtr = CMap<void*, void*>;
