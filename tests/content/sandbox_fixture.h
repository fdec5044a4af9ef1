#pragma once
// The sandbox scene loaded as the menu loads it, with the tutorial done, and its buttons pressed
// by name.
#include <string>

#include <gtest/gtest.h>

#include "content/scenes.h"
#include "matches/sandbox_level.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "support/game_fixture.h"

namespace nba::testing {

class SandboxFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::PlayerPrefs::SetInt("Tutorial", 1);
        content::RegisterScenes(world());
        world().scenes().LoadNow(content::kSandboxBuildIndex);
        step();
        level = engine::FindObjectOfType<SandboxLevel>();
        ASSERT_NE(level, nullptr);
    }
    // Presses the active button of that name.
    void Press(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        ASSERT_TRUE(go->activeInHierarchy()) << name;
        go->GetComponent<engine::Button>()->Press();
    }
    static bool Shown(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go && go->activeInHierarchy();
    }
    SandboxLevel* level = nullptr;
};

}  // namespace nba::testing
