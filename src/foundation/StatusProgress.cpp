#include "foundation/StatusProgress.h"

#include "foundation/core/CallTrace.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStatusBar>

#include <algorithm>

TStatusProgress* StatusProgress = nullptr;

namespace {
constexpr int kBlockPitch = 12;
constexpr int kBlockWidth = 9;
constexpr int kBlockTop = 4;
constexpr int kBlockBottom = 17;
} // namespace

std::vector<QLabel*> CreateStatusPanels(QStatusBar* statusBar, const std::vector<int>& widths) {
    std::vector<QLabel*> panels;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        auto* label = new QLabel(statusBar);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // Tall enough for the progress blocks (rows 4 to 16 of the bar).
        label->setMinimumHeight(kBlockBottom + 4);
        if (widths[i] > 0) {
            label->setFixedWidth(widths[i]);
            statusBar->addWidget(label);
        } else {
            statusBar->addWidget(label, 1);
        }
        panels.push_back(label);
    }
    return panels;
}

QLabel* StatusPanel(QStatusBar* statusBar, int index) {
    return statusBar ? statusBar->findChild<QLabel*>(QStringLiteral("Panel%1").arg(index), Qt::FindDirectChildrenOnly) : nullptr;
}

// The widget covers the whole status bar, lets the mouse through and paints
// only the blocks, so the panels stay visible around them.
TStatusProgress::TStatusProgress(QStatusBar* statusBar, int panelIndex)
    : QWidget(statusBar), statusBar_(statusBar), panelIndex_(panelIndex) {
    setObjectName(QStringLiteral("StatusProgress"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    statusBar_->installEventFilter(this);
    if (QLabel* panel = StatusPanel(statusBar_, panelIndex_))
        panel->installEventFilter(this);
    Resize();
    raise();
    show();
}

void TStatusProgress::Resize() {
    setGeometry(statusBar_->rect());
    // The blocks start 4 pixels into the panel.
    if (QLabel* panel = StatusPanel(statusBar_, panelIndex_)) {
        panelLeft_ = panel->geometry().left() + 4;
        panelWidth_ = panel->width();
    } else {
        int left = 4;
        for (int i = 0; i < panelIndex_; ++i)
            if (QLabel* p = StatusPanel(statusBar_, i))
                left += p->width();
        panelLeft_ = left;
        panelWidth_ = 0;
    }
    raise();
}

bool TStatusProgress::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if ((watched == statusBar_ && type == QEvent::Resize) || (watched != statusBar_ && (type == QEvent::Move || type == QEvent::Resize)))
        Resize();
    return QWidget::eventFilter(watched, event);
}

QRect TStatusProgress::BlockRect(int i) const {
    const int left = panelLeft_ + kBlockPitch * i;
    return QRect(QPoint(left, kBlockTop), QPoint(left + kBlockWidth - 1, kBlockBottom - 1));
}

void TStatusProgress::Start(double total) {
    total_ = total;
    drawn_ = 0;
}

void TStatusProgress::Progress(double position) {
    const int n = total_ != 0.0 ? int((panelWidth_ - 6) * position / total_) : 0;
    position_ = position;
    const int first = drawn_;
    for (int i = drawn_; i < n / kBlockPitch; ++i)
        drawn_ = i;
    if (n / kBlockPitch > first) {
        visible_ = std::max(visible_, drawn_ + 1);
        RepaintSpan(first, drawn_);
    }
}

void TStatusProgress::Finish() {
    Progress(total_);
    Clear();
}

void TStatusProgress::Clear() {
    const int shown = visible_;
    visible_ = 0;
    position_ = 0.0;
    if (shown > 0)
        RepaintSpan(0, shown - 1);
}

// Long loops run on the user-interface thread: paint at once.
void TStatusProgress::RepaintSpan(int fromBlock, int toBlock) {
    if (isVisible())
        repaint(BlockRect(fromBlock).united(BlockRect(toBlock)));
}

void TStatusProgress::paintEvent(QPaintEvent*) {
    if (visible_ <= 0)
        return;
    QPainter painter(this);
    for (int i = 0; i < visible_; ++i)
        painter.fillRect(BlockRect(i), QColor::fromRgb(kBlockColour));
}
