/*
 * Stores each object's local pose and derives the world matrix and rotation from it on demand.
 * World-space setters convert to local values, and a change ends in MarkChanged, which marks the
 * whole subtree stale and raises its stamps. Later reads go through UpdateWorld, which first
 * brings the parent up to date. Parent and child pointers are kept in step by SetParent and
 * DetachFromParent.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace engine {

// A pose that is not a number would spread to every child, collider and camera below it.
bool Transform::Accepts(bool usable, const char* what) const {
    if (!usable)
        Debug::LogError("Transform of '" + owner_->name() + "': " + what +
                        " is not a valid number; unchanged.");
    return usable;
}

Transform::Transform(GameObject& owner) : owner_(&owner) {
    changeStamp_ = owner.world().NextTransformStamp();
}

Transform::~Transform() {
    // A nonzero slot means the world's moved list still refers to this transform, so it must come
    // off before it is gone.
    if (movedSlot_ != 0) owner_->world().ForgetMoved(*this);
    InvalidateHandles();
}

void Transform::MarkChanged() {
    changeStamp_ = owner_->world().NextTransformStamp();
    worldDirty_ = true;
    // The slot test puts a transform on the list once, however often it moves before the list is
    // taken.
    if (watched_ && movedSlot_ == 0) owner_->world().NoteMoved(*this);
    // The walk does not stop at children that are already stale: their stamps must rise again and
    // watched ones must be noted.
    for (Transform* c : children_) c->MarkChanged();
}

void Transform::UpdateWorld() const {
    if (!worldDirty_) return;
    const Matrix4x4 local = TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // Asking the parent for its matrix refreshes it first, so the recursion climbs until it
        // meets a clean ancestor or the root.
        worldMatrix_ = parent_->localToWorldMatrix() * local;
        // Rotation is carried separately because the matrix also holds scale. Normalizing keeps
        // rounding errors from building up down the hierarchy.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        worldMatrix_ = local;
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
}

void Transform::set_localPosition(const Vector3& p) {
    if (!Accepts(IsFinite(p), "the position given")) return;
    if (p == localPosition_) return;  // nothing moved: physics and agents need not look again
    localPosition_ = p;
    MarkChanged();
}

void Transform::set_localRotation(const Quaternion& q) {
    if (!Accepts(IsRotation(q), "the rotation given")) return;
    // Normalized before the comparison, because the stored rotation is normalized too.
    const Quaternion turn = glm::normalize(q);
    if (turn == localRotation_) return;
    localRotation_ = turn;
    MarkChanged();
}

void Transform::set_localScale(const Vector3& s) {
    if (!Accepts(IsFinite(s), "the scale given")) return;
    if (s == localScale_) return;
    localScale_ = s;
    MarkChanged();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return worldMatrix_;
}

Vector3 Transform::position() const {
    return Vector3(localToWorldMatrix().GetColumn(3));
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    // Multiplies scales axis by axis and ignores rotations: parent (2,1,1) and child (1,3,1) give
    // (2,3,1). With a turned child under an uneven parent scale, this is only an approximation of
    // the matrix.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::set_position(const Vector3& p) {
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = 2.
    set_localPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::set_rotation(const Quaternion& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    set_localRotation(parent_ ? Quaternion(glm::inverse(parent_->rotation()) * q) : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // One change for both: the physics and navigation write-backs move many objects per step.
    const Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
    const Quaternion turn = parent_ ? Quaternion(glm::inverse(parent_->rotation()) * q) : q;
    // Both values are checked before either is stored, so a bad rotation cannot leave a
    // half-applied pose.
    if (!Accepts(IsFinite(local), "the position given") ||
        !Accepts(IsRotation(turn), "the rotation given"))
        return;
    const Quaternion normal = glm::normalize(turn);
    if (local == localPosition_ && normal == localRotation_) return;
    localPosition_ = local;
    localRotation_ = normal;
    MarkChanged();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // One change for both: animators pose many bones every frame.
    if (!Accepts(IsFinite(p), "the position given") ||
        !Accepts(IsRotation(q), "the rotation given"))
        return;
    // Equal poses are not filtered out here, so each accepted call raises the stamps.
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkChanged();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return MultiplyPoint3x4(localToWorldMatrix(), p);
}
Vector3 Transform::TransformDirection(const Vector3& d) const {
    return rotation() * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    return MultiplyVector(localToWorldMatrix(), v);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return MultiplyPoint3x4(Inverse(localToWorldMatrix()), p);
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return glm::inverse(rotation()) * d;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return MultiplyVector(Inverse(localToWorldMatrix()), v);
}

void Transform::Translate(const Vector3& delta, Space space) {
    // In Self space the delta is turned but not scaled, so its length is in world units even on a
    // scaled object.
    set_position(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion r = Euler(eulerDegrees);
    if (space == Space::Self) {
        set_localRotation(localRotation_ * r);
    } else {
        const Quaternion world = rotation();
        // The inner product restates the world-space turn in the object's own axes; the whole
        // reduces to r * world.
        set_rotation(world * (glm::inverse(world) * r * world));
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = AngleAxis(degrees, axis);
    // The offset from the point is turned and added back: a half turn about the y axis through x =
    // 5 takes x = 7 to x = 3.
    set_position(point + q * (position() - point));
    set_rotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (Magnitude(dir) < kNormalizeEpsilon) return;
    set_rotation(LookRotation(dir, worldUp));
}

// Leaves the cached world pose and the stamp alone; SetParent calls MarkChanged once the new link
// is in place.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf is true for the object itself, so self-parenting is refused as well. A cycle would
    // make root() and MarkChanged run without end.
    if (parent && parent->IsChildOf(*this)) {
        Debug::LogError("Transform.SetParent: '" + owner_->name() +
                        "' cannot become a child of its own descendant '" +
                        parent->gameObject().name() + "'");
        return;
    }
    // Taken before detaching, because these values depend on the old parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        const Vector3 local = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        // Under a parent scaled to nothing no local pose gives the old world pose: keep the local
        // one.
        if (Accepts(IsFinite(local), "the position it would have under the new parent")) {
            // The fields are written directly, so the single MarkChanged below covers the whole
            // move.
            localPosition_ = local;
            localRotation_ =
                parent_ ? Quaternion(glm::normalize(glm::inverse(parent_->rotation()) * worldRot))
                        : worldRot;
            const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1.0f);
            // Dividing undoes the new parent's scale: world 6 under a parent of 2 gives local 3.
            // An axis where the parent's scale is 0 gets 0 in place of a division by zero.
            localScale_ =
                Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                        ps.z != 0 ? worldScale.z / ps.z : 0);
        }
    }
    // Needed even when the local pose is kept, since the world pose now follows another parent.
    MarkChanged();
    owner_->OnParentChanged();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[size_t(index)];
}

// Walks down one name per slash. An empty path gives null, while "a/" finds the same child as "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with the name is taken and there is no backtracking: with two children
        // "a", where only the second has a "b", "a/b" gives null.
        for (Transform* c : t->children_) {
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return t == this ? nullptr : const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts places after this transform is taken out: moving A to 1 in [A, B, C] gives [B,
// A, C].
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The upper bound is the shortened list's size, which means insertion at the end.
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The count still includes this transform, so it is one too high, and the clamp in
    // SetSiblingIndex brings it down to the end.
    if (parent_) SetSiblingIndex(int(parent_->children_.size()));
}

}  // namespace engine
