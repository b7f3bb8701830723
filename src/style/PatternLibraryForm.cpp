#include "style/PatternLibraryForm.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace {
// The template thumbnail of the window's layout: caption, panel, picture, size caption.
const QRect kNumberTemplate(3, 4, 75, 13);
const QRect kPanelTemplate(7, 19, 74, 89);
const QRect kImageTemplate(2, 2, 66, 81);
const QRect kSizeTemplate(3, 110, 75, 14);
constexpr int kRowHeight = 13 + 89 + 14 + 9;

QRect InCell(const QRect& t, int i) {
    const TPatternCell cell = CellOfPattern(i);
    return QRect(cell.column * (t.width() + 4) + t.left(), cell.row * kRowHeight + t.top(), t.width(), t.height());
}

QImage PictureOfItem(const TPatternItem& item) {
    if (!item.Bitmap || !item.Bitmap->IsAllocated())
        return {};
    return QImage(item.Bitmap->PixelRow(0), item.Width, item.Height, item.Bitmap->GetBytesPerLine(),
                  QImage::Format_BGR888)
        .copy();
}
} // namespace

TPatternLibraryForm::TPatternLibraryForm(QWidget* parent) : QGroupBox(QStringLiteral("PATTERN LIBRARY"), parent) {
    setObjectName(QStringLiteral("PatterLibraryGBox"));
    PatternLibraryScrollBox = new QScrollArea(this);
    PatternLibraryScrollBox->setObjectName(QStringLiteral("PatternLibraryScrollBox"));
    PatternLibraryScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PatternLibraryScrollBox->setFixedSize(250, 314);
    grid_ = new QWidget;
    grid_->resize(246, kRowHeight);
    PatternLibraryScrollBox->setWidget(grid_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PatternLibraryScrollBox);
}

QString TPatternLibraryForm::SizeCaption(int w, int h, int dpi, int unit) {
    const auto side = [&](int v) {
        if ((unit != 1 && unit != 2) || dpi <= 0)
            return QString::number(v);
        const float q = float(v) / float(dpi);
        const double t = std::trunc(unit == 2 ? q * 2.54 * 10 : q * 10.0);
        return QString::number(t * 0.1, 'g');
    };
    return side(w) + QStringLiteral(" X ") + side(h);
}

void TPatternLibraryForm::AddThumb() {
    TThumb t;
    t.panel = new QFrame(grid_);
    t.panel->setFrameShape(QFrame::Box);
    t.panel->setAutoFillBackground(true);
    t.image = new QLabel(t.panel);
    t.image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    t.number = new QLabel(grid_);
    t.number->setAlignment(Qt::AlignCenter);
    t.size = new QLabel(grid_);
    t.size->setAlignment(Qt::AlignCenter);
    for (QWidget* w : std::initializer_list<QWidget*>{t.panel, t.image}) w->installEventFilter(this);
    thumbs_.push_back(t);
    const auto i = int(thumbs_.size() - 1);
    const TPatternItem& item = library_.Item(i);
    if (item.Kind == 0) {
        const QImage picture = PictureOfItem(item);
        const TFitZoom zoom = FitZoom(picture.width(), picture.height(), kImageTemplate.width(), kImageTemplate.height());
        t.image->setGeometry(kImageTemplate.left(), kImageTemplate.top(), zoom.width, zoom.height);
        if (zoom.width > 0)
            t.image->setPixmap(QPixmap::fromImage(picture.scaled(zoom.width, zoom.height)));
        t.size->setText(SizeCaption(item.Width, item.Height, Dpi, Unit));
    } else {
        // The colour fills the whole template box.
        QImage colour(kImageTemplate.size(), QImage::Format_RGB32);
        colour.fill(QColor(item.Color & 0xFF, (item.Color >> 8) & 0xFF, (item.Color >> 16) & 0xFF));
        t.image->setGeometry(kImageTemplate);
        t.image->setPixmap(QPixmap::fromImage(colour));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{t.panel, t.image, t.number, t.size}) w->show();
    Relayout();
}

void TPatternLibraryForm::Relayout() {
    for (int i = 0; i < int(thumbs_.size()); ++i) {
        const TThumb& t = thumbs_[std::size_t(i)];
        t.number->setGeometry(InCell(kNumberTemplate, i));
        t.number->setText(QStringLiteral("No.") + QString::number(i + 1));
        t.panel->setGeometry(InCell(kPanelTemplate, i));
        t.size->setGeometry(InCell(kSizeTemplate, i));
    }
    grid_->resize(246, std::max(1, (int(thumbs_.size()) + 2) / 3) * kRowHeight);
    ShowSelection();
}

void TPatternLibraryForm::ShowSelection() {
    for (int i = 0; i < int(thumbs_.size()); ++i) {
        QPalette colours = thumbs_[std::size_t(i)].panel->palette();
        colours.setColor(QPalette::Window, library_.Item(i).Selected ? Qt::black : Qt::white);
        thumbs_[std::size_t(i)].panel->setPalette(colours);
    }
}

bool TPatternLibraryForm::AddPatternFromFile(const QString& path) {
    TSelvanBitmap picture;
    if (!picture.LoadFromFile(path, 0) || !picture.IsAllocated() || !library_.AddImagePattern(picture))
        return false;
    library_.SetChanged();
    if (picture.Handle.XResolution > 0)
        Dpi = picture.Handle.XResolution;
    AddThumb();
    return true;
}

bool TPatternLibraryForm::AddImagePattern(const TSelvanBitmap& picture) {
    if (!library_.AddImagePattern(picture))
        return false;
    library_.SetChanged();
    AddThumb();
    return true;
}

void TPatternLibraryForm::AddColorPattern(std::int32_t colour) {
    library_.AddColorPattern(colour);
    library_.SetChanged();
    AddThumb();
}

void TPatternLibraryForm::SelectPattern(int i) {
    library_.SelectPattern(i);
    ShowSelection();
}

void TPatternLibraryForm::DeletePattern(int i) {
    if (i < 0 || i >= int(thumbs_.size()))
        return;
    library_.DeletePattern(i);
    const TThumb t = thumbs_[std::size_t(i)];
    thumbs_.erase(thumbs_.begin() + i);
    for (QWidget* w : std::initializer_list<QWidget*>{t.number, t.size, t.panel}) w->deleteLater();
    Relayout();
}

void TPatternLibraryForm::Clear() {
    library_.Clear();
    for (const TThumb& t : thumbs_)
        for (QWidget* w : std::initializer_list<QWidget*>{t.number, t.size, t.panel}) w->deleteLater();
    thumbs_.clear();
    Relayout();
}

bool TPatternLibraryForm::LoadLibraryFile(const QString& path) {
    PatternLibraryScrollBox->hide();
    TPatternLibraryModel read;
    const bool opened = read.LoadLibraryFile(path);
    if (opened) {
        Clear();
        for (int i = 0; i < read.Count(); ++i) {
            const TPatternItem& item = read.Item(i);
            if (item.Kind == 0)
                library_.AddImagePattern(*item.Bitmap);
            else
                library_.AddColorPattern(item.Color);
            AddThumb();
        }
    }
    PatternLibraryScrollBox->show();
    return opened;
}

bool TPatternLibraryForm::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::MouseButtonRelease, twice = event->type() == QEvent::MouseButtonDblClick;
    if (press || twice)
        for (int i = 0; i < int(thumbs_.size()); ++i)
            if (watched == thumbs_[std::size_t(i)].panel || watched == thumbs_[std::size_t(i)].image) {
                if (twice)
                    DeletePattern(i);
                else
                    SelectPattern(i);
                return true;
            }
    return QGroupBox::eventFilter(watched, event);
}
