#pragma once

#include <memory>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/model/Order.h"
#include "game/ui/OrderUI.h"
#include "game/ui/OrdersPanelUI.h"
#include "tests/support/KitchenFixture.h"

namespace testsupport {

using Stovenic::Model::Order;
using Stovenic::UI::OrdersPanelUI;
using Stovenic::UI::OrderUI;

// A screen 1280 pixels wide, an orders panel with an inactive card template (face with the
// recipe picture, a time bar, three ingredient pictures and a strip below), and orders set up
// by hand and announced the way the order manager does it.
class OrderCardFixture : public KitchenFixture {
  protected:
    static constexpr float kScreenWidth = 1280.0f;

    OrderCardFixture() {
        world.SetScreenSize(kScreenWidth, 720.0f);
        engine::GameObject* templates = scene().CreateObject("Templates");
        templates->SetActive(false);  // the template itself is never created or shown
        cardTemplate = BuildCardTemplate(*templates);
        panel = scene().CreateObject("OrdersPanel")->AddComponent<OrdersPanelUI>();
        panel->orderUIPrefab = cardTemplate;
        soup->sprite = Make<engine::Sprite>();
        Step(testsupport::kFrame);
    }

    // A new order object with a first-use countdown of 120 s (plus `additionalTime`),
    // announced to the panel.
    Order* Spawn(float additionalTime = 0.0f) {
        Order* order = scene().CreateObject("Order")->AddComponent<Order>();
        return Respawn(*order, additionalTime);
    }
    Order* Respawn(Order& order, float additionalTime = 0.0f) {
        auto recipe = std::make_unique<Stovenic::Data::OrderData>();
        recipe->sprite = soup->sprite;
        recipe->ingredients = soup->ingredients;
        order.Setup(std::move(recipe), additionalTime);
        OrderManager::OnOrderSpawned.Raise(&order);
        return &order;
    }
    // What the order manager does when a plate matches: mark the order, then regroup the row.
    void Deliver(Order& order) {
        order.SetOrderDelivered();
        panel->RegroupPanelsLeft();
    }

    // The cards the panel made, in the order it made them.
    std::vector<OrderUI*> Cards() const {
        std::vector<OrderUI*> cards;
        for (std::size_t i = 0; i < panel->transform()->ChildCount(); ++i)
            cards.push_back(panel->transform()->GetChild(i)->GetComponent<OrderUI>());
        return cards;
    }
    OrderUI* CardOf(const Order* order) const {
        for (OrderUI* card : Cards())
            if (card->Order() == order) return card;
        return nullptr;
    }
    static float AnchoredX(const OrderUI& card) {
        return card.GetComponent<engine::RectTransform>()->AnchoredX();
    }
    static engine::Transform& Face(const OrderUI& card) { return *card.basePanel->transform(); }
    static engine::Material* MaterialOf(const OrderUI& card) {
        return card.basePanel->GetComponent<engine::Image>()->GetMaterial();
    }

    OrderUI* cardTemplate = nullptr;
    OrdersPanelUI* panel = nullptr;
    engine::AudioClip pop, notification, buzzer;

  private:
    engine::RectTransform* Rect(const char* name, engine::Transform* parent) {
        return scene().CreateObject(name, parent)->AddComponent<engine::RectTransform>();
    }

    OrderUI* BuildCardTemplate(engine::GameObject& parent) {
        engine::RectTransform* root = Rect("OrderCard", parent.transform());
        root->sizeDelta = {150.0f, 240.0f};
        engine::RectTransform* face = Rect("Base", root->transform());
        face->gameObject()->AddComponent<engine::Image>();
        engine::RectTransform* strip = Rect("Bottom", root->transform());
        strip->anchoredPosition = {0.0f, -20.0f};
        strip->gameObject()->AddComponent<engine::Image>();
        auto* picture =
            Rect("Picture", face->transform())->gameObject()->AddComponent<engine::Image>();
        engine::RectTransform* barRect = Rect("Bar", face->transform());
        engine::RectTransform* fillRect = Rect("Fill", barRect->transform());
        fillRect->gameObject()->AddComponent<engine::Image>();
        auto* bar = barRect->gameObject()->AddComponent<engine::Slider>();
        bar->fillRect = fillRect;
        bar->value = 1.0f;

        auto* card = root->gameObject()->AddComponent<OrderUI>();
        card->basePanel = face;
        card->bottomPanel = strip;
        card->orderImage = picture;
        card->slider = bar;
        for (const char* name : {"Ingredient1", "Ingredient2", "Ingredient3"})
            card->ingredientImages.emplace_back(
                Rect(name, face->transform())->gameObject()->AddComponent<engine::Image>());
        card->popAudio = &pop;
        card->notificationAudio = &notification;
        card->buzzerAudio = &buzzer;
        card->sliderGradient.SetKeys(
            {{0.0f, engine::Color::Red()}, {1.0f, engine::Color::Green()}});
        return card;
    }
};

}  // namespace testsupport
