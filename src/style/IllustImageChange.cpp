// "Change Image" and "Bring It The Canvas" of the illustration browser: an image file replaces the
// opened illustration's picture and, on the user's yes, the illustration is
// written again with the new picture and a new tag, through the atomic save.
// The page then shows what the file holds, so a failed rewrite shows the old
// picture again.
#include "style/IllustBrowserForm.h"

#include "foundation/core/ErrorLog.h"
#include "image/SelvanBitmap.h"
#include "image/layers/FloatingImageTool.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <cstring>

namespace {

QString ChangeImageFilter() {
    return QStringLiteral("Supported File Formats (*.bmp *.jpg *.jpeg *.pct *.pcx *.png *.psd *.ras *.tga *.tif *.tiff);;"
                          "Microsoft Windows Bitmap (*.bmp);;Joint Photographic Coding Experts Group (*.jpg *.jpeg);;"
                          "Portable Network Graphics (*.png);;TIFF uncomp (*.tif *.tiff)");
}

// The picture's rows as the illustration stores them: 24 bits, rows padded to 4 bytes.
std::vector<std::uint8_t> StoredRows(const QImage& picture) {
    const QImage bgr = picture.convertToFormat(QImage::Format_BGR888);
    const std::int64_t bytes = stylefile::TIllustDocument::ImageBytes(bgr.width(), bgr.height(), 24);
    std::vector<std::uint8_t> rows(std::size_t(std::max<std::int64_t>(bytes, 0)), 0);
    const int stride = bgr.width() > 0 ? int(bytes / bgr.height()) : 0;
    for (int y = 0; y < bgr.height(); ++y)
        std::memcpy(rows.data() + std::size_t(y) * std::size_t(stride), bgr.constScanLine(y), std::size_t(bgr.width()) * 3);
    return rows;
}

// The 200 x 250 tag: white, the picture scaled to 200 wide or 250 high at its
// top-left corner, nearest pixels.
std::vector<std::uint8_t> TagRows(const QImage& picture) {
    QImage tag(stylefile::kPreviewWidth, stylefile::kPreviewHeight, QImage::Format_BGR888);
    tag.fill(Qt::white);
    const int w = picture.width(), h = picture.height();
    if (w > 0 && h > 0) {
        const double s = w >= h ? 200.0 / w : 250.0 / h;
        QPainter painter(&tag);
        painter.drawImage(QRect(0, 0, int(w * s + 0.5), int(h * s + 0.5)), picture);
    }
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(stylefile::kPreviewBytes));
    for (int y = 0; y < stylefile::kPreviewHeight; ++y)
        std::memcpy(rows.data() + std::size_t(y) * stylefile::kPreviewWidth * 3, tag.constScanLine(y),
                    std::size_t(stylefile::kPreviewWidth) * 3);
    return rows;
}

QImage PictureOf(const stylefile::TIllustDocument& d) {
    if (d.imageWidth <= 0 || d.imageHeight <= 0 || d.imageBits != 24)
        return {};
    const int stride = (d.imageWidth * 3 + 3) & ~3;
    return QImage(d.image.data(), d.imageWidth, d.imageHeight, stride, QImage::Format_BGR888).copy();
}

} // namespace

std::uint32_t TStyleIllustForm::ChangeImage(const QString& imagePath) {
    if (SelectedIllustPath.isEmpty() || !QFileInfo::exists(imagePath))
        return 0;
    TSelvanBitmap loaded;
    if (!loaded.LoadFromFile(imagePath, 0) || !loaded.IsAllocated())
        return ShowErrorMessage(0x40000104), 0x40000104;
    TSelvanBitmap full;
    if (!full.Create(loaded.Width, loaded.Height, 24, nullptr))
        return ShowErrorMessage(0x40000010), 0x40000010;
    loaded.CopyTo(full);
    const QImage picture = QImage(full.PixelRow(0), full.Width, full.Height, full.GetBytesPerLine(), QImage::Format_BGR888).copy();
    const QImage kept = IllustImage;
    ShowIllustImage(picture);
    if (platform::MessageDlgKeeping(StringTable.GetString(19), platform::mtConfirmation, platform::mbYesNo) !=
        platform::mrYes) {
        ShowIllustImage(kept);
        return 0;
    }
    stylefile::TIllustDocument illustration;
    std::uint32_t code = stylefile::ReadIllustFile(SelectedIllustPath, illustration);
    if (code == 0) {
        illustration.preview = TagRows(picture);
        illustration.imageWidth = picture.width();
        illustration.imageHeight = picture.height();
        illustration.imageBits = 24;
        illustration.image = StoredRows(picture);
        code = stylefile::WriteIllustFile(SelectedIllustPath, illustration);
    }
    if (code != 0)
        ShowErrorMessage(code);
    // What the file holds now, whether the rewrite went through or not.
    stylefile::TIllustDocument stored;
    ShowIllustImage(stylefile::ReadIllustFile(SelectedIllustPath, stored) == 0 ? PictureOf(stored) : kept);
    return code;
}

void TStyleIllustForm::sbImageChangeClick() {
    const QString path = QFileDialog::getOpenFileName(this, StringTable.GetString(29), QString(), ChangeImageFilter());
    for (QToolButton* b : {sbImageChange, sbFrontStyle, sbBackStyle})
        b->setEnabled(false);
    if (!path.isEmpty())
        ChangeImage(path);
    for (QToolButton* b : {sbImageChange, sbFrontStyle, sbBackStyle})
        b->setEnabled(true);
}

void TStyleIllustForm::ShowIllustImage(const QImage& picture) {
    IllustImage = picture;
    QImage shown = picture;
    // At its own size unless it is larger than the box.
    if (!shown.isNull() && (shown.width() > PaintBoxImage->width() || shown.height() > PaintBoxImage->height()))
        shown = shown.scaled(PaintBoxImage->size(), Qt::KeepAspectRatio, Qt::FastTransformation);
    PaintBoxImage->setPixmap(QPixmap::fromImage(shown));
}

// "Bring It The Canvas": the picture stored in the opened illustration floats
// on the active design until the next click places it. The design must be
// larger than the picture both ways.
bool TStyleIllustForm::BringImageToCanvas() {
    TMainImageForm* design = MainImageForm;
    stylefile::TIllustDocument stored;
    if (SelectedIllustPath.isEmpty() || !design || stylefile::ReadIllustFile(SelectedIllustPath, stored) != 0 ||
        stored.header.Version == 0)
        return false;
    const QImage picture = PictureOf(stored);
    if (picture.isNull())
        return false;
    if (design->CanvasInfor.Width <= picture.width() || design->CanvasInfor.Height <= picture.height()) {
        platform::MessageDlg(StringTable.GetString(42), platform::mtWarning, platform::mbOKOnly);
        return false;
    }
    TFloatingImage image;
    image.Width = picture.width();
    image.Height = picture.height();
    image.BitsPerPixel = 24;
    image.Pixels.resize(std::size_t(image.RowBytes()) * std::size_t(image.Height));
    for (int y = 0; y < image.Height; ++y)
        std::memcpy(image.Pixels.data() + std::size_t(y) * std::size_t(image.RowBytes()), picture.constScanLine(y),
                    std::size_t(image.RowBytes()));
    auto tool = StartFloating(design, std::move(image), FloatingDisplayMode(), -1, false);
    if (tool)
        DetachedFloatingTool() = std::move(tool);
    return true;
}
