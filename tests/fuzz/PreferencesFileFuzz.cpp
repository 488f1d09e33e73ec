// The preferences reader: whatever a file holds, in whichever encoding it is
// read (UTF-16 after its mark, UTF-8, Windows-1250), loading it, saving the
// settings and loading that again gives the same settings, a second save
// writes the same bytes, and what a save writes is always taken for a
// settings file.
#include "FuzzInput.h"
#include "PreferencesFile.h"

#include <string_view>

namespace {

RavolaSettings loadBytes(std::string_view bytes) {
    RavolaSettings settings;
    PreferencesFile::apply(PreferencesFile::parse(PreferencesFile::decode(bytes)), settings);
    return settings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const RavolaSettings first = loadBytes(bytes);
    const std::string saved = PreferencesFile::serialize(first);
    FUZZ_CHECK(PreferencesFile::isSettings(PreferencesFile::decode(saved)));
    const RavolaSettings second = loadBytes(saved);
    FUZZ_CHECK(second == first);
    FUZZ_CHECK(PreferencesFile::serialize(second) == saved);
    return 0;
}
