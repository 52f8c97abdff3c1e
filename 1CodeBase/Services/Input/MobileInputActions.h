#pragma once
// The game's touch input maps, built from the description the game carries as text: map Run
// (Press, Slide) steers the crowd, map Gameplay (TouchPress, TouchPosition) serves the merge
// table and the boss crosshair. Maps start disabled.
#include "1CodeBase/Services/Input/ActionCallbacks.h"
#include "1CodeBase/Services/Input/InputActionsWrapper.h"
#include "engine/input/InputActionAsset.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace _1CodeBase::Services::Input {

class IRunActions {
 public:
  virtual ~IRunActions() = default;
  virtual void OnPress(const engine::input::CallbackContext& context) = 0;
  virtual void OnSlide(const engine::input::CallbackContext& context) = 0;
};

class IGameplayActions {
 public:
  virtual ~IGameplayActions() = default;
  virtual void OnTouchPress(const engine::input::CallbackContext& context) = 0;
  virtual void OnTouchPosition(const engine::input::CallbackContext& context) = 0;
};

class MobileInputActions : public InputActionsWrapper {
 public:
  static const std::string_view Description;

  MobileInputActions();
  // Built from another description; its maps and actions must carry the same names.
  explicit MobileInputActions(std::string_view description);
  ~MobileInputActions();

  void Dispose() override;

  class RunActions {
   public:
    explicit RunActions(MobileInputActions& wrapper) : m_Wrapper(&wrapper) {}
    engine::input::InputAction& Press() const;
    engine::input::InputAction& Slide() const;
    engine::input::InputActionMap& Get() const;
    void Enable() const { Get().Enable(); }
    void Disable() const { Get().Disable(); }
    bool enabled() const { return Get().Enabled(); }
    operator engine::input::InputActionMap&() const { return Get(); }
    void AddCallbacks(IRunActions* instance) const;
    void RemoveCallbacks(IRunActions* instance) const;
    void SetCallbacks(IRunActions* instance) const;

   private:
    MobileInputActions* m_Wrapper;
  };

  class GameplayActions {
   public:
    explicit GameplayActions(MobileInputActions& wrapper) : m_Wrapper(&wrapper) {}
    engine::input::InputAction& TouchPress() const;
    engine::input::InputAction& TouchPosition() const;
    engine::input::InputActionMap& Get() const;
    void Enable() const { Get().Enable(); }
    void Disable() const { Get().Disable(); }
    bool enabled() const { return Get().Enabled(); }
    operator engine::input::InputActionMap&() const { return Get(); }
    void AddCallbacks(IGameplayActions* instance) const;
    void RemoveCallbacks(IGameplayActions* instance) const;
    void SetCallbacks(IGameplayActions* instance) const;

   private:
    MobileInputActions* m_Wrapper;
  };

  RunActions Run() { return RunActions(*this); }
  GameplayActions Gameplay() { return GameplayActions(*this); }
  // Looked up by name on the first call, then by the cached index.
  const engine::input::InputControlScheme& MobileScheme();

 private:
  engine::input::InputActionMap* m_Run = nullptr;
  ActionCallbacks<IRunActions> m_RunActionsCallbackInterfaces;
  engine::input::InputAction* m_Run_Press = nullptr;
  engine::input::InputAction* m_Run_Slide = nullptr;
  engine::input::InputActionMap* m_Gameplay = nullptr;
  ActionCallbacks<IGameplayActions> m_GameplayActionsCallbackInterfaces;
  engine::input::InputAction* m_Gameplay_TouchPress = nullptr;
  engine::input::InputAction* m_Gameplay_TouchPosition = nullptr;
  int32_t m_MobileSchemeIndex = -1;
};

}  // namespace _1CodeBase::Services::Input
