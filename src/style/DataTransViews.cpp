// The front and back views of the style data editor: the objects selected
// on the active design brought in, drawn through the vector renderer fitted
// to the view, and the trait points tied to their handles.
#include "style/DataTransForm.h"

#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "vector/VectorServices.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/render/VecRender.h"
#include "vector/core/render/VecStyleCanvas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace {

// One view: its painting and presses go to the editor.
class TStyleViewBox : public QWidget {
public:
    TStyleViewBox(TDataTransForm& form, bool back, QWidget* parent) : QWidget(parent), form_(form), back_(back) {
        setObjectName(back ? QStringLiteral("PaintBox2") : QStringLiteral("PaintBox1"));
        setMinimumSize(300, 300);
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
    void keyPressEvent(QKeyEvent* event) override { form_.ViewKey(back_, event->key()); }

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
    const int count = styleviews::CopySelected(w->NVector->ObjectList, w->WindowNumber, back ? 1 : 0, list);
    (back ? backCount : frontCount) = count;
    // A new set of objects: every trait of the view starts at handle 0.
    (back ? backTraitHandles : frontTraitHandles).fill(0);
    (back ? backTraitSet : frontTraitSet).fill(false);
    QWidget* box = back ? PaintBox2 : PaintBox1;
    (back ? backMapping : frontMapping) = styleviews::FitMapping(list, box->size());
    PageFront->setCurrentIndex(back ? 1 : 0);
    FillTraitButtons();
    box->update();
}

void TDataTransForm::PaintView(bool back, QPainter& painter) {
    TVecDataList& list = back ? backObjects : frontObjects;
    const styleviews::TViewMapping m = Mapping(back);
    if (list.empty() || m.scale <= 0)
        return;
    const TVecDraw* engine = VecDrawEngine();
    DrawStyleDataCanvas(painter, list, m.offsetX, m.offsetY, m.scale, engine ? engine->FrameColor : kStyleMarkColour);
    // The handles tied to traits, as small red squares.
    const auto& handles = back ? backTraitHandles : frontTraitHandles;
    const auto& set = back ? backTraitSet : frontTraitSet;
    painter.setPen(QColor(0xFE, 0x04, 0x4B));
    for (std::size_t n = 0; n < set.size(); ++n) {
        if (!set[n])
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

void TDataTransForm::ViewKey(bool back, int key) {
    double& zoom = back ? BackZoom : FrontZoom;
    // Sums of 0.2 are not exact: the bounds are compared with a margin, so
    // the zoom stops at 1.8 and 0.4 rather than one step past them.
    constexpr double margin = 1e-6;
    if (key == Qt::Key_A && zoom < 1.8 - margin)
        zoom += 0.2;
    else if (key == Qt::Key_S && zoom > 0.4 + margin)
        zoom -= 0.2;
    else
        return;
    (back ? PaintBox2 : PaintBox1)->update();
}

void TDataTransForm::PanView(bool back, QPoint by) {
    styleviews::TViewMapping& m = back ? backMapping : frontMapping;
    // The offsets stay 0 or more: the drawing's origin is the furthest one can go.
    m.offsetX = std::max(0, m.offsetX + by.x());
    m.offsetY = std::max(0, m.offsetY + by.y());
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

void TDataTransForm::FillTraitButtons() {
    // Buttons go later: this may run from one of their own signals.
    for (QToolButton* b : traitButtons)
        b->deleteLater();
    traitButtons.clear();
    auto* grid = static_cast<QGridLayout*>(traitPanel->layout());
    const int part = CurrentPart();
    const int guide = std::max(guideChoice->currentIndex(), 0);
    const bool back = guide % 2 == 1;
    // Back guides carry the trait number + 100 as their tag.
    const QString panel = stylegarments::PartName(part).remove(QLatin1Char(' ')) +
                          QLatin1String(guide == 0 ? "Front" : guide == 1 ? "Back" : guide == 2 ? "RaglanFront" : "RaglanBack");
    int i = 0;
    for (const styleviews::TTraitPoint& t : styleviews::TraitPoints(part, guide)) {
        auto* b = new QToolButton(traitPanel);
        b->setObjectName(QStringLiteral("sb") + panel + QLatin1String(t.word));
        b->setText(QString::fromLatin1(t.name));
        b->setToolTip(QString::fromLatin1(t.name));
        b->setCheckable(true);
        const bool assigned = (back ? backTraitSet : frontTraitSet)[std::size_t(t.number)];
        const int tag = t.number + (back ? 100 : 0);
        // Marker colours: assigned, armed for picking, not assigned.
        b->setStyleSheet(assigned                       ? QStringLiteral("color: #FE044B")
                         : tag == currentTraitNumber ? QStringLiteral("color: #04E0FE")
                                                        : QStringLiteral("color: #050505"));
        b->setProperty("trait", tag);
        connect(b, &QToolButton::clicked, this, [this, b] { btTraitClick(b->property("trait").toInt()); });
        // A right press returns the trait's marker to not assigned.
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(b, &QWidget::customContextMenuRequested, this, [this, tag] {
            (tag >= 100 ? backTraitSet : frontTraitSet)[std::size_t(tag % 100)] = false;
            FillTraitButtons();
        });
        grid->addWidget(b, i / 2, i % 2);
        traitButtons.push_back(b);
        ++i;
    }
}

void TDataTransForm::btTraitClick(int tag) {
    traitPicking = true;
    currentTraitNumber = tag;
    FillTraitButtons();
    for (QToolButton* b : traitButtons)
        b->setChecked(b->property("trait").toInt() == tag);
    // A back guide's trait is tied in the back view.
    PageFront->setCurrentIndex(tag >= 100 ? 1 : 0);
}

// After a trait is placed the guide's next one waits for its point; once
// every trait of the guide is placed the user is told so.
void TDataTransForm::SelectNextTrait(bool back, int placed) {
    const auto traits = styleviews::TraitPoints(CurrentPart(), std::max(guideChoice->currentIndex(), 0));
    const auto& set = back ? backTraitSet : frontTraitSet;
    const bool all = std::all_of(traits.begin(), traits.end(),
                                 [&set](const styleviews::TTraitPoint& t) { return set[std::size_t(t.number)]; });
    if (all) {
        FillTraitButtons();
        platform::MessageDlg(Text(21, "Every trait of this guide is placed."), platform::mtInformation,
                             platform::mbOKOnly);
    }
    if (const int next = styleviews::NextTraitNumber(traits, placed))
        btTraitClick(next + (back ? 100 : 0));
    else
        FillTraitButtons();
}

bool TDataTransForm::TraitArmed() const { return traitPicking && currentTraitNumber != 0; }

void TDataTransForm::ViewHover(bool back, QPointF at) {
    QWidget* view = back ? PaintBox2 : PaintBox1;
    if (styleviews::AnchorUnder(back ? backObjects : frontObjects, Mapping(back), at))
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
    if (styleviews::AnchorUnder(back ? backObjects : frontObjects, Mapping(back), at))
        return PlaceTrait(back, at);
    const styleviews::TViewMapping m = Mapping(back);
    if (TVecDraw* engine = VecDrawEngine())
        engine->StyleListMouseDown(back ? backObjects : frontObjects, int(at.x()), int(at.y()), m.offsetX, m.offsetY,
                                   m.scale);
    (back ? PaintBox2 : PaintBox1)->update();
    return false;
}

bool TDataTransForm::PlaceTrait(bool back, QPointF at) {
    if (!traitPicking || currentTraitNumber == 0 || (currentTraitNumber >= 100) != back)
        return false;
    TVecDataList& list = back ? backObjects : frontObjects;
    const auto hit = styleviews::HitHandle(list, Mapping(back), at, 6.0);
    if (!hit)
        return false;
    const int number = currentTraitNumber % 100;
    (back ? backTraitHandles : frontTraitHandles)[std::size_t(number)] = hit->handle;
    (back ? backTraitSet : frontTraitSet)[std::size_t(number)] = true;
    // The object that owns the handle records the trait.
    list[std::size_t(hit->object)]->StyleParts.Add(number);
    currentTraitNumber = 0;
    SelectNextTrait(back, number);
    (back ? PaintBox2 : PaintBox1)->update();
    return true;
}
