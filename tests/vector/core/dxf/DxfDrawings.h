#pragma once
// The DXF drawings of the tests, written at run time by ezdxf (an
// independent DXF writer, tests/vector/core/dxf/drawings.py) with what
// ezdxf itself makes of each entity, and the check that an object runs
// along the outline ezdxf gives.
#include "vector/core/objects/VecData.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace dxftest {

// A number as a drawing file holds it: '.' whatever the locale (the C
// library's std::to_string writes "200,000000" under a comma locale).
inline std::string DxfNumber(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// Runs the drawing script into `folder`; false (with a failure) when it does not run.
inline bool WriteDrawings(const QString& folder, const QStringList& extra = {}) {
    QProcess run;
    run.start(QStringLiteral("/usr/bin/python3"),
              QStringList{qEnvironmentVariable("DRAPESMITH_SOURCE_DIR") + "/tests/vector/core/dxf/drawings.py", folder} +
                  extra);
    if (!run.waitForFinished(120000) || run.exitCode() != 0) {
        ADD_FAILURE() << "drawings.py: " << run.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

inline QJsonObject Expected(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Drawing units to canvas dots, as a drawing is fitted to the canvas width.
struct TFit {
    double minX = 0, maxY = 0, scale = 1;
    explicit TFit(const QJsonObject& e) {
        const QJsonArray lo = e["extmin"].toArray(), hi = e["extmax"].toArray();
        minX = lo[0].toDouble();
        maxY = hi[1].toDouble();
        scale = e["canvas"].toDouble() / std::max(hi[0].toDouble() - minX, maxY - lo[1].toDouble());
    }
    tagDPOINT Map(double x, double y) const { return {(x - minX) * scale, (maxY - y) * scale}; }
};

inline std::vector<tagDPOINT> Mapped(const TFit& fit, const QJsonArray& points) {
    std::vector<tagDPOINT> out;
    for (const auto& p : points) out.push_back(fit.Map(p.toArray()[0].toDouble(), p.toArray()[1].toDouble()));
    return out;
}

// The object's cubic segments sampled finely.
inline std::vector<tagDPOINT> Sampled(const TVecData& o) {
    std::vector<tagDPOINT> out;
    const auto& p = o.Points;
    for (std::size_t i = 0; i + 3 < p.size(); i += 3)
        for (int k = 0; k <= 64; ++k) {
            const double t = k / 64.0, s = 1 - t;
            const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
            out.push_back({a * p[i].x + b * p[i + 1].x + c * p[i + 2].x + d * p[i + 3].x,
                           a * p[i].y + b * p[i + 1].y + c * p[i + 2].y + d * p[i + 3].y});
        }
    return out;
}

inline double DistanceToPolyline(tagDPOINT q, const std::vector<tagDPOINT>& line) {
    double best = HUGE_VAL;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const tagDPOINT a = line[i], b = i + 1 < line.size() ? line[i + 1] : line[i];
        const double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
        const double t = len > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / len, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(q.x - a.x - t * dx, q.y - a.y - t * dy));
    }
    return best;
}

// Each outline lies along the other within `tolerance` dots; open ones
// start and end at the same points (either way round).
inline void ExpectAlong(const TVecData& o, const std::vector<tagDPOINT>& outline, double tolerance) {
    ASSERT_GE(o.Points.size(), 4u);
    ASSERT_FALSE(outline.empty());
    const std::vector<tagDPOINT> ours = Sampled(o);
    double worst = 0;
    for (const tagDPOINT& q : outline) worst = std::max(worst, DistanceToPolyline(q, ours));
    for (const tagDPOINT& q : ours) worst = std::max(worst, DistanceToPolyline(q, outline));
    EXPECT_LE(worst, tolerance);
    if (o.Closed) return;
    const auto near = [&](tagDPOINT a, tagDPOINT b) { return std::hypot(a.x - b.x, a.y - b.y) <= tolerance; };
    EXPECT_TRUE(near(o.Points.front(), outline.front()) || near(o.Points.front(), outline.back()));
    EXPECT_TRUE(near(o.Points.back(), outline.back()) || near(o.Points.back(), outline.front()));
}

} // namespace dxftest
