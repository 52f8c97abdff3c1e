#pragma once
// The settings screen made from its template, with a save/load service that counts the settings
// saves, on top of the headless harness.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "1CodeBase/Infrastructure/AssetManagement/AssetAddress.h"
#include "1CodeBase/Services/SaveLoad/SaveLoadService.h"
#include "1CodeBase/Settings/SettingsSerialization.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "harness/GameHarness.h"

namespace settings_test {

class CountingSaveLoadService : public _1CodeBase::Services::SaveLoad::SaveLoadService {
 public:
  void SaveSettingsData(const _1CodeBase::Data::SettingsData& settingsData) override {
    ++settingsSaves;
    SaveLoadService::SaveSettingsData(settingsData);
  }
  int settingsSaves = 0;
};

class SettingsCanvasFixture : public ::testing::Test {
 protected:
  // Makes the screen; nothing of it has had its first frame yet.
  engine::SceneObject& MakeCanvas() {
    auto* prototype = dynamic_cast<engine::ObjectTemplate*>(engine::AssetCatalogue::Instance().LoadNow(
        _1CodeBase::Infrastructure::AssetManagement::AssetAddress::SettingsCanvas));
    EXPECT_NE(prototype, nullptr);
    engine::InstantiateOptions options;
    options.beforeWake = [this](engine::SceneObject& root) {
      for (auto* s : root.FindComponentsInChildren<_1CodeBase::Settings::SettingsSerialization>(true))
        s->Construct(service);
    };
    canvas = &game.Engine().Instantiate(*prototype, options);
    return *canvas;
  }

  // "Settings_Canvas/SettingsPanel/..." by names below the root.
  engine::SceneObject& Find(const std::string& path) const {
    engine::SceneObject* o = canvas;
    std::stringstream parts(path);
    for (std::string name; std::getline(parts, name, '/');) {
      o = o ? o->FindChild(name) : nullptr;
      EXPECT_NE(o, nullptr) << path << " lacks " << name;
      if (!o) throw std::runtime_error("no " + path);
    }
    return *o;
  }
  // A left click, as the event system sends it; only a shown button can be clicked.
  void Click(const std::string& path) const {
    auto* button = Find(path).GetComponent<engine::ui::Button>();
    EXPECT_TRUE(button->IsInteractable()) << path << " is not shown";
    engine::ui::PointerEventData left;
    button->OnPointerClick(left);
  }

  forgerun::testing::GameHarness game;
  CountingSaveLoadService service;
  engine::SceneObject* canvas = nullptr;
};

}  // namespace settings_test
