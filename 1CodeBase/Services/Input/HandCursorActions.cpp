/*
 * Builds one input map from the JSON text below and gives typed access to its three actions. The
 * constructor looks the map and actions up once by name and keeps plain pointers into the asset,
 * and the accessors of the Cursor view return those through Live, which throws once the wrapper is
 * disposed. Receivers are kept in a list beside the asset, so disposal has to drop their
 * subscriptions before the asset goes.
 */
#include "1CodeBase/Services/Input/HandCursorActions.h"

namespace _1CodeBase::Services::Input {

using engine::input::InputAction;
using engine::input::InputActionMap;

// The map and action names here are the ones the constructor looks up, and each binding names its
// action in the "action" field, so a rename has to be made in all three places. LeftClick is the
// one binding with an interaction, a Hold with duration 0.06; RightClick has none.
const std::string_view HandCursorActions::Description = R"json({
    "version": 1,
    "name": "HandCursorActions",
    "maps": [
        {
            "name": "Cursor",
            "id": "0e73341b-42d9-4548-a1ad-8289efe1fd10",
            "actions": [
                {
                    "name": "MousePosition",
                    "type": "Value",
                    "id": "886c149c-44af-458a-b66a-99cd9b96eea6",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "LeftClick",
                    "type": "Button",
                    "id": "c26a9ae0-b312-4cc2-99bf-7889cbff8586",
                    "expectedControlType": "",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "RightClick",
                    "type": "Button",
                    "id": "a93c83d5-e7b7-410e-9a53-8d6f58987c4b",
                    "expectedControlType": "",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "c1e794c4-d32a-478b-a58a-b96593bb23cd",
                    "path": "<Mouse>/position",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "MousePosition",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "abf9bab6-8047-4e4b-9e0b-3b02f9048dc6",
                    "path": "<Mouse>/leftButton",
                    "interactions": "Hold(duration=0.06,pressPoint=0.06)",
                    "processors": "",
                    "groups": "",
                    "action": "LeftClick",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "50621eaf-5451-4782-aed8-4c5535b4369e",
                    "path": "<Mouse>/rightButton",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "RightClick",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        }
    ],
    "controlSchemes": []
})json";

// The base class has already parsed the text into the asset when this body runs, so the lookups
// have something to search.
HandCursorActions::HandCursorActions() : InputActionsWrapper("HandCursorActions", Description) {
  // Cursor
  m_Cursor = asset->FindActionMap("Cursor", true);
  m_Cursor_MousePosition = m_Cursor->FindAction("MousePosition", true);
  m_Cursor_LeftClick = m_Cursor->FindAction("LeftClick", true);
  m_Cursor_RightClick = m_Cursor->FindAction("RightClick", true);
}

// A virtual call in a destructor stays in this class, so this runs the Dispose below while the
// callback list still exists.
HandCursorActions::~HandCursorActions() { Dispose(); }

// Running it again finds an empty list, null pointers and no asset, so an explicit Dispose
// followed by destruction changes nothing more.
void HandCursorActions::Dispose() {
  // Comes first, while the actions these subscriptions hang on are still alive.
  m_CursorActionsCallbackInterfaces.Clear();
  m_Cursor = nullptr;
  // The null values are what Live tests; without them the accessors would hand out pointers into a
  // destroyed asset.
  m_Cursor_MousePosition = m_Cursor_LeftClick = m_Cursor_RightClick = nullptr;
  InputActionsWrapper::Dispose();
}

InputAction& HandCursorActions::CursorActions::MousePosition() const {
  return m_Wrapper->Live(m_Wrapper->m_Cursor_MousePosition);
}
InputAction& HandCursorActions::CursorActions::LeftClick() const { return m_Wrapper->Live(m_Wrapper->m_Cursor_LeftClick); }
InputAction& HandCursorActions::CursorActions::RightClick() const { return m_Wrapper->Live(m_Wrapper->m_Cursor_RightClick); }
InputActionMap& HandCursorActions::CursorActions::Get() const { return m_Wrapper->Live(m_Wrapper->m_Cursor); }
// One receiver gets nine subscriptions, three actions times three phases. The accessors run before
// Add looks at the instance, so a disposed wrapper throws even for null.
void HandCursorActions::CursorActions::AddCallbacks(ICursorActions* instance) const {
  m_Wrapper->m_CursorActionsCallbackInterfaces.Add(instance, {{&MousePosition(), &ICursorActions::OnMousePosition},
                                                              {&LeftClick(), &ICursorActions::OnLeftClick},
                                                              {&RightClick(), &ICursorActions::OnRightClick}});
}
void HandCursorActions::CursorActions::RemoveCallbacks(ICursorActions* instance) const {
  m_Wrapper->m_CursorActionsCallbackInterfaces.Remove(instance);
}
// Replaces every receiver of the map, whoever added it; null just leaves the map without
// receivers.
void HandCursorActions::CursorActions::SetCallbacks(ICursorActions* instance) const {
  m_Wrapper->m_CursorActionsCallbackInterfaces.Clear();
  AddCallbacks(instance);
}

}  // namespace _1CodeBase::Services::Input
