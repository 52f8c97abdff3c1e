/*
 * Tests two shapes for overlap at given world transforms, without keeping any state. ShapesOverlap
 * first orders the pair by shape type and then picks the cheapest fitting test. Spheres and
 * capsules become segments with a radius and share one distance test, a sphere meets a box by its
 * nearest point, and two boxes go through separating axes. Other convex pairs, box with capsule
 * among them, go to GJK.
 */
#include "engine/physics/TriggerOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Keeps nearly parallel edge pairs from making up a separating axis out of rounding.
constexpr btScalar kParallel = 1e-6f;

// With the margin, which lies inside the box.
btVector3 HalfExtents(const btBoxShape& box) {
  // Bullet stores the box shrunk by its margin: a half extent of 0.5 with margin 0.04 is kept as
  // 0.46, and this restores 0.5.
  return box.getImplicitShapeDimensions() + btVector3(1, 1, 1) * box.getMarginNonVirtual();
}

bool BoxBox(const btVector3& ha, const btTransform& ta, const btVector3& hb, const btTransform& tb) {
  const btMatrix3x3& A = ta.getBasis();
  const btMatrix3x3& B = tb.getBasis();
  // The comparison is exact; bases that differ only by rounding take the longer path below.
  if (A[0] == B[0] && A[1] == B[1] && A[2] == B[2]) {
    // Turned alike (unturned, mostly): the two boxes are aligned in A's frame.
    btVector3 t = (tb.getOrigin() - ta.getOrigin()) * A;
    btVector3 reach = ha + hb;
    // Two boxes of half extent 1 with centres 2 apart give 2 < 2, which is false.
    return std::abs(t.x()) < reach.x() && std::abs(t.y()) < reach.y() && std::abs(t.z()) < reach.z();
  }
  btVector3 axA[3] = {A.getColumn(0), A.getColumn(1), A.getColumn(2)};
  btVector3 axB[3] = {B.getColumn(0), B.getColumn(1), B.getColumn(2)};
  btVector3 d = tb.getOrigin() - ta.getOrigin();
  btScalar t[3] = {d.dot(axA[0]), d.dot(axA[1]), d.dot(axA[2])};
  btScalar a[3] = {ha.x(), ha.y(), ha.z()};
  btScalar b[3] = {hb.x(), hb.y(), hb.z()};
  btScalar R[3][3], AR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // R[i][j] is the cosine between A's axis i and B's axis j, so R carries B's directions into
      // A's frame, where t already is.
      R[i][j] = axA[i].dot(axB[j]);
      AR[i][j] = std::abs(R[i][j]);
    }
  // Face axes exactly: boxes that only touch do not overlap.
  for (int i = 0; i < 3; ++i)
    if (std::abs(t[i]) >= a[i] + b[0] * AR[i][0] + b[1] * AR[i][1] + b[2] * AR[i][2]) return false;
  for (int j = 0; j < 3; ++j) {
    // The offset along B's axis j, rebuilt from its components in A's frame.
    btScalar tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
    if (std::abs(tj) >= a[0] * AR[0][j] + a[1] * AR[1][j] + a[2] * AR[2][j] + b[j]) return false;
  }
  // Boxes turned by right angles to each other: every edge axis is a face axis, tested above.
  bool square = true;
  // Right angles leave only entries near 0 or 1; a turn of 45 degrees gives 0.707 and clears the
  // flag.
  for (auto& row : AR)
    for (btScalar v : row) square = square && (v < kParallel || v > 1 - kParallel);
  if (square) return true;
  // Padded only now, so the face tests above stay exact. If A_i and B_j are parallel, their cross
  // product is zero and the test would read 0 >= 0, falsely reporting a gap; the padding makes the
  // reach positive.
  for (auto& row : AR)
    for (btScalar& v : row) v += kParallel;
  // The nine edge-edge axes A_i x B_j.
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The axis is not normalized, which is harmless because distance and reach carry the same
      // factor. For i = 0 it is (0, -R[2][j], R[1][j]) in A's frame, hence the two terms of each.
      btScalar ra = a[i1] * AR[i2][j] + a[i2] * AR[i1][j];
      btScalar rb = b[j1] * AR[i][j2] + b[j2] * AR[i][j1];
      btScalar dist = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      if (std::abs(dist) >= ra + rb) return false;
    }
  }
  return true;
}

// A round shape as all points within radius of the segment from p to q.
struct Segment {
  btVector3 p, q;
  btScalar radius;
};

Segment CapsuleSegment(const btCapsuleShape& c, const btTransform& t) {
  // The half height leaves out the caps: with half height 1 and radius 0.5 the segment ends at 1
  // and the capsule at 1.5.
  btVector3 axis = t.getBasis().getColumn(c.getUpAxis()) * c.getHalfHeight();
  return {t.getOrigin() - axis, t.getOrigin() + axis, c.getRadius()};
}

Segment SphereSegment(const btSphereShape& s, const btTransform& t) {
  return {t.getOrigin(), t.getOrigin(), s.getRadius()};
}

// Squared distance between two segments (a point is a segment of length zero).
btScalar SegmentSegmentSq(const Segment& s1, const Segment& s2) {
  btVector3 d1 = s1.q - s1.p, d2 = s2.q - s2.p, r = s1.p - s2.p;
  btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
  btScalar s = 0, t = 0;
  constexpr btScalar kTiny = 1e-12f;
  // The zero-length cases come first because the formulas below divide by a and e.
  if (a <= kTiny && e <= kTiny) return r.dot(r);
  if (a <= kTiny) {
    t = std::clamp(f / e, btScalar(0), btScalar(1));
  } else {
    btScalar c = d1.dot(r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, btScalar(0), btScalar(1));
    } else {
      btScalar b = d1.dot(d2), denom = a * e - b * b;
      // Parallel segments make denom zero and have no unique closest pair, so s starts at 0 and t
      // is fitted to it.
      s = denom > kTiny ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : btScalar(0);
      t = (b * s + f) / e;
      // A clamped t invalidates s, so s is solved again for that end point. From (0,0,0)-(2,0,0)
      // to (3,1,0)-(3,4,0), t comes out as -1/3 and becomes 0, s is clamped to 1, and the squared
      // distance is 2.
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  btVector3 gap = (s1.p + d1 * s) - (s2.p + d2 * t);
  return gap.dot(gap);
}

bool RoundedOverlap(const Segment& a, const Segment& b) {
  btScalar r = a.radius + b.radius;
  return SegmentSegmentSq(a, b) < r * r;
}

bool SphereBox(const btSphereShape& s, const btTransform& ts, const btBoxShape& box, const btTransform& tb) {
  btVector3 local = tb.invXform(ts.getOrigin());
  btVector3 h = HalfExtents(box);
  // Clamping the centre to the box gives its nearest point. With half extents 1, centre (2,0,0)
  // and radius 1.5, that is (1,0,0), and 1 < 2.25 overlaps. A centre inside clamps to itself, at
  // distance 0.
  btVector3 nearest(std::clamp(local.x(), -h.x(), h.x()), std::clamp(local.y(), -h.y(), h.y()),
                    std::clamp(local.z(), -h.z(), h.z()));
  btScalar r = s.getRadius();
  return (local - nearest).length2() < r * r;
}

bool Gjk(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
  // Distance returns false both when the cores penetrate and when the solver fails; only
  // penetration counts as overlap.
  btGjkEpaSolver2::sResults results;
  // Distance measures the shapes without their margins, which round them outwards.
  if (!btGjkEpaSolver2::Distance(&a, ta, &b, tb, tb.getOrigin() - ta.getOrigin(), results))
    return results.status == btGjkEpaSolver2::sResults::Penetrating;
  return results.distance < a.getMargin() + b.getMargin();
}

}  // namespace

bool ShapesOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b, const btTransform& tb) {
  int ka = a.getShapeType(), kb = b.getShapeType();
  // Swapping recurses at most once, since the types are then in order. Overlap is symmetric, but
  // each transform must move with its shape.
  if (ka > kb) return ShapesOverlap(b, tb, a, ta);
  // BOX < SPHERE < CAPSULE in Bullet's numbering, so only the pairs below in this order occur.
  if (ka == BOX_SHAPE_PROXYTYPE && kb == BOX_SHAPE_PROXYTYPE)
    return BoxBox(HalfExtents(static_cast<const btBoxShape&>(a)), ta, HalfExtents(static_cast<const btBoxShape&>(b)),
                  tb);
  if (ka == BOX_SHAPE_PROXYTYPE && kb == SPHERE_SHAPE_PROXYTYPE)
    return SphereBox(static_cast<const btSphereShape&>(b), tb, static_cast<const btBoxShape&>(a), ta);
  if (ka == SPHERE_SHAPE_PROXYTYPE && kb == SPHERE_SHAPE_PROXYTYPE)
    return RoundedOverlap(SphereSegment(static_cast<const btSphereShape&>(a), ta),
                          SphereSegment(static_cast<const btSphereShape&>(b), tb));
  if (ka == SPHERE_SHAPE_PROXYTYPE && kb == CAPSULE_SHAPE_PROXYTYPE)
    return RoundedOverlap(SphereSegment(static_cast<const btSphereShape&>(a), ta),
                          CapsuleSegment(static_cast<const btCapsuleShape&>(b), tb));
  if (ka == CAPSULE_SHAPE_PROXYTYPE && kb == CAPSULE_SHAPE_PROXYTYPE)
    return RoundedOverlap(CapsuleSegment(static_cast<const btCapsuleShape&>(a), ta),
                          CapsuleSegment(static_cast<const btCapsuleShape&>(b), tb));
  // The casts below need convex shapes; anything else reports no overlap.
  if (!a.isConvex() || !b.isConvex()) return false;
  return Gjk(static_cast<const btConvexShape&>(a), ta, static_cast<const btConvexShape&>(b), tb);
}

}  // namespace engine
