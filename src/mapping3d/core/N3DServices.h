#pragma once
// What the design window needs of N3D mapping until it is built: the mapping
// document a window owns and the two manager windows it refreshes. The
// document and the 3D grid data hold nothing yet; the N3D mapping manager
// window installs itself as the managers.
#include "image/UnionBitmap.h"
#include "mapping3d/core/Data3D.h"

#include <QPoint>
#include <Qt>
#include <cstdint>
#include <memory>

class TN3D {
public:
    virtual ~TN3D() = default;
    // The pattern of every control-point set goes when its window is left.
    virtual void DeactivatePatterns() {}
    // Resizes the document's layers (stretched, or the canvas changed) and its
    // pattern bitmaps. False: the document holds nothing of its own yet, and
    // the window resizes its layers as for any design.
    virtual bool Resize(int width, int height, bool stretch) { return false; }
};

// The 3D grid-mapping data a design carries: mapping3d/core/Data3D.h.

class TN3DManagers {
public:
    virtual ~TN3DManagers() = default;
    virtual void UpdateAll() {}
    virtual void ShowMapping() {}
    // Image mouse events of an N3D document (button 0 left, 1 right, 2
    // middle): false when the manager took the event, true to let the tools have it.
    virtual bool iMainImageMouseDown(int button, Qt::KeyboardModifiers shift, int x, int y) { return true; }
    virtual bool iMainImageMouseMove(Qt::KeyboardModifiers shift, int x, int y) { return true; }
    virtual bool iMainImageMouseUp(int button, Qt::KeyboardModifiers shift, int x, int y) { return true; }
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
