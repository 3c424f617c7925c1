/*
 * Turns the game's events and a few polled values into EVENT lines and running tallies. The
 * constructor subscribes every handler and the destructor removes them through the same list. Each
 * handler polls first, so a changed time scale, notification or menu is written ahead of the event
 * that came after it. Tallies and remembered values are kept up whether or not printing is on;
 * print_ gates only the output.
 */
#include "app/sim/GameWatch.h"

#include <vector>

#include "app/sim/SimOutput.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/appliances/DeliverCountertop.h"
#include "game/data/IngredientType.h"
#include "game/managers/GameManager.h"
#include "game/managers/OrderManager.h"
#include "game/model/Order.h"
#include "game/ui/MenuPanelUI.h"
#include "game/ui/NotificationUI.h"

namespace sim {

namespace {

using Stovenic::Appliances::DeliverCountertop;
using Stovenic::Managers::GameManager;
using Stovenic::Managers::OrderManager;
using Stovenic::Player::InputController;

// Null when the scene holds no such object; with several, the first one FindAll lists is taken.
template <typename T>
T* FindInScene(const engine::Scene& scene) {
    std::vector<T*> found;
    scene.FindAll(found);
    return found.empty() ? nullptr : found.front();
}

}  // namespace

// The time scale at construction is the baseline, so only a later change is printed.
GameWatch::GameWatch(engine::World& world, SimOutput& out, bool print)
    : world_(world), out_(out), print_(print), timeScale_(world.TimeScale()) {
    Connect(true);
}

GameWatch::~GameWatch() { Connect(false); }

template <auto Handler, typename Event>
void GameWatch::Link(Event& event, bool on) {
    if (on)
        event.template Add<Handler>(this);
    else
        event.template Remove<Handler>(this);
}

// One list for subscribing and unsubscribing, so the two can never drift apart.
void GameWatch::Connect(bool on) {
    Link<&GameWatch::HandleLevelStart>(GameManager::OnLevelStart, on);
    Link<&GameWatch::HandleCountdownTick>(GameManager::OnCountdownTick, on);
    Link<&GameWatch::HandleTimeIsOver>(GameManager::OnTimeIsOver, on);
    Link<&GameWatch::HandleScoreUpdate>(GameManager::OnScoreUpdate, on);
    Link<&GameWatch::HandleOrderSpawned>(OrderManager::OnOrderSpawned, on);
    Link<&GameWatch::HandleOrderExpired>(OrderManager::OnOrderExpired, on);
    Link<&GameWatch::HandleOrderDelivered>(OrderManager::OnOrderDelivered, on);
    Link<&GameWatch::HandlePlateDropped>(DeliverCountertop::OnPlateDropped, on);
    Link<&GameWatch::HandlePlateMissing>(DeliverCountertop::OnPlateMissing, on);
    Link<&GameWatch::HandleSwitchPlayerController>(InputController::OnSwitchPlayerController, on);
}

void GameWatch::Poll() {
    PollTimeScale();
    PollNotification();
    PollGameOverMenu();
}

void GameWatch::PollTimeScale() {
    const float scale = world_.TimeScale();
    // Compares with the value of the last poll: a scale that goes from 1 to 0 and back to 1
    // between two polls leaves no line.
    if (scale == timeScale_) return;
    timeScale_ = scale;
    if (!print_) return;
    out_.BeginEvent("TimeScale");
    out_.Arg(scale);
    out_.EndEvent();
}

void GameWatch::PollNotification() {
    // While the handle is empty the label is looked up again on each poll, so a scene without one
    // yet costs only a retry.
    if (!notificationLabel_) {
        auto* ui = FindInScene<Stovenic::UI::NotificationUI>(world_.GetScene());
        if (!ui) return;
        notificationLabel_ = ui->GetComponentInChildren<engine::TextLabel>(true);
        if (!notificationLabel_) return;
        notification_ = notificationLabel_->Text();  // what the scene was authored with is no news
    }
    const std::string& text = notificationLabel_->Text();
    if (text == notification_) return;
    // Remembered even when empty, so a message that is cleared and then shown again counts as new:
    // "A", "", "A" on successive polls prints twice, while "A" followed by "A" prints once.
    notification_ = text;
    if (!print_ || text.empty()) return;
    out_.BeginEvent("Notification");
    out_.Arg(text);
    out_.EndEvent();
}

void GameWatch::PollGameOverMenu() {
    if (!gameOverMenu_) {
        auto* panel = FindInScene<Stovenic::UI::MenuPanelUI>(world_.GetScene());
        if (!panel || !panel->gameOverMenu) return;
        gameOverMenu_ = panel->gameOverMenu;
        // The state at first sight is the baseline: a menu already open when it is found does not
        // count as opening.
        gameOverMenuOpen_ = gameOverMenu_->ActiveSelf();
    }
    const bool open = gameOverMenu_->ActiveSelf();
    if (open == gameOverMenuOpen_) return;
    gameOverMenuOpen_ = open;
    // Closing only updates the remembered state, so a later opening is reported again; gameOver_
    // stays true once set.
    if (!open) return;
    gameOver_ = true;
    // Taken from the manager at the moment the menu opens, and set before the stars, which are
    // worked out from it.
    score_ = GameManager::Score();
    stars_ = StarsFor(score_);
    if (!print_) return;
    out_.BeginEvent("GameOver");
    out_.Arg(score_);
    out_.Arg(stars_);
    out_.EndEvent();
}

// Each threshold is inclusive. With thresholds of 50, 100 and 150, a score of 49 gives 0 stars, 50
// gives 1, 100 gives 2 and 150 gives 3. Without a manager or level data the answer is 0.
int GameWatch::StarsFor(int score) const {
    auto* manager = FindInScene<GameManager>(world_.GetScene());
    const Stovenic::Data::LevelData* level = manager ? manager->level1.Get() : nullptr;
    if (!level || score < level->star1Score) return 0;
    if (score < level->star2Score) return 1;
    return score >= level->star3Score ? 3 : 2;
}

// The result refers to the shared kinds_ buffer, so it holds only until the next call. A null
// order gives an empty text and a null ingredient is written as "None", which keeps its place in
// the list.
const std::string& GameWatch::KindsOf(const Stovenic::Model::Order* order) {
    kinds_.clear();
    if (!order) return kinds_;
    for (const auto& ingredient : order->Ingredients()) {
        if (!kinds_.empty()) kinds_.push_back(',');
        kinds_.append(ingredient ? Stovenic::Data::IngredientTypeName(ingredient->type) : "None");
    }
    return kinds_;
}

void GameWatch::HandleLevelStart() {
    Poll();
    if (print_) out_.Event("LevelStart");
}

void GameWatch::HandleCountdownTick(int timeRemaining) {
    Poll();
    if (!print_) return;
    out_.BeginEvent("CountdownTick");
    out_.Arg(timeRemaining);
    out_.EndEvent();
}

void GameWatch::HandleTimeIsOver() {
    Poll();
    if (print_) out_.Event("TimeIsOver");
}

void GameWatch::HandleScoreUpdate(int score, int delta) {
    Poll();
    // Set after Poll, which may itself store a score when the menu opens, so the event's own value
    // is the one that stays.
    score_ = score;
    if (!print_) return;
    out_.BeginEvent("ScoreUpdate");
    out_.Arg(score);
    out_.Arg(delta);
    out_.EndEvent();
}

void GameWatch::HandleOrderSpawned(Stovenic::Model::Order* order) {
    Poll();
    if (!print_) return;
    const std::string& kinds = KindsOf(order);
    out_.BeginEvent("OrderSpawned");
    out_.Arg(kinds);
    // A null order is written with 0.00 seconds, so the line keeps its number of arguments.
    out_.ArgFixed(order ? order->RemainingTime() : 0.0f, 2);
    out_.EndEvent();
}

void GameWatch::HandleOrderExpired(Stovenic::Model::Order* order) {
    Poll();
    // Counted before the print check, because the summary needs the tally in runs without tracing
    // too.
    ++expired_;
    if (!print_) return;
    const std::string& kinds = KindsOf(order);
    out_.BeginEvent("OrderExpired");
    out_.Arg(kinds);
    out_.EndEvent();
}

void GameWatch::HandleOrderDelivered(Stovenic::Model::Order* order, int tipCalculated) {
    Poll();
    ++delivered_;
    if (!print_) return;
    const std::string& kinds = KindsOf(order);
    out_.BeginEvent("OrderDelivered");
    out_.Arg(kinds);
    out_.Arg(tipCalculated);
    out_.EndEvent();
}

void GameWatch::HandlePlateDropped(Stovenic::Appliances::Plate*) {
    Poll();
    if (print_) out_.Event("PlateDropped");
}

void GameWatch::HandlePlateMissing() {
    Poll();
    if (print_) out_.Event("PlateMissing");
}

void GameWatch::HandleSwitchPlayerController(InputController::PlayerControllerIndex index) {
    Poll();
    if (!print_) return;
    out_.BeginEvent("SwitchPlayerController");
    out_.Arg(static_cast<int>(index));
    out_.EndEvent();
}

}  // namespace sim
