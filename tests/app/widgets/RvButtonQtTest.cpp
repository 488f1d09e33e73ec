// What Qt's accessibility framework, and through it a screen reader, finds
// for a button.
#include "RvButton.h"

#include "AccessibilityProbe.h"
#include "ButtonScene.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The text button's hover text becomes its accessible description. Setting a colour appends that
// colour as #RRGGBB and raises one DescriptionChanged event.
TEST(RvButton, AScreenReaderHearsACaptionOrAHoverTextAndTheState) {
    ButtonScene text(std::make_unique<RvButton>(u"Szín1", u"A kezdőszínt választja ki."));
    AccessibilityEvents events;
    EXPECT_EQ(accessible(text.button)->role(), QAccessible::Button);
    EXPECT_EQ(accessibleName(text.button).toStdString(), "Szín1");
    EXPECT_EQ(accessibleDescription(text.button).toStdString(), "A kezdőszínt választja ki.");
    text.button.setButtonColor(Color(0, 255, 255));
    EXPECT_EQ(accessibleDescription(text.button).toStdString(),
              "A kezdőszínt választja ki. #00FFFF");
    EXPECT_EQ(events.about(text.button, QAccessible::DescriptionChanged).size(), 1u);

    // With no image, the hover text's $RRGGBB$ colour markers are dropped from the accessible
    // name, and the radio button reports itself as checkable.
    ButtonScene method(
        std::make_unique<RvButton>(nullptr, u"$FF0000$Első $00FF00$módszer.", u"1", true));
    EXPECT_EQ(accessible(method.button)->role(), QAccessible::RadioButton);
    EXPECT_EQ(accessibleName(method.button).toStdString(), "Első módszer.");
    EXPECT_TRUE(accessible(method.button)->state().checkable);
    EXPECT_FALSE(accessible(method.button)->state().checked);
    // The click checks the button and setState(false) clears it, so two StateChanged events are
    // seen.
    run(method, {Step::Over, Step::Press, Step::Release});
    EXPECT_TRUE(accessible(method.button)->state().checked);
    method.button.setState(false);
    EXPECT_FALSE(accessible(method.button)->state().checked);
    EXPECT_EQ(events.about(method.button, QAccessible::StateChanged).size(), 2u);
}

} // namespace
