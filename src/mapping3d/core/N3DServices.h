#pragma once
// What the design window needs of the mapping subsystems: the N3D mapping
// document a window owns (TN3D), the 3D grid data and the two manager windows
// it refreshes. The N3D mapping manager window installs itself as the managers.
#include "image/UnionBitmap.h"
#include "mapping3d/core/Data3D.h"
#include "mapping3d/n3d/core/N3D.h"

#include <QPoint>
#include <Qt>
#include <cstdint>
#include <memory>

// The 3D grid-mapping data a design carries: mapping3d/core/Data3D.h.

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
    // The palette's pen key: grid move becomes grid shading, anything else grid move.
    virtual void SwitchGridPen() = 0;
};

// The mapping files: the 3D grid-mapping files (.t3d, kinds 26 and 27) are
// read and written by the 3D tool; the N3D mapping documents (.n3d, kind 28)
// by the N3D subsystem. False means "not available", nothing was read or written.
class TMappingFiles {
public:
    virtual ~TMappingFiles() = default;
    virtual bool CanRead(int kind) const { return kind == 26 || kind == 27; }
    virtual bool CanWrite(int kind) const { return kind == 26 || kind == 27; }
};

inline TMappingFiles& MappingFiles() {
    static TMappingFiles files;
    return files;
}

inline TN3DManagers*& N3DManagers() {
    static TN3DManagers* managers = nullptr;
    return managers;
}
