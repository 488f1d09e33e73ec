/*
 * Checks through QFontInfo, which reports the font Qt actually resolved, that toQFont maps each
 * logical face name to its expected family and keeps the size in pixels and the bold or italic
 * style.
 */
#include "QtFonts.h"

#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

TEST(FontTest, LogicalFacesAreLiberationSansInPixels) {
    for (const auto* face : {u"Helvetica", u"SansSerif"}) {
        const QFontInfo info(toQFont(Font(face, Font::BOLD, 13)));
        EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans"));
        EXPECT_EQ(info.pixelSize(), 13);
        EXPECT_TRUE(info.bold());
    }
}

TEST(FontTest, MonospacedAndSerifFacesHaveTheirFamilies) {
    EXPECT_EQ(QFontInfo(toQFont(Font(u"Monospaced", Font::PLAIN, 12))).family(),
              QStringLiteral("Liberation Mono"));
    EXPECT_EQ(QFontInfo(toQFont(Font(u"TimesRoman", Font::ITALIC, 12))).family(),
              QStringLiteral("Liberation Serif"));
}

} // namespace
