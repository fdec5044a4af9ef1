#pragma once
// Private to the physics library: a broadphase with one bounding-volume tree per layer. A box
// that moves is tested only against the trees of the layers its own layer meets, so volumes on
// layers that ignore each other (a crowd's sight ranges and bodies) cost nothing among
// themselves, however much they overlap: the cost of a move grows with what it may meet.
#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <array>
#include <cstdint>

namespace engine::detail {

class LayerBroadphase final : public btBroadphaseInterface {
public:
    // `layerMeets[l]` has bit m set when layer l meets layer m; it is read on every move, so a
    // changed matrix counts at once for the boxes that move (and RefilterPairs does the rest).
    explicit LayerBroadphase(const uint32_t* layerMeets);
    ~LayerBroadphase() override;
    LayerBroadphase(const LayerBroadphase&) = delete;
    LayerBroadphase& operator=(const LayerBroadphase&) = delete;

    // The collision filter group of a proxy names its layers, one bit each: one bit puts it in
    // that layer's tree, several (a body whose parts lie on several layers) in a tree that meets
    // every layer.
    static int GroupOf(uint32_t layerBits) { return int(layerBits); }

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                   int shapeType, void* userPtr, int collisionFilterGroup,
                                   int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                 btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0),
                 const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

private:
    static constexpr int kMixedTree = 32;
    struct Proxy;

    static int TreeOf(int group);
    bool TreesMeet(int a, int b) const;
    void FindPairs(Proxy& proxy);

    const uint32_t* layerMeets_;
    std::array<btDbvt, kMixedTree + 1> trees_;
    btHashedOverlappingPairCache pairs_;
    btAlignedObjectArray<const btDbvtNode*> rayStack_;
    int nextId_ = 0;
    bool moved_ = false;  // a box left its fattened volume since the pairs were last cleaned
};

}  // namespace engine::detail
