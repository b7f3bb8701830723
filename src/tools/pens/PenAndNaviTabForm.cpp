#include "tools/pens/PenAndNaviTabForm.h"

#include "controls/FullViewForm.h"
#include "controls/NavigatorHost.h"
#include "foundation/core/CallTrace.h"
#include "tools/pens/PenManagerForm.h"

#include <QTabWidget>
#include <QVBoxLayout>

TPenAndNaviTabForm* PenAndNaviTabForm = nullptr;

namespace {
// Room the tab strip and frame take above the page, by page.
constexpr int kPenMargin = 50;
constexpr int kNavigatorMargin = 25;
} // namespace

TPenAndNaviTabForm::TPenAndNaviTabForm(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("PenAndNaviTabForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    RzPageControl = new QTabWidget(this);
    RzPageControl->setObjectName(QStringLiteral("RzPageControl"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    RzPageControl->addTab(TabSheet1, QStringLiteral("TabSheet1"));
    RzPageControl->addTab(TabSheet2, QStringLiteral("TabSheet2"));
    layout->addWidget(RzPageControl);
    FormCreate();
    connect(RzPageControl, &QTabWidget::currentChanged, this, &TPenAndNaviTabForm::RzPageControlChange);
}

TPenAndNaviTabForm::~TPenAndNaviTabForm() {
    if (PenAndNaviTabForm == this)
        PenAndNaviTabForm = nullptr;
}

void TPenAndNaviTabForm::FormCreate() {
    // A new tab window always opens on the pen manager's page.
    RzPageControl->setCurrentIndex(0);
    if (FullViewForm)
        FullViewForm->SetImage(nullptr);
    if (PenManagerForm)
        resize(std::max(width(), PenManagerForm->width()), PenManagerForm->height() + kPenMargin);
}

void TPenAndNaviTabForm::Dock(QWidget* window, QWidget* sheet) {
    if (!window || !sheet)
        return;
    window->setParent(sheet, Qt::Widget);
    window->move(0, 0);
    RzPageControl->setTabText(RzPageControl->indexOf(sheet), window->windowTitle());
    // The tab window is as wide as its widest page; the height goes by the page showing.
    sheet->setMinimumWidth(window->width());
    layout()->activate();
    resize(std::max(width(), minimumSizeHint().width()), height());
    window->show();
}

void TPenAndNaviTabForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TPenAndNaviTabForm::FormShow() {
    // The tabs carry the docked windows' own captions.
    for (QWidget* window : {static_cast<QWidget*>(PenManagerForm), static_cast<QWidget*>(FullViewForm)}) {
        if (!window)
            continue;
        const int index = RzPageControl->indexOf(window->parentWidget());
        if (index >= 0)
            RzPageControl->setTabText(index, window->windowTitle());
    }
}

void TPenAndNaviTabForm::RzPageControlChange(int index) {
    LOG_SCOPE("");
    if (index < 0)
        return;
    QWidget* sheet = RzPageControl->widget(index);
    if (FullViewForm && sheet == FullViewForm->parentWidget()) {
        resize(width(), FullViewForm->height() + kNavigatorMargin);
        if (TNavigatorHost* host = ActiveNavigatorHost())
            FullViewForm->SetImage(host->HostLayerImage());
    } else if (PenManagerForm) {
        PenManagerForm->ShowPanels(true);
        resize(width(), PenManagerForm->height() + kPenMargin);
        if (FullViewForm)
            FullViewForm->SetImage(nullptr);
    }
}

void TPenAndNaviTabForm::FitHeight(int h) {
    raise();
    if (RzPageControl->currentIndex() != 1)
        resize(width(), h + kPenMargin);
}
