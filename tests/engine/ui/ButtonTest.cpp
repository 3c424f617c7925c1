/*
 * Checks when a button click reaches its listeners, and how a material's colour shows in the
 * images that use it. The fixture builds a menu with a restart button inside it for each test, and
 * the tests call Click directly instead of sending a touch. The clicks counter is the shared state
 * that shows whether a listener ran.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Material.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/UiTestScene.h"

namespace {

using engine::Button;

class ButtonTest : public ::testing::Test, public testsupport::UiTestScene {
  public:
    engine::RectTransform* menu = Element("menu", {640, 360}, {400, 400});
    // Must stay below menu: members are initialised in declaration order, and menu is passed here
    // as the parent.
    Button* restart =
        Element("restart", {200, 200}, {100, 40}, menu)->gameObject()->AddComponent<Button>();
    int clicks = 0;
    void Count() { ++clicks; }
};

TEST_F(ButtonTest, ClickRaisesEveryListenerUntilTheyAreRemoved) {
    int other = 0;
    auto second = [&other]() { ++other; };
    restart->OnClick.Add<&ButtonTest::Count>(this);
    restart->OnClick.AddCallable(&second);
    EXPECT_TRUE(restart->Click());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other, 1);
    restart->RemoveAllListeners();
    // Click still returns true with no listeners left: the result says that the button took the
    // click, not that anybody heard it.
    EXPECT_TRUE(restart->Click());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ALockedButtonIgnoresClicks) {
    restart->OnClick.Add<&ButtonTest::Count>(this);
    struct Lock {
        const char* what;
        void (*apply)(ButtonTest&);
        void (*undo)(ButtonTest&);
    };
    for (const Lock& lock : {
             Lock{"not interactable", [](ButtonTest& t) { t.restart->interactable = false; },
                  [](ButtonTest& t) { t.restart->interactable = true; }},
             Lock{"disabled", [](ButtonTest& t) { t.restart->SetEnabled(false); },
                  [](ButtonTest& t) { t.restart->SetEnabled(true); }},
             Lock{"menu inactive", [](ButtonTest& t) { t.menu->gameObject()->SetActive(false); },
                  [](ButtonTest& t) { t.menu->gameObject()->SetActive(true); }},
             Lock{"group locked",
                  [](ButtonTest& t) {
                      t.menu->gameObject()->AddComponent<engine::CanvasGroup>()->interactable =
                          false;
                  },
                  [](ButtonTest& t) {
                      // Finds the group that apply added. The component itself stays on the menu,
                      // unlocked.
                      t.menu->GetComponent<engine::CanvasGroup>()->interactable = true;
                  }},
         }) {
        // Each lock is undone before the next one is applied, so a refused click is down to that
        // one lock.
        lock.apply(*this);
        EXPECT_FALSE(restart->Click()) << lock.what;
        EXPECT_EQ(clicks, 0) << lock.what;
        lock.undo(*this);
    }
    EXPECT_TRUE(restart->Click());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ImagesSharingAMaterialAllTakeItsColour) {
    engine::Material cardLook;
    engine::Sprite tomato;
    tomato.color = {1, 0.5f, 1, 1};
    auto* face = menu->gameObject()->AddComponent<engine::Image>();
    auto* icon = restart->gameObject()->AddComponent<engine::Image>();
    icon->sprite = &tomato;
    face->material = &cardLook;
    icon->material = &cardLook;
    // The icon's expected colours are the sprite's times the material's: red hides the sprite's
    // {1, 0.5, 1}, and white lets it show again.
    cardLook.SetMainColor({1, 0, 0, 1});
    EXPECT_EQ(face->DisplayColor(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(icon->DisplayColor(), engine::Color(1, 0, 0, 1));
    cardLook.SetMainColor(engine::Color::White());
    EXPECT_EQ(icon->DisplayColor(), engine::Color(1, 0.5f, 1, 1));
}

}  // namespace
