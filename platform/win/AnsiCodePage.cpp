/*
 * The ANSI code page conversions with UTF-8 as the code page. Both directions validate their
 * arguments, resolve a count of -1 to the NUL-terminated length including the NUL, and convert
 * through Utf8. They answer a capacity of 0 with the size needed. They write nothing when the
 * buffer is too small.
 */
#include "AnsiCodePage.h"

#include "Utf8.h"

#include <algorithm>
#include <cstring>
#include <optional>

std::string AnsiCodePage::encode(std::u16string_view units) {
    return Utf8::encode(units);
}

int AnsiCodePage::toWide(DWORD flags, LPCSTR text, int bytes, LPWSTR wide, int capacity,
                         DWORD* error) {
    // A count of zero is invalid, and -1 is the only negative count allowed.
    if (text == nullptr || bytes == 0 || bytes < -1 || capacity < 0 ||
        (capacity > 0 && wide == nullptr)) {
        *error = ERROR_INVALID_PARAMETER;
        return 0;
    }
    // With -1 the NUL is included, so "ab" is 3 bytes long and gives 3 units, the last of them 0.
    const std::size_t length =
        bytes == -1 ? std::strlen(text) + 1 : static_cast<std::size_t>(bytes);
    const std::string_view multiByte(text, length);
    const std::optional<std::u16string> wellFormed = Utf8::decode(multiByte);
    // Malformed input fails only when MB_ERR_INVALID_CHARS is set; otherwise the lenient decode
    // replaces it.
    if (!wellFormed && (flags & MB_ERR_INVALID_CHARS) != 0) {
        *error = ERROR_NO_UNICODE_TRANSLATION;
        return 0;
    }
    const std::u16string units = wellFormed ? *wellFormed : Utf8::decodeLenient(multiByte);
    // A capacity of 0 reports the size needed and writes nothing.
    if (capacity == 0) {
        return static_cast<int>(units.size());
    }
    // When the buffer is too small, nothing is written at all rather than a truncated part.
    if (units.size() > static_cast<std::size_t>(capacity)) {
        *error = ERROR_INSUFFICIENT_BUFFER;
        return 0;
    }
    std::copy(units.begin(), units.end(), wide);
    return static_cast<int>(units.size());
}

int AnsiCodePage::toMultiByte(LPCWSTR wide, int units, LPSTR text, int capacity, DWORD* error) {
    if (wide == nullptr || units == 0 || units < -1 || capacity < 0 ||
        (capacity > 0 && text == nullptr)) {
        *error = ERROR_INVALID_PARAMETER;
        return 0;
    }
    std::size_t length = 0;
    if (units == -1) {
        while (wide[length] != 0) {
            ++length;
        }
        // The terminating NUL is counted, so it is converted too.
        ++length;
    } else {
        length = static_cast<std::size_t>(units);
    }
    // For example, u"é" is one unit and becomes 2 bytes.
    const std::string bytes = encode(std::u16string_view(wide, length));
    if (capacity == 0) {
        return static_cast<int>(bytes.size());
    }
    if (bytes.size() > static_cast<std::size_t>(capacity)) {
        *error = ERROR_INSUFFICIENT_BUFFER;
        return 0;
    }
    std::memcpy(text, bytes.data(), bytes.size());
    return static_cast<int>(bytes.size());
}
