/*
 * Builds a frameless window that stays on top, then tries to fill it with a bitmap. Both
 * constructors run Build before LoadPicture, because Build creates the label that LoadPicture
 * writes to. LoadPicture leaves the window blank, showing a line of text, or sized and cut to the
 * picture. Closing the window also schedules its deletion.
 */
#include "foundation/SplashForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Pixels of exactly this colour are see-through.
const QRgb kTransparent = qRgb(217, 217, 217);
} // namespace

Tsplash::Tsplash(QWidget* parent) : QWidget(parent) {
    LOG_SCOPE("");
    Build();
    // This stands as its own statement so that DataRootDir is read after the call; as two
    // arguments of one call their order would be unspecified.
    const QString pictureFolder = ReadDataRootAtStart();
    LoadPicture(DataRootDir, pictureFolder);
}

Tsplash::Tsplash(const QString& dataRoot, const QString& pictureFolder, QWidget* parent) : QWidget(parent) {
    Build();
    LoadPicture(dataRoot, pictureFolder);
}

void Tsplash::Build() {
    setObjectName(QStringLiteral("splash"));
    setWindowTitle(QStringLiteral("splash"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // closeEvent does the deleting itself.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(kTransparent));
    setPalette(palette);
    setAutoFillBackground(true);
    imgSplash = new QLabel(this);
    imgSplash->setObjectName(QStringLiteral("imgSplash"));
    imgSplash->setScaledContents(true);
    imgSplash->setAlignment(Qt::AlignCenter);
    auto* fill = new QVBoxLayout(this);  // the picture fills the window
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(imgSplash);
    resize(DesignWidth, DesignHeight);
    CentreOnScreen();
}

void Tsplash::CentreOnScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void Tsplash::LoadPicture(const QString& dataRoot, const QString& pictureFolder) {
    LOG_SCOPE("");
    // dataRoot only decides whether to try at all; the file path is built from pictureFolder
    // alone.
    if (dataRoot.isEmpty() || !QFileInfo(dataRoot).isDir())
        return;  // no data root: a blank window, no message
    const QString file = QDir(pictureFolder).filePath(QStringLiteral("drapesmith/splash.bmp"));
    const QImage picture(file);
    if (picture.isNull()) {
        // A missing or unreadable picture: a plain window with the program's name.
        imgSplash->setText(QApplication::applicationDisplayName() + u' ' + ProgramVersionText);
        return;
    }
    setFixedSize(picture.size());  // the window is the picture, pixel for pixel
    imgSplash->setPixmap(QPixmap::fromImage(picture));
    // Build centred the design size, so the new size needs a new position: on a 1920 pixel wide
    // area the left edge moves from 701 to 640 for a picture 640 wide.
    CentreOnScreen();
    // The match is exact, so a pixel of (217, 217, 218) stays visible.
    const QImage mask = picture.convertToFormat(QImage::Format_RGB32).createMaskFromColor(kTransparent, Qt::MaskInColor);
    setMask(QBitmap::fromImage(mask));
}

// Deletion waits for the event loop, so the object outlives its own close handling. The window
// must therefore be created with new, and pointers to it dangle afterwards.
void Tsplash::closeEvent(QCloseEvent* event) {
    event->accept();
    deleteLater();
}
