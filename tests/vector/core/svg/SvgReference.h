#pragma once
// The independent reference of the SVG reader's tests: a document drawn by
// rsvg-convert (librsvg, scripts/setup.sh installs it) on white, and the
// count of pixels in which another picture of the same size differs from it.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

namespace svgtest {

// The document drawn at `dpi` (the resolution physical units are drawn at);
// a null picture, and a failure, when the tool does not run.
inline QImage RsvgRender(const QByteArray& document, double dpi = 96) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    EXPECT_FALSE(tool.isEmpty()) << "rsvg-convert missing: scripts/setup.sh installs it";
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("in.svg")), png = dir.filePath(QStringLiteral("out.png"));
    {
        QFile file(svg);
        if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size()) return {};
    }
    QProcess run;
    run.start(tool, {QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-d"), QString::number(dpi),
                     QStringLiteral("-p"), QString::number(dpi), QStringLiteral("-o"), png, svg});
    if (!run.waitForFinished(60000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
        ADD_FAILURE() << "rsvg-convert: " << run.readAllStandardError().toStdString();
        return {};
    }
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// Pixels whose colours differ by more than `threshold` (the sum over the
// three channels); antialiased edges of two renderers differ a little, a
// shape drawn elsewhere or in another colour by much.
inline int DifferingPixels(const QImage& a, const QImage& b, int threshold = 96) {
    EXPECT_EQ(a.size(), b.size());
    if (a.size() != b.size()) return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) >
                threshold)
                ++differing;
        }
    return differing;
}

// Our picture may differ from the reference in at most `share` of its pixels
// (edges); both are kept in $DRAPESMITH_SCREENSHOT_DIR when it is set.
inline void ExpectLikeReference(const QImage& ours, const QImage& reference, const QString& name,
                                double share = 0.01) {
    const QString keep = qEnvironmentVariable("DRAPESMITH_SCREENSHOT_DIR");
    if (!keep.isEmpty()) {
        ours.save(keep + u'/' + name + QStringLiteral("-ours.png"));
        reference.save(keep + u'/' + name + QStringLiteral("-rsvg.png"));
    }
    ASSERT_FALSE(reference.isNull());
    const int differing = DifferingPixels(ours, reference);
    EXPECT_LE(differing, int(share * ours.width() * ours.height())) << name.toStdString() << ": " << differing
                                                                   << " pixels differ from rsvg-convert's";
}

} // namespace svgtest
