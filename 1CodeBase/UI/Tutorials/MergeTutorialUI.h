/*
 * Declares the merge table's guided steps as one component that moves forward on events and not on
 * a per-frame update. Construct supplies the collaborators and begins the first step; the handlers
 * then call the Show methods, which change the step, the hand and the text. The subscriptions call
 * back into this object, so they are dropped when the tutorial finishes or the component is
 * destroyed.
 */
#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/async/RoutineHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace _1CodeBase::Services::SaveLoad {
class ISaveLoadService;
}
namespace _1CodeBase::GameLogic::MergeTableLogic {
class MergeTable;
class TableMaterial;
}  // namespace _1CodeBase::GameLogic::MergeTableLogic

namespace _1CodeBase::UI::Tutorials {

// The first visit to the merge table: buy two materials, merge them, put the result into a sword
// slot, press Start. The start button is locked until the last step.
class MergeTutorialUI : public engine::Component {
 public:
  // None covers the time before the start as well as the merge step between BuyPhase and
  // SwordPhase.
  enum class TutorialStep { None = 0, BuyPhase = 1, SwordPhase = 2, StartPhase = 3 };

  engine::Ref<engine::SceneObject> _tutorial;
  engine::Ref<engine::ui::RectTransform> _handIcon;
  engine::Ref<engine::ui::RectTransform> _tutorialTextHolder;
  engine::Ref<engine::ui::Text> _tutorialText;

  MergeTutorialUI();
  MergeTutorialUI(const MergeTutorialUI& other);
  ~MergeTutorialUI() override;

  // The three pointers may be null, and the part of the tutorial that needs a missing one is
  // skipped. The save service is kept by address and must outlive this component.
  void Construct(GameLogic::MergeTableLogic::MergeTable* mergeTable,
                 _1CodeBase::Services::SaveLoad::ISaveLoadService& saveLoadService, engine::ui::RectTransform* buyButtonRect,
                 engine::ui::Button* startButton);

  TutorialStep Step() const { return _tutorialStep; }
  bool SwordTutorialActive() const { return _swordTutorialActive; }

  void StartBuyTutorial();
  void ShowMergeTutorial();
  void ShowSwordSlotTutorial();
  void ShowStartButtonTutorial();
  void FinishTutorial();

  void OnMaterialBought();
  void CheckForMaterialConditions();
  void OnSwordSlotStateChanged();
  bool AreSwordTutorialConditionsMet() const;
  // The result is a plain pointer into the table's current materials, so it is looked up afresh
  // for each use and not stored.
  GameLogic::MergeTableLogic::TableMaterial* GetHighLevelMaterial() const;

 protected:
  // The sword slot event belongs to the class and not to one table, so it can outlive this object;
  // a subscription left behind would call a destroyed component.
  void OnDestroyed() override { Unsubscribe(); }

 private:
  glm::vec2 HandPlaceFor(const glm::vec3& worldPosition, float heightDivisor) const;
  glm::vec2 HandPlaceFor(const engine::ui::RectTransform& rect, float heightDivisor) const;
  // Both HandPlaceFor overloads end here, once they have a screen point in pixels.
  glm::vec2 ToCanvas(glm::vec2 screenPoint, glm::vec2 handSize, float heightDivisor) const;
  void SlideHand(glm::vec2 from, glm::vec2 to);
  void BobHand();
  void PulseText();
  void KillTweens();
  void StopMergeHint();
  void Unsubscribe();

  engine::Ref<engine::ui::RectTransform> _buyButtonRect;
  engine::Ref<GameLogic::MergeTableLogic::MergeTable> _mergeTable;
  engine::Ref<engine::ui::Button> _startButton;
  engine::Ref<engine::ui::RectTransform> _startButtonRect;
  engine::Ref<engine::ui::RectTransform> _canvas;
  _1CodeBase::Services::SaveLoad::ISaveLoadService* _saveLoadService = nullptr;
  TutorialStep _tutorialStep = TutorialStep::None;
  int _purchasesCount = 0;
  bool _mergeTutorialShown = false;
  // True from the start of the sword step until a slot is filled; slot changes outside that time
  // are ignored.
  bool _swordTutorialActive = false;
  bool _finished = false;
  // The merge hint waits before it shows; a step that follows first must cancel it.
  engine::RoutineHandle _mergeHint;
  // The text holder's scale before the first pulse, to which each new pulse returns.
  glm::vec3 _textBaseScale{1.0f};
  engine::Subscription _materialBought, _tableSpaceChanged, _swordSlotChanged, _startClick;
};

}  // namespace _1CodeBase::UI::Tutorials
