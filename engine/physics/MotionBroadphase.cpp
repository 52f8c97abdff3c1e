#include "engine/physics/MotionBroadphase.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

// Fewer resting objects than this coming or going leave the fixed tree to Bullet's own tidying.
constexpr int kRebuildLeaves = 32;

// The stage lists of btDbvtBroadphase, as its own source keeps them.
void ListAppend(btDbvtProxy* item, btDbvtProxy*& list) {
  item->links[0] = nullptr;
  item->links[1] = list;
  if (list) list->links[0] = item;
  list = item;
}

void ListRemove(btDbvtProxy* item, btDbvtProxy*& list) {
  if (item->links[0]) item->links[0]->links[1] = item->links[1];
  else list = item->links[1];
  if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

// Adds the pairs of one proxy's leaf with the leaves of a tree.
struct LeafCollider : btDbvt::ICollide {
  btDbvtBroadphase* broadphase;
  btDbvtProxy* proxy;
  void Process(const btDbvtNode* a, const btDbvtNode* b) override {
    if (a == b) return;
    auto* pa = static_cast<btDbvtProxy*>(a->data);
    auto* pb = static_cast<btDbvtProxy*>(b->data);
    // Counted as Bullet counts them: the count paces the removal of pairs that came apart.
    ++broadphase->m_newpairs;
    // Layers that never meet: not worth a look-up in the pair cache.
    if (!(pa->m_collisionFilterGroup & pb->m_collisionFilterMask) ||
        !(pb->m_collisionFilterGroup & pa->m_collisionFilterMask))
      return;
    broadphase->m_paircache->addOverlappingPair(pa, pb);
  }
};

}  // namespace

btBroadphaseProxy* MotionBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                 void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                 btDispatcher* dispatcher) {
  // New proxies start in the moving tree.
  _movingGroups |= collisionFilterGroup;
  return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask,
                                       dispatcher);
}

void MotionBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
  const int fixedLeaves = m_sets[FIXED_SET].m_leaves;
  if (std::abs(fixedLeaves - _fixedLeavesAtRebuild) > std::max(kRebuildLeaves, _fixedLeavesAtRebuild / 8)) {
    m_sets[FIXED_SET].optimizeTopDown(4);
    _fixedLeavesAtRebuild = fixedLeaves;
  }
  // Those that rested long enough went to the fixed tree: the stage lists hold the moving rest.
  _movingGroups = 0;
  for (int stage = 0; stage < STAGECOUNT; ++stage)
    for (btDbvtProxy* p = m_stageRoots[stage]; p; p = p->links[1]) _movingGroups |= p->m_collisionFilterGroup;
}

void MotionBroadphase::setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin, const btVector3& aabbMax,
                               btDispatcher* /*dispatcher*/) {
  auto* proxy = static_cast<btDbvtProxy*>(absProxy);
  ATTRIBUTE_ALIGNED16(btDbvtVolume) bounds = btDbvtVolume::FromMM(aabbMin, aabbMax);
  bool collide = false;
  if (proxy->stage == STAGECOUNT) {
    // Resting until now: from the fixed tree to the dynamic one.
    m_sets[FIXED_SET].remove(proxy->leaf);
    proxy->leaf = m_sets[DYNAMIC_SET].insert(bounds, proxy);
    _movingGroups |= proxy->m_collisionFilterGroup;
    collide = true;
  } else {
    ++m_updates_call;
    if (Intersect(proxy->leaf->volume, bounds)) {
      const btVector3 ahead = (aabbMin - proxy->m_aabbMin) * _stepsAhead;
      if (m_sets[DYNAMIC_SET].update(proxy->leaf, bounds, ahead, gDbvtMargin)) {
        ++m_updates_done;
        collide = true;
      }
    } else {
      // A jump: tight bounds until it moves again.
      m_sets[DYNAMIC_SET].update(proxy->leaf, bounds);
      ++m_updates_done;
      collide = true;
    }
  }
  ListRemove(proxy, m_stageRoots[proxy->stage]);
  proxy->m_aabbMin = aabbMin;
  proxy->m_aabbMax = aabbMax;
  proxy->stage = m_stageCurrent;
  ListAppend(proxy, m_stageRoots[m_stageCurrent]);
  if (collide) {
    m_needcleanup = true;
    if (!m_deferedcollide) {
      LeafCollider collider;
      collider.broadphase = this;
      collider.proxy = proxy;
      m_sets[FIXED_SET].collideTTpersistentStack(m_sets[FIXED_SET].m_root, proxy->leaf, collider);
      if (proxy->m_collisionFilterMask & _movingGroups)
        m_sets[DYNAMIC_SET].collideTTpersistentStack(m_sets[DYNAMIC_SET].m_root, proxy->leaf, collider);
    }
  }
}

}  // namespace engine
