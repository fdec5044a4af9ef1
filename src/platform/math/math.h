#pragma once
// The engine's maths: include this one header.
#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/mathf.h"
#include "platform/math/matrix.h"
#include "platform/math/quaternion.h"
#include "platform/math/ray.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"
