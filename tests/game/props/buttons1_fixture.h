#pragma once
// The first kind of prop buttons with every slot filled.
#include <string>
#include <vector>

#include "game/props/buttons1.h"
#include "tests/game/props/button_props_fixture.h"

namespace buttons1_test {

using button_props::Animator;
using button_props::AudioSource;
using button_props::Button;
using button_props::PropFixture;
using Changes = std::vector<std::string>;

class Buttons1Test : public PropFixture {
protected:
    game::Buttons1* b = nullptr;

    void SetUp() override { build(); }

    // Every slot filled; the lists as long as the longest use; sound1 and an image on the prop.
    void build(std::size_t items1 = 18, std::size_t items2 = 8, std::size_t items3 = 8) {
        b = &startWith<game::Buttons1>();
        host->addComponent<engine::Image>();
        for (const char* s : {"close", "open", "open1", "open2", "open3"}) fill(s);
        fillList("item1", items1);
        fillList("item2", items2);
        fillList("item3", items3);
        if (items1 > 0) eng->createObject("figure", &at("item1[0]"));
        addSound("sound1");
    }
    AudioSource& sound1() { return *sounds.at("sound1"); }
};

}  // namespace buttons1_test
