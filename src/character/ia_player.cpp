/*
 * Embeds the player's input actions and bindings as JSON and turns them into action objects that
 * one listener can subscribe to. The constructor parses the text, finds the "Player" map and
 * stores a pointer for each listed action; SetCallbacks then joins an IPlayerActions listener to
 * those actions, and Dispose switches the asset off and lets it go. One macro list,
 * NBA_IA_PLAYER_ACTIONS, drives the lookup, the unsubscribing and the subscribing, which keeps the
 * three in step. Lookups and subscriptions depend on asset_, so they belong between construction
 * and Dispose.
 */
#include "character/ia_player.h"

#include <stdexcept>
#include <string>

namespace Velmora::Brackfield {

namespace {

// Identifiers are fixed so that saved rebinds and tools can name actions and bindings by id.
constexpr std::string_view kAsset = R"json({
    "name": "IA_Player",
    "maps": [
        {
            "name": "Player",
            "id": "478990a3-a2a7-4343-8017-fef5129c50f5",
            "actions": [
                {
                    "name": "Look",
                    "type": "Value",
                    "id": "db3bdf60-6486-4929-b5d1-0f871d50750f",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Movement",
                    "type": "Value",
                    "id": "849ffc54-bdd8-4f1e-ae4e-8234dbb032dd",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Fire",
                    "type": "Button",
                    "id": "6ff0d92e-227d-4b14-bd49-2b033b730a20",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Aim",
                    "type": "Button",
                    "id": "ddc2a288-512a-4f3a-a29e-389c095beea2",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Reload",
                    "type": "Button",
                    "id": "1da56c2e-3456-42f3-93f8-b874622bc70c",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Holster",
                    "type": "Button",
                    "id": "86e952ad-f773-4469-aee5-9177d1c5fb4e",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Hold",
                    "initialStateCheck": false
                },
                {
                    "name": "Lower Weapon",
                    "type": "Button",
                    "id": "2f3e89fd-14ac-4460-a1ad-a76c6ccbbd77",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Tap",
                    "initialStateCheck": false
                },
                {
                    "name": "Jump",
                    "type": "Button",
                    "id": "cab9b135-0031-4a8c-a6dc-23d05d33b534",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Hold(duration=0.3,pressPoint=0.4)",
                    "initialStateCheck": false
                },
                {
                    "name": "Grenade",
                    "type": "Button",
                    "id": "e77b9622-7e29-49da-b96d-d67ad3bc3087",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Melee",
                    "type": "Button",
                    "id": "af38c857-f0d0-44e3-841f-d90723e8a754",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Run",
                    "type": "Button",
                    "id": "30913e7f-33be-424d-9c92-019ad71ab909",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Inspect",
                    "type": "Button",
                    "id": "8882e0b6-fcb8-4fa4-baf9-f39e8c6341e7",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Lock Cursor",
                    "type": "Button",
                    "id": "9e39b5d1-1266-4395-a723-d082d146319e",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Inventory Next",
                    "type": "Button",
                    "id": "09815e57-58f8-427c-a163-3f6eb9775d90",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Inventory Next Wheel",
                    "type": "Value",
                    "id": "4085aadc-cdba-4ddb-8ab7-dbb46def383f",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Time Speed Up",
                    "type": "Button",
                    "id": "60a6140c-9059-4f85-b8ea-7382c48ad5e9",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Time Speed Down",
                    "type": "Button",
                    "id": "8e23a0f4-8193-465f-80fe-03efa3b5691a",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Time Speed Toggle",
                    "type": "Button",
                    "id": "b1a03963-ff14-4d87-939e-88ea79eeb01e",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Tutorial",
                    "type": "Button",
                    "id": "abca682b-a15b-44a5-b4f0-840d61b90e23",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Hold",
                    "initialStateCheck": false
                },
                {
                    "name": "Crouch",
                    "type": "Button",
                    "id": "6a254c88-a5e2-4967-8d80-1925d1aa7ad4",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "Leaning",
                    "type": "Value",
                    "id": "17db45c7-c648-47d2-9ace-68c69ffe0ecc",
                    "expectedControlType": "Axis",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "Toggle Laser",
                    "type": "Button",
                    "id": "329418f3-5b4b-4363-bd8a-af30e438a218",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Interact",
                    "type": "Button",
                    "id": "561c7997-3632-4936-884e-cb9119707a89",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Throttle",
                    "type": "Button",
                    "id": "7431f982-a351-43f9-bdd3-ea6db910a6e7",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Right",
                    "type": "Button",
                    "id": "91c0ff10-9a5e-4206-93fc-6291a3b00719",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Light",
                    "type": "Button",
                    "id": "c35adce3-99a2-4d3d-af06-d6c2a6b3508c",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Break",
                    "type": "Button",
                    "id": "1ed95e47-9e22-433e-8ded-ce20639a7983",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "9a16b781-7e63-4bf8-822a-e652fc34e72c",
                    "path": "<Gamepad>/rightStick",
                    "interactions": "",
                    "processors": "ScaleVector2(x=2,y=2)",
                    "groups": "",
                    "action": "Look",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "501a3472-07de-4d91-8694-35e2842ac221",
                    "path": "<Pointer>/delta",
                    "interactions": "",
                    "processors": "ScaleVector2(x=0.25,y=0.25)",
                    "groups": "",
                    "action": "Look",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "dde56f0f-8fe1-4ee0-80f6-3d532b72e3bb",
                    "path": "<Gamepad>/leftStick",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "Keyboard",
                    "id": "dea9feaf-1521-4b2a-b480-e6f70000f66a",
                    "path": "Dpad",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "up",
                    "id": "fa709fdc-b8c4-4c42-bb13-83b3f99a4911",
                    "path": "<Keyboard>/w",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "down",
                    "id": "4dbd9c2d-e76a-43d6-8e4c-d245b2f6f30e",
                    "path": "<Keyboard>/s",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "left",
                    "id": "ccb7827b-f7e8-43bf-b421-ab8780caca22",
                    "path": "<Keyboard>/a",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "right",
                    "id": "8ca1351f-f2b4-4b88-998d-20b5a382e8c3",
                    "path": "<Keyboard>/d",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Movement",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "",
                    "id": "214fa82d-a8c7-49d5-a026-52095248d139",
                    "path": "<Mouse>/leftButton",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Fire",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "9b8989fe-8559-4459-9ffa-0ffc75ba2eef",
                    "path": "<Gamepad>/rightTrigger",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Fire",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "3f25c1f8-feb7-47eb-8b60-8d10897e6df1",
                    "path": "<Mouse>/rightButton",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Aim",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "5232d69f-9883-410e-ad06-e65b29967842",
                    "path": "<Gamepad>/leftTrigger",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Aim",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "6ce3b389-1733-40f1-b2a8-3d43d0524f97",
                    "path": "<Keyboard>/r",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Reload",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c2e3f5d9-d48a-456f-b360-69b208cd4f4b",
                    "path": "<Gamepad>/buttonWest",
                    "interactions": "Hold",
                    "processors": "",
                    "groups": "",
                    "action": "Reload",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "95a8e414-ab83-4dbf-a4d5-499ba3a5545e",
                    "path": "<Keyboard>/h",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Holster",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "9023af10-7aea-448b-94b2-f902b3885760",
                    "path": "<Gamepad>/rightShoulder",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Holster",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "7dbd0bb7-39c0-4b88-8420-b4f3b4974b1d",
                    "path": "<Keyboard>/h",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Lower Weapon",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "6b8de320-374f-4010-aca5-9b56be899294",
                    "path": "<Gamepad>/rightShoulder",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Lower Weapon",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "86bdc794-9d6b-4dac-abfa-5789ffd47445",
                    "path": "<Keyboard>/space",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Jump",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "d6b26d00-5391-4d71-908d-078443ab24fc",
                    "path": "<Gamepad>/buttonSouth",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Jump",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "4558e3dd-439a-42a3-901f-c8e456a2ad7e",
                    "path": "<Keyboard>/g",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Grenade",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "512fa901-e113-49bc-bb8b-fb1fc474df46",
                    "path": "<Gamepad>/leftShoulder",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Grenade",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "1278159f-b72a-4856-8511-2bf94a3b8552",
                    "path": "<Keyboard>/v",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Melee",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "ef4f572a-ab7b-42fb-8ba2-e63dba9732e5",
                    "path": "<Gamepad>/rightStickPress",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Melee",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "120fbb23-1d6e-4dc4-9099-638a4bc65022",
                    "path": "<Keyboard>/leftShift",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Run",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "b1cb1442-c4ec-4531-a6fa-2e412fc47aff",
                    "path": "<Gamepad>/leftStickPress",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Run",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c68a71d8-ef67-4fac-9558-569cc4d77937",
                    "path": "<Keyboard>/t",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Inspect",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "301c92ea-daba-4d2f-820a-bcd4f2a8ae5f",
                    "path": "<Gamepad>/dpad/left",
                    "interactions": "Hold",
                    "processors": "",
                    "groups": "",
                    "action": "Inspect",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "b0b70f96-989f-4c28-91db-77bbe3c68c08",
                    "path": "<Keyboard>/escape",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Lock Cursor",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "43fc4b51-bca3-4e41-bb5b-2d32bdfb7c54",
                    "path": "<Keyboard>/p",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Lock Cursor",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "652af41f-f867-4848-beeb-469011c48f91",
                    "path": "<Gamepad>/start",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Lock Cursor",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "58c2c613-7ac9-4520-81a1-79d5f5a5cec4",
                    "path": "<Keyboard>/x",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Inventory Next",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "84d4fee8-95d9-44b8-82f7-2281bb49528f",
                    "path": "<Gamepad>/buttonNorth",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Inventory Next",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "e1f32f4e-5224-489e-a7ba-ee6db111ce53",
                    "path": "<Mouse>/scroll",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Inventory Next Wheel",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "77081873-a810-4ae1-9d94-9bda375d3d16",
                    "path": "<Keyboard>/9",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Time Speed Up",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "8725e808-a7a9-432d-ba34-bf3f4bd186d2",
                    "path": "<Gamepad>/dpad/up",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Time Speed Up",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "8755e917-7642-4b94-ae69-e9c290fef821",
                    "path": "<Keyboard>/8",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Time Speed Down",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c8851655-e347-4480-96fb-061eb7c0a55d",
                    "path": "<Gamepad>/dpad/down",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Time Speed Down",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "16d45d1d-277d-49af-ab10-6981f35bb80c",
                    "path": "<Keyboard>/5",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Time Speed Toggle",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "b2006520-1bab-4297-962c-98ef6bab11ae",
                    "path": "<Keyboard>/tab",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Tutorial",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "b247b01f-38ab-4444-a487-a45957340c24",
                    "path": "<Gamepad>/select",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Tutorial",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "7bf4d1f4-febe-4e51-9e80-57e33620a669",
                    "path": "<Keyboard>/c",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Crouch",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "ca89f94e-0c98-4b84-8832-affd788f186d",
                    "path": "<Keyboard>/leftCtrl",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Crouch",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "692804d9-2db5-41a5-a400-5c533485df36",
                    "path": "<Gamepad>/buttonEast",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Crouch",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "Axis",
                    "id": "7e8164e1-f320-4675-9919-a84533bf901a",
                    "path": "1DAxis",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Leaning",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "negative",
                    "id": "d9c91ec5-0545-4c73-b5fa-84df3c13f05f",
                    "path": "<Keyboard>/q",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Leaning",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "positive",
                    "id": "11498b53-0531-49fb-8b70-d8ad68e35284",
                    "path": "<Keyboard>/e",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Leaning",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "",
                    "id": "755cbb66-8fa0-4f14-b01b-c91c366a6046",
                    "path": "<Keyboard>/j",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Toggle Laser",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "5c63f00b-d004-4628-9a54-a3cfb453e3b6",
                    "path": "<Gamepad>/dpad/right",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Toggle Laser",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c6a4e273-443d-46df-a514-10c522562006",
                    "path": "<Keyboard>/f",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Interact",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "8356c4c8-fcb2-483c-8787-f2d622628ffc",
                    "path": "<Gamepad>/buttonWest",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Interact",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "26b1488c-830d-4035-927e-2cea613fdd94",
                    "path": "<Keyboard>/upArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Throttle",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "5a56d8ea-2e83-49db-b261-5fe826b38acc",
                    "path": "<Keyboard>/rightArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Right",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c229c4c7-17e7-43f6-965f-28ea42aec0f3",
                    "path": "<Keyboard>/leftArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Light",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "f7b7c377-f23e-4470-ba80-986ed0f004a5",
                    "path": "<Keyboard>/downArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Break",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        }
    ],
    "controlSchemes": [
        {
            "name": "New control scheme",
            "bindingGroup": "New control scheme",
            "devices": [
                {
                    "devicePath": "<AndroidGamepad>",
                    "isOptional": false,
                    "isOR": false
                }
            ]
        }
    ]
})json";

}  // namespace

// In this text a binding names its action by "name", not by id, so renaming an action means
// changing its bindings and the name in the macro list too. An action may have several bindings:
// "Fire" has the left mouse button and the right trigger. W, S, A and D are the four parts of one
// "Dpad" composite for "Movement", listed directly after its head entry, and "Leaning" has a
// "1DAxis" with Q as negative and E as positive. The H key serves two actions, told apart by "Tap"
// on "Lower Weapon" and "Hold" on "Holster".
std::string_view IA_Player::AssetJson() {
    // The view refers to a string literal, so it stays valid for the whole run and can be kept
    // without a copy. Look sensitivity is also set in that text, by a scale on each binding: a
    // stick at (0.5, 0) scaled by 2 gives (1, 0), while a pointer delta of (8, 4) scaled by 0.25
    // gives (2, 1). Changing one device's feel therefore needs no change to the other's binding.
    return kAsset;
}

// Takes the JSON as an argument, so a text other than AssetJson() can be given, provided it has a
// "Player" map and the action names in the macro list. If anything throws here the object never
// comes into being: the destructor does not run, and the members already built are destroyed on
// their own. There is no call to enable the asset in this constructor, so switching the actions on
// is a separate step for the owner.
IA_Player::IA_Player(std::string_view json) {
    // Handed to the parser by address so that it can report a reason, which is then appended to
    // the exception text. Without it the caller would learn only that the asset was unreadable,
    // not why.
    std::string error;
    asset_ = engine::InputActionAsset::FromJson(json, &error);
    // Has to come before the lookups below, which go straight through asset_ and would otherwise
    // use a null pointer. It also means that a fully constructed wrapper starts with an asset, so
    // the other methods need to allow for its absence only after Dispose.
    if (!asset_)
        throw std::invalid_argument("IA_Player: the action asset cannot be read: " + error);
    // The map is part of the asset and is only pointed at from here, which is why Dispose clears
    // this pointer once the asset is released. The actions below are searched for within this map,
    // so an action placed in some other map of the JSON would not be found by them.
    m_Player = asset_->FindActionMap("Player", true);
// An entry has two halves because they serve different ends. The getter is pasted into a member
// name, so it must be a plain identifier; the name is an ordinary string and may hold spaces, as
// "Lower Weapon" does. An entry of Fire and "Fire" would become m_Player_Fire =
// m_Player->FindAction("Fire", true); with the semicolon supplied by the macro, so the list needs
// no separators. The macro is undefined right after use because macros ignore namespaces and would
// stay visible to the rest of the file.
#define NBA_IA_FIND(getter, name) m_Player_##getter = m_Player->FindAction(name, true);
    // Expands to one lookup per list entry. To add an action, put it in the JSON, add it to the
    // list, and give IPlayerActions a method called On followed by the getter, since the
    // subscribing macro below pastes that name. The compiler catches a missing method, but it
    // cannot compare the list with the JSON: a name that differs between them shows up only when
    // this line runs.
    NBA_IA_PLAYER_ACTIONS(NBA_IA_FIND)
#undef NBA_IA_FIND
}

// Covers owners that never call Dispose themselves. For those that did, the call made here returns
// at once, so disposing by hand and then destroying the object does the work a single time.
IA_Player::~IA_Player() {
    Dispose();
}

// Can be called before destruction to stop input early. The wrapper is spent afterwards: asset_ is
// filled only by the constructor, so getting the actions back takes a new IA_Player. Subscriptions
// are not removed here, so a listener that is to be detached should be detached first with
// SetCallbacks(nullptr), while the action pointers may still be used.
void IA_Player::Dispose() {
    // An empty asset_ is the mark of a wrapper already disposed. Without this test a second call,
    // such as the one from the destructor after a manual Dispose, would go through a null pointer.
    if (!asset_) return;
    // Comes before the reset because asset_ is how the asset is reached: once it is emptied, this
    // call could no longer be made.
    asset_->Disable();
    asset_.reset();
    // The map was found inside the asset just released, so the pointer is cleared instead of being
    // left to refer to it.
    m_Player = nullptr;
}

// Searches for the scheme by name on first use and goes by the stored index after that. It uses
// asset_ without a test, so it must be called before Dispose. The result refers to an entry in the
// asset's own list; use it while the asset lives and do not keep the reference beyond that.
const engine::InputControlScheme& IA_Player::NewcontrolschemeScheme() {
    // The value -1 stands for "not searched yet". It has to be a negative number because 0 is a
    // real index: the built-in JSON has a single scheme, so a successful search there stores 0,
    // and the next call finds 0 here and skips the search.
    if (m_NewcontrolschemeSchemeIndex == -1) {
        // The text must match the scheme's "name" in the JSON, so renaming the scheme there means
        // changing it here and in the message below. If the search itself gives -1, the stored
        // value is unchanged and the next call searches again, so a failure is not remembered as a
        // success.
        m_NewcontrolschemeSchemeIndex = asset_->FindControlSchemeIndex("New control scheme");
    }
    // Must stand before the cast at the end of the method. Converting -1 to size_t gives the
    // largest value of that type, which would index far outside the list. Testing for less than
    // zero, not just for -1, covers any negative result of the search.
    if (m_NewcontrolschemeSchemeIndex < 0) {
        // Reached when the wrapper was built from a JSON text without this scheme. The constructor
        // does not look for schemes, so such an asset loads and its actions can be used; the
        // absence comes to light only when the scheme is asked for.
        throw std::invalid_argument("IA_Player: no control scheme 'New control scheme'");
    }
    // The index is kept signed so that it can hold -1, while the list is indexed by an unsigned
    // size. After the test above the value is zero or more, so the cast leaves it unchanged.
    return asset_->controlSchemes()[size_t(m_NewcontrolschemeSchemeIndex)];
}

// Replaces the current listener: the old one is taken off the actions, the new one is recorded,
// and then it is added. Passing null only detaches. Passing the same listener again removes it
// before adding it back, so it does not end up being called twice for one event. The handlers hold
// a plain pointer to the listener and do not keep it alive, so whoever registers one must keep it
// in existence until another call here replaces it or detaches it with null.
void IA_Player::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
    // The method can be const and still change the listener because the state sits in the
    // IA_Player that wrapper_ points to, not in this object. It follows that PlayerActions objects
    // with the same wrapper share one listener: registering through one of them replaces what was
    // registered through another.
    IA_Player& w = *wrapper_;
    // Null when no listener has been set yet, or when the last call passed null; there is then
    // nothing to take off. The old pointer has to be read here, before the assignment further down
    // overwrites it, because it is half of the key under which the handlers were added.
    if (IPlayerActions* old = w.m_PlayerActionsCallbackInterface) {
// Handlers are taken off by listener pointer and method name, not by the function object, since a
// lambda made in an earlier call cannot be named again here. Both parts must match what the
// subscribing macro passes. Adjacent string literals join, so for a getter of Fire the key is the
// old pointer with "OnFire". Old and new listeners are both held as IPlayerActions pointers, which
// keeps the address the same for one object even if its class has several bases.
#define NBA_IA_UNSUBSCRIBE(getter, name)                      \
    w.m_Player_##getter->started.Remove(old, "On" #getter);   \
    w.m_Player_##getter->performed.Remove(old, "On" #getter); \
    w.m_Player_##getter->canceled.Remove(old, "On" #getter);
        // Walks the same list as the subscribing step, so each action that was given a handler
        // also has it taken off. With two lists kept by hand, an entry left out of this one would
        // go on calling a listener that had been replaced.
        NBA_IA_PLAYER_ACTIONS(NBA_IA_UNSUBSCRIBE)
#undef NBA_IA_UNSUBSCRIBE
    }
    // Stored before the null test so that detaching is recorded as well. If the return came first,
    // the old pointer would stay here after its handlers were gone, and the next call would try to
    // remove them from a listener that may no longer exist.
    w.m_PlayerActionsCallbackInterface = instance;
    // Null is a valid argument meaning "detach only". Going on would add handlers that call
    // through a null pointer as soon as an action fired.
    if (!instance) return;
// The started, performed and canceled events of an action all go to the same method, so the
// listener must ask the context which phase it is in, as CrouchingInput::Crouch does with
// started(), canceled() and performed(). For a getter of Fire the handler calls
// instance->OnFire(c). The lambda captures the listener pointer by value, because the parameter
// itself is gone once SetCallbacks returns. The inner braces give each entry its own scope;
// without them the second entry would declare handler again and not compile.
#define NBA_IA_SUBSCRIBE(getter, name)                                            \
    {                                                                             \
        auto handler = [instance](const Context& c) { instance->On##getter(c); }; \
        w.m_Player_##getter->started.Add(instance, "On" #getter, handler);        \
        w.m_Player_##getter->performed.Add(instance, "On" #getter, handler);      \
        w.m_Player_##getter->canceled.Add(instance, "On" #getter, handler);       \
    }
    // Makes three registrations per entry, so a list of 27 entries, the number of actions in the
    // built-in JSON, would make 81. The key strings built here have to stay the same as those in
    // the unsubscribing macro; changing one alone would leave old handlers in place the next time
    // the listener is replaced.
    NBA_IA_PLAYER_ACTIONS(NBA_IA_SUBSCRIBE)
#undef NBA_IA_SUBSCRIBE
}

}  // namespace Velmora::Brackfield
