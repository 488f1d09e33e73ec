#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// One line of text as an X selection owner hands it out: the text targets it
// answers and the type and bytes of each answer. Pure, so it tests without a
// display.
class SelectionText final {
public:
    // The longest text accepted, in bytes of UTF-8. A coloured line is a few
    // kilobytes at most; the limit keeps every answer within one X request,
    // so no incremental transfer is ever needed.
    static constexpr std::size_t MAX_BYTES = 64 * 1024;

    // The text targets offered, besides TARGETS, TIMESTAMP and MULTIPLE.
    static constexpr std::array<std::string_view, 4> TEXT_TARGETS = {
        "UTF8_STRING", "text/plain;charset=utf-8", "TEXT", "STRING"};

    // An answer: the property type's name and the bytes (format 8).
    struct Answer {
        std::string type;
        std::string bytes;
    };

    // The text of well-formed UTF-8 of at most MAX_BYTES bytes, or nothing.
    static std::optional<SelectionText> fromUtf8(std::string text);

    // The answer to a request for `target`, or nothing for a target that is
    // not text. UTF8_STRING and the UTF-8 MIME type get the bytes as they
    // are; STRING gets ISO 8859-1 with '?' for every character outside it;
    // TEXT gets STRING when nothing would be lost, UTF8_STRING otherwise.
    std::optional<Answer> convert(std::string_view target) const;

    const std::string& utf8() const { return text; }

private:
    SelectionText(std::string utf8, std::string latin1, bool lossless);

    std::string text;   // UTF-8
    std::string latin1; // ISO 8859-1
    bool latin1Lossless;
};
