#pragma once
// Collider bounds use the engine's shared axis-aligned box.
#include "platform/math/bounds.h"
