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

// The 3D grid-mapping files (.t3d, kinds 26 and 27) and the N3D mapping
// documents (.n3d, kind 28) are read and written by the mapping subsystems,
// which are not built: false means "not available", nothing was read or written.
class TMappingFiles {
public:
    virtual ~TMappingFiles() = default;
    virtual bool CanRead(int kind) const { return false; }
    virtual bool CanWrite(int kind) const { return false; }
};

inline TMappingFiles& MappingFiles() {
    static TMappingFiles files;
    return files;
}

inline TN3DManagers*& N3DManagers() {
    static TN3DManagers* managers = nullptr;
    return managers;
}
