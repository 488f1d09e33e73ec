#pragma once

// The ids of the launcher's resources (its texts in the string table and its
// two RCDATA entries) and the size of the buffer for the main class name.

#include "WinTypes.h"

// Ids of the launcher's texts in the string table.
inline constexpr UINT IDS_VM_UNSUPPORTED = 38200;
inline constexpr UINT IDS_VM_NOT_FOUND = 38201;
inline constexpr UINT IDS_CLASS_NOT_FOUND = 38202;
inline constexpr UINT IDS_INVALID_CLASS_RESOURCE = 38203;
inline constexpr UINT IDS_NO_MAIN_CLASS = 38204;
inline constexpr UINT IDS_VM_TOO_OLD = 38205;

// RCDATA ids: the class archive and the main class name.
inline constexpr WORD IDR_CLASS_ARCHIVE = 1000;
inline constexpr WORD IDR_MAIN_CLASS_NAME = 1001;

// The capacity of the buffer that receives the main class name.
inline constexpr DWORD kMainClassNameCapacity = 1024;
