#pragma once
// The two-colour gradient fills of a path: the shaded triangles each kind
// lays over the object's device rectangle, and a rasteriser that shades them
// with colours interpolated across each triangle.
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>

#include <array>
#include <vector>

class TVecData;

struct TGradientMesh {
    struct TVertex {
        QPointF at;
        QColor colour;
    };
    std::vector<TVertex> vertices;
    std::vector<std::array<int, 3>> triangles;
};

// The mesh of the object's gradient (kind 0 linear, 1 reflected, 2 rectangle,
// 3 radial, GradientAngle choosing direction, corner or fan parts) over the
// device rectangle `r`; `anchors` are the object's anchor points on the
// device. Empty for a kind or angle that paints nothing or fewer than two colours.
TGradientMesh MakeGradientMesh(const TVecData& object, const QRect& r, const std::vector<QPointF>& anchors);

// Shades the triangles into `target`, whose pixel (0, 0) lies at device
// point `origin`; pixels are sampled at their centres.
void ShadeMesh(QImage& target, QPoint origin, const TGradientMesh& mesh);
