/*
 * Builds gate objects in code and wraps them as templates for a level to place. Math, element and
 * damage gates start from one shared body: a coloured frame, a trigger box, a sound source and a
 * depth adjustment. The gate's own component and its text label are then added on top.
 * FillMathGate does this to an object the caller already holds, while the template functions
 * create a new tree and move it into an ObjectTemplate. A pair gets no body, since it only holds
 * gates.
 */
#include "Assets/Gates/GateTemplates.h"

#include "1CodeBase/GameLogic/Gates/DamageModifierGate.h"
#include "1CodeBase/GameLogic/Gates/ElementGate.h"
#include "1CodeBase/GameLogic/Gates/GatePair.h"
#include "1CodeBase/GameLogic/Gates/MathGateUI.h"
#include "1CodeBase/GameLogic/Gates/MathGates.h"
#include "1CodeBase/GameLogic/Gates/MovingMapElement.h"
#include "1CodeBase/GameLogic/LevelLogic/ProceduralZPosAdjustment.h"
#include "Assets/Look/Models.h"
#include "Assets/Look/TrackLook.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

#include <fmt/format.h>

namespace Assets::Gates {
namespace {

using namespace _1CodeBase::GameLogic::Gates;
using _1CodeBase::GameLogic::LevelLogic::ProceduralZPosAdjustment;

constexpr float kHeight = 3.2f;
constexpr float kDepth = 0.6f;

const char* OpName(OperationTypes op) {
  switch (op) {
    case OperationTypes::Add: return "Add";
    case OperationTypes::Subtract: return "Subtract";
    case OperationTypes::Multiply: return "Multiply";
    case OperationTypes::Divide: return "Divide";
  }
  // Reached only by a value outside the four operations; the gate is then named "UnknownGate" and
  // AddOperation gives it a label but no gate component.
  return "Unknown";
}

// Decides the panel colour alone. MovingMathGate does not ask it and uses the good colour for
// whatever operation it is given.
bool Good(OperationTypes op) { return op == OperationTypes::Add || op == OperationTypes::Multiply; }

// The frame, the trigger the swords touch and the sound source, on an object of its own.
void FillGateBody(engine::SceneObject& root, glm::vec4 panel, float width = GateWidth) {
  Look::GateLook look;
  look.width = width;
  look.height = kHeight;
  look.panel = panel;
  auto frame = Look::BuildGateFrame(look);
  // The frame serves as a pattern: its direct children are remade under root with their mesh,
  // first material and local placement, and nothing else on them is carried over. This relies on
  // each child having a MeshRenderer with at least one material.
  for (const auto& part : frame->Children()) {
    auto* r = part->GetComponent<engine::MeshRenderer>();
    auto& t = part->GetTransform();
    Look::AddPart(root, part->Name(), r->mesh, r->sharedMaterials.front(), t.LocalPosition(), t.LocalScale(),
                  t.LocalEulerAngles());
  }
  // Centred at half its height, the box runs from y 0 to 3.2, so the object's origin is at the
  // gate's foot.
  root.AddComponent<engine::BoxCollider>(glm::vec3(width, kHeight, kDepth), glm::vec3(0.0f, kHeight * 0.5f, 0.0f))
      .SetIsTrigger(true);
  root.AddComponent<engine::AudioSource>();
  root.AddComponent<ProceduralZPosAdjustment>().LastZPos = kDepth;
}

std::unique_ptr<engine::SceneObject> GateBody(std::string name, glm::vec4 panel, float width = GateWidth) {
  auto root = std::make_unique<engine::SceneObject>(std::move(name));
  FillGateBody(*root, panel, width);
  return root;
}

std::string Label(OperationTypes op, int modifier) {
  return fmt::format("{0} {1}", MathGateUI::GetOperationSymbol(op), modifier);
}

template <class Gate>
Gate& AddMathGate(engine::SceneObject& root, int modifier) {
  auto& gate = root.AddComponent<Gate>();
  gate.SetModifier(modifier);
  return gate;
}

// Each operation is a component type of its own, so the run-time value has to be turned into a
// template argument here.
void AddOperation(engine::SceneObject& root, OperationTypes op, int modifier) {
  switch (op) {
    case OperationTypes::Add: AddMathGate<AddGate>(root, modifier); break;
    case OperationTypes::Subtract: AddMathGate<SubtractGate>(root, modifier); break;
    case OperationTypes::Multiply: AddMathGate<MultiplyGate>(root, modifier); break;
    case OperationTypes::Divide: AddMathGate<DivideGate>(root, modifier); break;
  }
  auto& ui = root.AddComponent<MathGateUI>();
  ui.effectText = &Look::AddWorldLabel(root, "EffectText", {0.0f, kHeight * 0.55f, -0.1f}, {400.0f, 200.0f},
                                       Label(op, modifier), 150);
}

}  // namespace

void FillMathGate(engine::SceneObject& into, OperationTypes op, int modifier) {
  FillGateBody(into, Good(op) ? Look::Palette::GateGood : Look::Palette::GateBad);
  AddOperation(into, op, modifier);
}

// Must give the same name as MathGate builds, for example "AddGate", so that hand-made and
// template gates are named alike.
std::string MathGateName(OperationTypes op) { return fmt::format("{0}Gate", OpName(op)); }

std::shared_ptr<engine::ObjectTemplate> MathGate(OperationTypes op, int modifier) {
  auto root = GateBody(fmt::format("{0}Gate", OpName(op)), Good(op) ? Look::Palette::GateGood : Look::Palette::GateBad);
  AddOperation(*root, op, modifier);
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

std::shared_ptr<engine::ObjectTemplate> MovingMathGate(OperationTypes op, int modifier) {
  auto root = GateBody(fmt::format("Moving{0}Gate", OpName(op)), Look::Palette::GateGood, MovingGateWidth);
  AddOperation(*root, op, modifier);
  auto& moving = root->AddComponent<_1CodeBase::GameLogic::Gates::MovingMapElement>();
  moving._leftXLimit = -MovingGateSweep;
  moving._rightXLimit = MovingGateSweep;
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

std::shared_ptr<engine::ObjectTemplate> ElementGate(ElementType element) {
  static constexpr const char* names[] = {"Fire", "Ice", "Electric", "Water", "Wind", "Magic"};
  static constexpr glm::vec4 colors[] = {Look::TrackPalette::Fire, Look::TrackPalette::Ice,
                                         Look::TrackPalette::Electric, Look::Palette::GateGood,
                                         Look::Palette::Grass, Look::Palette::Boss};
  // The enum's value indexes both tables, so their entries must keep the enum's order, starting at
  // 0. A new element needs a name and a colour; index 1 gives "IceGate" with the ice colour.
  const int i = static_cast<int>(element);
  auto root = GateBody(fmt::format("{0}Gate", names[i]), colors[i]);
  // The full name is needed because this function has the same name and hides the component class.
  root->AddComponent<_1CodeBase::GameLogic::Gates::ElementGate>().ElementType = element;
  Look::AddWorldLabel(*root, "Label", {0.0f, kHeight * 0.55f, -0.1f}, {500.0f, 160.0f}, names[i], 110);
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

std::shared_ptr<engine::ObjectTemplate> DamageGate(OperationTypes op, int modifier) {
  auto root = GateBody(fmt::format("Damage{0}Gate", OpName(op)), Look::TrackPalette::Damage);
  // Unlike math gates, one component type serves every operation, with the operation stored as
  // data.
  auto& gate = root->AddComponent<DamageModifierGate>();
  gate.OperationType = op;
  gate.Modifier = modifier;
  Look::AddWorldLabel(*root, "Label", {0.0f, kHeight * 0.55f, -0.1f}, {500.0f, 200.0f},
                      "DMG " + Label(op, modifier), 110);
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

std::shared_ptr<engine::ObjectTemplate> GatePair() {
  auto root = std::make_unique<engine::SceneObject>("GatePair");
  root->GetTransform().SetLocalPosition({0.0f, PairTemplateY, 0.0f});
  root->AddComponent<_1CodeBase::GameLogic::Gates::GatePair>();
  return std::make_shared<engine::ObjectTemplate>(std::move(root));
}

}  // namespace Assets::Gates
