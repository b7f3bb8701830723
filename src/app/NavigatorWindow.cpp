/*
 * Ties the navigator window and its View menu item together in both directions: the item opens or
 * closes the window, and closing the window clears the item's check. Each opening takes the image
 * of the navigator host active at that moment, or none.
 */
#include "app/NavigatorWindow.h"

#include "app/MainForm.h"
#include "controls/FullViewForm.h"
#include "controls/NavigatorHost.h"
#include "foundation/KeyFocus.h"
#include "foundation/core/CallTrace.h"
#include "image/window/ImageWindowHost.h"

#include <QAction>
#include <QMenu>

QAction* CreateNavigatorWindow(TMainForm& form) {
    LOG_SCOPE("");
    if (!FullViewForm)
        FullViewForm = new TFullViewForm(&form);
    QAction* item = form.ViewMenu()->addAction(QObject::tr("F&ull View"));
    item->setObjectName(QStringLiteral("VFullViewItem"));
    item->setCheckable(true);
    QObject::connect(item, &QAction::triggered, FullViewForm, [](bool on) {
        if (!FullViewForm)
            return;
        if (!on) {
            FullViewForm->close();
            return;
        }
        ShowWithTheKeys(*FullViewForm);
        TNavigatorHost* host = ActiveNavigatorHost();
        FullViewForm->SetImage(host ? host->HostLayerImage() : nullptr);
    });
    // Clearing the check emits toggled but not triggered, so the handler above does not close the
    // window a second time.
    FullViewForm->OnFullViewClose = [item](QObject*) { item->setChecked(false); };
    // A new overlap mode reaches the tool showing a floating image.
    FullViewForm->OnSuperChange = [](QObject*) {
        if (TToolPaletteHooks* tools = ToolPalette()) tools->SuperChange();
    };
    return item;
}
