// The registry (a read-only view of what the desktop knows), shell execution and process creation.
#pragma once

#include "platform/win/kernel.h"
#include "platform/win/types.h"

// ---- Registry ----
using LPBYTE = BYTE*;
using PLONG = LONG*;
using PHKEY = HKEY*;
using REGSAM = DWORD;

inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u));
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u));

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_READ = 0x00020019;
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;

// Every key is read-only: asking for a right that writes fails with ERROR_ACCESS_DENIED. A missing key
// fails with ERROR_FILE_NOT_FOUND. Key names match without regard to letter case.
LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
// The default value of `key\subKey` (of `key` itself for a null or empty subKey). `valueSize` holds the
// buffer's size in bytes and receives the size of the value with its terminator. A null `value` only asks
// for the size. A buffer too small fails with ERROR_MORE_DATA and leaves the buffer untouched. A key
// without a default value fails with ERROR_FILE_NOT_FOUND.
LONG RegQueryValue(HKEY key, LPCSTR subKey, LPSTR value, PLONG valueSize);
// A named value; a null or empty name is the default value, the only kind this registry holds.
LONG RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize);
LONG RegCloseKey(HKEY key);

// ---- Shell ----
constexpr INT_PTR SE_ERR_FNF = 2;
constexpr INT_PTR SE_ERR_PNF = 3;
constexpr INT_PTR SE_ERR_ACCESSDENIED = 5;
constexpr INT_PTR SE_ERR_OOM = 8;
constexpr INT_PTR SE_ERR_NOASSOC = 31;

// The verb "open" (or a null verb) hands a web address or an existing file to the desktop's opener,
// xdg-open, found on PATH and started directly with the address as its one argument. Returns a value above
// 32 when the opener took it: the opener is given a moment to report failure (no handler, missing file),
// and one still running then counts as success and is reaped when it ends. Failures: SE_ERR_FNF for a
// missing file or empty name, SE_ERR_NOASSOC for another verb, no opener or an opener that fails,
// SE_ERR_OOM when the opener cannot be started, SE_ERR_PNF for a missing directory. An address has a scheme
// of two or more characters (a letter first) and a colon; anything else is a file, relative to `directory`
// when given. A file name starting with '-' is passed as "./name", so the opener never takes it for an
// option. `parameters` are not passed: the opener takes one argument.
HINSTANCE ShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT showCommand);

// ---- Processes ----
struct STARTUPINFO {
  DWORD cb;
  LPSTR lpReserved;
  LPSTR lpDesktop;
  LPSTR lpTitle;
  DWORD dwX;
  DWORD dwY;
  DWORD dwXSize;
  DWORD dwYSize;
  DWORD dwXCountChars;
  DWORD dwYCountChars;
  DWORD dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  LPBYTE lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
};
using LPSTARTUPINFO = STARTUPINFO*;

struct PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

constexpr DWORD STILL_ACTIVE = 259;
constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// Starts the program directly, never through a shell. With a null application name the program is the
// command line's first token: a name with '/' or '\\' is a path, any other is looked up on PATH. The
// arguments are split by the command-line rules. The child is reaped when it ends, so none is left behind.
// `environment` is a block of NAME=VALUE strings ending with an empty one (null: the caller's);
// `currentDirectory` null keeps the caller's. STARTUPINFO needs cb of at least 4; its other fields are not
// used. Fails with FALSE and ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_INVALID_PARAMETER,
// ERROR_BAD_EXE_FORMAT or ERROR_DIRECTORY; PROCESS_INFORMATION is then left untouched.
BOOL CreateProcess(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                   LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags, LPVOID environment,
                   LPCSTR currentDirectory, LPSTARTUPINFO startupInfo, LPPROCESS_INFORMATION processInformation);
// STILL_ACTIVE while the process runs, then its exit status (128 + the signal when a signal ended it).
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
// Waits for a process or thread handle of CreateProcess to end.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

constexpr LONG ERROR_BAD_EXE_FORMAT = 193;
constexpr LONG ERROR_DIRECTORY = 267;
