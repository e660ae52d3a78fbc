#pragma once

namespace by {

// Where a character controller's last move touched something.
enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };

inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
inline CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
// Whether any of the flags in `which` is set.
inline bool HasFlag(CollisionFlags flags, CollisionFlags which) {
    return (flags & which) != CollisionFlags::None;
}

}  // namespace by
