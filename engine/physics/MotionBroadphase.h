#pragma once
// Bullet's dynamic tree broadphase, with the fat bounds of a moving object stretched along its
// last movement only (internal to engine/physics).
#include <btBulletCollisionCommon.h>

namespace engine {

// Bullet pads a moving object's tree bounds by a multiple of its own half extents on every axis,
// towards where it moved or, on an axis it did not move along, upwards: a crowd walking forwards
// gets bounds far wider than it is, which overlap its neighbours and the track beside it. Here
// the bounds reach the last step's movement `stepsAhead` times ahead, and no further sideways
// than Bullet's margin, so the tree is refitted about as often but pairs only what lies ahead.
// Pairs that the layer masks reject are dropped before they reach the pair cache, and a refitted
// object skips the tree of moving objects when none of them is on a layer it meets (a crowd whose
// members ignore one another, walking past a track that stands still). The fixed tree is rebuilt
// whole once many objects came to rest in it (a level being built): Bullet only tidies it a little
// per step, and a tree grown one leaf at a time makes every query of it slow.
class MotionBroadphase : public btDbvtBroadphase {
 public:
  explicit MotionBroadphase(btScalar stepsAhead) : _stepsAhead(stepsAhead) {
    // After a refit every pair is checked for having come apart, not a tenth of them: a pair
    // kept too long costs a near callback every step.
    m_cupdates = 100;
  }
  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;

 private:
  btScalar _stepsAhead;
  // The groups of the objects in the moving tree, or more: refreshed every step, widened at once.
  int _movingGroups = 0;
  // Leaves of the fixed tree when it was last rebuilt whole.
  int _fixedLeavesAtRebuild = 0;
};

}  // namespace engine
