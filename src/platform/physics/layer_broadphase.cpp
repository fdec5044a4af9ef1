/*
 * Sorts collision boxes into 32 layer trees and one mixed tree, and keeps the list of pairs whose
 * fattened boxes overlap. Creating a proxy, or moving its box out of its fattened volume, searches
 * the trees its layer meets and adds pairs; calculateOverlappingPairs later drops those that came
 * apart. Each proxy remembers its tree and leaf, which must stay in step with trees_. Ray and box
 * queries visit every tree that is not empty, whatever the layer.
 */
#include "platform/physics/layer_broadphase.h"

#include <bit>
#include <vector>

namespace engine::detail {

namespace {

// Boxes are kept larger than their shapes, so that small moves need no new search: by Bullet's
// own tree broadphase margin, or by a share of the box's size for large volumes (a sight range
// carried by a walking actor then searches again every few steps, not every step, and the few
// extra pairs its box brings are cheap to test).
constexpr btScalar kFatMargin = 0.05f;
constexpr btScalar kFatShare = 0.05f;

btDbvtVolume Fattened(const btVector3& aabbMin, const btVector3& aabbMax) {
    btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    const btVector3 half = (aabbMax - aabbMin) * btScalar(0.5);
    // The larger margin wins, and it is the same on all axes: a longest half-extent of 0.5 gives
    // 0.05, one of 10 gives 0.5. The share takes over above a half-extent of 1.
    const btScalar margin = btMax(kFatMargin, kFatShare * half[half.maxAxis()]);
    volume.Expand(btVector3(margin, margin, margin));
    return volume;
}

}  // namespace

struct LayerBroadphase::Proxy : btBroadphaseProxy {
    Proxy(const btVector3& aabbMin, const btVector3& aabbMax, void* userPtr, int group, int mask)
        : btBroadphaseProxy(aabbMin, aabbMax, userPtr, group, mask) {}
    btDbvtNode* leaf = nullptr;
    int tree = 0;
};

namespace {

// Adapts a lambda to Bullet's tree walks. Leaf data is stored as a Proxy pointer and read back as
// its base, so btBroadphaseProxy must stay at the start of Proxy.
template <class F>
struct LeafVisitor : btDbvt::ICollide {
    explicit LeafVisitor(F f_) : f(std::move(f_)) {}
    using btDbvt::ICollide::Process;
    void Process(const btDbvtNode* leaf) override {
        f(static_cast<btBroadphaseProxy*>(leaf->data));
    }
    F f;
};

}  // namespace

LayerBroadphase::LayerBroadphase(const uint32_t* layerMeets) : layerMeets_(layerMeets) {}

LayerBroadphase::~LayerBroadphase() {
    // The world normally removes every object first; free what is left.
    for (btDbvt& tree : trees_) {
        if (!tree.m_root) continue;
        std::vector<btBroadphaseProxy*> left;
        LeafVisitor collect([&](btBroadphaseProxy* p) { left.push_back(p); });
        btDbvt::enumLeaves(tree.m_root, collect);
        for (btBroadphaseProxy* p : left) delete static_cast<Proxy*>(p);
    }
}

// Group 8 has only bit 3 set and goes to tree 3; group 10 has two bits and goes to the mixed tree,
// as does group 0. The unsigned cast keeps layer 31, the sign bit of an int, usable.
int LayerBroadphase::TreeOf(int group) {
    const auto bits = uint32_t(group);
    return std::has_single_bit(bits) ? std::countr_zero(bits) : kMixedTree;
}

bool LayerBroadphase::TreesMeet(int a, int b) const {
    // Must come first: the mixed index 32 has no bit in a 32-bit row, and shifting by it is
    // undefined.
    if (a == kMixedTree || b == kMixedTree) return true;
    return (layerMeets_[a] & (1u << b)) != 0;
}

btBroadphaseProxy* LayerBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                int, void* userPtr, int collisionFilterGroup,
                                                int collisionFilterMask, btDispatcher*) {
    auto* proxy = new Proxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    // The hashed pair cache orders and hashes pairs by this id, so it has to be unique and set
    // before FindPairs runs.
    proxy->m_uniqueId = ++nextId_;
    proxy->tree = TreeOf(collisionFilterGroup);
    proxy->leaf = trees_[size_t(proxy->tree)].insert(Fattened(aabbMin, aabbMax), proxy);
    FindPairs(*proxy);
    return proxy;
}

void LayerBroadphase::destroyProxy(btBroadphaseProxy* p, btDispatcher* dispatcher) {
    auto* proxy = static_cast<Proxy*>(p);
    trees_[size_t(proxy->tree)].remove(proxy->leaf);
    // The cached pairs point at the proxy, so they have to go before it is deleted.
    pairs_.removeOverlappingPairsContainingProxy(proxy, dispatcher);
    delete proxy;
}

void LayerBroadphase::setAabb(btBroadphaseProxy* p, const btVector3& aabbMin,
                              const btVector3& aabbMax, btDispatcher*) {
    auto* proxy = static_cast<Proxy*>(p);
    // The exact box is stored on every call, because getAabb returns it even when the tree is left
    // alone.
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    // A box with half-extents of 0.5 can shift by 0.04 and return here; a shift of 0.06 exceeds
    // its margin of 0.05 and brings a new search.
    if (proxy->leaf->volume.Contain(btDbvtVolume::FromMM(aabbMin, aabbMax))) return;
    btDbvtVolume volume = Fattened(aabbMin, aabbMax);
    trees_[size_t(proxy->tree)].update(proxy->leaf, volume);
    FindPairs(*proxy);
    moved_ = true;
}

void LayerBroadphase::FindPairs(Proxy& proxy) {
    // Pairs are added through the cache, which asks the physics world's filter first.
    LeafVisitor add([&](btBroadphaseProxy* other) {
        // The proxy's own leaf is already in a tree and would otherwise pair with itself. Pairs
        // already in the cache are not added twice.
        if (other != &proxy) pairs_.addOverlappingPair(&proxy, other);
    });
    for (int t = 0; t <= kMixedTree; ++t) {
        const btDbvt& tree = trees_[size_t(t)];
        if (tree.m_root && TreesMeet(proxy.tree, t))
            tree.collideTV(tree.m_root, proxy.leaf->volume, add);
    }
}

void LayerBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin,
                              btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void LayerBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                              btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                              const btVector3& aabbMax) {
    // m_lambda_max is read afresh for each tree, so a callback that shortens the ray after a hit
    // also trims the trees still to come. rayStack_ is shared scratch space, so ray tests on one
    // broadphase must not overlap in time.
    LeafVisitor visit([&](btBroadphaseProxy* p) { rayCallback.process(p); });
    for (const btDbvt& tree : trees_)
        if (tree.m_root)
            tree.rayTestInternal(tree.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse,
                                 rayCallback.m_signs, rayCallback.m_lambda_max, aabbMin, aabbMax,
                                 rayStack_, visit);
}

void LayerBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                               btBroadphaseAabbCallback& callback) {
    const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    // Leaves hold fattened volumes, so the callback may get proxies whose exact boxes lie just
    // outside the query.
    LeafVisitor visit([&](btBroadphaseProxy* p) { callback.process(p); });
    for (const btDbvt& tree : trees_)
        if (tree.m_root) tree.collideTV(tree.m_root, volume, visit);
}

void LayerBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Rebalances a little on each call, in proportion to size: a tree of 250 leaves gets 3 passes.
    for (btDbvt& tree : trees_)
        if (tree.m_root) tree.optimizeIncremental(1 + tree.m_leaves / 100);
    if (!moved_) return;
    moved_ = false;
    // Pairs whose boxes came apart go (new ones were found when the boxes moved).
    struct Parted : btOverlapCallback {
        bool processOverlap(btBroadphasePair& pair) override {
            const auto* a = static_cast<const Proxy*>(pair.m_pProxy0);
            const auto* b = static_cast<const Proxy*>(pair.m_pProxy1);
            // Returning true removes the pair. The test uses the fattened volumes, as FindPairs
            // does, so a pair just found is not dropped at once.
            return !Intersect(a->leaf->volume, b->leaf->volume);
        }
    } parted;
    pairs_.processAllOverlappingPairs(&parted, dispatcher);
}

void LayerBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    btDbvtVolume bounds = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
    bool any = false;
    for (const btDbvt& tree : trees_) {
        if (!tree.m_root) continue;
        // The first tree replaces the starting box instead of merging with it, which would stretch
        // the result to the origin. With no proxies the result is a zero box at the origin.
        if (any)
            Merge(bounds, tree.m_root->volume, bounds);
        else
            bounds = tree.m_root->volume;
        any = true;
    }
    aabbMin = bounds.Mins();
    aabbMax = bounds.Maxs();
}

}  // namespace engine::detail
