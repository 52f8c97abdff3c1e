#pragma once
// A named set of actions and the bindings that feed them. Maps start disabled; enabling one
// starts watching its bound controls (with the initial-state check), disabling it cancels the
// actions in progress.
#include "engine/input/Controls.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputBinding.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::input {

class InputActionAsset;

class InputActionMap {
 public:
  InputActionMap(InputActionAsset& asset, std::string name, std::string id);
  InputActionMap(const InputActionMap&) = delete;
  InputActionMap& operator=(const InputActionMap&) = delete;

  const std::string& Name() const { return _name; }
  const std::string& Id() const { return _id; }
  InputActionAsset& Asset() const { return *_asset; }
  const std::vector<std::unique_ptr<InputAction>>& Actions() const { return _actions; }
  // By name (any case) or id; throws std::out_of_range naming the map when asked to.
  InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
  const std::vector<InputBinding>& Bindings() const { return _bindings; }

  bool Enabled() const { return _enabled; }
  void Enable();
  void Disable();

 private:
  friend class InputActionAsset;
  friend class InputSystem;

  enum class Part { None, Negative, Positive };
  struct BindingState {
    int action = -1;
    std::optional<ControlRef> control;  // leaf bindings; none when unbound
    bool isComposite = false;
    Part part = Part::None;
    int composite = -1;  // parts: index of their composite
    float minValue = -1.0f;
    float maxValue = 1.0f;
    int whichSideWins = 0;  // 0 neither, 1 positive, 2 negative
    bool active = true;
    InputValue last;
  };

  InputValue ReadBinding(std::size_t index) const;
  bool IsTopLevel(std::size_t index) const { return _state[index].part == Part::None; }
  // The strongest active binding of the action; the changed one wins a tie.
  std::size_t Strongest(int action, std::size_t changed) const;
  // Reads the controls the current event changed and sets their actions' values, so that every
  // callback of the event sees all of them; DispatchChanges then runs those callbacks.
  void Latch();
  // Each returns false once the asset is gone (a callback destroyed it).
  bool DispatchChanges(const std::shared_ptr<bool>& alive);
  void SetValues(const std::vector<std::size_t>& bindings);
  bool Process(const std::vector<std::size_t>& bindings, const std::shared_ptr<bool>& alive);
  bool ProcessChange(std::size_t index, const std::shared_ptr<bool>& alive);
  bool TickHolds(const std::shared_ptr<bool>& alive);
  bool Emit(InputAction& action, InputActionPhase phase, InputValue value, const std::string& path,
            const std::shared_ptr<bool>& alive);
  void RefreshActive();

  InputActionAsset* _asset;
  std::string _name;
  std::string _id;
  std::vector<std::unique_ptr<InputAction>> _actions;
  std::vector<InputBinding> _bindings;
  std::vector<BindingState> _state;
  std::vector<std::size_t> _pending;  // bindings latched for the event being dispatched
  unsigned _epoch = 0;                // counts enables and disables
  bool _enabled = false;
};

}  // namespace engine::input
