#pragma once
// Which pose a motion moves (the camera or the held item), and how an applier writes its sum.
#include <cstdint>

namespace Velmora::Brackfield {

enum class MotionType : int32_t { Camera = 0, Item = 1 };
enum class ApplyMode : int32_t { Override = 0, Add = 1 };

}  // namespace Velmora::Brackfield
