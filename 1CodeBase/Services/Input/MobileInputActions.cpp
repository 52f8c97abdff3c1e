/*
 * Turns a JSON description into two independent input maps and gives typed access to their
 * actions. Construction parses the text and then resolves each map and action by name, once; later
 * calls use the stored pointers. The Run and Gameplay views hold no state of their own: they read
 * those pointers through Live, which throws after disposal, and register receivers in a separate
 * list for each map. Disposal undoes this in order, with subscriptions first, pointers next and
 * the asset last.
 */
#include "1CodeBase/Services/Input/MobileInputActions.h"

#include <stdexcept>

namespace _1CodeBase::Services::Input {

using engine::input::InputAction;
using engine::input::InputActionMap;

// Slide has three sources: the horizontal delta of touch, that of the mouse, and a 1D axis from
// -10 to 10 with A as its negative and D as its positive key. The two key entries are parts of the
// composite entry just before them and should stay behind it. Only the Touchscreen bindings are in
// the group "Mobile", the binding group of the one control scheme; the mouse, keyboard and Pointer
// bindings have no group. Map and action names must match the constructor's lookups and the
// bindings' "action" fields.
const std::string_view MobileInputActions::Description = R"json({
    "version": 1,
    "name": "MobileInputActions",
    "maps": [
        {
            "name": "Run",
            "id": "9f61ce63-307c-4884-bb5b-51423f5650b1",
            "actions": [
                {
                    "name": "Press",
                    "type": "Button",
                    "id": "94b216c7-0ead-4cdc-b103-85c8061bf66c",
                    "expectedControlType": "",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Slide",
                    "type": "PassThrough",
                    "id": "420deb2a-3069-44dc-972d-a6125099fdd6",
                    "expectedControlType": "Axis",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "dea85f0f-37e8-453c-b61d-0e4c418a7fb4",
                    "path": "<Touchscreen>/Press",
                    "interactions": "",
                    "processors": "",
                    "groups": "Mobile",
                    "action": "Press",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "bac78954-6161-42e2-9f91-68be3f6924fc",
                    "path": "<Mouse>/leftButton",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Press",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "ab320bdf-5fee-475a-9e12-77bc54b5881c",
                    "path": "<Touchscreen>/delta/x",
                    "interactions": "",
                    "processors": "",
                    "groups": "Mobile",
                    "action": "Slide",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "2ccfeddf-0add-4473-beef-0b89fdd22fb8",
                    "path": "<Mouse>/delta/x",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Slide",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "1D Axis",
                    "id": "2a496a07-6480-49ee-afcb-070115a41454",
                    "path": "1DAxis(minValue=-10,maxValue=10)",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Slide",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "Negative",
                    "id": "522ae8b1-f09c-4160-87bf-b3f2d375009a",
                    "path": "<Keyboard>/a",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Slide",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "Positive",
                    "id": "b1c5b608-272a-4bec-bf33-0f0641af0f8a",
                    "path": "<Keyboard>/d",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Slide",
                    "isComposite": false,
                    "isPartOfComposite": true
                }
            ]
        },
        {
            "name": "Gameplay",
            "id": "59b0c2f1-8af6-40f3-9169-abb40f6450a0",
            "actions": [
                {
                    "name": "TouchPress",
                    "type": "Button",
                    "id": "66fbd60d-a962-4a6e-a6f6-fd99c8593480",
                    "expectedControlType": "",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "TouchPosition",
                    "type": "Value",
                    "id": "8bdafb7d-7faf-4771-bb70-4add64701f9f",
                    "expectedControlType": "",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "940db80f-d880-409b-9a0f-7b31769124e2",
                    "path": "<Pointer>/press",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "TouchPress",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "2ecad22a-fdc4-4d56-8909-8af0846be857",
                    "path": "<Pointer>/position",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "TouchPosition",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        }
    ],
    "controlSchemes": [
        {
            "name": "Mobile",
            "bindingGroup": "Mobile",
            "devices": [
                {
                    "devicePath": "<Touchscreen>",
                    "isOptional": false,
                    "isOR": false
                }
            ]
        }
    ]
})json";

// Delegates, so the built-in text and a supplied one go through the same lookups.
MobileInputActions::MobileInputActions() : MobileInputActions(Description) {}

// The base constructor parses the description first, which is why the asset can be searched here.
// If a lookup throws, the object never counts as constructed: the destructor does not run, and the
// base's unique_ptr frees the asset.
MobileInputActions::MobileInputActions(std::string_view description)
    : InputActionsWrapper("MobileInputActions", description) {
  // Run
  m_Run = asset->FindActionMap("Run", true);
  // Searched within the Run map rather than the whole asset, so an action of the same name in
  // another map could not be picked up.
  m_Run_Press = m_Run->FindAction("Press", true);
  m_Run_Slide = m_Run->FindAction("Slide", true);
  // Gameplay
  m_Gameplay = asset->FindActionMap("Gameplay", true);
  m_Gameplay_TouchPress = m_Gameplay->FindAction("TouchPress", true);
  m_Gameplay_TouchPosition = m_Gameplay->FindAction("TouchPosition", true);
}

// Calls this class's own Dispose, since virtual calls do not go further down during destruction.
// The base destructor alone would free the asset without clearing the receiver lists first.
MobileInputActions::~MobileInputActions() { Dispose(); }

// May run twice, once by hand and once from the destructor; the second pass finds empty lists and
// null pointers. Views taken earlier still point at this wrapper, and their accessors throw from
// here on.
void MobileInputActions::Dispose() {
  // Both lists go before the asset, so that no subscription outlives the action it listens to.
  m_RunActionsCallbackInterfaces.Clear();
  m_GameplayActionsCallbackInterfaces.Clear();
  // From here Live reports disposal instead of returning a map that is about to be destroyed.
  m_Run = m_Gameplay = nullptr;
  m_Run_Press = m_Run_Slide = m_Gameplay_TouchPress = m_Gameplay_TouchPosition = nullptr;
  // Destroys the asset together with the maps and actions looked up from it, so it has to be last.
  InputActionsWrapper::Dispose();
}

// The result refers into the asset's scheme list, so it must not be kept past Dispose. After
// disposal the call throws even with a cached index, because Asset() checks first.
const engine::input::InputControlScheme& MobileInputActions::MobileScheme() {
  // -1 means not looked up yet. With the built-in description the only scheme is at index 0, so
  // the first call stores 0 and later calls skip the search.
  if (m_MobileSchemeIndex == -1) m_MobileSchemeIndex = Asset().FindControlSchemeIndex("Mobile");
  // A description passed to the other constructor may lack the scheme. If the search gave -1, that
  // value stays cached and the next call searches again.
  if (m_MobileSchemeIndex < 0) throw std::out_of_range("MobileInputActions has no control scheme 'Mobile'");
  return Asset().ControlSchemes()[static_cast<std::size_t>(m_MobileSchemeIndex)];
}

// ---------------------------------------------------------------- Run

InputAction& MobileInputActions::RunActions::Press() const { return m_Wrapper->Live(m_Wrapper->m_Run_Press); }
// Like the other accessors, returns a reference into the asset that is good only until Dispose.
InputAction& MobileInputActions::RunActions::Slide() const { return m_Wrapper->Live(m_Wrapper->m_Run_Slide); }
InputActionMap& MobileInputActions::RunActions::Get() const { return m_Wrapper->Live(m_Wrapper->m_Run); }
// Two actions times three phases make six subscriptions for each receiver, so OnPress hears a
// press start, perform and cancel. Adding the same receiver again has no effect and does not
// double its calls.
void MobileInputActions::RunActions::AddCallbacks(IRunActions* instance) const {
  m_Wrapper->m_RunActionsCallbackInterfaces.Add(instance,
                                                {{&Press(), &IRunActions::OnPress}, {&Slide(), &IRunActions::OnSlide}});
}
// Needed before a receiver is destroyed, because the subscriptions hold its raw pointer. An
// unknown receiver is ignored, and so is any receiver after disposal, when the list is empty.
void MobileInputActions::RunActions::RemoveCallbacks(IRunActions* instance) const {
  m_Wrapper->m_RunActionsCallbackInterfaces.Remove(instance);
}
// Drops all Run receivers, including those added by other users of a shared wrapper, so
// AddCallbacks is the one to use beside them. Gameplay receivers are untouched. Clearing first
// also lets a receiver that was already registered be added anew.
void MobileInputActions::RunActions::SetCallbacks(IRunActions* instance) const {
  m_Wrapper->m_RunActionsCallbackInterfaces.Clear();
  AddCallbacks(instance);
}

// ---------------------------------------------------------------- Gameplay

InputAction& MobileInputActions::GameplayActions::TouchPress() const { return m_Wrapper->Live(m_Wrapper->m_Gameplay_TouchPress); }
InputAction& MobileInputActions::GameplayActions::TouchPosition() const {
  return m_Wrapper->Live(m_Wrapper->m_Gameplay_TouchPosition);
}
// Enable, Disable and the conversion to a map all come through here, so on a disposed wrapper they
// throw as well.
InputActionMap& MobileInputActions::GameplayActions::Get() const { return m_Wrapper->Live(m_Wrapper->m_Gameplay); }
// The action accessors are evaluated before Add checks the instance: null is ignored on a live
// wrapper but throws on a disposed one.
void MobileInputActions::GameplayActions::AddCallbacks(IGameplayActions* instance) const {
  m_Wrapper->m_GameplayActionsCallbackInterfaces.Add(
      instance,
      {{&TouchPress(), &IGameplayActions::OnTouchPress}, {&TouchPosition(), &IGameplayActions::OnTouchPosition}});
}
// Touches only this map's list; an object that also receives Run callbacks has to be removed there
// separately.
void MobileInputActions::GameplayActions::RemoveCallbacks(IGameplayActions* instance) const {
  m_Wrapper->m_GameplayActionsCallbackInterfaces.Remove(instance);
}
// Passing null clears the map's receivers and adds none. It does not disable the map, whose
// actions keep running for anyone who reads them directly.
void MobileInputActions::GameplayActions::SetCallbacks(IGameplayActions* instance) const {
  m_Wrapper->m_GameplayActionsCallbackInterfaces.Clear();
  AddCallbacks(instance);
}

}  // namespace _1CodeBase::Services::Input
