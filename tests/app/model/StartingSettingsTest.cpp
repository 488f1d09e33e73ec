#include "PreferencesFile.h"
#include "RavolaSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// The starting ravola.ini that the downloads and the package bring along is
// the window's initial settings, byte for byte: so a copy started without it
// (ravola.exe alone, a folder of its own) begins as one started beside it,
// and Kilépés writes that same file there.
TEST(StartingSettings, AreTheInitialSettingsByteForByte) {
    std::ifstream in(RAVOLA_DATA_DIR "/ravola.ini", std::ios::binary);
    ASSERT_TRUE(in.good());
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(PreferencesFile::serialize(RavolaSettings{}), bytes);

    // Every setting is in it: read over other settings, it gives the
    // initial ones.
    RavolaSettings read;
    for (Color& c : read.color) {
        c = Color(1, 2, 3);
    }
    read.rendMode = read.preRendMode = read.postRendMode = 4;
    read.prefix = u"elő";
    read.postfix = u"utó";
    PreferencesFile::apply(PreferencesFile::parse(PreferencesFile::decode(bytes)), read);
    EXPECT_EQ(read, RavolaSettings{});
}

} // namespace
