#pragma once
// What the design window needs of the mapping subsystems: the N3D mapping
// document a window owns (TN3D), the 3D grid data and the two manager windows
// it refreshes. The N3D mapping manager window installs itself as the managers.
#include "image/UnionBitmap.h"
#include "mapping3d/n3d/core/N3D.h"

#include <QPoint>
#include <Qt>
#include <cstdint>
#include <memory>

// The 3D grid-mapping data a design carries: the design as the mapping sees
// it (a 24-bit picture) and the mapping rectangle. Its grids come with the 3D
// grid-mapping work; until then it has none.
class TData3D {
public:
    virtual ~TData3D() = default;
    // The largest x and the largest y of the mapping grids' points.
    virtual QPoint MaxGridPoint() const { return {0, 0}; }
    // Scales the mapping grids and the picture's mask copies.
    virtual void Resize(double sx, double sy) {}
    std::unique_ptr<TUnionBitmap> Picture;
    struct TMapRect {
        std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    } MapRect;
};

class TN3DManagers {
public:
    virtual ~TN3DManagers() = default;
    virtual void UpdateAll() = 0;
    virtual void ShowMapping() = 0;
    // Image mouse events of an N3D document (button 0 left, 1 right, 2
    // middle): false when the manager took the event, true to let the tools have it.
    virtual bool iMainImageMouseDown(int button, Qt::KeyboardModifiers shift, int x, int y) = 0;
    virtual bool iMainImageMouseMove(Qt::KeyboardModifiers shift, int x, int y) = 0;
    virtual bool iMainImageMouseUp(int button, Qt::KeyboardModifiers shift, int x, int y) = 0;
    // While the manager's open command runs, an opened picture becomes an N3D document.
    virtual bool OpeningForN3D() const = 0;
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
