/*
 * Renders a detail's vector objects onto a white picture, enlarged or shrunk until their drawn
 * extent meets the picture's width or height.
 */
#include "style/core/GarmentDetailPicture.h"

#include "vector/core/render/VecRender.h"

#include <QPainter>
#include <algorithm>

namespace garmentdetail {

QImage DetailPicture(TVecDataList& objects, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // Framed by what the detail draws, as every picture of a style is.
    const TVecRect box = DrawnExtent(objects).value_or(TVecRect{});
    if (!(box.right > box.left && box.bottom > box.top)) return picture;
    TVecView view;
    // The smaller ratio wins so neither side overflows: a 50 x 100 box in a 200 x 200 picture gets
    // min(4, 2) = 2.
    view.scale = std::min(double(size.width()) / (box.right - box.left), double(size.height()) / (box.bottom - box.top));
    view.offsetX = box.left;
    view.offsetY = box.top;
    QPainter painter(&picture);
    TVecRenderer(painter, view, TVecRenderSwitches{}).DrawList(objects);
    return picture;
}

} // namespace garmentdetail
