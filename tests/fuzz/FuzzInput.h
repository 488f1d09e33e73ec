#pragma once

// What the harnesses share: turning the fuzzer's bytes into the inputs of the
// code under test, and stopping loudly when a property does not hold.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

// Reads the fuzzer's bytes from the front.
class FuzzInput final {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}

    // The next byte, or 0 when none is left.
    std::uint8_t byte() {
        if (bytes_.empty()) {
            return 0;
        }
        const std::uint8_t b = bytes_.front();
        bytes_ = bytes_.subspan(1);
        return b;
    }

    // The rest as UTF-16 text: each byte is one unit, so "$", letters and
    // digits of the dictionaries work as they are, except 0xFF, which takes
    // the next two bytes as one unit (low byte first), so every unit,
    // surrogates included, can be reached.
    std::u16string units() {
        std::u16string text;
        while (!bytes_.empty()) {
            const std::uint8_t b = byte();
            if (b == 0xFF) {
                const std::uint8_t low = byte();
                text += static_cast<char16_t>(low | (byte() << 8));
            } else {
                text += static_cast<char16_t>(b);
            }
        }
        return text;
    }

    // The units up to (not including) the next `separator` byte, or the rest.
    std::u16string unitsUntil(std::uint8_t separator) {
        std::size_t end = 0;
        while (end < bytes_.size() && bytes_[end] != separator) {
            ++end;
        }
        FuzzInput piece(bytes_.data(), end);
        bytes_ = bytes_.subspan(end < bytes_.size() ? end + 1 : end);
        return piece.units();
    }

    std::span<const std::uint8_t> rest() const { return bytes_; }

private:
    std::span<const std::uint8_t> bytes_;
};

// Whether the text holds half a surrogate pair without the other half.
inline bool hasLoneSurrogate(std::u16string_view units) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        const bool high = units[i] >= 0xD800 && units[i] <= 0xDBFF;
        const bool low = units[i] >= 0xDC00 && units[i] <= 0xDFFF;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            ++i;
        } else if (high || low) {
            return true;
        }
    }
    return false;
}

// Stops the run with a message when a property fails; the fuzzer keeps the
// input as a finding.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
