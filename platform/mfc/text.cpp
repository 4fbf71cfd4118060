/*
 * Edits, searches and compares single-byte text held in a std::string, with int positions and
 * lengths. Upper and lower case come from two mapping functions for code page 1254, so the C
 * locale has no influence on them. Text can also come from string resources or printf-style
 * formatting. Code that writes through a raw pointer gets it from GetBuffer or GetBufferSetLength
 * and then calls ReleaseBuffer, which settles the length.
 */
#include "platform/mfc/text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/mfc/app.h"
#include "platform/win/kernel.h"

namespace {

// Letter pairs of code page 1254 above ASCII: the Latin-1 block (with Ğ/ğ, İ/ı, Ş/ş at the places
// of Ð/ð, Ý/ý, Þ/þ) plus Š/š, Œ/œ and Ÿ/ÿ.
unsigned char ToUpper1254(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  if (c == 0x9A || c == 0x9C) return static_cast<unsigned char>(c - 0x10);
  // Subtracting 0x20 from ÿ would give 0xDF, which is ß, so this pair needs its own case.
  if (c == 0xFF) return 0x9F;
  return c;
}

unsigned char ToLower1254(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
  // The mirror of the range in ToUpper1254; 0xD7 is the multiplication sign.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
  if (c == 0x8A || c == 0x8C) return static_cast<unsigned char>(c + 0x10);
  if (c == 0x9F) return 0xFF;
  return c;
}

// Space plus tab, line feed, vertical tab, form feed and carriage return.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int CompareBytes(const char* a, const char* b, bool foldCase) {
  for (;; ++a, ++b) {
    // Unsigned values put accented letters after ASCII; as signed char they could be negative and
    // sort first.
    unsigned char x = static_cast<unsigned char>(*a);
    unsigned char y = static_cast<unsigned char>(*b);
    if (foldCase) {
      x = ToLower1254(x);
      y = ToLower1254(y);
    }
    if (x != y) return x < y ? -1 : 1;
    // Both strings end here. If only one had ended, its 0 would have differed above and made the
    // shorter string the smaller.
    if (x == 0) return 0;
  }
}

}  // namespace

CString::CString(LPCSTR text) {
  if (!text) return;
  // A resource id travels in the pointer's value, so it must be recognized before anything reads
  // through the pointer. If the resource is missing, the string stays empty.
  if (IS_INTRESOURCE(text)) {
    LoadString(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(text)));
    return;
  }
  m_text = text;
}

CString::CString(LPCSTR text, int length) {
  // strnlen reads at most length bytes, so text needs no terminator when it has that many, and an
  // earlier '\0' ends the copy.
  if (text && length > 0) m_text.assign(text, strnlen(text, static_cast<std::size_t>(length)));
}

CString::CString(char c, int repeat) {
  if (repeat > 0) m_text.assign(static_cast<std::size_t>(repeat), c);
}

CString& CString::operator+=(LPCSTR s) {
  // Unlike the constructor, this ignores a resource id instead of loading it.
  if (s && !IS_INTRESOURCE(s)) m_text += s;
  return *this;
}

char CString::GetAt(int index) const {
  return index >= 0 && index < GetLength() ? m_text[static_cast<std::size_t>(index)] : '\0';
}

void CString::SetAt(int index, char c) {
  // Writing '\0' is refused, as it would end the text early for C functions while GetLength stayed
  // the same.
  if (index >= 0 && index < GetLength() && c != '\0') m_text[static_cast<std::size_t>(index)] = c;
}

int CString::Compare(LPCSTR other) const { return CompareBytes(GetString(), other ? other : "", false); }

int CString::CompareNoCase(LPCSTR other) const { return CompareBytes(GetString(), other ? other : "", true); }

int CString::Find(char c, int start) const {
  if (start < 0) start = 0;
  if (start >= GetLength()) return -1;
  std::size_t at = m_text.find(c, static_cast<std::size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCSTR sub, int start) const {
  if (!sub) return -1;
  if (start < 0) start = 0;
  // A start equal to the length is allowed, unlike in the character search, so an empty sub is
  // found at the very end.
  if (start > GetLength()) return -1;
  std::size_t at = m_text.find(sub, static_cast<std::size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char c) const {
  std::size_t at = m_text.rfind(c);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(LPCSTR chars) const {
  if (!chars || !*chars) return -1;
  std::size_t at = m_text.find_first_of(chars);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const {
  if (count <= 0) return CString();
  // substr cuts a count that runs past the end.
  return CString(m_text.substr(0, static_cast<std::size_t>(count)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  // Moving first to 0 doesn't shorten count: Mid(-2, 3) of "abcdef" gives "abc".
  if (first < 0) first = 0;
  if (count <= 0 || first >= GetLength()) return CString();
  return CString(m_text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

CString CString::Right(int count) const {
  if (count <= 0) return CString();
  if (count >= GetLength()) return *this;
  return CString(m_text.substr(m_text.size() - static_cast<std::size_t>(count)));
}

CString CString::SpanIncluding(LPCSTR chars) const {
  // Null chars count as an empty set: nothing is included here, while SpanExcluding stops at no
  // character.
  return Left(static_cast<int>(std::strspn(GetString(), chars ? chars : "")));
}

CString CString::SpanExcluding(LPCSTR chars) const {
  return Left(static_cast<int>(std::strcspn(GetString(), chars ? chars : "")));
}

CString& CString::TrimLeft() {
  std::size_t n = 0;
  while (n < m_text.size() && IsSpace(m_text[n])) ++n;
  m_text.erase(0, n);
  return *this;
}

CString& CString::TrimLeft(char c) {
  std::size_t n = 0;
  while (n < m_text.size() && m_text[n] == c) ++n;
  m_text.erase(0, n);
  return *this;
}

CString& CString::TrimLeft(LPCSTR chars) {
  if (!chars) return *this;
  // When every character is in the set, the search gives npos, and min turns it into the full
  // size, so all is erased.
  m_text.erase(0, std::min(m_text.find_first_not_of(chars), m_text.size()));
  return *this;
}

CString& CString::TrimRight() {
  while (!m_text.empty() && IsSpace(m_text.back())) m_text.pop_back();
  return *this;
}

CString& CString::TrimRight(char c) {
  while (!m_text.empty() && m_text.back() == c) m_text.pop_back();
  return *this;
}

CString& CString::TrimRight(LPCSTR chars) {
  if (!chars) return *this;
  std::size_t last = m_text.find_last_not_of(chars);
  // Erases from just after the last character to keep: "ab  " trimmed of spaces has last = 1 and
  // is cut at 2. With nothing to keep, it is cut at 0.
  m_text.erase(last == std::string::npos ? 0 : last + 1);
  return *this;
}

CString& CString::MakeUpper() {
  for (char& c : m_text) c = static_cast<char>(ToUpper1254(static_cast<unsigned char>(c)));
  return *this;
}

CString& CString::MakeLower() {
  for (char& c : m_text) c = static_cast<char>(ToLower1254(static_cast<unsigned char>(c)));
  return *this;
}

CString& CString::MakeReverse() {
  m_text.assign(m_text.rbegin(), m_text.rend());
  return *this;
}

int CString::Replace(char from, char to) {
  int count = 0;
  for (char& c : m_text) {
    if (c == from) {
      c = to;
      ++count;
    }
  }
  return count;
}

int CString::Replace(LPCSTR from, LPCSTR to) {
  // An empty pattern would match at every position without moving forward, so the loop would never
  // end.
  if (!from || !*from) return 0;
  std::string replacement = to ? to : "";
  std::size_t fromLength = std::strlen(from);
  int count = 0;
  std::string out;
  std::size_t pos = 0;
  // Matches are taken left to right without overlap, and inserted text isn't searched again:
  // replacing "aa" by "a" in "aaa" gives "aa" and a count of 1.
  for (std::size_t at; (at = m_text.find(from, pos)) != std::string::npos; pos = at + fromLength) {
    out.append(m_text, pos, at - pos);
    out += replacement;
    ++count;
  }
  if (count == 0) return 0;
  out.append(m_text, pos);
  m_text = std::move(out);
  return count;
}

int CString::Remove(char c) {
  std::size_t before = m_text.size();
  std::erase(m_text, c);
  return static_cast<int>(before - m_text.size());
}

// The character passes through a C string, so '\0' inserts nothing.
int CString::Insert(int index, char c) { return Insert(index, CString(c).GetString()); }

int CString::Insert(int index, LPCSTR text) {
  if (index < 0) index = 0;
  if (index > GetLength()) index = GetLength();
  if (text && !IS_INTRESOURCE(text)) m_text.insert(static_cast<std::size_t>(index), text);
  return GetLength();
}

int CString::Delete(int index, int count) {
  // A count past the end removes the rest; an index outside the string removes nothing. Either way
  // the resulting length is returned.
  if (index >= 0 && index < GetLength() && count > 0)
    m_text.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
  return GetLength();
}

LPSTR CString::GetBuffer(int minLength) {
  // Growing pads with '\0' and raises GetLength until ReleaseBuffer cuts the string back. A
  // smaller minLength never shortens it.
  if (minLength > GetLength()) m_text.resize(static_cast<std::size_t>(minLength));
  return m_text.data();
}

LPSTR CString::GetBufferSetLength(int length) {
  m_text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return m_text.data();
}

void CString::ReleaseBuffer(int newLength) {
  std::size_t length = newLength < 0 ? std::strlen(m_text.c_str()) : static_cast<std::size_t>(newLength);
  // This can only shorten: a newLength beyond the current size leaves the size as it is.
  m_text.resize(std::min(length, m_text.size()));
}

BOOL CString::LoadString(UINT id) {
  HINSTANCE module = AfxGetResourceHandle();
  // A string resource holds at most 65535 characters; grow until the text fits with room to spare.
  std::string buffer(256, '\0');
  for (;;) {
    int length = ::LoadString(module, id, buffer.data(), static_cast<int>(buffer.size()));
    if (length <= 0) return FALSE;
    // A cut-off text fills the buffer to length + 1 == size, so only a shorter result proves it
    // complete. The size goes 256, 1024, 4096, 16384, 65536, 262144, and the last is accepted
    // regardless.
    if (static_cast<std::size_t>(length) + 1 < buffer.size() || buffer.size() > 65536) {
      m_text.assign(buffer.data(), static_cast<std::size_t>(length));
      return TRUE;
    }
    buffer.resize(buffer.size() * 4);
  }
}

void CString::AppendFormatRaw(LPCSTR format, ...) {
  if (!format) return;
  va_list args;
  va_start(args, format);
  va_list again;
  // The measuring pass uses up args, so the writing pass needs its own copy.
  va_copy(again, args);
  int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (length > 0) {
    std::size_t old = m_text.size();
    m_text.resize(old + static_cast<std::size_t>(length));
    // The extra byte is the terminator, which lands on the string's own. A format error gives a
    // negative length and appends nothing.
    std::vsnprintf(m_text.data() + old, static_cast<std::size_t>(length) + 1, format, again);
  }
  va_end(again);
}
