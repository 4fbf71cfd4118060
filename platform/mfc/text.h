// CString: an ANSI string in the code page of the texts (1254, single-byte), compared and searched
// byte by byte as the multibyte run-time functions do for a single-byte code page.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "platform/win/types.h"

class CString {
 public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) = default;
  // A null pointer gives the empty string; an integer resource id loads that string resource.
  CString(LPCSTR text);
  CString(LPCSTR text, int length);
  CString(char c, int repeat = 1);
  CString(const std::string& text) : m_text(text) {}
  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) = default;
  CString& operator=(LPCSTR text) { return *this = CString(text); }
  CString& operator=(char c) { return *this = CString(c); }

  int GetLength() const { return static_cast<int>(m_text.size()); }
  bool IsEmpty() const { return m_text.empty(); }
  void Empty() { m_text.clear(); }
  LPCSTR GetString() const { return m_text.c_str(); }
  operator LPCSTR() const { return m_text.c_str(); }

  // Out-of-range reads give '\0'; out-of-range writes are ignored.
  char GetAt(int index) const;
  void SetAt(int index, char c);
  char operator[](int index) const { return GetAt(index); }

  CString& operator+=(const CString& s) { return m_text += s.m_text, *this; }
  CString& operator+=(LPCSTR s);
  CString& operator+=(char c) { return m_text += c, *this; }
  friend CString operator+(const CString& a, const CString& b) { return CString(a.m_text + b.m_text); }
  friend CString operator+(const CString& a, LPCSTR b) { return a + CString(b); }
  friend CString operator+(LPCSTR a, const CString& b) { return CString(a) + b; }
  friend CString operator+(const CString& a, char b) { return CString(a.m_text + b); }
  friend CString operator+(char a, const CString& b) { return CString(a) + b; }

  // Negative, zero or positive as unsigned byte order; CompareNoCase folds the letters of the code
  // page (ASCII and the accented letters of 1254).
  int Compare(LPCSTR other) const;
  int CompareNoCase(LPCSTR other) const;
  int Collate(LPCSTR other) const { return Compare(other); }
  friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
  friend bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
  friend bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, LPCSTR b) { return !(a == b); }
  friend bool operator!=(LPCSTR a, const CString& b) { return !(a == b); }
  friend bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
  friend bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
  friend bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
  friend bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

  // Positions are byte indices; -1 when not found (or when start lies beyond the end).
  int Find(char c, int start = 0) const;
  int Find(LPCSTR sub, int start = 0) const;
  int ReverseFind(char c) const;
  int FindOneOf(LPCSTR chars) const;

  // Counts are clamped to the string, as the class library does.
  CString Left(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Right(int count) const;
  CString SpanIncluding(LPCSTR chars) const;
  CString SpanExcluding(LPCSTR chars) const;

  CString& TrimLeft();
  CString& TrimLeft(char c);
  CString& TrimLeft(LPCSTR chars);
  CString& TrimRight();
  CString& TrimRight(char c);
  CString& TrimRight(LPCSTR chars);
  CString& Trim() { return TrimRight(), TrimLeft(); }
  CString& Trim(char c) { return TrimRight(c), TrimLeft(c); }
  CString& Trim(LPCSTR chars) { return TrimRight(chars), TrimLeft(chars); }

  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();
  // Both return how many replacements or removals were made.
  int Replace(char from, char to);
  int Replace(LPCSTR from, LPCSTR to);
  int Remove(char c);
  int Insert(int index, char c);
  int Insert(int index, LPCSTR text);
  int Delete(int index, int count = 1);

  // A writable buffer of at least minLength characters plus the terminator. ReleaseBuffer ends the
  // string at newLength, or at the first '\0' when newLength is -1.
  LPSTR GetBuffer(int minLength = 0);
  LPSTR GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);

  // Loads string resource id from the resource module; false (string unchanged) when missing.
  BOOL LoadString(UINT id);

  // printf-style; CString arguments may be passed directly.
  template <typename... Args>
  void Format(LPCSTR format, const Args&... args) {
    CString result;
    result.AppendFormatRaw(format, Pass(args)...);
    *this = std::move(result);
  }
  template <typename... Args>
  void Format(UINT formatId, const Args&... args) {
    CString format;
    format.LoadString(formatId);
    Format(format.GetString(), args...);
  }
  template <typename... Args>
  void AppendFormat(LPCSTR format, const Args&... args) {
    CString tail;
    tail.AppendFormatRaw(format, Pass(args)...);
    *this += tail;
  }

  const std::string& str() const { return m_text; }

 private:
  template <typename T>
  static auto Pass(const T& value) {
    if constexpr (std::is_same_v<T, CString>) {
      return value.GetString();
    } else if constexpr (std::is_same_v<T, std::string>) {
      return value.c_str();
    } else if constexpr (std::is_array_v<T>) {
      return static_cast<const std::remove_extent_t<T>*>(value);
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<std::underlying_type_t<T>>(value);
    } else {
      return value;
    }
  }
  void AppendFormatRaw(LPCSTR format, ...);

  std::string m_text;
};
