#pragma once
// The free transform (tool 32, Ctrl+T): a frame with nine handles over the
// selection of the active design. Dragging moves, scales, turns and mirrors
// the frame while the selection's pixels are shown laid into it; Enter writes
// the transformed pixels into the design (a copy, or a move that clears the
// source and takes the selection along) as one undo step and ends the tool.
// The right button opens the palette's pop-up of the tool's commands.
#include "foundation/core/StringTable.h"
#include "shell/core/FreeTransform.h"
#include "tools/transform/TransformWriter.h"
#include "tools/transform/core/CtrlTFrame.h"

#include <QImage>

#include <memory>

class TMainImageForm;
struct TToolDescriptor;

class TCtrlTFunc : public IFreeTransform {
public:
    TCtrlTFunc();
    ~TCtrlTFunc() override;

    // --- tool protocol ---
    bool ExitForm() override;
    bool MouseDown(const TToolMouse& mouse) override;
    bool MouseMove(const TToolMouse& mouse) override;
    bool MouseUp(const TToolMouse& mouse) override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyUp(int& key, Qt::KeyboardModifiers shift) override;
    std::optional<int> ImageCursor() const override { return cursor_; }

    // --- the palette's calls ---
    void InitCTRLT() override;
    void PopupMenuClick(int command) override;
    bool MouseHeld() const override { return Frame.Dragging; }
    void Paint(QPainter& painter) override;

    void ExitCTRLT();
    // The selection's pixels lifted (every selected pixel) and the preview of
    // them at the view's scale; false when the preview cannot be made.
    bool initWindowBitmap();
    bool initSmallBitmap();
    // The frame, its handles and the centre's cross at the view's origin and scale.
    void DrawRectangle(QPainter& painter, int originX, int originY, double zoom) const;
    // The commit: the selection laid into the frame is written into the design.
    bool SetResultImageToCanvas();

    TCtrlTFrame Frame;
    QImage PreviewBitmap;

    TMainImageForm* Window() const { return writer_ ? writer_->Window() : nullptr; }

private:
    void Repaint();

    TStringTable texts_;
    std::unique_ptr<TTransformWriter> writer_;
    std::optional<int> cursor_;
    bool started_ = false;
    bool ended_ = false;
};

TToolDescriptor FreeTransformTool();
