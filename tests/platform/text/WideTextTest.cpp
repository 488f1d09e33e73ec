#include "WideText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <string>
#include <vector>

namespace {

static_assert(!WideUnit<char32_t> && !WideUnit<char>, "only 16-bit units are wide text");

// The program's UTF-16 units, carried over one by one: whatever they are,
// lone surrogates and a NUL included.
const std::vector<std::u16string> kTexts = {
    u"",
    u"Lomb\u00E1ny \U0001F642",
    std::u16string{char16_t(0xD83D), u'a', char16_t(0xDE42)},
    std::u16string(u"a\0b", 3),
};

template <class Unit> class WideText : public ::testing::Test {};

// char16_t, the stand-ins' WCHAR, and wchar_t where it is 16 bits wide, as
// on Windows.
#if WCHAR_MAX == 0xFFFF
using Units = ::testing::Types<char16_t, wchar_t>;
#else
using Units = ::testing::Types<char16_t>;
#endif
TYPED_TEST_SUITE(WideText, Units);

TYPED_TEST(WideText, CarriesEveryUnitOver) {
    for (const std::u16string& text : kTexts) {
        const std::basic_string<TypeParam> wide = toWide<TypeParam>(text);
        ASSERT_EQ(wide.size(), text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            EXPECT_EQ(static_cast<char16_t>(wide[i]), text[i]);
        }
        EXPECT_EQ(fromWide(wide), text);
        EXPECT_EQ(fromWide(std::basic_string_view<TypeParam>(wide)), text);
        // NUL-terminated: up to the first NUL.
        EXPECT_EQ(fromWide(wide.c_str()), text.substr(0, text.find(u'\0')));
    }
}

} // namespace
