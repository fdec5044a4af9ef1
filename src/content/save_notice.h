#pragma once
// The line that tells the player their progress is not being saved ("进度未能保存…"): shown
// while the profile's last save failed (a full disk, a folder that cannot be written) or while
// the saved profile could not be read, and hidden again once a save reaches the disk. The menu
// and a match's end panel carry one.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

inline constexpr const char* kSaveNoticeText = "进度未能保存：请检查存储空间和存档文件夹";

class SaveNotice : public engine::Component {
public:
    engine::Ref<engine::GameObject> shown;
    void Update() override;
};

// The notice ("SaveFailed"), hidden, under `parent`, with its SaveNotice on `parent`.
engine::GameObject& BuildSaveNotice(engine::Transform& parent, engine::Vector2 centre,
                                    engine::Vector2 size);

}  // namespace content
