#pragma once
// Whether two convex shapes overlap, strictly (touching is not overlapping): the whole test a
// trigger pair needs. Boxes by separating axes, spheres and capsules by closest points, anything
// else convex by Bullet's GJK. Compound shapes are not handled: test their children.
class btCollisionShape;
class btTransform;

namespace engine {

bool ShapesOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b, const btTransform& tb);

}  // namespace engine
