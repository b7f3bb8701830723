#pragma once
// The regions a widget paints, recorded by an event filter on its paint
// events: which part of a view a gesture drew again.
#include "controls/SvLayerImage.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <utility>

namespace e2e {

// The regions of the widget's paint events since the last Take.
class TPaintRecorder : public QObject {
public:
    explicit TPaintRecorder(QWidget* canvas) : canvas_(canvas) { canvas->installEventFilter(this); }
    ~TPaintRecorder() override {
        if (canvas_) canvas_->removeEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted_ += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    // What was painted since the last call, after the pending paints ran.
    QRegion Take() {
        Flush();
        return std::exchange(painted_, QRegion());
    }
    // Runs the pending events until a round paints nothing more (window
    // activations arrive a few rounds late).
    void Flush() {
        for (int round = 0, quiet = 0; round < 50 && quiet < 3; ++round) {
            const QRegion before = painted_;
            QApplication::processEvents();
            quiet = painted_ == before ? quiet + 1 : 0;
        }
    }

private:
    QPointer<QWidget> canvas_;
    QRegion painted_;
};

// Every pixel of `r` lies in `painted` (QRegion::contains only asks for an overlap).
inline bool Covers(const QRegion& painted, const QRect& r) { return (QRegion(r) - painted).isEmpty(); }

// What a view shows, then what a whole repaint of it shows; the pictures'
// own paints are not recorded.
inline std::pair<QImage, QImage> ShownAndRepainted(TPaintRecorder& recorder, TSvLayerImage* view) {
    const auto picture = [view] { return view->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    recorder.Take();
    const QImage shown = picture();
    view->Repaint();
    recorder.Take();
    const QImage repainted = picture();
    recorder.Take();
    return {shown, repainted};
}

} // namespace e2e
