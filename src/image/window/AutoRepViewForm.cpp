/*
 * Tiles the active design's repeat unit over a tool window. ReDrawImage does the work: it reads
 * the unit from the design window, scales it by ZoomStep, paints the tiles into a picture the size
 * of the view and stores that as Shown, which the view's paint event merely copies to the screen.
 * Showing, resizing and zooming all go through it, so Shown follows the view's size and zoom.
 * Closing is put off to the event loop and goes through the design window when there is one. The
 * global pointer is cleared when the form it names is destroyed.
 */
#include "image/window/core/AutoRepViewSettings.h"
#include "foundation/FormText.h"
#include "foundation/KeyFocus.h"
#include "image/window/AutoRepViewForm.h"
#include "controls/core/TileShortfallNotice.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/ScreenPlace.h"
#include "image/window/MainImageForm.h"
#include "platform/Paths.h"
#include "tools/repeat/core/RepeatViewTiles.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TAutoRepViewForm* AutoRepViewForm = nullptr;

namespace {

// An empty path means there is no settings folder; reading then places the window without a
// remembered position, and writing does nothing.
QString IniPath() {
    return SettingsDir.isEmpty() ? QString() : platform::JoinPath(SettingsDir, QStringLiteral("AutoRepView.ini"));
}

// The unit of the design as the layers compose it, or null when it cannot be read.
QImage UnitImage(TMainImageForm& w) {
    const TTileRect u = w.RepeatTile;
    if (u.Width() <= 0 || u.Height() <= 0) return {};
    std::unique_ptr<TUnionBitmap> composed;
    TUnionBitmap* source = w.Bitmap();
    // With several layers the pixels come from a composed copy, which `composed` owns until the
    // function returns; `source` only points into it. A single layer is read straight from the
    // design's bitmap.
    if (w.LayerCount() > 1) {
        composed = w.Composition();
        source = composed.get();
    }
    if (!source || !source->IsCreated()) return {};
    const bool indexed = source->BitsPerPixel == 8;
    QImage unit(u.Width(), u.Height(), indexed ? QImage::Format_Indexed8 : QImage::Format_BGR888);
    if (unit.isNull()) return {};
    if (indexed) {
        // An indexed picture holds only palette indices, so it needs the design's 256 colours as
        // its table before it can be drawn.
        platform::RGBQUAD colours[256];
        source->GetColors(0, 256, colours);
        QList<QRgb> table;
        for (const platform::RGBQUAD& c : colours) table.push_back(qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue));
        unit.setColorTable(table);
    }
    // The picture's own row length is passed because QImage pads rows to 4 bytes: a 24-bit unit 5
    // pixels wide has 15 bytes of colour in a row of 16.
    if (!source->ReadRowSegment(unit.bits(), int(unit.bytesPerLine()), u)) return {};
    return unit;
}

} // namespace

TAutoRepViewForm::TAutoRepViewForm(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowCloseButtonHint) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("AutoRepViewForm"));
    // A second window of its gesture: Esc closes it, as it does a dialog.
    setProperty(kClosesOnEscapeProperty, true);
    // Closing must not delete the form by itself, since closeEvent arranges the deletion later.
    setAttribute(Qt::WA_DeleteOnClose, false);
    strings_.LoadSection(BinDir, LanguageName, QStringLiteral("viewform"));
    setWindowTitle(QStringLiteral("Repeat View"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setFixedHeight(34);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(5, 3, 5, 3);
    sbZoomOut = new QToolButton(bar);
    sbZoomOut->setObjectName(QStringLiteral("sbZoomOut"));
    sbZoomOut->setText(QStringLiteral("-"));
    stZoom = new QLabel(QStringLiteral("1"), bar);
    stZoom->setObjectName(QStringLiteral("stZoom"));
    stZoom->setAlignment(Qt::AlignCenter);
    stZoom->setFrameShape(QFrame::Panel);
    stZoom->setFrameShadow(QFrame::Sunken);
    stZoom->setStyleSheet(QStringLiteral("background: white"));
    sbZoomIn = new QToolButton(bar);
    sbZoomIn->setObjectName(QStringLiteral("sbZoomIn"));
    sbZoomIn->setText(QStringLiteral("+"));
    // The design window's own hints for its zoom buttons.
    TStringTable designTexts;
    designTexts.LoadSection(BinProductDir, LanguageName, QStringLiteral("MainImage"));
    sbZoomOut->setToolTip(FormText(designTexts, 1, QStringLiteral("Zoom out")));
    sbZoomIn->setToolTip(FormText(designTexts, 0, QStringLiteral("Zoom in")));
    for (QWidget* child : {static_cast<QWidget*>(sbZoomOut), static_cast<QWidget*>(stZoom),
                           static_cast<QWidget*>(sbZoomIn)}) {
        child->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        row->addWidget(child);
    }
    // The number passed is the tag sbZoomClick tests: 0 for out, 1 for in.
    connect(sbZoomOut, &QToolButton::clicked, this, [this] { sbZoomClick(0); });
    connect(sbZoomIn, &QToolButton::clicked, this, [this] { sbZoomClick(1); });
    outer->addWidget(bar);
    // The view paints what ReDrawImage made.
    class TView : public QWidget {
    public:
        TView(TAutoRepViewForm* form) : QWidget(form), form_(form) { setCursor(Qt::CrossCursor); }

    protected:
        void paintEvent(QPaintEvent*) override {
            QPainter p(this);
            p.fillRect(rect(), Qt::white);
            // Drawn unscaled from the corner, as Shown was made at the view's size; before the
            // first successful redraw there is only white.
            if (!form_->Shown.isNull()) p.drawImage(0, 0, form_->Shown);
        }

    private:
        TAutoRepViewForm* form_;
    };
    Image = new TView(this);
    Image->setObjectName(QStringLiteral("Image"));
    outer->addWidget(Image, 1);
    ReadIniFile();
}

void TAutoRepViewForm::ReadIniFile() {
    const QString path = IniPath();
    // Where it was closed when that place is free, else beside the work; never taller than the work band.
    std::optional<QPoint> last;
    if (!path.isEmpty()) last = TAutoRepViewSettings::ReadPlace(path, QPoint(0, 0));
    PlaceBesideWork(*this, QSize(621, 847), last);
}

TAutoRepViewForm::~TAutoRepViewForm() {
    // Compared first, so that destroying one form does not clear a pointer that already names
    // another or none.
    if (AutoRepViewForm == this) AutoRepViewForm = nullptr;
}

void TAutoRepViewForm::WriteIniFile() {
    const QString path = IniPath();
    if (path.isEmpty()) return;
    TAutoRepViewSettings::WritePlace(path, pos());
}

void TAutoRepViewForm::sbZoomClick(int tag) {
    // ZoomStep stays within -4 to 0; a click at either end changes neither the label nor the
    // picture.
    if (tag == 1 ? ZoomStep >= 0 : ZoomStep <= -4) return;
    ZoomStep += tag == 1 ? 1 : -1;
    // The step is a power of two: -2 gives 1 << 2, shown as 1/4, and -4 gives 1/16.
    stZoom->setText(ZoomStep == 0 ? QStringLiteral("1") : QStringLiteral("1/%1").arg(1 << -ZoomStep));
    ReDrawImage();
}

void TAutoRepViewForm::ReDrawImage() {
    LOG_SCOPE("");
    TMainImageForm* w = MainImageForm;
    const QSize view = Image->size();
    // Without a design window, a shown repeat or a view with some area there is nothing to tile,
    // and Shown keeps its last picture.
    if (!w || !w->RepeatShown() || view.isEmpty()) return;
    const TRepeatViewScale scale =
        ScaleRepeatView(w->RepeatWidth, w->RepeatHeight, w->HorzDivide, w->VertDivide, ZoomStep);
    const QImage unit = UnitImage(*w);
    QImage shown(view, QImage::Format_RGB32);
    // A null unit stands for every failure in UnitImage, an empty repeat tile or unreadable rows
    // included, and each is reported as a memory shortfall.
    if (unit.isNull() || shown.isNull()) {
        // Told, not left showing the old picture.
        tilecache::NoteShortfall(tilecache::TShortOf::Memory);
        NoteShortfallsAfterPaint();
        return;
    }
    shown.fill(Qt::white);
    {
        // The inner block ends the painter before `shown` is moved away, as a painter must not
        // outlive its picture.
        QPainter p(&shown);
        // Each tile the whole unit at the scaled size, nearest pixels.
        const QImage scaled = unit.scaled(std::max(scale.width, 1), std::max(scale.height, 1));
        for (const TRepeatViewTile& t : RepeatViewTiles(w->RepeatKind, scale, view.width(), view.height()))
            p.drawImage(t.x, t.y, scaled);
    }
    Shown = std::move(shown);
    // repaint draws at once where update would only queue it, so the paint has run before the
    // shortfalls are noted.
    Image->repaint();
    NoteShortfallsAfterPaint();
}

void TAutoRepViewForm::closeEvent(QCloseEvent* event) {
    // The window goes after its close has been handled.
    event->ignore();
    // The zero timer fires once control is back in the event loop. The lambda captures nothing and
    // reads the globals at that moment, so it does not touch a form that was destroyed in between.
    QTimer::singleShot(0, [] {
        if (MainImageForm) {
            MainImageForm->CloseAutoRepView();
        } else if (AutoRepViewForm) {
            AutoRepViewForm->deleteLater();
            AutoRepViewForm = nullptr;
        }
    });
}

void TAutoRepViewForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Shown fits one view size only, so a new size needs a new tiling.
    ReDrawImage();
}

void TAutoRepViewForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ReDrawImage();
}
