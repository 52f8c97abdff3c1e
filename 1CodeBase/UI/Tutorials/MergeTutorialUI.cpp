/*
 * Leads the player through the merge table by moving a hand and pulsing a text. Construct
 * subscribes to the table's events and starts the buy step; two purchases start the delayed merge
 * hint, a material of level 2 starts the sword step, and a filled sword slot starts the last step,
 * which unlocks the start button. The steps share one hand and one text holder, so the tweens of
 * one step have to be killed before the next moves them. FinishTutorial hides the hint and drops
 * the subscriptions.
 */
#include "1CodeBase/UI/Tutorials/MergeTutorialUI.h"

#include <fmt/format.h>

#include "1CodeBase/Data/TutorialsData.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MaterialSlot.h"
#include "1CodeBase/GameLogic/MergeTableLogic/MergeTable.h"
#include "1CodeBase/GameLogic/MergeTableLogic/TableMaterial.h"
#include "1CodeBase/Services/Log/Log.h"
#include "1CodeBase/Services/SaveLoad/ISaveLoadService.h"
#include "engine/async/Routine.h"
#include "engine/camera/Camera.h"
#include "engine/tween/Tween.h"

namespace _1CodeBase::UI::Tutorials {
namespace {

using GameLog = Services::Log::Log;
using GameLogic::MergeTableLogic::MaterialSlot;
using GameLogic::MergeTableLogic::TableMaterial;

// The hand's size divided by these gives its offset left of and below the target, so a larger
// divisor means a smaller offset. A hand 234 high is lowered by 234 / 1.3 = 180, but at the start
// button by 234 / 1.8 = 130.
constexpr float kWidthDivisor = 2.5f;
constexpr float kHeightDivisor = 1.3f;
constexpr float kStartHeightDivisor = 1.8f;
constexpr float kBob = 30.0f;
constexpr float kBobSeconds = 1.0f;
constexpr float kSlideSeconds = 1.3f;
constexpr float kMergeHintDelay = 0.5f;
constexpr float kPulseScale = 1.08f;
constexpr float kPulseSeconds = 1.2f;

}  // namespace

MergeTutorialUI::MergeTutorialUI() = default;
// Editor fields copy; the collaborators and the step start fresh.
MergeTutorialUI::MergeTutorialUI(const MergeTutorialUI& other)
    : engine::Component(other),
      _tutorial(other._tutorial),
      _handIcon(other._handIcon),
      _tutorialTextHolder(other._tutorialTextHolder),
      _tutorialText(other._tutorialText) {}
MergeTutorialUI::~MergeTutorialUI() = default;

void MergeTutorialUI::Construct(GameLogic::MergeTableLogic::MergeTable* mergeTable,
                                Services::SaveLoad::ISaveLoadService& saveLoadService,
                                engine::ui::RectTransform* buyButtonRect, engine::ui::Button* startButton) {
  _mergeTable = mergeTable;
  _saveLoadService = &saveLoadService;
  _buyButtonRect = buyButtonRect;
  _startButton = startButton;
  _mergeTutorialShown = saveLoadService.TutorialsData().MergeTutorialShown;
  // Leaving before the button is touched means that a player who has seen the tutorial does not
  // find it locked by this class.
  if (_mergeTutorialShown) return;
  if (startButton) {
    startButton->SetInteractable(false);
    _startButtonRect = engine::ui::RectTransform::Of(startButton->Object());
  }
  if (mergeTable) {
    _materialBought = mergeTable->OnMaterialBought.Subscribe([this] { OnMaterialBought(); });
    _tableSpaceChanged = mergeTable->OnTableSpaceChanged.Subscribe([this] { CheckForMaterialConditions(); });
  }
  _swordSlotChanged = MaterialSlot::OnSwordSlotStateChanged.Subscribe([this] { OnSwordSlotStateChanged(); });
  _canvas = engine::ui::RectTransform::Of(Object());
  // The base scale has to be read before StartBuyTutorial, whose pulse starts to change it.
  if (auto* holder = _tutorialTextHolder.Get()) _textBaseScale = holder->LocalScale();
  StartBuyTutorial();
}

// The hand's size is in the screen's own units: the screen point is scaled down first, so the hand
// lands on its target whatever the window's size.
glm::vec2 MergeTutorialUI::HandPlaceFor(const glm::vec3& worldPosition, float heightDivisor) const {
  auto* camera = engine::Camera::Main();
  // Without a main camera the world position is used unprojected, so the hand still gets some
  // place.
  const glm::vec3 s = camera ? camera->WorldToScreen(worldPosition) : worldPosition;
  auto* hand = _handIcon.Get();
  const glm::vec2 size = hand ? hand->Size() : glm::vec2(0.0f);
  return ToCanvas(glm::vec2(s), size, heightDivisor);
}

// A screen element's world position is already a screen point.
glm::vec2 MergeTutorialUI::HandPlaceFor(const engine::ui::RectTransform& rect, float heightDivisor) const {
  rect.Sync();
  const glm::vec3 p = rect.Position();
  auto* hand = _handIcon.Get();
  const glm::vec2 size = hand ? hand->Size() : glm::vec2(0.0f);
  return ToCanvas(glm::vec2(p), size, heightDivisor);
}

// The screen point is in pixels, the hand's size in the canvas's units: the offset is scaled to
// pixels first, so the hand keeps its place by its target on a screen of any size.
glm::vec2 MergeTutorialUI::ToCanvas(glm::vec2 screenPoint, glm::vec2 handSize, float heightDivisor) const {
  // With a canvas scale of 2, a screen x of 500 and a hand 100 wide, the result is (500 - 100 * 2
  // / 2.5) / 2 = 210, which is 40 canvas units left of the target's 250. Without a canvas the
  // scale is 1 and pixels equal canvas units.
  auto* canvas = _canvas.Get();
  const glm::vec3 scale = canvas ? canvas->LocalScale() : glm::vec3(1.0f);
  return {(screenPoint.x - handSize.x * scale.x / kWidthDivisor) / scale.x,
          (screenPoint.y - handSize.y * scale.y / heightDivisor) / scale.y};
}

void MergeTutorialUI::BobHand() {
  auto* hand = _handIcon.Get();
  if (!hand) return;
  // The bob is measured from where the hand stands now, so callers place the hand first. It rises
  // 30 units and comes back.
  const glm::vec2 from = hand->AnchoredPosition();
  engine::Tween::To(
      *hand, [hand] { return hand->AnchoredPosition(); }, [hand](glm::vec2 p) { hand->SetAnchoredPosition(p); },
      from + glm::vec2(0.0f, kBob), kBobSeconds)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void MergeTutorialUI::SlideHand(glm::vec2 from, glm::vec2 to) {
  auto* hand = _handIcon.Get();
  if (!hand) return;
  // Restart makes the hand jump back to its start after each pass, so it shows the drag in one
  // direction; a yoyo would also show it backwards.
  hand->SetAnchoredPosition(from);
  engine::Tween::To(
      *hand, [hand] { return hand->AnchoredPosition(); }, [hand](glm::vec2 p) { hand->SetAnchoredPosition(p); }, to,
      kSlideSeconds)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Restart);
}

void MergeTutorialUI::PulseText() {
  auto* holder = _tutorialTextHolder.Get();
  if (!holder) return;
  // The old pulse is stopped and the scale put back first, or a step that starts in mid-pulse
  // would begin from a swollen text.
  engine::Tween::Kill(*holder);
  holder->SetLocalScale(_textBaseScale);
  engine::Tween::Scale(*holder, _textBaseScale * kPulseScale, kPulseSeconds)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void MergeTutorialUI::KillTweens() {
  if (auto* hand = _handIcon.Get()) engine::Tween::Kill(*hand);
  if (auto* holder = _tutorialTextHolder.Get()) engine::Tween::Kill(*holder);
}

void MergeTutorialUI::StopMergeHint() {
  if (_mergeHint) StopRoutine(_mergeHint);
  // Clearing the handle lets this be called again, or with no hint waiting, without effect.
  _mergeHint = {};
}

void MergeTutorialUI::StartBuyTutorial() {
  auto* buy = _buyButtonRect.Get();
  if (!buy) return;
  _tutorialStep = TutorialStep::BuyPhase;
  if (auto* t = _tutorial.Get()) t->SetActive(true);
  if (auto* hand = _handIcon.Get()) hand->SetAnchoredPosition(HandPlaceFor(*buy, kHeightDivisor));
  BobHand();
  PulseText();
}

void MergeTutorialUI::OnMaterialBought() {
  // Purchases made in a later step do not count towards the two.
  if (_tutorialStep != TutorialStep::BuyPhase) return;
  ++_purchasesCount;
  GameLog::Info(fmt::format("Purchase count = {0}", _purchasesCount));
  if (_purchasesCount < 2) return;
  // The merge step has no value of its own: None marks it, and a third purchase is then ignored by
  // the test above.
  _tutorialStep = TutorialStep::None;
  // The bob over the buy button must end here, since the slide of the merge hint animates the same
  // hand.
  KillTweens();
  ShowMergeTutorial();
}

void MergeTutorialUI::ShowMergeTutorial() {
  StopMergeHint();
  _mergeHint = StartRoutine([](MergeTutorialUI& self) -> engine::Routine {
    co_await engine::WaitForSeconds{kMergeHintDelay};
    // The wait is over, so the handle is cleared and a later StopMergeHint no longer tries to stop
    // this routine.
    self._mergeHint = {};
    GameLog::Info("Show merge tutorial");
    if (auto* t = self._tutorial.Get()) t->SetActive(true);
    auto* table = self._mergeTable.Get();
    // The table can change during the half second, so the materials are looked up now and not when
    // the hint was requested. With fewer than two the hand does not slide, but the text still
    // pulses.
    if (table && table->MaterialsOnTable.size() > 1) {
      auto* first = table->MaterialsOnTable[0].Get();
      auto* second = table->MaterialsOnTable[1].Get();
      if (first && second)
        self.SlideHand(self.HandPlaceFor(first->GetTransform().Position(), kHeightDivisor),
                       self.HandPlaceFor(second->GetTransform().Position(), kHeightDivisor));
    }
    self.PulseText();
  }(*this));
}

bool MergeTutorialUI::AreSwordTutorialConditionsMet() const { return GetHighLevelMaterial() != nullptr; }

// Returns the first material in table order whose level is at least 2, taken as the result of a
// merge, or null if there is no such material or no table.
GameLogic::MergeTableLogic::TableMaterial* MergeTutorialUI::GetHighLevelMaterial() const {
  auto* table = _mergeTable.Get();
  if (!table) return nullptr;
  for (auto& ref : table->MaterialsOnTable)
    if (auto* object = ref.Get())
      if (auto* material = object->GetComponent<TableMaterial>(); material && material->Level >= 2) return material;
  return nullptr;
}

void MergeTutorialUI::CheckForMaterialConditions() {
  // This runs at each change of the table's space, so the flags keep a running sword step from
  // starting over. The current step is not tested: a level 2 material starts the sword step even
  // during the buy phase.
  if (_finished || _swordTutorialActive || !AreSwordTutorialConditionsMet()) return;
  ShowSwordSlotTutorial();
}

void MergeTutorialUI::ShowSwordSlotTutorial() {
  GameLog::Info("Show sword tutorial");
  // A merge hint still waiting would take over the hand in the middle of this step.
  StopMergeHint();
  _swordTutorialActive = true;
  _tutorialStep = TutorialStep::SwordPhase;
  if (auto* t = _tutorial.Get()) t->SetActive(true);
  KillTweens();
  auto* material = GetHighLevelMaterial();
  if (!material) return;
  auto* table = _mergeTable.Get();
  // The hand points at the first sword slot. Without one, start and end of the slide are the same
  // point and the hand rests on the material.
  MaterialSlot* blade = table && !table->SwordSlots.empty() ? table->SwordSlots[0].Get() : nullptr;
  const glm::vec2 from = HandPlaceFor(material->GetTransform().Position(), kHeightDivisor);
  SlideHand(from, blade ? HandPlaceFor(blade->GetTransform().Position(), kHeightDivisor) : from);
  PulseText();
}

void MergeTutorialUI::OnSwordSlotStateChanged() {
  if (!_swordTutorialActive) return;
  auto* table = _mergeTable.Get();
  if (!table) return;
  bool filled = false;
  // A material in whichever slot completes the step, not just in the one the hand points at. An
  // empty slot yields null from the cast and does not count.
  for (auto& ref : table->SwordSlots)
    if (auto* slot = ref.Get())
      if (dynamic_cast<TableMaterial*>(slot->SlotItem())) filled = true;
  if (!filled) return;
  KillTweens();
  _swordTutorialActive = false;
  ShowStartButtonTutorial();
}

void MergeTutorialUI::ShowStartButtonTutorial() {
  GameLog::Info("Show final tutorial step: Press Start");
  _tutorialStep = TutorialStep::StartPhase;
  if (auto* t = _tutorial.Get()) t->SetActive(true);
  PulseText();
  auto* startRect = _startButtonRect.Get();
  auto* start = _startButton.Get();
  // With no button to press, the last step could not be completed, so the tutorial ends here,
  // before the record is written.
  if (!startRect || !start) {
    FinishTutorial();
    return;
  }
  // The flag is saved on reaching this step and not on the click, so a player who leaves before
  // pressing Start does not repeat the tutorial.
  if (_saveLoadService) {
    Data::TutorialsData record = _saveLoadService->TutorialsData();
    record.MergeTutorialShown = true;
    _saveLoadService->SaveTutorialData(record);
  }
  start->SetInteractable(true);
  if (auto* hand = _handIcon.Get()) {
    engine::Tween::Kill(*hand);
    hand->SetAnchoredPosition(HandPlaceFor(*startRect, kStartHeightDivisor));
  }
  BobHand();
  // If the step is entered again, the listener from the first time is kept, so one click does not
  // finish the tutorial twice.
  if (!_startClick.Active()) _startClick = start->OnClick().AddListener([this] { FinishTutorial(); });
}

void MergeTutorialUI::FinishTutorial() {
  GameLog::Info("Tutorial fully complete. Hiding tutorial UI.");
  // Set first so that CheckForMaterialConditions can no longer bring the hint back.
  _finished = true;
  StopMergeHint();
  KillTweens();
  if (auto* t = _tutorial.Get()) t->SetActive(false);
  Unsubscribe();
}

void MergeTutorialUI::Unsubscribe() {
  _materialBought.Reset();
  _tableSpaceChanged.Reset();
  _swordSlotChanged.Reset();
  _startClick.Reset();
}

}  // namespace _1CodeBase::UI::Tutorials
