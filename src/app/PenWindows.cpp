/*
 * Builds the pen manager with its two View menu commands, then moves it and the navigator between
 * floating and docked. PenAndNaviTabForm is the shared state: while it is set the windows count as
 * docked, and the command picks its direction by it. CreatePenManagerWindow comes first, as the
 * other functions work on the PenManagerForm it sets. Docking makes a fresh tab window; floating
 * takes both windows out of it before it is deleted.
 */
#include "app/PenWindows.h"

#include "app/MainForm.h"
#include "app/MainMenuForm.h"
#include "controls/FullViewForm.h"
#include "foundation/core/CallTrace.h"
#include "image/window/MainImageForm.h"
#include "tools/pens/PenAndNaviTabForm.h"
#include "tools/pens/PenManagerForm.h"
#include "tools/workarea/WindowForm.h"

#include <QAction>
#include <QMenu>

namespace {
// The border and stacking the two windows have while they float.
constexpr Qt::WindowFlags kToolWindow = Qt::Tool;

// Looks by object name among the menu's direct entries, not in submenus; callers must expect null.
QAction* ViewItem(TMainForm& form, const char* name) {
    for (QAction* action : form.ViewMenu()->actions())
        if (action->objectName() == QLatin1String(name))
            return action;
    return nullptr;
}

void StartPenMode() {
    if (PenManagerForm)
        PenManagerForm->InitPenForm(MainImageForm);
}

void Float(TMainForm& form, QWidget* window) {
    if (!window)
        return;
    // The new parent takes the window off its tab page, but Qt hides a widget whose parent
    // changes, so show() has to follow.
    window->setParent(&form, kToolWindow);
    window->show();
}
} // namespace

bool CreatePenManagerWindow(TMainForm& form, std::function<void()> menuRefresh) {
    LOG_SCOPE("");
    if (!PenManagerForm)
        PenManagerForm = new TPenManagerForm(&form);
    PenManager() = PenManagerForm;
    // The Avg water stroke lets the selection go while the work-area tool's window is there.
    PenManagerForm->SetSelectionRelease([] {
        // Tested at each call, since the window may be made or gone after this setup.
        if (WindowForm)
            WorkAreaRelease();
    });
    PenManagerForm->OnToolButtonEnabled = [](bool enabled) {
        if (TMainMenuForm* palette = MainMenuForm())
            palette->SetKasuriOpen(!enabled);
    };
    PenManagerForm->OnMenuRefresh = [menuRefresh](QObject*) {
        if (menuRefresh)
            menuRefresh();
    };
    QAction* pen = form.ViewMenu()->addAction(QObject::tr("P&en"));
    pen->setObjectName(QStringLiteral("VPenItem"));
    pen->setCheckable(true);
    QObject::connect(pen, &QAction::triggered, PenManagerForm, [menuRefresh] {
        // Docked, the item shows and hides the tab window that holds the pen manager.
        QWidget* window = PenAndNaviTabForm ? static_cast<QWidget*>(PenAndNaviTabForm) : PenManagerForm;
        // isVisible() is also false while a parent is hidden, so a pen manager inside a hidden tab
        // window counts as not shown and the command brings it up.
        const bool show = !PenManagerForm->isVisible();
        if (show) {
            PenManagerForm->show();
            window->show();
            window->raise();
        } else {
            window->hide();
        }
        if (menuRefresh)
            menuRefresh();
    });
    QAction* both = form.ViewMenu()->addAction(QObject::tr("Pen and &Fullview"));
    both->setObjectName(QStringLiteral("VPenandFullviewItem"));
    both->setCheckable(true);
    QObject::connect(both, &QAction::triggered, PenManagerForm, [&form] {
        // The command decides from whether the tab window exists, not from the toggled item.
        if (PenAndNaviTabForm)
            FloatPenAndFullView(form);
        else
            DockPenAndFullView(form);
    });
    return PenManagerForm != nullptr;
}

// Unlike DockPenAndFullView, this shows the tab window before filling it, and neither starts the
// pen mode nor arranges the tool windows.
void HostPenAndFullView(TMainForm& form, bool tabbed) {
    LOG_SCOPE("");
    if (tabbed) {
        if (QAction* item = ViewItem(form, "VPenandFullviewItem"))
            item->setChecked(true);
        PenAndNaviTabForm = new TPenAndNaviTabForm(&form);
        PenAndNaviTabForm->show();
        PenAndNaviTabForm->Dock(PenManagerForm, PenAndNaviTabForm->TabSheet1);
        PenAndNaviTabForm->Dock(FullViewForm, PenAndNaviTabForm->TabSheet2);
    }
    if (FullViewForm)
        FullViewForm->show();
    if (PenManagerForm)
        PenManagerForm->show();
}

void DockPenAndFullView(TMainForm& form) {
    LOG_SCOPE("");
    if (PenAndNaviTabForm)
        return;
    // setChecked() does not emit triggered, so marking the item here cannot run the command again.
    if (QAction* item = ViewItem(form, "VPenandFullviewItem"))
        item->setChecked(true);
    PenAndNaviTabForm = new TPenAndNaviTabForm(&form);
    StartPenMode();
    PenAndNaviTabForm->Dock(PenManagerForm, PenAndNaviTabForm->TabSheet1);
    PenAndNaviTabForm->Dock(FullViewForm, PenAndNaviTabForm->TabSheet2);
    // Its size with both pages in, before it is placed.
    PenAndNaviTabForm->adjustSize();
    PenAndNaviTabForm->show();
    form.ArrangeToolWindows();
}

void FloatPenAndFullView(TMainForm& form) {
    LOG_SCOPE("");
    if (QAction* item = ViewItem(form, "VPenandFullviewItem"))
        item->setChecked(false);
    if (PenAndNaviTabForm)
        PenAndNaviTabForm->hide();
    Float(form, FullViewForm);
    StartPenMode();
    Float(form, PenManagerForm);
    FreePenAndNaviTab(form);
    form.ArrangeToolWindows();
}

void FreePenAndNaviTab(TMainForm& form) {
    if (!PenAndNaviTabForm)
        return;
    // The windows on its pages belong to the main window, not to the tab window.
    for (QWidget* window : {static_cast<QWidget*>(FullViewForm), static_cast<QWidget*>(PenManagerForm)})
        if (window && PenAndNaviTabForm->isAncestorOf(window)) {
            // Hidden first, so the window ends up in its floating form but unseen until a caller
            // shows it.
            window->hide();
            window->setParent(&form, kToolWindow);
        }
    // Deleting a widget deletes its children, so a window still on a page at this point would be
    // destroyed too.
    delete PenAndNaviTabForm;
    // Null again, so the next DockPenAndFullView makes a new window instead of returning at once.
    PenAndNaviTabForm = nullptr;
}
