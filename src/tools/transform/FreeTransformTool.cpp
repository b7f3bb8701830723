/*
 * Shows the selection's pixels inside a frame with handles and, on Enter, writes them into the
 * design in the shape the frame has taken. InitCTRLT loads the selection's area, lifts its pixels
 * and builds the preview; mouse input then works on Frame, and Paint lays the preview into it. The
 * commit lifts the selection afresh instead of using the preview. A null PreviewBitmap means that
 * no frame is up, and painting, mouse input and Enter all stop on it.
 */
#include "tools/transform/FreeTransformTool.h"

#include "foundation/core/CallTrace.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "platform/ScreenCursors.h"
#include "shell/core/ToolDescriptor.h"
#include "tools/movecopy/core/FloatingMakers.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {
constexpr int vkReturn = 13;
}

// ---- life cycle ------------------------------------------------------------------------

TCtrlTFunc::TCtrlTFunc() { LoadLayerSection(texts_, "CtrlTFunc"); }

// A tool destroyed without ExitForm still gives the view back; one that never started or has
// already ended does nothing here.
TCtrlTFunc::~TCtrlTFunc() {
    if (started_ && !ended_) ExitCTRLT();
}

void TCtrlTFunc::InitCTRLT() {
    LOG_SCOPE("");
    // Set before the early return, so the destructor cleans up even when there was no selection to
    // frame.
    started_ = true;
    writer_ = std::make_unique<TTransformWriter>(MainImageForm);
    // Nothing selected: no frame, nothing drawn, Enter does nothing.
    if (!writer_->LoadWorkAreaRect()) return;
    TWaitCursor wait;
    // The pixels are lifted first, because the preview is built from the writer's floating image
    // and mask.
    initWindowBitmap();
    Frame.MouseState = fdIdle;
    if (!initSmallBitmap()) {
        PostExitMessage();
        return;
    }
    Repaint();
}

bool TCtrlTFunc::ExitForm() {
    if (!ended_) ExitCTRLT();
    return true;
}

void TCtrlTFunc::ExitCTRLT() {
    LOG_SCOPE("");
    ended_ = true;
    if (TMainImageForm* w = Window(); w && w->iMainImage) {
        w->iMainImage->SetSubVisible(false);
        w->iMainImage->SetSubEnabled(false);
        // The paint hook is dropped before the repaint, so the view draws itself once more without
        // the frame.
        w->iMainImage->OnPaintUpperVector = nullptr;
        w->iMainImage->ExitBackGround(BACK_MOVECOPY);
        w->iMainImage->Repaint();
    }
    // Window() reads the window from the writer, so the writer may go only after the view has been
    // reset.
    writer_.reset();
    PreviewBitmap = QImage();
}

void TCtrlTFunc::Repaint() {
    if (TMainImageForm* w = Window(); w && w->iMainImage) w->iMainImage->Repaint();
}

bool TCtrlTFunc::initWindowBitmap() {
    LOG_SCOPE("");
    Window()->iMainImage->InitBackGround(BACK_MOVECOPY);
    return writer_->SetMoveCopyImage(fdOff);
}

bool TCtrlTFunc::initSmallBitmap() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    const MCWindow& area = writer_->Area;
    const double s = double(w->iMainImage->GetZoomIn()) / w->iMainImage->GetZoomOut();
    // An area 3 wide at zoom 1:8 gives 0.375, which is cut to 0 and raised to 1, so neither side
    // of the preview is ever asked for as zero.
    const int pw = std::max(1, int(area.width * s)), ph = std::max(1, int(area.height * s));
    PreviewBitmap = MakeFramePreview(writer_->FloatImage(), writer_->FloatMask(), writer_->Palette(), pw, ph);
    if (PreviewBitmap.isNull()) return false;
    // The frame is kept in design coordinates; Paint applies scroll and zoom on every draw, so a
    // change of view leaves Frame as it is.
    Frame.Lay(float(area.left), float(area.top), float(area.right), float(area.bottom));
    return true;
}

// ---- drawing ---------------------------------------------------------------------------

void TCtrlTFunc::Paint(QPainter& painter) {
    TMainImageForm* w = Window();
    if (PreviewBitmap.isNull() || !w || !w->iMainImage) return;
    const double s = double(w->iMainImage->GetZoomIn()) / w->iMainImage->GetZoomOut();
    const int ox = w->iMainImage->PositionX, oy = w->iMainImage->PositionY;
    auto screen = [&](const TPointF& p) { return QPointF((p.X - ox) * s, (p.Y - oy) * s); };
    const QPointF q0 = screen(Frame.Points[0]), q1 = screen(Frame.Points[1]), q3 = screen(Frame.Points[3]);
    // The preview's top-left to corner 0, top-right to corner 3, bottom-left to corner 1.
    const double pw = PreviewBitmap.width(), ph = PreviewBitmap.height();
    // Three corners fix the mapping, and corner 2 follows as q1 + q3 - q0. With a preview 100
    // wide, q0 at (10, 20) and q3 at (210, 20), the first pair is 2 and 0, so preview point (100,
    // 0) lands on (210, 20).
    const QTransform map((q3.x() - q0.x()) / pw, (q3.y() - q0.y()) / pw, (q1.x() - q0.x()) / ph,
                         (q1.y() - q0.y()) / ph, q0.x(), q0.y());
    painter.save();
    painter.setTransform(map);
    painter.drawImage(QPointF(0, 0), PreviewBitmap);
    painter.restore();
    // Drawn after the restore, since its points are already in screen pixels and its lines and
    // handles must not be stretched with the preview.
    DrawRectangle(painter, ox, oy, s);
}

void TCtrlTFunc::DrawRectangle(QPainter& painter, int originX, int originY, double zoom) const {
    QPointF at[9];
    for (int i = 0; i < 9; ++i)
        at[i] = QPointF((Frame.Points[i].X - originX) * zoom, (Frame.Points[i].Y - originY) * zoom);
    const int size = HandleSize(zoom);
    const QColor cyan(0, 255, 255);
    painter.save();
    QPen outline(cyan, 1, Qt::DashDotDotLine);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    QPolygon frame;
    for (int i = 0; i < 4; ++i) frame << QPoint(int(at[i].x()), int(at[i].y()));
    painter.drawPolygon(frame);
    painter.setPen(QPen(cyan, 1));
    for (const QPointF& p : at)
        painter.drawRect(QRect(int(p.x() - size / 2.0), int(p.y() - size / 2.0), size, size));
    const int cx = int(at[8].x()), cy = int(at[8].y());
    painter.drawLine(cx, cy - size, cx, cy + size);
    painter.drawLine(cx - size, cy, cx + size, cy);
    painter.restore();
}

// ---- input -----------------------------------------------------------------------------

bool TCtrlTFunc::MouseDown(const TToolMouse& mouse) {
    if (PreviewBitmap.isNull()) return false;
    // The frame starts from the last cursor and may replace it; the result is stored for
    // ImageCursor.
    int cursor = cursor_.value_or(platform::crDefault);
    Frame.MouseDown(mouse.button == mbRightButton, mouse.shift & Qt::ShiftModifier, float(mouse.x), float(mouse.y),
                    cursor);
    cursor_ = cursor;
    return false;
}

bool TCtrlTFunc::MouseMove(const TToolMouse& mouse) {
    if (PreviewBitmap.isNull()) return false;
    int cursor = cursor_.value_or(platform::crDefault);
    const bool moved = Frame.MouseMove(mouse.shift & Qt::ShiftModifier, float(mouse.x), float(mouse.y), cursor);
    cursor_ = cursor;
    if (moved) Repaint();
    return false;
}

bool TCtrlTFunc::MouseUp(const TToolMouse&) {
    Frame.MouseUp();
    return false;
}

void TCtrlTFunc::KeyDown(int& key, Qt::KeyboardModifiers) {
    // A and S are taken: the frame keeps the view's scale.
    if (key == 'A' || key == 'S') {
        key = 0;
        return;
    }
    if (key != vkReturn) return;
    // Enter is used up even when the checks below refuse the commit.
    key = 0;
    TMainImageForm* w = Window();
    if (!w || !w->WorkArea || !w->WorkArea->HasSelection() || PreviewBitmap.isNull()) return;
    if (Frame.CanDraw()) SetResultImageToCanvas();
}

void TCtrlTFunc::KeyUp(int&, Qt::KeyboardModifiers) {}

void TCtrlTFunc::PopupMenuClick(int command) {
    if (Frame.PopupMenuClick(command)) Repaint();
}

// ---- the commit ------------------------------------------------------------------------

bool TCtrlTFunc::SetResultImageToCanvas() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    double width = 0, height = 0;
    Frame.CheckExtention(writer_->Area.width, writer_->Area.height, width, height);
    const TUnionBitmap* design = w->Bitmap();
    // A result exactly as large as the design passes; one of 500.4 on a design 500 wide is
    // refused. The refusal leaves the tool running with its frame, so the user can make it
    // smaller.
    if (design->Width < width || design->Height < height) {
        platform::TMessageRequest box;
        box.type = platform::mtInformation;
        box.caption = QStringLiteral("Information");
        box.text = SectionText(texts_, 11, "The transformed image is larger than the design.");
        platform::PresentMessage(box);
        return false;
    }
    // The selection as it is now, by the display's rule for background pixels.
    if (!writer_->LoadWorkAreaRect() || !writer_->SetMoveCopyImage(FloatingDisplayMode())) return false;
    const TPointF* p = Frame.Points;
    // Corners 0, 1 and 3 go in the order Paint uses them, so the written pixels lie as the preview
    // showed them. Failure here ends the tool, while a failed lift above leaves it open.
    if (!writer_->MakeRotateImage({p[0].X, p[0].Y, p[1].X, p[1].Y, p[3].X, p[3].Y})) {
        PostExitMessage();
        return false;
    }
    if (!writer_->SymmetryMouseDown(Frame.MoveMode, true)) return false;
    // The tool ends after every completed commit.
    PostExitMessage();
    return true;
}

TToolDescriptor FreeTransformTool() {
    TToolDescriptor tool;
    tool.number = toolFreeTransform;
    tool.name = "FreeTransform";
    tool.start = TToolStart::Other;
    // Each run needs a new object, because ended_ is never set back to false.
    tool.maker = [] { return std::make_unique<TCtrlTFunc>(); };
    return tool;
}
