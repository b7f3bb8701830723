#include "app/CanvasTabStrip.h"

#include "app/core/StatusArea.h"

#include <QAbstractButton>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionTab>
#include <QStylePainter>

namespace {
// What a tab keeps: its window and whether the design has unsaved changes.
struct TTabData {
    QPointer<QWidget> window;
    const void* key = nullptr;   // the window's address, still known while it is destroyed
    bool modified = false;
};
} // namespace
Q_DECLARE_METATYPE(TTabData)

TCanvasTabStrip::TCanvasTabStrip(QWidget* parent) : QTabBar(parent) {
    setObjectName(QStringLiteral("rztabctrlCanvas"));
    setShape(QTabBar::RoundedSouth);
    setExpanding(false);
    setMovable(true);
    setTabsClosable(true);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideRight);
    setDocumentMode(true);
    setFocusPolicy(Qt::NoFocus);
    pumnCanvasTab = new QMenu(this);
    pumnCanvasTab->setObjectName(QStringLiteral("pumnCanvasTab"));
    mnitmCloseTab = pumnCanvasTab->addAction(tr("Close"));
    mnitmCloseTab->setObjectName(QStringLiteral("mnitmCloseTab"));
    mnitmPrintTab = pumnCanvasTab->addAction(tr("Print"));
    mnitmPrintTab->setObjectName(QStringLiteral("mnitmPrintTab"));
    connect(mnitmCloseTab, &QAction::triggered, this, &TCanvasTabStrip::mnitmCloseTabClick);
    connect(mnitmPrintTab, &QAction::triggered, this, &TCanvasTabStrip::mnitmPrintTabClick);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &TCanvasTabStrip::rztabctrlCanvasContextPopup);
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        ShowCloseButtonOnCurrent();
        if (selecting_ || index < 0)
            return;
        if (QWidget* window = WindowOf(index))
            Q_EMIT WindowChosen(window);
    });
    // Only the current tab has a close button, and it closes that tab's window.
    connect(this, &QTabBar::tabCloseRequested, this, [this](int index) {
        if (QWidget* window = WindowOf(index))
            Q_EMIT CloseRequested(window);
    });
}

QSize TCanvasTabStrip::tabSizeHint(int index) const {
    QSize size = QTabBar::tabSizeHint(index);
    size.setWidth(kTabWidth);
    return size;
}

void TCanvasTabStrip::paintEvent(QPaintEvent* event) {
    QTabBar::paintEvent(event);
    // Changed designs: their tab is light blue under its caption. The colour
    // covers the caption the style drew, which is drawn again in its own
    // place, so one caption shows, never two overlapping.
    QPainter painter(this);
    for (int i = 0; i < count(); ++i) {
        if (!IsModifiedTab(i))
            continue;
        QStyleOptionTab option;
        initStyleOption(&option, i);
        painter.fillRect(tabRect(i).adjusted(2, 2, -2, -2), ModifiedColor());
        const QRect text = style()->subElementRect(QStyle::SE_TabBarTabText, &option, this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine,
                         option.fontMetrics.elidedText(option.text, elideMode(), text.width()));
    }
}

void TCanvasTabStrip::SetTab(int index, const QString& text, bool modified, const QString& hint) {
    const QFontMetrics metrics(font());
    setTabText(index, FitTabCaption(text, [&metrics](const QString& t) { return metrics.horizontalAdvance(t); }, kTabWidth));
    setTabToolTip(index, hint.isEmpty() ? text : hint);
    TTabData data = tabData(index).value<TTabData>();
    data.modified = modified;
    setTabData(index, QVariant::fromValue(data));
    update();
}

void TCanvasTabStrip::AddCanvasTab(QWidget* window, const QString& text, const QString& hint) {
    // The new tab is not chosen here: the window's activation selects it.
    selecting_ = true;
    const int index = addTab(QString());
    setTabData(index, QVariant::fromValue(TTabData{window, window, false}));
    SetTab(index, text, false, hint);
    selecting_ = false;
    // A window destroyed without closing (its set-up failed) takes its tab along.
    connect(window, &QObject::destroyed, this, [this](QObject* gone) { RemoveCanvasTab(static_cast<QWidget*>(gone)); });
    ShowCloseButtonOnCurrent();
}

int TCanvasTabStrip::TabOf(const QWidget* window) const {
    for (int i = 0; i < count(); ++i)
        if (window && tabData(i).value<TTabData>().key == window)
            return i;
    return -1;
}

QWidget* TCanvasTabStrip::WindowOf(int index) const {
    return index >= 0 && index < count() ? tabData(index).value<TTabData>().window.data() : nullptr;
}

bool TCanvasTabStrip::IsModifiedTab(int index) const {
    return index >= 0 && index < count() && tabData(index).value<TTabData>().modified;
}

void TCanvasTabStrip::RemoveCanvasTab(QWidget* window) {
    const int index = TabOf(window);
    if (index < 0)
        return;
    selecting_ = true;
    removeTab(index);
    if (count() == 0)
        setCurrentIndex(-1);
    selecting_ = false;
    ShowCloseButtonOnCurrent();
}

void TCanvasTabStrip::RenameCanvasTab(QWidget* window, const QString& text, bool modified, const QString& hint) {
    const int index = TabOf(window);
    if (index >= 0)
        SetTab(index, text, modified, hint);
}

void TCanvasTabStrip::SelectCanvasTab(QWidget* window) {
    const int index = TabOf(window);
    if (index < 0)
        return;
    selecting_ = true;
    setCurrentIndex(index);
    selecting_ = false;
    ShowCloseButtonOnCurrent();
}

void TCanvasTabStrip::RemoveAll() {
    selecting_ = true;
    while (count() > 0)
        removeTab(0);
    selecting_ = false;
}

void TCanvasTabStrip::ShowCloseButtonOnCurrent() {
    for (int i = 0; i < count(); ++i)
        for (QTabBar::ButtonPosition side : {QTabBar::LeftSide, QTabBar::RightSide})
            if (QWidget* button = tabButton(i, side))
                button->setVisible(i == currentIndex());
}

void TCanvasTabStrip::rztabctrlCanvasClose() {
    // The tab goes when its window has closed; a cancelled close keeps it.
    if (QWidget* window = WindowOf(currentIndex()))
        Q_EMIT CloseRequested(window);
}

void TCanvasTabStrip::mnitmCloseTabClick() {
    if (count() > 0)
        rztabctrlCanvasClose();
}

void TCanvasTabStrip::mnitmPrintTabClick() {
    if (count() > 0)
        Q_EMIT PrintRequested();
}

void TCanvasTabStrip::rztabctrlCanvasContextPopup(const QPoint& at) {
    // Right-clicking a tab does not choose it: both items act on the current tab.
    const bool any = count() > 0;
    mnitmCloseTab->setEnabled(any);
    mnitmPrintTab->setEnabled(any);
    pumnCanvasTab->popup(mapToGlobal(at));
}
