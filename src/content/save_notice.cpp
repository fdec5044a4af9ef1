/*
 * Shows or hides a label to match whether the profile's last save failed, checking again on every
 * update.
 */
#include "content/save_notice.h"

#include "content/ui_kit.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "progression/profile_persistence.h"

using namespace engine;

namespace content {

void SaveNotice::Update() {
    GameObject* go = shown.get();
    const bool failed = ProfilePersistence::saveFailed();
    if (go && go->activeSelf() != failed) go->SetActive(failed);
}

GameObject& BuildSaveNotice(Transform& parent, Vector2 centre, Vector2 size) {
    Text& text = ui::Label(parent, "SaveFailed", kSaveNoticeText, centre, size, 30,
                           TextAnchor::MiddleCenter, Color(1.0f, 0.45f, 0.35f, 1.0f));
    // The component goes on the parent, not on the label it switches, so hiding the label leaves
    // the component's own object active.
    GameObject& notice = text.gameObject();
    notice.SetActive(ProfilePersistence::saveFailed());
    parent.gameObject().AddComponent<SaveNotice>().shown = notice;
    return notice;
}

}  // namespace content
