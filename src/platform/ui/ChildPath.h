#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace by {

// Widgets keep pointers to parts of their own branch (a slider's fill and handle). A copy of
// the branch must point at the copy's parts, so copies carry the path by child names and look
// it up in their own branch when first used.
inline std::string ChildPathOf(const Transform& root, const Transform* t) {
    if (!t) return "";
    std::string path;
    for (const Transform* p = t; p != &root; p = p->parent()) {
        if (!p) return "";  // not below root: the copy cannot follow it
        path = path.empty() ? p->gameObject().name() : p->gameObject().name() + "/" + path;
    }
    return path.empty() ? "." : path;
}

template <class T>
T* ResolveChildPath(const Transform& root, const std::string& path) {
    if (path.empty()) return nullptr;
    const Transform* t = path == "." ? &root : root.Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace by
