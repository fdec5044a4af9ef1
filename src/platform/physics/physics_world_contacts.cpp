// The contact events: after each step the touch map learns which pairs touch now, and the pairs
// that began or ended touching are told. RaiseContacts runs four phases:
//   NoteTriggerOverlaps  the trigger pairs the overlap test found
//   NoteSolidContacts    the solid pairs with contact points in reach (the points of new pairs
//                        are kept for their Collision)
//   EndUnseenTouches     pairs not seen in this step have separated
//   DeliverEvents        trigger exits first, then the enters (trigger or collision)
// A pair is known by its two colliders' ids, the smaller first, so both sides find one entry.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/assert.h"
#include "platform/core/game_object.h"
#include "platform/core/hook_delivery.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"

namespace engine {

using detail::FromBt;

namespace {

uint64_t IdOf(const Collider& c) {
    return c.GetInstanceID();
}

// Hooks go to every component of the collider's object and, when it is another one, of its
// rigidbody's object. Hooks may destroy things at once: a delivery ends once either collider
// is gone.
template <class F>
void DeliverTo(const Ref<Collider>& receiver, const Ref<Collider>& other, const char* hook,
               F&& call) {
    Collider* r = receiver.get();
    if (!r || !other) return;
    std::vector<Ref<GameObject>> targets{Ref<GameObject>(&r->gameObject())};
    if (Rigidbody* rb = r->attachedRigidbody(); rb && &rb->gameObject() != &r->gameObject())
        targets.emplace_back(&rb->gameObject());
    const HookCall hookCall{.hook = hook, .receivers = HookReceivers::ActiveObject};
    const auto bothThere = [&] { return receiver && other; };
    for (auto& target : targets) {
        if (!bothThere()) return;
        if (GameObject* go = target.get())
            DeliverHook(
                *go, hookCall, [&](Component& c) { call(c, *other.get()); }, bothThere);
    }
}

}  // namespace

// What one step found. Pairs seen touching are stamped with the step's generation in the touch
// map; only pairs that began touching now are in `enters` (with their contact points).
struct PhysicsWorld::StepTouches {
    struct Fresh {
        PairKey key;
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger;
        std::vector<ContactPoint> points;  // normals towards a
    };
    static constexpr size_t kNone = SIZE_MAX;

    uint64_t generation = 0;
    std::vector<Fresh> enters = {};
    std::unordered_map<PairKey, size_t, PairHash> freshIndex = {};  // key -> place in enters
    std::vector<Touch> exits = {};
};

void PhysicsWorld::RaiseContacts() {
    StepTouches step{.generation = ++touchGeneration_};
    NoteTriggerOverlaps(step);
    NoteSolidContacts(step);
    EndUnseenTouches(step);
    DeliverEvents(step);
}

size_t PhysicsWorld::NoteTouch(StepTouches& step, Collider& c0, Collider& c1, bool resting,
                               bool checked) {
    const PairKey key = KeyOf(c0, c1);
    NBA_ASSERT(key.a < key.b);
    const bool trigger = c0.isTrigger() || c1.isTrigger();
    auto it = touches_.find(key);
    if (resting && it != touches_.end() && it->second.trigger == trigger) {
        it->second.seen = step.generation;
        return StepTouches::kNone;
    }
    if (!checked && !CollidersInteract(c0, c1)) return StepTouches::kNone;
    if (it != touches_.end() && it->second.trigger == trigger) {
        NBA_ASSERT(it->second.seen <= step.generation);
        it->second.seen = step.generation;
        const auto f = step.freshIndex.find(key);
        if (f == step.freshIndex.end()) return StepTouches::kNone;
        NBA_ASSERT(f->second < step.enters.size() && step.enters[f->second].key == key);
        return f->second;
    }
    Collider& a = IdOf(c0) == key.a ? c0 : c1;
    Collider& b = &a == &c0 ? c1 : c0;
    NBA_ASSERT(IdOf(a) == key.a && IdOf(b) == key.b);
    if (it == touches_.end()) {
        touches_.emplace(key,
                         Touch{Ref<Collider>(&a), Ref<Collider>(&b), trigger, step.generation});
    } else {
        // It became or stopped being a trigger pair: the old kind ends, the new begins.
        if (it->second.trigger) step.exits.push_back(it->second);
        it->second = Touch{Ref<Collider>(&a), Ref<Collider>(&b), trigger, step.generation};
    }
    step.freshIndex.emplace(key, step.enters.size());
    step.enters.push_back({key, &a, &b, trigger, {}});
    return step.enters.size() - 1;
}

void PhysicsWorld::NoteTriggerOverlaps(StepTouches& step) {
    std::vector<detail::TriggerOverlap>& overlaps = impl_->dispatcher.overlaps;
    for (const detail::TriggerOverlap& o : overlaps) {
        const detail::ObjectTag* t0 = detail::TagOf(o.object0);
        const detail::ObjectTag* t1 = detail::TagOf(o.object1);
        Collider* c0 = t0 ? t0->ColliderAt(o.child0) : nullptr;
        Collider* c1 = t1 ? t1->ColliderAt(o.child1) : nullptr;
        // The rules of a pair of two single colliders were asked before its test.
        if (c0 && c1) NoteTouch(step, *c0, *c1, o.resting, o.child0 < 0 && o.child1 < 0);
    }
    overlaps.clear();
}

void PhysicsWorld::NoteSolidContacts(StepTouches& step) {
    btDispatcher& dispatcher = impl_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const detail::ObjectTag* t0 = detail::TagOf(m->getBody0());
        const detail::ObjectTag* t1 = detail::TagOf(m->getBody1());
        if (!t0 || !t1 || t0->silent || t1->silent) continue;
        // Simple shapes on both sides: every point belongs to the one pair, noted once. Compound
        // bodies touch with several parts, each point naming its own pair.
        const bool simple = !t0->compound && !t1->compound;
        const bool resting = simple && !m->getBody0()->isActive() && !m->getBody1()->isActive();
        bool noted = false;
        size_t fresh = StepTouches::kNone;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            if (p.getDistance() > detail::kTouchSlop) continue;
            Collider* c0 = t0->ColliderAt(p.m_index0);
            Collider* c1 = t1->ColliderAt(p.m_index1);
            if (!c0 || !c1) continue;
            if (!simple || !noted) fresh = NoteTouch(step, *c0, *c1, resting, false);
            noted = true;
            // Only the points of a solid pair that began touching now are wanted.
            if (fresh == StepTouches::kNone || step.enters[fresh].trigger) {
                if (simple) break;
                continue;
            }
            const bool c0IsA = IdOf(*c0) < IdOf(*c1);
            ContactPoint cp;
            cp.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            const Vector3 towards0 = FromBt(p.m_normalWorldOnB);  // from body 1 towards body 0
            cp.normal = c0IsA ? towards0 : -towards0;
            cp.separation = float(p.getDistance());
            cp.thisCollider = c0IsA ? c0 : c1;
            cp.otherCollider = c0IsA ? c1 : c0;
            step.enters[fresh].points.push_back(cp);
        }
    }
}

void PhysicsWorld::EndUnseenTouches(StepTouches& step) {
    // The pairs that stopped touching, in the order of their ids: the table's own order hangs
    // on the ids' hashes and the table's history, which a replay need not share.
    std::vector<PairKey> ended;
    for (const auto& [key, touch] : touches_) {
        NBA_ASSERT(touch.seen <= step.generation);
        if (touch.seen != step.generation) ended.push_back(key);
    }
    std::sort(ended.begin(), ended.end(), [](const PairKey& x, const PairKey& y) {
        return x.a != y.a ? x.a < y.a : x.b < y.b;
    });
    for (const PairKey& key : ended) {
        const auto it = touches_.find(key);
        if (it->second.trigger) step.exits.push_back(it->second);
        touches_.erase(it);
    }
}

bool PhysicsWorld::MarkEntered(const PairKey& key, bool sideA) {
    auto it = touches_.find(key);
    if (it == touches_.end()) return false;
    (sideA ? it->second.aEntered : it->second.bEntered) = true;
    return true;
}

void PhysicsWorld::DeliverEvents(StepTouches& step) {
    const auto exit = [](Component& c, Collider& o) { c.OnTriggerExit(o); };
    for (Touch& t : step.exits) {
        if (t.aEntered) DeliverTo(t.a, t.b, "OnTriggerExit", exit);
        if (t.bEntered) DeliverTo(t.b, t.a, "OnTriggerExit", exit);
    }
    // Hooks may remove colliders of pairs whose enter is still to come: a side hears the enter
    // only while its pair is still there, and is marked before, so that a removal from within
    // its own hook ends with the matching exit.
    for (StepTouches::Fresh& e : step.enters) {
        if (e.trigger) {
            const auto enter = [](Component& c, Collider& o) { c.OnTriggerEnter(o); };
            if (MarkEntered(e.key, true)) DeliverTo(e.a, e.b, "OnTriggerEnter", enter);
            if (MarkEntered(e.key, false)) DeliverTo(e.b, e.a, "OnTriggerEnter", enter);
            continue;
        }
        if (!e.a || !e.b) continue;
        const Vector3 va = VelocityOf(*e.a), vb = VelocityOf(*e.b);
        Collision forA = Describe(*e.b, vb - va);
        forA.contacts = e.points;
        Collision forB = Describe(*e.a, va - vb);
        forB.contacts = e.points;
        for (ContactPoint& cp : forB.contacts) {
            cp.normal = -cp.normal;
            std::swap(cp.thisCollider, cp.otherCollider);
        }
        if (MarkEntered(e.key, true))
            DeliverTo(e.a, e.b, "OnCollisionEnter",
                      [&](Component& c, Collider&) { c.OnCollisionEnter(forA); });
        if (MarkEntered(e.key, false))
            DeliverTo(e.b, e.a, "OnCollisionEnter",
                      [&](Component& c, Collider&) { c.OnCollisionEnter(forB); });
    }
}

Collision PhysicsWorld::Describe(Collider& other, const Vector3& relativeVelocity) {
    Collision c;
    c.collider = &other;
    c.gameObject = &other.gameObject();
    c.rigidbody = other.attachedRigidbody();
    c.transform = &other.transform();
    c.relativeVelocity = relativeVelocity;
    return c;
}

Vector3 PhysicsWorld::VelocityOf(const Collider& c) const {
    if (const auto* cc = dynamic_cast<const CharacterController*>(&c)) return cc->velocity();
    if (const Rigidbody* rb = c.state_->body) return rb->state_->preStepVelocity;
    return Vec3::zero;
}

void PhysicsWorld::DropTouches(Collider& c) {
    const uint64_t id = IdOf(c);
    std::vector<Ref<Collider>> remaining;
    for (auto it = touches_.begin(); it != touches_.end();) {
        if (it->first.a == id || it->first.b == id) {
            const bool leavingIsA = it->first.a == id;
            const bool otherEntered = leavingIsA ? it->second.bEntered : it->second.aEntered;
            if (it->second.trigger && otherEntered)
                remaining.push_back(leavingIsA ? it->second.b : it->second.a);
            it = touches_.erase(it);
        } else {
            ++it;
        }
    }
    // The side that stays hears the exit; the one leaving is already gone from its scene. A side
    // whose own scene is unloading (or whose world ends) goes too and is told nothing.
    const Ref<Collider> leaving(&c);
    const auto idOf = [](const Ref<Collider>& r) { return r ? IdOf(*r) : 0; };
    std::sort(remaining.begin(), remaining.end(),
              [&](const Ref<Collider>& x, const Ref<Collider>& y) { return idOf(x) < idOf(y); });
    for (auto& r : remaining) {
        if (r && world_.GoingWithItsScene(r->gameObject())) continue;
        DeliverTo(r, leaving, "OnTriggerExit",
                  [](Component& comp, Collider& o) { comp.OnTriggerExit(o); });
    }
}

}  // namespace engine
