/*
 * Gives path statuses fixed names and measures a path along its corners.
 */
#include "platform/nav/nav_mesh_types.h"

namespace engine {

const char* ToString(NavMeshPathStatus status) {
    switch (status) {
        case NavMeshPathStatus::PathComplete:
            return "PathComplete";
        case NavMeshPathStatus::PathPartial:
            return "PathPartial";
        case NavMeshPathStatus::PathInvalid:
            return "PathInvalid";
    }
    return "?";
}

float NavMeshPath::Length() const {
    float length = 0.0f;
    // Starts at 1 to look back one corner, so an empty or one-corner path measures 0.
    for (size_t i = 1; i < corners.size(); ++i) length += Distance(corners[i - 1], corners[i]);
    return length;
}

}  // namespace engine
