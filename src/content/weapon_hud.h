#pragma once
// The weapon display: a canvas on the 1920 x 1080 reference with the weapon's picture and
// attachments and the rounds left (bottom right), the crosshair and its dot (centre), the
// tutorial prompt (top left) and the interaction prompt (bottom centre, hidden until the
// character has something to use), all fading while the cursor is free.
#include "platform/core/prefab.h"

namespace content {

// "WeaponHud".
engine::Prefab WeaponHudPrefab();

// The prompt, and the controls it opens while the tutorial button is held.
inline constexpr const char* kTutorialPrompt = "按住 <b>Tab</b> 查看操作说明";
inline constexpr const char* kTutorialText =
    "<b>操作说明</b>\n"
    "WASD 移动　空格 跳跃（按住飞行）\n"
    "鼠标左键 开火　右键 瞄准　R 换弹\n"
    "Shift 奔跑　C 蹲下　Q / E 侧身\n"
    "G 手雷　V 近战　H 收枪（轻按放低）\n"
    "鼠标滚轮 切换武器　Esc 暂停\n"
    "按住 M 用鼠标点按屏幕按钮";

// The interaction prompt's animator parameters: the bool its element sets, and the opacity its
// clips carry to the prompt.
inline constexpr const char* kInteractionVisible = "Visible";
inline constexpr const char* kInteractionOpacity = "Opacity";

}  // namespace content
