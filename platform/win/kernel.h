// Kernel services: errors, code pages, movable memory, files, paths, profile files, the program's resources
// and icons, and how the program's embedded resource data reaches them.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/types.h"

// ---- Errors (per thread) ----
DWORD GetLastError();
void SetLastError(DWORD error);

constexpr LONG ERROR_PATH_NOT_FOUND = 3;
constexpr LONG ERROR_HANDLE_EOF = 38;
constexpr LONG ERROR_FILE_EXISTS = 80;
constexpr LONG ERROR_INSUFFICIENT_BUFFER = 122;
constexpr LONG ERROR_ENVVAR_NOT_FOUND = 203;
constexpr LONG ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
constexpr LONG ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
constexpr LONG ERROR_RESOURCE_NAME_NOT_FOUND = 1814;
constexpr LONG ERROR_RESOURCE_LANG_NOT_FOUND = 1815;

// ---- Code pages ----
// The ANSI code page of this platform is 1254 (Turkish).
constexpr UINT CP_ACP = 0;
constexpr UINT CP_WINDOWS_1252 = 1252;
constexpr UINT CP_WINDOWS_1254 = 1254;
constexpr UINT CP_UTF8 = 65001;
constexpr UINT kAnsiCodePage = CP_WINDOWS_1254;

// Converts ANSI text of the given code page (1254, 1252 or UTF-8) to UTF-8. Bytes the code page leaves
// undefined, and invalid UTF-8, become U+FFFD; an unknown code page keeps ASCII only.
std::string AnsiToUtf8(std::string_view text, UINT codePage = CP_ACP);
// Converts UTF-16 to ANSI text of the code page; characters it cannot hold become '?'.
std::string Utf16ToAnsi(std::u16string_view text, UINT codePage = CP_ACP);
// Converts UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// ---- Movable global memory ----
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// A fixed block's handle is its memory; a movable block's handle stays valid across GlobalReAlloc.
// Every call checks its handle: an unknown one fails with ERROR_INVALID_HANDLE.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
LPVOID GlobalLock(HGLOBAL memory);
// TRUE while the block is still locked.
BOOL GlobalUnlock(HGLOBAL memory);
// A locked movable block is not moved: growing it fails. GMEM_ZEROINIT zeroes the added bytes.
HGLOBAL GlobalReAlloc(HGLOBAL memory, std::size_t bytes, UINT flags);
std::size_t GlobalSize(HGLOBAL memory);
// Null when freed, the handle itself when it was not a block.
HGLOBAL GlobalFree(HGLOBAL memory);

// ---- Files ----
struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;
using LPDWORD = DWORD*;

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD FILE_SHARE_READ = 0x00000001;
constexpr DWORD FILE_SHARE_WRITE = 0x00000002;
constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;

// Share mode 0 opens the file exclusively: any other opener, in this process or another, fails with
// ERROR_SHARING_VIOLATION while it is open (and the exclusive open fails while others have it open).
// A backslash in the name is read as a separator. Directories cannot be opened.
HANDLE CreateFile(LPCSTR name, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security, DWORD creation,
                  DWORD flagsAndAttributes, HANDLE templateFile);
DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
// Reads until `bytesToRead` bytes or the end of the file.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped);
BOOL CloseHandle(HANDLE object);

// 0 when the file exists with the access asked for (0 existence, 2 write, 4 read, 6 both), -1 otherwise.
int _access(const char* path, int mode);

// The absolute, normalised path of `name` ('/' separated; a backslash counts as a separator). Returns its
// length when it fits into `bufferLength` characters with the terminator, otherwise the size needed.
// `filePart`, when given, receives the start of the last component (null when the path ends in '/').
DWORD GetFullPathName(LPCSTR name, DWORD bufferLength, LPSTR buffer, LPSTR* filePart);

// Makes one folder; its parent must exist. An existing name fails with ERROR_ALREADY_EXISTS.
BOOL CreateDirectory(LPCSTR path, LPSECURITY_ATTRIBUTES security);

// ---- The program's environment ----
// Copies the variable's value; returns its length, or the size needed with the terminator when the
// buffer is too small, or 0 (ERROR_ENVVAR_NOT_FOUND) when it is not set.
DWORD GetEnvironmentVariable(LPCSTR name, LPSTR buffer, DWORD size);
// The program file's absolute path ('/' separated; the module must be null, the program itself). Returns its
// length; a path that does not fit is cut and terminated, and the result is `size` (ERROR_INSUFFICIENT_BUFFER).
DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size);

// ---- The program's resources ----
// Resources are looked up by type and id (or name) whatever their language; FindResourceEx asks for one
// language (LANG_NEUTRAL takes any).
constexpr WORD LANG_NEUTRAL = 0x00;
constexpr WORD LANG_ENGLISH = 0x09;
constexpr WORD LANG_CZECH = 0x05;
constexpr WORD SUBLANG_NEUTRAL = 0x00;
constexpr WORD SUBLANG_DEFAULT = 0x01;
constexpr WORD SUBLANG_ENGLISH_US = 0x01;
constexpr WORD MAKELANGID(WORD primary, WORD sub) { return static_cast<WORD>((sub << 10) | primary); }

HMODULE GetModuleHandle(LPCSTR moduleName);
HRSRC FindResource(HMODULE module, LPCSTR name, LPCSTR type);
HRSRC FindResourceEx(HMODULE module, LPCSTR type, LPCSTR name, WORD language);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// Points into the program's embedded resource data: nothing is copied.
LPVOID LockResource(HGLOBAL resourceData);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL resourceData);
// Copies string `id` as ANSI text, cut to fit and terminated; returns its length (0 when missing).
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax);

// A device-independent bitmap resource (1, 4, 8, 24 or 32 bits) expanded to a 32-bit bitmap.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);

// ---- Icons ----
// An icon group's best image (the one nearest the system icon size, deepest first) as 32-bit pixels with
// its mask. A missing group gives null.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
constexpr UINT DI_MASK = 0x0001;
constexpr UINT DI_IMAGE = 0x0002;
constexpr UINT DI_NORMAL = 0x0003;
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
// cx and cy 0 draw the icon at its own size.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flickerFreeBrush, UINT flags);
BOOL DestroyIcon(HICON icon);

// ---- Private profile (INI) files ----
// Section and key names match without regard to letter case, the first match wins, values lose their
// surrounding blanks and one pair of enclosing quotes. A null section lists the section names and a null
// key the key names of the section, each ending with NUL and the list with one more NUL. A missing file,
// section or key gives the default; lines starting with ';' and lines without '=' are skipped. Returns the characters
// written, without the terminating NUL; a cut value returns size - 1 and a cut list size - 2, as the platform does. A
// backslash in the file name is a separator; a relative name is read against the current folder.
DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                              LPCSTR fileName);
// The value's leading decimal number (with an optional sign), 0 when it has none, the default when missing.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
// Sets key in section to value, changing the line that holds it, else adding it at the end of the section,
// else adding the section at the end of the file; every other line stays as it was. A null value removes
// the key, a null key the whole section. Creates the file but not its folder. The file is replaced whole,
// so a reader sees the old contents or the new, never a part.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
// Every section name of the file in file order, each ending with NUL and the list with one more NUL, cut to
// fit the buffer as GetPrivateProfileString cuts a list. Returns the characters written without the last NUL.
DWORD GetPrivateProfileSectionNames(LPSTR buffer, DWORD size, LPCSTR fileName);

namespace platform {

// Parses a compiled resource file (.res) whose bytes stay valid for the life of the program and adds its
// resources to the program's table. A damaged file contributes the resources before the damage; false
// when nothing in it could be read.
bool RegisterResources(const unsigned char* data, std::size_t size);

}  // namespace platform
