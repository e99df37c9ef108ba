#include "game/scene_flow/btn.h"

#include "engine/engine.h"
#include "game/ads/ad_manager.h"
#include "game/scene_flow/static_variable.h"
#include "game/shared/mechanics.h"
#include "game/shared/store_pages.h"
#include "platform/platform.h"

namespace game {

namespace {

constexpr const char* kPackageId = "com.Vornelle.Quillon.Brae";
constexpr const char* kDeveloperId = "7348290016654723901";
constexpr int kNotes = 8;
constexpr double kCarShowsButton = 3;
constexpr double kCarHidesButton = 2;

void openUrl(engine::Component& c, const std::string& url) { c.engine().platform().device.openUrl(url); }

}  // namespace

void BTN::describe(engine::ClassInfo<BTN>& c) {
    c.slot("door1", &BTN::door1)
        .slot("door2", &BTN::door2)
        .slot("open1", &BTN::open1)
        .slot("open2", &BTN::open2)
        .slot("close1", &BTN::close1)
        .slot("close2", &BTN::close2)
        .slot("car", &BTN::car)
        .slot("btn", &BTN::btn)
        .slot("dollar", &BTN::dollar)
        .slot("count", &BTN::count)
        .slot("atm", &BTN::atm)
        .slot("sound", &BTN::sound)
        .method("OnBtnClick", &BTN::OnBtnClick)
        .method("CarGetTrue", &BTN::CarGetTrue)
        .method("CarGet1True", &BTN::CarGet1True);
}

void BTN::onStart() { requestScreenMode(*this); }

// Every entry is tested, in this order; a load takes effect only once the handler has returned, so
// the entries that clear the travelling figure's name do it before the next scene starts.
void BTN::OnBtnClick() {
    // clang-format off
    if (selectedIs(*this, "Rate"))         openUrl(*this, storeDetailsPage(kPackageId));
    if (selectedIs(*this, "More"))         openUrl(*this, storeDeveloperPage(kDeveloperId));
    if (selectedIs(*this, "Cafe"))         load("Cafe");
    if (selectedIs(*this, "Control Room")) load("Control Room");
    if (selectedIs(*this, "First Floor"))  { load("First Floor"); StaticVariable::characterName.reset(); }
    if (selectedIs(*this, "Ground Floor")) { load("Ground Floor"); StaticVariable::characterName.reset(); }
    if (selectedIs(*this, "Park"))         load("Park");
    if (selectedIs(*this, "Plane Inside")) load("Plane Inside");
    if (selectedIs(*this, "Room1"))        load("Room1");
    if (selectedIs(*this, "Room2"))        load("Room2");
    if (selectedIs(*this, "Selection"))    { load("Selection"); StaticVariable::characterName.reset(); showInterstitial(); }
    if (selectedIs(*this, "Play"))         { load("Selection"); StaticVariable::characterName.reset(); }
    if (selectedIs(*this, "Toy Room"))     load("Toy Room");
    if (selectedIs(*this, "Button1"))      { door1->hide(); door2->show(); }
    if (selectedIs(*this, "close1"))       { close1->hide(); open1->show(); }
    if (selectedIs(*this, "open1"))        { close1->show(); open1->hide(); }
    if (selectedIs(*this, "close2"))       { close2->hide(); open2->show(); }
    if (selectedIs(*this, "open2"))        { close2->show(); open2->hide(); }
    if (selectedIs(*this, "Button2"))      { door2->hide(); door1->show(); }
    if (selectedIs(*this, "close"))        { setImage(*door1, false); door2->show(); }
    if (selectedIs(*this, "open"))         { door2->hide(); setImage(*door1, true); }
    if (selectedIs(*this, "btn"))          { playState(car, "car"); sound->play(); invoke("CarGetTrue", kCarShowsButton); }
    if (selectedIs(*this, "Buttoncar"))    { playState(car, "car1"); sound->play(); invoke("CarGet1True", kCarHidesButton); }
    if (selectedIs(*this, "Button"))       payOut();
    // clang-format on
}

void BTN::load(const char* scene) { engine().loadScene(scene); }

// One more note a press, up to eight a visit; the counter keeps rising after that.
void BTN::payOut() {
    count = raiseCounter(count);
    for (int k = 1; k <= kNotes; ++k) {
        if (count != k) continue;
        dollar[k - 1]->show();
        atm->play();
    }
}

// Skipped while no ad service has registered in this run.
void BTN::showInterstitial() {
    if (auto* ads = AdManager::instance.get()) ads->ShowInterstialAd();
}

// ---- timed-call targets: never cancelled, so the last one to fall due decides

void BTN::CarGetTrue() { btn->show(); }
void BTN::CarGet1True() { btn->hide(); }

}  // namespace game
