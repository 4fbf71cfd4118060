// The text routines of the skin description loader: reading the skin file's entries, taking fields
// off a value, reading a rectangle, and naming the folder that holds the skin file.
#pragma once

#include "platform/mfc/mfc.h"

// Reads one profile (INI) file by its path: section and key names match without regard to case,
// values lose their surrounding blanks, and a missing file reads as a file of missing keys.
class ProfileReader {
 public:
  explicit ProfileReader(CString path) : m_path(std::move(path)) {}

  // The value of `key` in `section`, at most 2047 characters, or `defaultValue` when it is missing.
  CString ReadProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue) const;
  // Replaces `keys` with the section's key names in file order; TRUE when there is at least one.
  // The names are read into a list of 16 KB: a section whose names do not fit is cut after the
  // last name that does (3,498 keys numbered from 1).
  BOOL ReadSectionKeys(LPCSTR section, CStringArray& keys) const;
  // The section's key names do not all fit that list, so ReadSectionKeys reads only the first ones.
  bool SectionKeysCut(LPCSTR section) const;

  const CString& Path() const { return m_path; }

 private:
  CString m_path;
};

// The longest value a field is taken from; the rest of a longer value is cut off.
constexpr int kFieldTextLimit = 255;

// Takes the next field off the front of `text`: the text up to the first comma, unchanged. The rest,
// trimmed, stays in `text`. With no comma left the field is the whole text, which stays as it is.
CString SplitField(CString& text);

// A number field read as the runtime's atoi reads it (leading blanks, an optional sign, digits; none
// give 0), held to the range of int so that no later sum overflows.
int FieldNumber(const CString& field);

// Takes the fields x, y, width and height off `text` and makes them a rectangle; a right or bottom edge
// beyond the range of int stops at its limit.
RECT ParseRect(CString& text);

// The full path of the folder that holds `path`, ending with exactly one separator; empty when the
// full path does not fit the platform's path limit of 259 characters.
CString DirectoryOf(LPCSTR path);
