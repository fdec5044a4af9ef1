/*
 * Keeps a group listed on its object's event-system node and folds the groups around an element
 * into one opacity and two permission flags. For collects enabled groups from the element upward,
 * then applies With from the outermost inward.
 */
#include "platform/ui/canvas_group.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/event_system.h"

namespace engine {

CanvasGroup::CanvasGroup() {
    EventSystem::NodeOf(gameObject(), true)->group = this;
}

CanvasGroup::~CanvasGroup() {
    // A newer group on the same object takes over the slot, so it is cleared only while it still
    // points here.
    if (auto* n = EventSystem::NodeOf(gameObject(), false); n && n->group == this)
        n->group = nullptr;
    EventSystem::Prune(gameObject());
}

CanvasGroupState CanvasGroupState::With(const CanvasGroup& g) const {
    // A group that ignores its parents starts again from alpha 1 with both flags true: under an
    // outer alpha of 0.5, its own 0.8 gives 0.8, not 0.4.
    CanvasGroupState base = g.ignoreParentGroups() ? CanvasGroupState{} : *this;
    base.alpha *= std::clamp(g.alpha(), 0.0f, 1.0f);
    base.interactable = base.interactable && g.interactable();
    base.blocksRaycasts = base.blocksRaycasts && g.blocksRaycasts();
    return base;
}

CanvasGroupState CanvasGroupState::For(const Component& element) {
    std::vector<const CanvasGroup*> groups;
    for (const Transform* t = &element.transform(); t; t = t->parent()) {
        const auto* g = t->gameObject().GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        groups.push_back(g);
        if (g->ignoreParentGroups()) break;
    }
    CanvasGroupState s;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) s = s.With(**it);
    return s;
}

}  // namespace engine
