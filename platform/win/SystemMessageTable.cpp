/*
 * Maps an error code to its message text by searching two fixed tables in order, COM results first
 * and then system error codes. A facility-7 COM result is cut to its low word before the second
 * search, so it shares the system error's text. A code found in neither table gives null.
 */
#include "SystemMessageTable.h"

#include <iterator>

namespace {

// One table row; text points at a string literal, so the pointers that lookup returns stay valid
// for the whole program.
struct Text {
    DWORD code;
    const char* text;
};

// Rows keyed by last-error values; the search is linear and stops at the first matching row.
constexpr Text kSystemErrors[] = {
    {ERROR_SUCCESS, "The operation completed successfully.\r\n"},
    {ERROR_INVALID_FUNCTION, "Incorrect function.\r\n"},
    {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified.\r\n"},
    {ERROR_ACCESS_DENIED, "Access is denied.\r\n"},
    {ERROR_INVALID_HANDLE, "The handle is invalid.\r\n"},
    {ERROR_NOT_ENOUGH_MEMORY,
     "Not enough memory resources are available to process this command.\r\n"},
    {ERROR_BAD_FORMAT, "An attempt was made to load a program with an incorrect format.\r\n"},
    {ERROR_INVALID_DATA, "The data is invalid.\r\n"},
    {ERROR_OUTOFMEMORY,
     "Not enough memory resources are available to complete this operation.\r\n"},
    {ERROR_INVALID_PARAMETER, "The parameter is incorrect.\r\n"},
    {ERROR_INSUFFICIENT_BUFFER, "The data area passed to a system call is too small.\r\n"},
    {126, "The specified module could not be found.\r\n"},
    {ERROR_NO_UNICODE_TRANSLATION,
     "No mapping for the Unicode character exists in the target multi-byte code page.\r\n"},
    {ERROR_INVALID_THREAD_ID, "The thread identifier is invalid.\r\n"},
    {ERROR_RESOURCE_DATA_NOT_FOUND,
     "The specified image file did not contain a resource section.\r\n"},
    {ERROR_RESOURCE_TYPE_NOT_FOUND,
     "The specified resource type cannot be found in the image file.\r\n"},
    {ERROR_RESOURCE_NAME_NOT_FOUND,
     "The specified resource name cannot be found in the image file.\r\n"},
};

// COM results stored as their DWORD bit patterns, so they compare directly with the unsigned code
// that lookup receives.
constexpr Text kComResults[] = {
    {static_cast<DWORD>(E_NOTIMPL), "Not implemented\r\n"},
    {static_cast<DWORD>(E_NOINTERFACE), "No such interface supported\r\n"},
    {static_cast<DWORD>(E_POINTER), "Invalid pointer\r\n"},
    {static_cast<DWORD>(E_FAIL), "Unspecified error\r\n"},
    {static_cast<DWORD>(E_UNEXPECTED), "Catastrophic failure\r\n"},
    {static_cast<DWORD>(RPC_E_CHANGED_MODE), "Cannot change thread mode after it is set.\r\n"},
    {static_cast<DWORD>(CLASS_E_NOAGGREGATION),
     "Class does not support aggregation (or class object is remote)\r\n"},
    {static_cast<DWORD>(CLASS_E_CLASSNOTAVAILABLE),
     "ClassFactory cannot supply requested class\r\n"},
    {static_cast<DWORD>(REGDB_E_CLASSNOTREG), "Class not registered\r\n"},
    {static_cast<DWORD>(CO_E_NOTINITIALIZED), "CoInitialize has not been called.\r\n"},
};

// Searches [begin, end) from the front and returns the first matching row's text, or null when no
// row matches.
const char* find(const Text* begin, const Text* end, DWORD code) {
    for (const Text* t = begin; t != end; ++t) {
        if (t->code == code) {
            return t->text;
        }
    }
    return nullptr;
}

} // namespace

const char* SystemMessageTable::lookup(DWORD code) {
    // COM results are tried before any unwrapping, so a code listed in kComResults keeps its own
    // text even if it has facility 7.
    if (const char* text = find(std::begin(kComResults), std::end(kComResults), code)) {
        return text;
    }
    // For example, E_OUTOFMEMORY is 0x8007000E and is not in kComResults; masking leaves 14, which
    // finds ERROR_OUTOFMEMORY's row.
    if ((code & 0xFFFF0000u) == 0x80070000u) {
        code &= 0xFFFFu;
    }
    return find(std::begin(kSystemErrors), std::end(kSystemErrors), code);
}
