#pragma once
// One binding of an action asset: a control path (or a composite and its parts) with its
// interactions, processors and binding groups.
#include <string>
#include <string_view>

namespace engine {

struct InputBinding {
    std::string name;  // a composite's name, or the part a composite part fills
    std::string id;
    std::string path;          // "<Keyboard>/w", or the composite "Dpad", "1DAxis(...)"
    std::string interactions;  // "Hold(duration=0.3)"
    std::string processors;    // "ScaleVector2(x=2,y=2)"
    std::string groups;        // binding groups, separated by ';'
    std::string action;        // the action's name or id
    bool isComposite = false;
    bool isPartOfComposite = false;

    // Whether `group` is one of this binding's groups (case-insensitive).
    bool InGroup(std::string_view group) const;
};

}  // namespace engine
