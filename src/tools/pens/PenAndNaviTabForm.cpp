/*
 * Holds two docked windows, the pen manager and the full view, as pages of one tool window that
 * takes the height of the page showing. Dock lays a window into a page, and from then on the
 * window's parent tells which page is its own. A page change retitles the frame, gives the full
 * view the active image or takes it away, and refits the size. Captions are read again whenever
 * the window is shown.
 */
#include "tools/pens/PenAndNaviTabForm.h"
#include "foundation/KeyFocus.h"

#include "controls/FullViewForm.h"
#include "controls/NavigatorHost.h"
#include "foundation/core/CallTrace.h"
#include "tools/pens/PenManagerForm.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

TPenAndNaviTabForm* PenAndNaviTabForm = nullptr;

namespace {
// Tabs as tall as the page showing (a plain tab widget is as tall as its tallest page).
class TPageHighTabs : public QTabWidget {
public:
    using QTabWidget::QTabWidget;
    QSize sizeHint() const override { return Fit(QTabWidget::sizeHint(), false); }
    QSize minimumSizeHint() const override { return Fit(QTabWidget::minimumSizeHint(), true); }

private:
    // Swaps the tallest page's height for the current page's and keeps what the tabs and frame
    // add. A hint of 430 with pages of 400 and 250 becomes 430 - 400 + 250 = 280 while the lower
    // page shows.
    QSize Fit(QSize whole, bool minimum) const {
        const auto high = [minimum](const QWidget* page) {
            return minimum ? page->minimumSizeHint().height() : page->sizeHint().height();
        };
        int tallest = 0;
        for (int i = 0; i < count(); ++i)
            tallest = std::max(tallest, high(widget(i)));
        return currentWidget() ? QSize(whole.width(), whole.height() - tallest + high(currentWidget())) : whole;
    }
};
} // namespace


TPenAndNaviTabForm::TPenAndNaviTabForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("PenAndNaviTabForm"));
    setProperty(kClosesOnEscapeProperty, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    RzPageControl = new TPageHighTabs(this);
    RzPageControl->setObjectName(QStringLiteral("RzPageControl"));
    // Each page holds its window whole, laid in.
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    for (QWidget* sheet : {TabSheet1, TabSheet2}) {
        auto* page = new QVBoxLayout(sheet);
        page->setContentsMargins(0, 0, 0, 0);
    }
    RzPageControl->addTab(TabSheet1, QStringLiteral("TabSheet1"));
    RzPageControl->addTab(TabSheet2, QStringLiteral("TabSheet2"));
    layout->addWidget(RzPageControl);
    FormCreate();
    // Connected only after the pages are added and the first is chosen, so building the window
    // does not run the page change handler.
    connect(RzPageControl, &QTabWidget::currentChanged, this, &TPenAndNaviTabForm::RzPageControlChange);
}

TPenAndNaviTabForm::~TPenAndNaviTabForm() {
    // Cleared only when it still points here, so destroying an older window leaves a newer one's
    // pointer alone.
    if (PenAndNaviTabForm == this)
        PenAndNaviTabForm = nullptr;
}

void TPenAndNaviTabForm::FormCreate() {
    // A new tab window always opens on the pen manager's page.
    RzPageControl->setCurrentIndex(0);
    if (FullViewForm)
        FullViewForm->SetImage(nullptr);
}

void TPenAndNaviTabForm::Dock(QWidget* window, QWidget* sheet) {
    if (!window || !sheet)
        return;
    // The new parent turns the window into a plain child owned by the page. Qt hides a widget when
    // its parent changes, hence the show() below.
    window->setParent(sheet, Qt::Widget);
    sheet->layout()->addWidget(window);
    RzPageControl->setTabText(RzPageControl->indexOf(sheet), window->windowTitle());
    window->show();
    FitPage();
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
        // A window that is not docked in a page here gives -1 and is passed over.
        const int index = RzPageControl->indexOf(window->parentWidget());
        if (index >= 0)
            RzPageControl->setTabText(index, window->windowTitle());
    }
    ShowPageTitle();
}

void TPenAndNaviTabForm::ShowPageTitle() {
    // The window is titled by the page it shows, short enough for its frame.
    const int index = RzPageControl->currentIndex();
    if (index >= 0) setWindowTitle(RzPageControl->tabText(index));
}

void TPenAndNaviTabForm::RzPageControlChange(int index) {
    LOG_SCOPE("");
    if (index < 0)
        return;
    ShowPageTitle();
    QWidget* sheet = RzPageControl->widget(index);
    // The page is recognised by the docked window's parent, not by its index. With no active host
    // the full view keeps the image it had.
    if (FullViewForm && sheet == FullViewForm->parentWidget()) {
        if (TNavigatorHost* host = ActiveNavigatorHost())
            FullViewForm->SetImage(host->HostLayerImage());
    } else if (PenManagerForm) {
        PenManagerForm->ShowPanels(true);
        if (FullViewForm)
            FullViewForm->SetImage(nullptr);
    }
    FitPage();
}

void TPenAndNaviTabForm::FitHeight() {
    raise();
    FitPage();
}

void TPenAndNaviTabForm::FitPage() {
    // As wide as the widest page, as tall as the page showing.
    RzPageControl->updateGeometry();
    layout()->invalidate();
    layout()->activate();
    // The width only grows: with a minimum of 240, a width of 200 becomes 240 and one of 300
    // stays. The height follows the page both up and down.
    resize(std::max(width(), minimumSizeHint().width()), sizeHint().height());
}
