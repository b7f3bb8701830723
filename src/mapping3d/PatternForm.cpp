// The fabric pattern view: groups and grids stepped through, the fabric
// reduced, and the fitting point picked on it.
#include "mapping3d/PatternForm.h"

#include "colour/ColorRefQt.h"
#include "image/SvBitmap.h"
#include "image/window/MainImageForm.h"
#include "mapping3d/Menu3DForm.h"
#include "mapping3d/core/HlsForm.h"

#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

// Both handlers report positions in label pixels, which are reduced fabric pixels; the form
// multiplies by Divisor() to get back to fabric pixels.
void TPatternImage::mousePressEvent(QMouseEvent* event) { Q_EMIT Pressed(event->position().toPoint()); }
void TPatternImage::mouseMoveEvent(QMouseEvent* event) { Q_EMIT Moved(event->position().toPoint()); }

void TPatternImage::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    // A negative x marks that there is no cross, the state at construction and after each
    // ShowFabric.
    if (Cross.x() < 0) return;
    QPainter painter(this);
    painter.setPen(QPen(CrossColour, 2));
    painter.drawLine(Cross + QPoint(0, -5), Cross + QPoint(0, 4));
    painter.drawLine(Cross + QPoint(-5, 0), Cross + QPoint(4, 0));
}

// Builds the widgets and routes each button and image signal to its handler. The tool is held by
// reference, so it must outlive the form's use of it.
TPatternForm::TPatternForm(TMenu3DForm& tool, QWidget* owner) : QWidget(owner, Qt::Tool), tool_(tool) {
    setObjectName("PatternForm");
    setWindowTitle(QStringLiteral("PatternForm"));
    resize(429, 471);
    auto* column = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        return b;
    };
    auto field = [&](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    sbGropuPre = button("sbGropuPre", "<-");
    stGroupIndex = field("stGroupIndex");
    sbGroupNext = button("sbGroupNext", "->");
    sbGridPre = button("sbGridPre", "<-");
    stGridIndex = field("stGridIndex");
    sbGridNext = button("sbGridNext", "->");
    sbZoomIn = button("sbZoomIn", "+");
    stZoom = field("stZoom");
    sbZoomOut = button("sbZoomOut", "-");
    shPoint = button("shPoint", QString());
    shPoint->setFixedSize(27, 9);
    bar->addWidget(new QLabel(tr("Group"), this));
    // The casts give the braced list one element type; a label and a button pointer together would
    // not deduce.
    for (QWidget* w : {static_cast<QWidget*>(sbGropuPre), static_cast<QWidget*>(stGroupIndex), static_cast<QWidget*>(sbGroupNext)})
        bar->addWidget(w);
    bar->addWidget(new QLabel(tr("Grid"), this));
    for (QWidget* w : {static_cast<QWidget*>(sbGridPre), static_cast<QWidget*>(stGridIndex), static_cast<QWidget*>(sbGridNext)})
        bar->addWidget(w);
    bar->addWidget(new QLabel(tr("Zoom"), this));
    for (QWidget* w : {static_cast<QWidget*>(sbZoomIn), static_cast<QWidget*>(stZoom), static_cast<QWidget*>(sbZoomOut),
                       static_cast<QWidget*>(shPoint)})
        bar->addWidget(w);
    column->addLayout(bar);
    auto* scroll = new QScrollArea(this);
    Image = new TPatternImage(scroll);
    Image->setObjectName("Image");
    // Tracking delivers move events with no button held, so the position panel follows the bare
    // pointer.
    Image->setMouseTracking(true);
    scroll->setWidget(Image);
    column->addWidget(scroll, 1);
    auto* status = new QStatusBar(this);
    for (int i = 0; i < 3; ++i) {
        Panels[std::size_t(i)] = new QLabel(this);
        Panels[std::size_t(i)]->setMinimumWidth(i == 0 ? 120 : 100);
        status->addWidget(Panels[std::size_t(i)]);
    }
    column->addWidget(status);
    stZoom->setText("1");
    connect(sbGropuPre, &QToolButton::clicked, this, [this] { sbGroupSelectClick(false); });
    connect(sbGroupNext, &QToolButton::clicked, this, [this] { sbGroupSelectClick(true); });
    connect(sbGridPre, &QToolButton::clicked, this, [this] { sbGridSelectClick(false); });
    connect(sbGridNext, &QToolButton::clicked, this, [this] { sbGridSelectClick(true); });
    // Zooming in passes false because the argument means "reduce further": it lowers ZoomStep
    // towards full size.
    connect(sbZoomIn, &QToolButton::clicked, this, [this] { sbZoomClick(false); });
    connect(sbZoomOut, &QToolButton::clicked, this, [this] { sbZoomClick(true); });
    connect(shPoint, &QToolButton::clicked, this, [this] { shPointMouseDown(); });
    connect(Image, &TPatternImage::Pressed, this, [this](QPoint at) { ImageMouseDown(at); });
    // The hover position is shown in fabric pixels: at 1/4, label pixel (10, 20) reads (40, 80).
    connect(Image, &TPatternImage::Moved, this, [this](QPoint at) {
        Panels[1]->setText(QStringLiteral("(%1, %2)").arg(at.x() * Divisor()).arg(at.y() * Divisor()));
    });
    const TData3D* data = MainImageForm ? MainImageForm->Data3D.get() : nullptr;
    // Without data the colour is 0xFF, which is red here because a colour reference keeps red in
    // its lowest byte.
    Image->CrossColour = FromColorRef(data ? data->FittingPointColor : 0xFF);
    shPoint->setStyleSheet(QStringLiteral("background: %1").arg(Image->CrossColour.name()));
}

// Rebuilds the whole view from the fabric at the current ZoomStep, which must stay within 1 to 5
// to index the texts: step 3 shows "1/4" and gives divisor 4.
void TPatternForm::ShowFabric(const TSvBitmap* fabric) {
    static const char* texts[] = {"1", "1/2", "1/4", "1/8", "1/16"};
    stZoom->setText(QLatin1String(texts[ZoomStep - 1]));
    const int d = Divisor();
    // The cross is kept in pixels of the previous view, so it would sit in the wrong place after a
    // change of fabric or reduction. Only the mark goes; the point stored in the data stays.
    Image->Cross = QPoint(-1, -1);
    // The null test must come first. The divisions are whole: a fabric 10 pixels wide at 1/16
    // gives width 0, and no image can be made of it.
    if (!fabric || fabric->Width / d == 0 || fabric->Height / d == 0) {
        // Nothing to show, or reduced to nothing: the view is empty.
        Image->setPixmap(QPixmap());
        return;
    }
    // Every d-th pixel of every d-th row, shown in display colours.
    const int w = fabric->Width / d, h = fabric->Height / d;
    // Leftover columns and rows are dropped: a width of 430 at 1/4 gives 107 view pixels, the last
    // one taken from fabric column 424.
    QImage view(w, h, QImage::Format_RGB888);
    std::vector<std::uint8_t> hls(std::size_t(w) * 3), bgr(std::size_t(w) * 3);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = fabric->ScanLine(y * d);
        // Pixels are three bytes, so view pixel 5 at divisor 4 comes from bytes 60 to 62 of the
        // fabric row.
        for (int x = 0; x < w; ++x) std::copy(row + 3 * x * d, row + 3 * x * d + 3, hls.begin() + 3 * x);
        RowFromHls(hls.data(), bgr.data(), w);
        // The target row is asked for each time because QImage pads its rows to a multiple of four
        // bytes, so w * 3 is not always the stride.
        std::uint8_t* out = view.scanLine(y);
        for (int x = 0; x < w; ++x) {
            // The converted row has blue first while Format_RGB888 wants red first, so the outer
            // two bytes change places.
            out[3 * x] = bgr[3 * x + 2];
            out[3 * x + 1] = bgr[3 * x + 1];
            out[3 * x + 2] = bgr[3 * x];
        }
    }
    Image->setPixmap(QPixmap::fromImage(view));
    // The scroll area does not resize its widget by itself. Label and picture must be the same
    // size for mouse positions to equal view pixels.
    Image->resize(w, h);
    Panels[2]->setText(QStringLiteral("Fabric Size :%1 X %2").arg(fabric->Width).arg(fabric->Height));
}

void TPatternForm::ShowGroupGridNumber() {
    // sbZoomClick reads this text back to find the shown group, so it has to stay a plain number
    // counted from 1.
    stGroupIndex->setText(QString::number(tool_.GetGroupIndex() + 1));
    stGridIndex->setText(QString::number(tool_.GetGridIndex() + 1));
}

void TPatternForm::ShowPickedPoint() {
    const TData3D* data = MainImageForm ? MainImageForm->Data3D.get() : nullptr;
    const int k = tool_.GetGridIndex();
    // With no data or a grid index out of range, the panel keeps its previous text.
    if (!data || k < 0 || k >= kMaxGrids3D) return;
    const QPoint p = data->PatternFittingPoints[std::size_t(k)];
    Panels[0]->setText(QStringLiteral("Select Point : (%1, %2)").arg(p.x()).arg(p.y()));
}

// Moves one group forward or back, wrapping round the eight groups, and makes the first grid of
// the new group current.
void TPatternForm::sbGroupSelectClick(bool next) {
    const TData3D* data = MainImageForm ? MainImageForm->Data3D.get() : nullptr;
    if (!data) return;
    // Adding 7 steps back without a negative remainder: from group 0 it gives 7, from group 3 it
    // gives 10 % 8 = 2.
    const int g = (tool_.GetGroupIndex() + (next ? 1 : 7)) % 8;
    const TFabricGroup& group = data->Groups[std::size_t(g)];
    // A group without fabric or grids is not stepped onto.
    if (group.Fabric < 1 || data->GroupGrids[std::size_t(g)].Count < 1) return;
    // Group and grid are both set before ViewGrid, and ShowPickedPoint reads the grid index back
    // from the tool, so it has to follow them.
    tool_.SetGroupIndex(g);
    tool_.SetGridIndex(data->GroupGrids[std::size_t(g)].Grid[0]);
    tool_.ViewGrid(tool_.GetGridIndex());
    ShowPickedPoint();
    // These buttons change only on a completed step; a refused step leaves them matching the group
    // still current.
    const bool several = data->GroupGrids[std::size_t(g)].Count >= 2;
    sbGridNext->setEnabled(several);
    sbGridPre->setEnabled(several);
}

// The tool's grid index counts over all grids, not within the group, so the step first finds its
// position in the group's list. With grids 2, 5, 7 and 5 current, next gives 7; a further next
// reaches position 3 and is refused.
void TPatternForm::sbGridSelectClick(bool next) {
    const TData3D* data = MainImageForm ? MainImageForm->Data3D.get() : nullptr;
    const int g = tool_.GetGroupIndex();
    if (!data || g < 0 || g >= 8) return;
    const TGroupGrids& list = data->GroupGrids[std::size_t(g)];
    if (list.Count < 2) return;
    int position = -1;
    for (int i = 0; i < list.Count; ++i)
        if (list.Grid[std::size_t(i)] == tool_.GetGridIndex()) position = i;
    const int to = position + (next ? 1 : -1);
    // No wrap at either end; a grid not in the list stays.
    if (position < 0 || to < 0 || to >= list.Count) return;
    tool_.SetGridIndex(list.Grid[std::size_t(to)]);
    tool_.ViewGrid(tool_.GetGridIndex());
    ShowPickedPoint();
}

// Moves ZoomStep by one within 1 to 5, that is divisors 1 to 16, and redraws the group's fabric.
void TPatternForm::sbZoomClick(bool out) {
    const int before = ZoomStep;
    ZoomStep = out ? std::min(ZoomStep + 1, 5) : std::max(ZoomStep - 1, 1);
    // At either end nothing is redrawn, since ShowFabric would remove the cross for no change.
    if (ZoomStep == before) return;
    const TData3D* data = MainImageForm ? MainImageForm->Data3D.get() : nullptr;
    // The group comes from the label, not from the tool. Text that is no number converts to 0,
    // gives g = -1 and so empties the view.
    const int g = stGroupIndex->text().toInt() - 1;
    ShowFabric(data && g >= 0 && g < 8 ? data->Groups[std::size_t(g)].FabricBitmap : nullptr);
}

// Stores the pressed point for the current grid in fabric pixels: at 1/8 a press on (12, 5) is
// kept as (96, 40). Reduced views therefore pick only multiples of the divisor.
void TPatternForm::ImageMouseDown(QPoint at) {
    TData3D* data = MainImageForm ? MainImageForm->Data3D.get() : nullptr;
    const int k = tool_.GetGridIndex();
    const int d = Divisor();
    // The panel shows the press even when the check below finds no grid to store it for.
    Panels[0]->setText(QStringLiteral("(%1, %2)").arg(at.x() * d).arg(at.y() * d));
    if (!data || k < 0 || k >= kMaxGrids3D) return;
    data->PatternFittingPoints[std::size_t(k)] = QPoint(at.x() * d, at.y() * d);
    // The cross stays in label pixels, as paintEvent draws it, unlike the stored point.
    Image->Cross = at;
    Image->update();
}

void TPatternForm::shPointMouseDown() {
    TData3D* data = MainImageForm ? MainImageForm->Data3D.get() : nullptr;
    if (!data) return;
    // Red, blue, yellow, fuchsia, green, black, and red again; any other colour steps to red.
    static const std::uint32_t cycle[] = {0x0000FF, 0xFF0000, 0x00FFFF, 0xFF00FF, 0x008000, 0x000000};
    // Starting at 0 is what sends an unlisted colour to red; black, at i = 5, reaches it through
    // (5 + 1) % 6 = 0.
    int next = 0;
    for (int i = 0; i < 6; ++i)
        if (cycle[i] == data->FittingPointColor) next = (i + 1) % 6;
    data->FittingPointColor = cycle[next];
    Image->CrossColour = FromColorRef(cycle[next]);
    shPoint->setStyleSheet(QStringLiteral("background: %1").arg(Image->CrossColour.name()));
    // MainImageForm needs no test of its own here, because data can only be non-null when the form
    // exists.
    if (MainImageForm->iMainImage) MainImageForm->iMainImage->Invalidate();
}
