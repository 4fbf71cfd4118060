// Private profile (INI) files beyond the kernel's value and key-list reads.
#pragma once

#include "platform/win/kernel.h"
#include "platform/win/types.h"

// Every section name of the file in file order, each ending with NUL and the list with one more NUL, cut to
// fit the buffer as GetPrivateProfileString cuts a list. Returns the characters written without the last NUL.
DWORD GetPrivateProfileSectionNames(LPSTR buffer, DWORD size, LPCSTR fileName);
