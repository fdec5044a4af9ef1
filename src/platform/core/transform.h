#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/math.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform final : public Object {
public:
    explicit Transform(GameObject& owner);
    ~Transform() override;

    GameObject& gameObject() const { return *owner_; }

    // Local pose, relative to the parent.
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void set_localPosition(const Vector3& p);
    void set_localRotation(const Quaternion& q);
    void set_localScale(const Vector3& s);
    Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void set_localEulerAngles(const Vector3& degrees) { set_localRotation(Euler(degrees)); }

    // World pose.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void set_position(const Vector3& p);
    void set_rotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void set_eulerAngles(const Vector3& degrees) { set_rotation(Euler(degrees)); }

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    void set_forward(const Vector3& f) { set_rotation(LookRotation(f)); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return Inverse(localToWorldMatrix()); }

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;  // rotation only
    Vector3 TransformVector(const Vector3& v) const;     // rotation and scale
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vec3::up);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // With worldPositionStays the world pose is kept, otherwise the local pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path "a/b/c" of children.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;  // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Rises whenever this transform or an ancestor moves; consumers (physics, rendering)
    // compare it with the stamp they last saw.
    uint64_t changeStamp() const { return changeStamp_; }
    // Asks that a change of this transform (or of an ancestor) put it on its world's list of
    // moved transforms (World::TakeMovedTransforms), once until the list is taken.
    void Watch() { watched_ = true; }

private:
    friend class GameObject;
    friend class World;
    void MarkChanged();
    bool Accepts(bool usable, const char* what) const;  // logs a refused value
    void UpdateWorld() const;
    void DetachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_;
    Vector3 localScale_{1.0f};

    mutable bool worldDirty_ = true;
    mutable Matrix4x4 worldMatrix_;
    mutable Quaternion worldRotation_;
    uint64_t changeStamp_ = 0;
    bool watched_ = false;
    size_t movedSlot_ = 0;  // 1 + its place on the world's list of moved transforms, 0 when off it
};

}  // namespace engine
