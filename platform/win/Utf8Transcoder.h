#pragma once

// UTF-8 to UTF-16 and back with the standard library alone, so that code
// built against the system's own Windows headers can use it too. Malformed
// input becomes U+FFFD (decoding; *invalid is then set when given) or '?'
// (encoding a lone surrogate).

#include <string>
#include <string_view>

class Utf8Transcoder final {
public:
    Utf8Transcoder() = delete;

    static std::u16string decode(std::string_view bytes, bool* invalid);
    static std::string encode(std::u16string_view units);
};
