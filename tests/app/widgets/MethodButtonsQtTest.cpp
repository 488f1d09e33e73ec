// What Qt's accessibility framework, and through it a screen reader, finds
// for the method buttons.
#include "MethodButtons.h"

#include "AccessibilityProbe.h"
#include "Images.h"
#include "PicturesDirectory.h"
#include "RvButton.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>

namespace {

const std::u16string kDescriptions[] = {u"Egy.", u"Kettő.", u"Három.", u"Négy.", u"Öt."};

// The group's pictures come from the working directory.
class MethodButtonsTest : public PicturesDirectory {
protected:
    void SetUp() override {
        PicturesDirectory::SetUp();
        Images::initImages();
    }
};

TEST_F(MethodButtonsTest, AScreenReaderFindsARadioButtonPerMethodNamedByItsDescription) {
    RecordingWindow window;
    window.add(std::make_unique<RvButton>(u"Előtte"));
    MethodButtons group(window, std::span(kDescriptions).first(3), 1);
    ASSERT_EQ(group.count(), 3);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        RvButton& b = group.button(k);
        EXPECT_EQ(accessible(b)->role(), QAccessible::RadioButton);
        EXPECT_EQ(accessibleName(b), QString::fromStdU16String(kDescriptions[k - 1]));
    }
}

} // namespace
