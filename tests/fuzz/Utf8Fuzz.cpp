// The text codec on any bytes and any units: the strict and the lenient
// decoding agree on well-formed bytes, which encode back to themselves; the
// lenient one always gives whole text, never more units than bytes; the
// buffer forms agree with the string forms; a cut at the character boundary
// leaves at most an unfinished character's lead behind.
#include "FuzzInput.h"
#include "Utf8.h"

#include <algorithm>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // Bytes to units.
    const auto strict = Utf8::decode(bytes);
    const std::u16string lenient = Utf8::decodeLenient(bytes);
    FUZZ_CHECK(lenient.size() <= bytes.size());
    FUZZ_CHECK(!hasLoneSurrogate(lenient));
    FUZZ_CHECK(Utf8::decode(Utf8::encode(lenient)) == lenient);
    std::u16string buffer(bytes.size(), u'\0');
    const char16_t* end = Utf8::decodeTo(bytes, buffer.data());
    FUZZ_CHECK((end != nullptr) == strict.has_value());
    if (strict) {
        FUZZ_CHECK(lenient == *strict);
        FUZZ_CHECK(std::u16string_view(buffer.data(),
                                       static_cast<std::size_t>(end - buffer.data())) == *strict);
        FUZZ_CHECK(Utf8::utf16Length(bytes) == strict->size());
        FUZZ_CHECK(Utf8::encode(*strict) == bytes);
    } else {
        FUZZ_CHECK(!Utf8::utf16Length(bytes).has_value());
        FUZZ_CHECK(std::find(lenient.begin(), lenient.end(), u'\uFFFD') != lenient.end());
    }
    const std::size_t boundary = Utf8::characterBoundary(bytes);
    FUZZ_CHECK(boundary <= bytes.size() && bytes.size() - boundary < 4);
    if (strict) {
        FUZZ_CHECK(boundary == bytes.size());
    }

    // Units to bytes: always well-formed, and the same units back unless a
    // surrogate stood alone (it comes back as U+FFFD).
    FuzzInput input(data, size);
    const std::u16string units = input.units();
    const std::string encoded = Utf8::encode(units);
    std::string room(3 * units.size(), '\0');
    FUZZ_CHECK(
        std::string_view(room.data(), static_cast<std::size_t>(Utf8::encodeTo(units, room.data()) -
                                                               room.data())) == encoded);
    const auto back = Utf8::decode(encoded);
    FUZZ_CHECK(back.has_value() && back->size() == units.size());
    if (!hasLoneSurrogate(units)) {
        FUZZ_CHECK(*back == units);
    }
    return 0;
}
