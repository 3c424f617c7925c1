#include "app/web/TouchControls.h"

#include <algorithm>

#include "app/web/GameParts.h"
#include "app/web/PointerInput.h"
#include "engine/ads/HouseAdsProvider.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/World.h"
#include "game/managers/GameManager.h"
#include "game/player/InputController.h"
#include "game/player/JoystickSettingsWriter.h"
#include "game/player/PlayerController.h"
#include "game/utils/MobileMover.h"

namespace web {

namespace {

using Control = TouchControls::Control;

// Above the HUD and the kitchen's own canvases, below the menus' fade (the controls hide while
// a menu is open anyway).
constexpr int kSortingOrder = 40;
constexpr float kMargin = 24.0f;  // UI units between the controls and the screen's edges

struct Layout {
    Control control;
    const char* label;
    float diameter;   // UI units
    engine::Vec2 at;  // centre, from the lower right corner (x to the left, y up)
};

// A thumb's arc around the lower right corner: the button used most is the largest and nearest
// the corner.
constexpr Layout kLayout[] = {
    {Control::PickUp, "PICK UP", 170.0f, {130.0f, 130.0f}},
    {Control::Use, "USE", 130.0f, {320.0f, 95.0f}},
    {Control::Chop, "CHOP", 120.0f, {300.0f, 255.0f}},
    {Control::Dash, "DASH", 120.0f, {120.0f, 320.0f}},
    {Control::Switch, "SWITCH", 110.0f, {460.0f, 85.0f}},
    {Control::Pause, "", 84.0f, {0.0f, 0.0f}},  // at the upper right corner, see Place
};

const Layout& LayoutOf(Control control) {
    for (const Layout& l : kLayout)
        if (l.control == control) return l;
    return kLayout[0];
}

engine::RectTransform* AddRect(engine::GameObject& object, engine::Vec2 anchorMin,
                               engine::Vec2 anchorMax, engine::Vec2 size) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->sizeDelta = size;
    return rect;
}

const engine::Color kFace{0.08f, 0.09f, 0.12f, 0.55f};
const engine::Color kFacePressed{0.95f, 0.78f, 0.25f, 0.85f};

}  // namespace

TouchControls::TouchControls(engine::World& world, const GameParts& parts)
    : world_(world), parts_(parts) {
    ring_.icon = "ring";
    circle_.icon = "circle";
    pause_.icon = "pause";
}

TouchControls::~TouchControls() = default;

const char* TouchControls::Name(Control control) {
    switch (control) {
        case Control::PickUp:
            return "pickUp";
        case Control::Use:
            return "use";
        case Control::Chop:
            return "chop";
        case Control::Dash:
            return "dash";
        case Control::Switch:
            return "switch";
        case Control::Pause:
            return "pause";
        case Control::Count:
            break;
    }
    return "";
}

void TouchControls::Build(engine::Scene& scene) {
    buttons_ = {};
    stick_ = scene.FindFirstActive<engine::Joystick>();
    scene.BeginBuild();
    engine::GameObject* root = scene.CreateObject("TouchControls");
    root_ = root;
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::ScreenSpace;
    canvas->sortingOrder = kSortingOrder;
    canvas_ = canvas;
    if (!stick_) stick_ = MakeStick(scene, *root);
    for (const Layout& l : kLayout) MakeButton(scene, *root, l.control);
    root->SetActive(false);
    scene.EndBuild();
}

engine::Joystick* TouchControls::MakeStick(engine::Scene& scene, engine::GameObject& root) {
    // The zone is the left half below the HUD's top row; the stick appears where it is touched.
    engine::GameObject* zone = scene.CreateObject("TouchStick", root.transform());
    AddRect(*zone, {0.0f, 0.0f}, {0.5f, 0.82f}, {0.0f, 0.0f});
    engine::GameObject* base = scene.CreateObject("TouchStickRing", zone->transform());
    engine::RectTransform* ring = AddRect(*base, {0.0f, 0.0f}, {0.0f, 0.0f}, {240.0f, 240.0f});
    ring->anchoredPosition = {220.0f, 220.0f};
    auto* ringImage = base->AddComponent<engine::Image>();
    ringImage->sprite = &ring_;
    ringImage->color = {1.0f, 1.0f, 1.0f, 0.7f};
    ringImage->raycastTarget = false;
    auto* fade = base->AddComponent<engine::CanvasGroup>();
    fade->alpha = 0.0f;
    fade->blocksRaycasts = false;

    engine::GameObject* thumbObject = scene.CreateObject("TouchStickThumb", base->transform());
    engine::RectTransform* thumb =
        AddRect(*thumbObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {110.0f, 110.0f});
    auto* thumbImage = thumbObject->AddComponent<engine::Image>();
    thumbImage->sprite = &circle_;
    thumbImage->color = {1.0f, 1.0f, 1.0f, 0.85f};
    thumbImage->raycastTarget = false;

    auto* stick = zone->AddComponent<engine::Joystick>();
    stick->kind = engine::Joystick::Kind::Floating;
    stick->deadZone = 0.12f;
    stick->handleRange = 0.8f;
    stick->fadeDuration = 0.2f;
    stick->background = ring;
    stick->handle = thumb;
    stick->fadeGroup = fade;
    auto* writer = zone->AddComponent<Stovenic::Player::JoystickSettingsWriter>();
    writer->joystick = stick;
    zone->AddComponent<MobileMover>();
    return stick;
}

void TouchControls::MakeButton(engine::Scene& scene, engine::GameObject& root, Control control) {
    const Layout& l = LayoutOf(control);
    engine::GameObject* object =
        scene.CreateObject(std::string("Touch_") + Name(control), root.transform());
    const engine::Vec2 corner =
        control == Control::Pause ? engine::Vec2{1.0f, 1.0f} : engine::Vec2{1.0f, 0.0f};
    AddRect(*object, corner, corner, {l.diameter, l.diameter});
    auto* face = object->AddComponent<engine::Image>();
    face->sprite = &circle_;
    face->color = kFace;
    auto* button = object->AddComponent<engine::Button>();
    switch (control) {
        case Control::PickUp:
            button->OnClick.Add<&TouchControls::HandlePickUp>(this);
            break;
        case Control::Use:
            button->OnClick.Add<&TouchControls::HandleUse>(this);
            break;
        case Control::Chop:
            button->OnClick.Add<&TouchControls::HandleChop>(this);
            break;
        case Control::Dash:
            button->OnClick.Add<&TouchControls::HandleDash>(this);
            break;
        case Control::Switch:
            button->OnClick.Add<&TouchControls::HandleSwitch>(this);
            break;
        case Control::Pause:
            button->OnClick.Add<&TouchControls::HandlePause>(this);
            break;
        case Control::Count:
            break;
    }
    buttons_[static_cast<int>(control)] = {button, face};

    engine::GameObject* content = scene.CreateObject("Label", object->transform());
    if (control == Control::Pause) {
        AddRect(*content, {0.25f, 0.25f}, {0.75f, 0.75f}, {0.0f, 0.0f});
        auto* icon = content->AddComponent<engine::Image>();
        icon->sprite = &pause_;
        icon->raycastTarget = false;
        icon->preserveAspect = true;
        return;
    }
    AddRect(*content, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
    auto* label = content->AddComponent<engine::TextLabel>();
    label->text = l.label;
    label->fontSize = l.diameter >= 150.0f ? 30.0f : 26.0f;
    label->outlineWidth = 0.25f;
}

float TouchControls::BannerHeightInUnits() const {
    const auto* house = dynamic_cast<const engine::HouseAdsProvider*>(&world_.Ads());
    const engine::Canvas* canvas = canvas_.Get();
    if (!house || !canvas) return 0.0f;
    const engine::HouseAdsProvider::BannerState banner = house->Banner();
    if (!banner.visible || banner.rect.y > 0.0f) return 0.0f;  // none, or at the top
    return banner.rect.height / std::max(canvas->scaleFactor, 0.0001f);
}

void TouchControls::Place(Control control, float bannerHeight) {
    const ButtonParts& parts = buttons_[static_cast<int>(control)];
    engine::Button* button = parts.button.Get();
    auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    const Layout& l = LayoutOf(control);
    const float half = l.diameter * 0.5f;
    if (control == Control::Pause) {
        rect->anchoredPosition = {-(kMargin + half), -(kMargin + half)};
        return;
    }
    rect->anchoredPosition = {-(kMargin + l.at.x), kMargin + bannerHeight + l.at.y};
}

bool TouchControls::Visible() const {
    const engine::GameObject* root = root_.Get();
    return root && root->ActiveSelf();
}

void TouchControls::Update(const PointerInput& pointers) {
    engine::GameObject* root = root_.Get();
    if (!root) return;
    const bool show = parts_.GameplayControls() && parts_.ActiveChef() && !parts_.AnyMenuOpen() &&
                      !parts_.InterstitialShowing();
    if (show != root->ActiveSelf()) {
        // Fingers on controls that vanish must not keep the chef walking or click later.
        if (!show) world_.Ui().CancelPointers();
        root->SetActive(show);
    }
    if (!show) return;
    const float banner = BannerHeightInUnits();
    for (const Layout& l : kLayout) {
        Place(l.control, banner);
        const ButtonParts& parts = buttons_[static_cast<int>(l.control)];
        if (engine::Image* face = parts.face.Get())
            face->color = pointers.Holds(parts.button.Get()) ? kFacePressed : kFace;
    }
}

engine::UiRect TouchControls::ScreenRect(Control control) const {
    const engine::Button* button = buttons_[static_cast<int>(control)].button.Get();
    const auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    const engine::Canvas* canvas = canvas_.Get();
    if (!rect || !canvas || !Visible()) return {};
    const engine::UiRect r = rect->CanvasRect();
    const engine::Vec2 min = canvas->CanvasToScreen(r.Min());
    const engine::Vec2 max = canvas->CanvasToScreen({r.XMax(), r.YMax()});
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

void TouchControls::Perform(Control control) {
    switch (control) {
        case Control::PickUp:
            return HandlePickUp();
        case Control::Use:
            return HandleUse();
        case Control::Chop:
            return HandleChop();
        case Control::Dash:
            return HandleDash();
        case Control::Switch:
            return HandleSwitch();
        case Control::Pause:
            return HandlePause();
        case Control::Count:
            return;
    }
}

// The buttons act on the chef in control; the game's on-screen operations themselves do not
// check which chef is active, so the choice is made here.
void TouchControls::HandlePickUp() {
    if (auto* chef = parts_.ActiveChef()) chef->HadlePickupForMob();
}

void TouchControls::HandleUse() {
    if (auto* chef = parts_.ActiveChef()) chef->HandleInteract();
}

void TouchControls::HandleChop() {
    if (auto* chef = parts_.ActiveChef()) chef->Chop();
}

void TouchControls::HandleDash() { world_.Input().PerformAction("Dash"); }

void TouchControls::HandleSwitch() {
    if (auto* input = parts_.Input()) input->HandleSwitchAvater();
}

void TouchControls::HandlePause() {
    if (auto* manager = parts_.Manager()) manager->Pause();
}

}  // namespace web
