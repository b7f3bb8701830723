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

#include "vector/core/svg/SvgPixelDifference.h"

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
    EXPECT_EQ(ours.size(), reference.size());
    const int differing = DifferingPixels(ours, reference);
    EXPECT_LE(differing, int(share * ours.width() * ours.height())) << name.toStdString() << ": " << differing
                                                                   << " pixels differ from rsvg-convert's";
}

} // namespace svgtest
