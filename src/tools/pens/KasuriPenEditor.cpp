// The kasuri pen's profile and crayon: the pen picture (the profile's upper
// half mirrored below it) edited by dragging its two inner points, the pen
// width and colour handed to the stroke, the crayon texture, and the tool
// window that shows the picture.
#include "tools/pens/KasuriForm.h"

#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "foundation/FormText.h"
#include "foundation/core/ShippedData.h"
#include "image/window/MainImageForm.h"
#include "tools/pens/PenManagerForm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The cardinal curve (tension one half) through four points, as cubic pieces.
void AddKasuriCurve(QPainterPath& path, const std::array<QPoint, 4>& p, bool start) {
    // The first half opens the path. The second half joins on with a line to its own first point,
    // so both halves form one outline.
    if (start)
        path.moveTo(p[0]);
    else
        path.lineTo(p[0]);
    for (int i = 0; i < 3; ++i) {
        // The neighbours are clamped at the ends, so the first piece uses p[0] as its own
        // predecessor and the last piece p[3] as its own successor.
        const QPointF before = p[std::size_t(std::max(i - 1, 0))], from = p[std::size_t(i)],
                      to = p[std::size_t(i + 1)], after = p[std::size_t(std::min(i + 2, 3))];
        // Each inner control point lies a sixth of the neighbours' span away. With (0,20), (90,8),
        // (162,0) the first piece gets (0,20) + (90,-12)/6 = (15,18). The QPointF operands keep
        // the fractions.
        path.cubicTo(from + (to - before) / 6.0, to - (after - from) / 6.0, to);
    }
}

// The sub-panel's picture: the dialog's pen picture, its mouse events the dialog's.
class TKasuriPenImage : public QWidget {
public:
    TKasuriPenImage(TKasuriForm* dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
        setObjectName(QStringLiteral("penImage"));
        // One column wider than the 180-pixel picture. The white fill in paintEvent covers that
        // column, and a click at x = 180, where the last profile point starts, still lands on the
        // widget.
        setFixedSize(181, 41);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // Drawn at the origin and unscaled, so widget positions are picture positions. The mouse
        // handlers depend on this.
        painter.drawImage(0, 0, dialog_->PenPicture());
    }
    void mousePressEvent(QMouseEvent* e) override { Forward(e, &TKasuriForm::penImageMouseDown); }
    void mouseMoveEvent(QMouseEvent* e) override { Forward(e, &TKasuriForm::penImageMouseMove); }
    void mouseReleaseEvent(QMouseEvent* e) override { Forward(e, &TKasuriForm::penImageMouseUp); }

private:
    // The handler changes the dialog's state and redraws its picture first, and only then is this
    // widget asked to repaint. Without mouse tracking, Qt sends moves only while a button is held.
    void Forward(QMouseEvent* e, void (TKasuriForm::*handler)(int, int)) {
        const QPoint p = e->position().toPoint();
        (dialog_->*handler)(p.x(), p.y());
        update();
    }
    TKasuriForm* dialog_;
};

} // namespace

// Sets the starting profile from the picture's size, in whole pixels. A 180 x 41 picture gives
// (0,20), (90,8), (162,0) and (180,20). Both end points lie on the middle line, about which
// DrawPen mirrors the rest.
void TKasuriForm::InitPenPoints() {
    const int w = penPicture_.width(), h = penPicture_.height();
    PenPoints = {QPoint(0, h / 2), QPoint(w / 2, h / 5), QPoint(w * 9 / 10, 0), QPoint(w, h / 2)};
}

// Rebuilds the whole picture from PenPoints: white ground, crayon texture if in use, outline, then
// the point markers on top. Call it after any change to the points, the selection, NormalPen or
// the preview, since the picture does not follow them by itself.
void TKasuriForm::DrawPen() {
    if (penPicture_.isNull())
        return;
    const std::array<QPoint, 4>& p = PenPoints;
    // Reflects about the height of the first point. With that at y = 20, a point at y = 8 lands at
    // 2 * 20 - 8 = 32.
    const auto mirror = [&](const QPoint& q) { return QPoint(q.x(), 2 * p[0].y() - q.y()); };
    QPainterPath path;
    // Winding fill keeps an area that the outline circles twice in the same direction inside the
    // shape. The default odd-even rule would leave a hole there.
    path.setFillRule(Qt::WindingFill);
    AddKasuriCurve(path, p, true);
    // The lower half runs backwards, from the mirrored last point to the first, so the outline
    // ends where it began.
    AddKasuriCurve(path, {mirror(p[3]), mirror(p[2]), mirror(p[1]), p[0]}, false);
    penPicture_.fill(Qt::white);
    if (!NormalPen && !crayonPreview_.isNull()) {
        // The crayon texture shows inside the pen's outline.
        QImage shape(penPicture_.size(), QImage::Format_RGB32);
        shape.fill(Qt::white);
        QPainter fill(&shape);
        fill.fillPath(path, Qt::black);
        fill.end();
        // The filled shape serves as a mask: where it is not white, the texture pixel replaces the
        // picture's. Rows are read as 32-bit pixels, so the picture must have such a format, and
        // the preview must be as large as the picture.
        for (int y = 0; y < shape.height(); ++y) {
            const QRgb* s = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
            const QRgb* c = reinterpret_cast<const QRgb*>(crayonPreview_.constScanLine(y));
            QRgb* out = reinterpret_cast<QRgb*>(penPicture_.scanLine(y));
            for (int x = 0; x < shape.width(); ++x)
                if ((s[x] & 0xFFFFFF) != 0xFFFFFF)
                    out[x] = c[x];
        }
    }
    QPainter painter(&penPicture_);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawPath(path);
    for (int i = 0; i < 4; ++i) {
        // A selection of 0 means no point is selected, so the first point is never drawn red.
        painter.setPen(QPen(SelectedPenPoint != 0 && i == SelectedPenPoint ? Qt::red : Qt::black, 1));
        painter.drawRect(p[std::size_t(i)].x() - 3, p[std::size_t(i)].y() - 3, 5, 5);
    }
    painter.end();
    if (subForm_)
        subForm_->GetImage();
}

// Hands the profile to the engine. Dragging in the picture alters only PenPoints and the picture,
// so the stroke takes the new shape through this call. The width comes from the pen manager and is
// raised to at least 1.
void TKasuriForm::SetPenPoints() {
    if (!KasuriValid || !kasuri_)
        return;
    PenWidth = std::max(manager_->PenObject().GetCurrentWidth(), 1);
    kasuri_->SetPenPoints(PenPoints.data(), 4, PenWidth);
}

void TKasuriForm::SetPenColor() {
    if (!KasuriValid || !kasuri_)
        return;
    PenColorIndex = manager_->PenColorIndex() & 0xFF;
    const TPalette* palette = ImageForm() ? ImageForm()->Palette.get() : nullptr;
    // Without a design or a palette the colour falls back to 0, which is black.
    const std::uint32_t ref = palette ? palette->GetColor(PenColorIndex) : 0;  // red lowest
    // Swaps the red and blue bytes and keeps green: 0x112233 from the palette becomes 0x332211.
    PenColor = (ref & 0xFF) << 16 | (ref & 0xFF00) | ((ref >> 16) & 0xFF);
    kasuri_->SetColor(PenColor, PenColorIndex);
    // The preview is painted in PenColor, so it has to be made again once the colour is set.
    if (!NormalPen) {
        MakeCrayonBitmap();
        ChangeCrayonPen();
    }
}

void TKasuriForm::MakeCrayonBitmap() {
    if (!KasuriValid || !kasuri_ || kasuri_->ControlPoints.empty())
        return;
    // The generator starts afresh from CrayonSeed here and in ChangeCrayonPen, instead of running
    // on from one texture to the next.
    TStrokeRandom random(CrayonSeed);
    kasuri_->MakeCrayonTexture({CrayonLevel, CrayonDabSize}, random);
}

// Makes the picture's own crayon preview, apart from the engine's texture, at exactly the size of
// the pen picture as DrawPen needs. It ends in DrawPen, so callers see the new texture at once.
void TKasuriForm::ChangeCrayonPen() {
    const int w = penPicture_.width(), h = penPicture_.height();
    crayonPreview_ = QImage(w, h, QImage::Format_RGB32);
    crayonPreview_.fill(Qt::white);
    TStrokeRandom random(CrayonSeed);
    const std::vector<std::uint8_t> dabs = TKasuri::CrayonDabs(w, h, w, h / 2, {CrayonLevel, CrayonDabSize}, random);
    const QRgb pen = qRgb(int((PenColor >> 16) & 0xFF), int((PenColor >> 8) & 0xFF), int(PenColor & 0xFF));
    // The dabs are one byte per pixel, row after row: at width 180, pixel (5,2) is entry 2 * 180 +
    // 5 = 365. An empty result leaves the preview white.
    for (int y = 0; y < h && !dabs.empty(); ++y)
        for (int x = 0; x < w; ++x)
            if (dabs[std::size_t(y) * std::size_t(w) + std::size_t(x)])
                crayonPreview_.setPixel(x, y, pen);
    DrawPen();
}

void TKasuriForm::CrayonOptionEnabled(bool on) {
    lbDensity->setEnabled(on);
    rzseDensity->setEnabled(on);
    tbrCrayon->setEnabled(on);
    if (subForm_)
        subForm_->tbrCrayon->setEnabled(on);
}

void TKasuriForm::penImageMouseDown(int x, int y) {
    // The first point of the profile cannot be picked. The last one can be and turns red, but
    // penImageMouseMove moves only points 1 and 2. Where markers overlap, the lower index wins.
    for (int i = 1; i <= 3; ++i) {
        const QPoint& p = PenPoints[std::size_t(i)];
        if (p.x() - 3 < x && x < p.x() + 3 && p.y() - 3 < y && y < p.y() + 3) {
            SelectedPenPoint = i;
            PenPointDragging = true;
            DrawPen();
            return;
        }
    }
}

void TKasuriForm::penImageMouseMove(int x, int y) {
    const int w = penPicture_.width(), h = penPicture_.height();
    // A position outside the upper half is ignored, not clamped, so the point stays at its last
    // accepted place. In a 180 x 41 picture x may be 1 to 179 and y 1 to 19.
    if (!(0 < x && x < w && 0 < y && y < h / 2) || !PenPointDragging || (SelectedPenPoint != 1 && SelectedPenPoint != 2))
        return;
    // The inner points keep a tenth of the picture from its ends.
    if (SelectedPenPoint == 2)
        x = std::min(x, int(w - w * 0.1));
    else
        x = std::max(x, int(w * 0.1));
    PenPoints[std::size_t(SelectedPenPoint)] = QPoint(x, y);
    DrawPen();
}

void TKasuriForm::penImageMouseUp(int x, int y) {
    // The release position counts as a last move, so it must be handled before the drag flag and
    // the selection are cleared.
    if (PenPointDragging && (SelectedPenPoint == 1 || SelectedPenPoint == 2))
        penImageMouseMove(x, y);
    PenPointDragging = false;
    SelectedPenPoint = 0;
    DrawPen();
}

void TKasuriForm::rzcbCrayonClick() {
    if (rzcbCrayon->isChecked()) {
        NormalPen = false;
        CrayonOptionEnabled(true);
        if (KasuriValid && kasuri_) {
            // The engine's texture is made before the engine is switched to the crayon pen.
            MakeCrayonBitmap();
            kasuri_->SetNormalPen(false);
        }
        // Whole-number division: a maximum of 100 gives 33. The preview is remade explicitly below
        // because a slider already at that value emits no change.
        tbrCrayon->setValue(tbrCrayon->maximum() / 3);
        ChangeCrayonPen();
    } else {
        NormalPen = true;
        CrayonOptionEnabled(false);
        if (KasuriValid && kasuri_)
            kasuri_->SetNormalPen(true);
    }
    DrawPen();
    RepaintImage();
}

void TKasuriForm::tbrCrayonChange() {
    // Returning when the level is unchanged ends the exchange between the two sliders. CrayonLevel
    // is therefore stored before the tool window's slider is set.
    if (busy_ || tbrCrayon->value() == CrayonLevel)
        return;
    CrayonLevel = tbrCrayon->value();
    if (subForm_ && subForm_->tbrCrayon->value() != CrayonLevel)
        subForm_->tbrCrayon->setValue(CrayonLevel);
    if (!NormalPen) {
        MakeCrayonBitmap();
        ChangeCrayonPen();
    }
    RepaintImage();
}

void TKasuriForm::rzseDensityChange() {
    CrayonDabSize = std::clamp(rzseDensity->value(), 1, 5);
    if (!NormalPen) {
        MakeCrayonBitmap();
        ChangeCrayonPen();
    }
    RepaintImage();
    rzbtOK->setFocus();
}

void TKasuriForm::rzbtApplyPenClick() {
    // The new profile and width must reach the engine before the crayon texture is made again and
    // the design repainted.
    SetPenPoints();
    if (!NormalPen) {
        MakeCrayonBitmap();
        ChangeCrayonPen();
    }
    RepaintImage();
    rzbtOK->setFocus();
}

// --- the pen picture's tool window ---

TKasuriSubForm::TKasuriSubForm(TKasuriForm* dialog, QWidget* parent)
    : QWidget(parent, Qt::Tool), dialog_(dialog) {
    setObjectName(QStringLiteral("KasuriSubForm"));
    LoadProgramTexts(strings_, QStringLiteral("Kasuri_sub"));
    const auto text = [this](int index, const char* fallback) {
        return FormText(strings_, index, QString::fromUtf8(fallback));
    };
    setWindowTitle(text(0, "Kasuri pen"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(text(1, "Preview"), this);
    group->setObjectName(QStringLiteral("gbCrayon"));
    auto* inner = new QVBoxLayout(group);
    penImage = new TKasuriPenImage(dialog, group);
    inner->addWidget(penImage);
    layout->addWidget(group);
    tbrCrayon = new QSlider(Qt::Horizontal, this);
    tbrCrayon->setObjectName(QStringLiteral("tbrCrayon"));
    tbrCrayon->setRange(0, 100);
    // The slider starts from the dialog's present level and mode, as the crayon may already be on
    // when this window is created. The dialog must outlive the window, whose buttons and picture
    // use it through a plain pointer.
    tbrCrayon->setValue(dialog->CrayonLevel);
    tbrCrayon->setEnabled(!dialog->NormalPen);
    layout->addWidget(tbrCrayon);
    auto* buttons = new QHBoxLayout;
    rzbtApplyPen = new QPushButton(text(4, "Pen Apply"), this);
    rzbtApplyPen->setObjectName(QStringLiteral("rzbtApplyPen"));
    rzbtOK = new QPushButton(text(5, "Apply"), this);
    rzbtOK->setObjectName(QStringLiteral("rzbtOK"));
    rzbtCancel = new QPushButton(text(6, "Cancel"), this);
    rzbtCancel->setObjectName(QStringLiteral("rzbtCancel"));
    for (QPushButton* b : {rzbtApplyPen, rzbtOK, rzbtCancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    ApplyDefaultFont(this);
    connect(rzbtApplyPen, &QPushButton::clicked, this, [this] {
        dialog_->rzbtApplyPenClick();
        GetImage();
    });
    connect(rzbtOK, &QPushButton::clicked, this, [this] { dialog_->Run(); });
    connect(rzbtCancel, &QPushButton::clicked, this, [this] { dialog_->Cancel(); });
    // The crayon level changes when the slider is let go.
    connect(tbrCrayon, &QSlider::sliderReleased, this, [this] {
        // The level goes through the dialog's slider because tbrCrayonChange reads its value from
        // there.
        dialog_->tbrCrayon->setValue(tbrCrayon->value());
        GetImage();
    });
}

void TKasuriSubForm::GetImage() {
    if (penImage)
        penImage->update();
}
