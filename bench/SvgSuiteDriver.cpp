// How many SVG files of other programs the import draws as rsvg-convert
// does. Each file is read by the import at 96 dpi and drawn by the vector
// renderer on white, magnified so its longer side is at least 256 pixels,
// and drawn by rsvg-convert at the same zoom; a file is drawn alike when the
// two pictures differ in at most `share` of their pixels (a pixel differs
// when its three channels differ by more than 96 in all). Prints one line a
// file (alike, differs, refused, no size) and the count; with --keep, the
// two pictures of each file that differs go into that folder side by side.
//   bench_SvgSuiteDriver [--share 0.02] [--keep folder] file-or-folder...
// Folders are searched for *.svg, in name order. The figure of cases.tsv is
// every SVG of the machine's own packages (785 files):
//   bench_SvgSuiteDriver /usr/share/icons/Adwaita/scalable /usr/share/libwacom/layouts
//       /root/.rustup/toolchains/stable-x86_64-unknown-linux-gnu/share/doc/rust/html/book
#include "vector/core/svg/SvgPixelDifference.h"
#include "vector/core/geometry/TextLayout.h"
#include "vector/core/render/VecRender.h"
#include "vector/core/svg/SvgImport.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

QStringList SvgFiles(const QStringList& arguments) {
    QStringList files;
    for (const QString& argument : arguments) {
        if (!QFileInfo(argument).isDir()) {
            files << argument;
            continue;
        }
        QStringList inside;
        QDirIterator walk(argument, {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
        while (walk.hasNext()) inside << walk.next();
        inside.sort();
        files << inside;
    }
    return files;
}

QImage Ours(TVecDataList& objects, QSize size, double zoom) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    TVecView view;
    view.scale = zoom;
    TVecRenderer(painter, view, {}).DrawList(objects);
    return picture;
}

QImage Reference(const QString& tool, const QString& file, double zoom, const QTemporaryDir& scratch) {
    const QString png = scratch.filePath(QStringLiteral("reference.png"));
    QFile::remove(png);
    QProcess run;
    run.start(tool, {QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-z"), QString::number(zoom),
                     QStringLiteral("-o"), png, file});
    if (!run.waitForFinished(60000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) return {};
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    double share = 0.02;
    QString keep;
    while (arguments.size() >= 2 && arguments[0].startsWith(QStringLiteral("--"))) {
        if (arguments[0] == QStringLiteral("--share")) share = arguments[1].toDouble();
        else if (arguments[0] == QStringLiteral("--keep")) keep = arguments[1];
        else break;
        arguments = arguments.mid(2);
    }
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (tool.isEmpty() || arguments.isEmpty()) {
        std::fprintf(stderr, "usage: bench_SvgSuiteDriver [--share 0.02] [--keep folder] file-or-folder... (needs rsvg-convert)\n");
        return 2;
    }
    QTemporaryDir scratch;
    int alike = 0, differs = 0, refused = 0, sizeless = 0, unreadable = 0;
    for (const QString& file : SvgFiles(arguments)) {
        QFile in(file);
        TVecDataList objects;
        const TSvgImport read = in.open(QIODevice::ReadOnly)
                                    ? ImportSvgDocument(in.readAll(), QFileInfo(file).absolutePath(), 1, objects)
                                    : TSvgImport{};
        const QByteArray name = file.toUtf8();
        if (read.Reader == 0) {
            ++refused;
            std::printf("refused\t%s\t%s\n", name.constData(), read.Error.toUtf8().constData());
            continue;
        }
        if (read.Width <= 0 || read.Height <= 0) {
            ++sizeless;
            std::printf("no size\t%s\n", name.constData());
            continue;
        }
        for (auto& o : objects)
            if (o && o->Kind == 5) LayOutTextBox(*o);
        const double zoom = std::max(1.0, std::ceil(256.0 / std::max(read.Width, read.Height)));
        const QImage reference = Reference(tool, file, zoom, scratch);
        if (reference.isNull()) {
            ++unreadable;
            std::printf("rsvg-convert refused\t%s\n", name.constData());
            continue;
        }
        const QImage ours = Ours(objects, reference.size(), zoom);
        const double differing = double(svgtest::DifferingPixels(ours, reference)) / (ours.width() * double(ours.height()));
        const bool same = differing <= share;
        (same ? alike : differs)++;
        if (!same && !keep.isEmpty()) {
            QImage both(ours.width() * 2, ours.height(), QImage::Format_RGB32);
            QPainter side(&both);
            side.drawImage(0, 0, ours);
            side.drawImage(ours.width(), 0, reference);
            side.end();
            both.save(keep + u'/' + QFileInfo(file).completeBaseName() + QStringLiteral(".png"));
        }
        std::printf("%s\t%s\t%.4f\n", same ? "alike" : "differs", name.constData(), differing);
    }
    const int drawn = alike + differs;
    std::printf("%d of %d files drawn alike (%.0f%%), %d differ, %d refused, %d without a size, %d refused by "
                "rsvg-convert\n",
                alike, drawn + refused + sizeless, 100.0 * alike / std::max(1, drawn + refused + sizeless), differs,
                refused, sizeless, unreadable);
    return 0;
}
