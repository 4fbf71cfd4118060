// Growable arrays of pointers and of strings. An index outside the array reads as null or empty and
// a write through it is dropped, so a bad index never touches memory that is not the array's.
#pragma once

#include <vector>

#include "platform/mfc/text.h"

template <typename Element>
class CArrayOf {
 public:
  int GetSize() const { return static_cast<int>(m_items.size()); }
  int GetCount() const { return GetSize(); }
  int GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return m_items.empty(); }

  // growBy is accepted for compatibility; storage grows geometrically.
  void SetSize(int newSize, int growBy = -1) {
    (void)growBy;
    m_items.resize(newSize > 0 ? static_cast<std::size_t>(newSize) : 0);
    if (newSize <= 0) m_items.shrink_to_fit();
  }
  void FreeExtra() { m_items.shrink_to_fit(); }
  void RemoveAll() { SetSize(0); }

  Element GetAt(int index) const { return Valid(index) ? m_items[static_cast<std::size_t>(index)] : Element(); }
  void SetAt(int index, const Element& value) {
    if (Valid(index)) m_items[static_cast<std::size_t>(index)] = value;
  }
  void SetAtGrow(int index, const Element& value) {
    if (index < 0) return;
    if (index >= GetSize()) SetSize(index + 1);
    m_items[static_cast<std::size_t>(index)] = value;
  }
  Element& ElementAt(int index) {
    if (Valid(index)) return m_items[static_cast<std::size_t>(index)];
    m_outside = Element();
    return m_outside;
  }
  const Element& ElementAt(int index) const {
    if (Valid(index)) return m_items[static_cast<std::size_t>(index)];
    m_outside = Element();
    return m_outside;
  }
  Element& operator[](int index) { return ElementAt(index); }
  const Element& operator[](int index) const { return ElementAt(index); }
  Element* GetData() { return m_items.data(); }
  const Element* GetData() const { return m_items.data(); }

  // Returns the index of the new element.
  int Add(const Element& value) {
    m_items.push_back(value);
    return GetUpperBound();
  }
  // An index beyond the end grows the array first, as the class library does.
  void InsertAt(int index, const Element& value, int count = 1) {
    if (index < 0 || count <= 0) return;
    if (index > GetSize()) SetSize(index);
    m_items.insert(m_items.begin() + index, static_cast<std::size_t>(count), value);
  }
  void InsertAt(int index, const CArrayOf& other) {
    if (index < 0) return;
    if (index > GetSize()) SetSize(index);
    std::vector<Element> copy = other.m_items;
    m_items.insert(m_items.begin() + index, copy.begin(), copy.end());
  }
  // Removes what lies inside the array of [index, index + count).
  void RemoveAt(int index, int count = 1) {
    if (index < 0 || count <= 0 || index >= GetSize()) return;
    int end = index + count > GetSize() ? GetSize() : index + count;
    m_items.erase(m_items.begin() + index, m_items.begin() + end);
  }
  void Copy(const CArrayOf& other) {
    if (this != &other) m_items = other.m_items;
  }
  // Returns the index of the first appended element.
  int Append(const CArrayOf& other) {
    int first = GetSize();
    std::vector<Element> copy = other.m_items;
    m_items.insert(m_items.end(), copy.begin(), copy.end());
    return first;
  }

 private:
  bool Valid(int index) const { return index >= 0 && index < GetSize(); }

  std::vector<Element> m_items;
  mutable Element m_outside{};
};

class CPtrArray : public CArrayOf<void*> {};
class CStringArray : public CArrayOf<CString> {};
class CDWordArray : public CArrayOf<DWORD> {};
class CUIntArray : public CArrayOf<UINT> {};
