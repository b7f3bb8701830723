#pragma once
// What the design window needs of N3D mapping until it is built: the mapping
// document a window owns and the two manager windows it refreshes. The
// document holds nothing yet; no manager is installed.
class TN3D {
public:
    virtual ~TN3D() = default;
    // The pattern of every control-point set goes when its window is left.
    virtual void DeactivatePatterns() {}
};

class TN3DManagers {
public:
    virtual ~TN3DManagers() = default;
    virtual void UpdateAll() {}
    virtual void ShowMapping() {}
};

inline TN3DManagers*& N3DManagers() {
    static TN3DManagers* managers = nullptr;
    return managers;
}
