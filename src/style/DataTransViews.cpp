// The front and back views of the style data editor: the objects selected
// on the active design brought in, drawn through the vector renderer fitted
// to the view, and the trait points tied to their handles.
#include "style/DataTransForm.h"

#include "foundation/FormText.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "vector/VectorServices.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/render/VecRender.h"
#include "vector/core/render/VecStyleCanvas.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// Of the vector engine's section "VecDraw": what the views cannot take.
constexpr int kTextLeftOutOfViews = 3;

// One view: its painting and presses go to the editor.
class TStyleViewBox : public QWidget {
public:
    TStyleViewBox(TDataTransForm& form, bool back, QWidget* parent) : QWidget(parent), form_(form), back_(back) {
        setObjectName(back ? QStringLiteral("PaintBox2") : QStringLiteral("PaintBox1"));
        setMinimumSize(styleviews::kViewSide, styleviews::kViewSide);
        setFocusPolicy(Qt::ClickFocus);
        setAutoFillBackground(true);
        setMouseTracking(true);  // the drag cursor follows the pointer
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        form_.PaintView(back_, painter);
    }
    void mousePressEvent(QMouseEvent* event) override {
        setFocus();
        if (event->button() != Qt::LeftButton)
            return;
        // Ctrl and the left button pan the view.
        if (event->modifiers() & Qt::ControlModifier) {
            dragging_ = true;
            last_ = event->position().toPoint();
            return;
        }
        form_.ViewPress(back_, event->position());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // Letting go of Ctrl ends the pan at the next move.
        if (!dragging_ || !(event->modifiers() & Qt::ControlModifier)) {
            dragging_ = false;
            form_.ViewHover(back_, event->position());
            return;
        }
        const QPoint at = event->position().toPoint();
        form_.PanView(back_, last_ - at);
        last_ = at;
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        dragging_ = false;
        unsetCursor();
    }
    // The zoom letters are the view's; every other key goes on to the
    // window (Esc closes it).
    void keyPressEvent(QKeyEvent* event) override {
        if (!form_.ViewKey(back_, event->key()))
            QWidget::keyPressEvent(event);
    }

private:
    TDataTransForm& form_;
    bool back_;
    bool dragging_ = false;
    QPoint last_;
};

} // namespace

QWidget* TDataTransForm::MakeViewBox(bool back) { return new TStyleViewBox(*this, back, this); }

void TDataTransForm::spdbtnBringToFrontObjectsClick() { BringIn(false); }
void TDataTransForm::spdbtnBringToBackObjectsClick() { BringIn(true); }

void TDataTransForm::BringIn(bool back) {
    TMainImageForm* w = Window();
    if (!w || !w->NVector)
        return;
    TVecDataList& list = back ? backObjects : frontObjects;
    // An empty view loses nothing; a full one may hold work that lies in no file.
    const QString what = back ? Text(154, "To Back replaces the objects and traits of the back view with the objects "
                                          "selected on the design.")
                              : Text(153, "To Front replaces the objects and traits of the front view with the "
                                          "objects selected on the design.");
    if (!list.empty() && !WorkMayGo(what, Text(155, "Bring them in?")))
        return;
    const styleviews::TViewCopy copied =
        styleviews::CopySelected(w->NVector->ObjectList, w->WindowNumber, back ? 1 : 0, list);
    if (copied.leftOut)
        WarnObjectsLeftOut();
    (back ? backCount : frontCount) = copied.count;
    // A new set of objects: the shown guide's traits start again, every
    // trait of the view at handle 0, and the file loaded before is forgotten.
    traitMarks.SetAll(CurrentPart(), currentGuide, false);
    (back ? backTraitHandles : frontTraitHandles).fill(0);
    loadedStyleFile.clear();
    QWidget* box = back ? PaintBox2 : PaintBox1;
    (back ? backMapping : frontMapping) = styleviews::BringInMapping(list, box->size());
    ShowTraitMarks();
    UpdateSaveButtons();
    box->update();
}

void TDataTransForm::WarnObjectsLeftOut() {
    const TVecDraw* engine = VecDrawEngine();
    const QString fallback = QStringLiteral("Text boxes, paths that carry a text and motifs holding either cannot "
                                            "be taken into the style views; they were left out.");
    platform::MessageDlg(engine ? FormText(engine->Texts, kTextLeftOutOfViews, fallback) : fallback,
                         platform::mtWarning, platform::mbOKOnly);
}

void TDataTransForm::PaintView(bool back, QPainter& painter) {
    TVecDataList& list = back ? backObjects : frontObjects;
    const styleviews::TViewMapping m = Mapping(back);
    if (list.empty() || m.scale <= 0)
        return;
    const TVecDraw* engine = VecDrawEngine();
    DrawStyleDataCanvas(painter, list, m.ViewOffsetX(), m.ViewOffsetY(), m.scale,
                        engine ? engine->FrameColor : kStyleMarkColour);
    // The handles tied to traits, as small red squares.
    const auto& handles = back ? backTraitHandles : frontTraitHandles;
    painter.setPen(QColor(0xFE, 0x04, 0x4B));
    for (std::size_t n = 0; n < handles.size(); ++n) {
        if (!TraitAssigned(back, int(n)))
            continue;
        for (const auto& object : list)
            if (object->StyleParts.Contains(int(n)) && handles[n] < int(object->Points.size())) {
                const tagDPOINT& p = object->Points[std::size_t(handles[n])];
                const QPointF v = m.ToView(QPointF(p.x, p.y));
                painter.drawRect(QRectF(v.x() - 3, v.y() - 3, 6, 6));
            }
    }
}

styleviews::TViewMapping TDataTransForm::Mapping(bool back) const {
    styleviews::TViewMapping m = back ? backMapping : frontMapping;
    m.scale *= back ? BackZoom : FrontZoom;
    return m;
}

bool TDataTransForm::ViewKey(bool back, int key) {
    double& zoom = back ? BackZoom : FrontZoom;
    // Steps of 0.2 between 0.2 and 2.0, counted so that sums of 0.2 land on them.
    const int step = int(std::lround((zoom - 1.0) / 0.2));
    if (key == Qt::Key_A && step < 5)
        zoom = 1.0 + 0.2 * (step + 1);
    else if (key == Qt::Key_S && step > -4)
        zoom = 1.0 + 0.2 * (step - 1);
    else
        return key == Qt::Key_A || key == Qt::Key_S;
    (back ? PaintBox2 : PaintBox1)->update();
    return true;
}

void TDataTransForm::PanView(bool back, QPoint by) {
    styleviews::TViewMapping& m = back ? backMapping : frontMapping;
    const QWidget* box = back ? PaintBox2 : PaintBox1;
    // From the list's corner to the view's size times the scale, as the view buttons go.
    const auto clamp = [&m](int offset, int size) {
        return std::clamp(offset, 0, std::max(0, int(std::trunc(size * m.scale))));
    };
    m.offsetX = clamp(m.offsetX + by.x(), box->width());
    m.offsetY = clamp(m.offsetY + by.y(), box->height());
    (back ? PaintBox2 : PaintBox1)->update();
}

void TDataTransForm::spdbtnLeftClick() {
    const bool back = PageFront->currentIndex() == 1;
    styleviews::TViewMapping& m = back ? backMapping : frontMapping;
    m.offsetX = styleviews::OffsetMovedLeft(m.offsetX, m.scale);
    (back ? PaintBox2 : PaintBox1)->update();
}

void TDataTransForm::spdbtnRightClick() {
    const bool back = PageFront->currentIndex() == 1;
    styleviews::TViewMapping& m = back ? backMapping : frontMapping;
    QWidget* box = back ? PaintBox2 : PaintBox1;
    m.offsetX = styleviews::OffsetMovedRight(m.offsetX, m.scale, box->width());
    box->update();
}

void TDataTransForm::spdbtnPositionResetClick() {
    const bool back = PageFront->currentIndex() == 1;
    styleviews::TViewMapping& m = back ? backMapping : frontMapping;
    m.offsetX = m.offsetY = 0;
    (back ? PaintBox2 : PaintBox1)->update();
}

void TDataTransForm::btTraitClick(int tag) {
    currentTraitNumber = tag;
    // An assigned trait only becomes the current one: it is not armed again.
    if (TraitMark(tag) != traitmarks::TMark::Assigned) {
        traitPicking = true;
        traitMarks.SetMark(CurrentPart(), GuideOfTag(tag), tag % 100, traitmarks::TMark::Armed);
    }
    ShowTraitMarks();
}

void TDataTransForm::btTraitRightPress(int tag) {
    // The mark goes back to not assigned; the stored handle stays.
    traitMarks.SetMark(CurrentPart(), GuideOfTag(tag), tag % 100, traitmarks::TMark::NotAssigned);
    ShowTraitMarks();
    (tag >= 100 ? PaintBox2 : PaintBox1)->update();
}

// After a trait is placed the guide's next one waits for its point; once
// every trait of the guide is placed the user is told so and saving is
// looked at again.
void TDataTransForm::SelectNextTrait(bool back, int placed) {
    const int part = CurrentPart(), guide = GuideOfTag(placed + (back ? 100 : 0));
    if (traitMarks.AllAssigned(part, guide)) {
        currentTraitNumber = 0;
        platform::MessageDlg(Text(21, "Every trait of this guide is placed."), platform::mtInformation,
                             platform::mbOKOnly);
        UpdateSaveButtons();
    }
    if (const int next = traitMarks.NextTrait(part, guide, placed)) {
        const int tag = traitmarks::TraitTag(next, guide);
        btTraitClick(tag);
        traitMarks.SetMark(part, guide, next, traitmarks::TMark::Armed);
    }
    ShowTraitMarks();
}

bool TDataTransForm::TraitArmed() const {
    return traitPicking && currentTraitNumber != 0 && TraitMark(currentTraitNumber) == traitmarks::TMark::Armed;
}

void TDataTransForm::ViewHover(bool back, QPointF at) {
    QWidget* view = back ? PaintBox2 : PaintBox1;
    if (AnchorUnder(back, at))
        view->setCursor(Qt::DragMoveCursor);
    else
        view->unsetCursor();
}

// Presses work only while a trait waits for its point: over an anchor of a
// selected object (the drag cursor) they tie it to a handle, elsewhere they
// select the object under the pointer.
bool TDataTransForm::ViewPress(bool back, QPointF at) {
    if (!TraitArmed())
        return false;
    if (AnchorUnder(back, at))
        return PlaceTrait(back, at);
    const styleviews::TViewMapping m = Mapping(back);
    if (TVecDraw* engine = VecDrawEngine())
        engine->StyleListMouseDown(back ? backObjects : frontObjects, int(at.x()), int(at.y()), m.ViewOffsetX(),
                                   m.ViewOffsetY(), m.scale);
    (back ? PaintBox2 : PaintBox1)->update();
    return false;
}

bool TDataTransForm::AnchorUnder(bool back, QPointF at) const {
    const styleviews::TViewMapping m = Mapping(back);
    return TVecDraw::StyleListMouseMove(back ? backObjects : frontObjects, int(at.x()), int(at.y()), m.ViewOffsetX(),
                                        m.ViewOffsetY(), m.scale);
}

bool TDataTransForm::PlaceTrait(bool back, QPointF at) {
    if (!TraitArmed() || (currentTraitNumber >= 100) != back)
        return false;
    const int number = currentTraitNumber % 100;
    const styleviews::TViewMapping m = Mapping(back);
    // The object that owns the anchor records the trait.
    const std::int32_t handle =
        TVecDraw::StyleListHitHandle(back ? backObjects : frontObjects, int(at.x()), int(at.y()), std::int8_t(number),
                                     m.ViewOffsetX(), m.ViewOffsetY(), m.scale);
    if (handle < 0)
        return false;
    (back ? backTraitHandles : frontTraitHandles)[std::size_t(number)] = handle;
    traitMarks.SetMark(CurrentPart(), GuideOfTag(currentTraitNumber), number, traitmarks::TMark::Assigned);
    SelectNextTrait(back, number);
    (back ? PaintBox2 : PaintBox1)->update();
    return true;
}
