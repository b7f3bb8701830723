#pragma once
// The step state of the move and copy tool: which transform is chosen, how
// far a shaped (rotated, bent or expanded) floating image has come, what the
// floating image holds now and whether placing copies or moves.
#include <cstdint>

enum TMoveCopyType : std::int8_t {
    mctNormal = 0,
    mctTBMirror = 1,
    mctLRMirror = 2,
    mctRotate180 = 3,  // both mirrors
    mctRotate = 4,
    mctBend = 5,
    mctRotatingMirror = 6,
};

// How a mirror type turns the selection: its rows upside down, its columns
// back to front (the half turn both).
constexpr bool FlipsRows(int type) { return type == mctTBMirror || type == mctRotate180; }
constexpr bool FlipsColumns(int type) { return type == mctLRMirror || type == mctRotate180; }

// Steps: bit 1 an expansion waits for its click, bit 2 a rotation or bend is
// being shaped, 16 placing (nothing pending).
constexpr std::uint8_t kStepExpansion = 1, kStepShape = 2, kStepPlacing = 16;

// Image states: 0 none, 1 built from the work area, 2 an expansion placed,
// 3 a rotated, rotating-mirror or bent image made.
struct MCStatus {
    std::int8_t type = mctNormal;
    std::uint8_t step = 0;
    std::uint8_t imageState = 0;
    bool expansion = false;
    bool move = false;
    bool plainImage = false;

    int getType() const { return type; }
    void setType(int t) { type = std::int8_t(t); }
    int getMCStep() const { return step; }
    void setMCStep(int s) {
        if ((s == kStepExpansion || s == kStepShape) && step != kStepPlacing) step = std::uint8_t(step | s);
        else step = std::uint8_t(s);
    }
    void doneMCStep(int s) {
        if ((s == kStepExpansion || s == kStepShape) && step != kStepPlacing) {
            step = std::uint8_t(step & ~s);
            if (step == 0) step = kStepPlacing;
        }
    }
    void cancelMCStep(int s) {
        if (s == kStepExpansion || s == kStepShape) step = std::uint8_t(step & ~s);
    }
    int getImgState() const { return imageState; }
    void setImgState(int s) {
        imageState = std::uint8_t(s);
        if (s == 2 || s == 3) plainImage = false;
    }
    bool isExpansion() const { return expansion; }
    void setExpansion(bool b) { expansion = b; }
    bool isMove() const { return move; }
    void setMove(bool b) { move = b; }
    bool isPlainImage() const { return plainImage; }
    void setPlainImage(bool b) { plainImage = b; }
    bool isRotateType() const { return type >= mctRotate && type <= mctRotatingMirror; }
    bool isMirrorType() const { return type >= mctTBMirror && type <= mctRotate180; }
};
