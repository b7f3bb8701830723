/*
 * Keeps two program-wide pointers, null until set through the returned references, and passes the
 * activation of an MDI sub-window on to its design window.
 */
#include "image/window/ImageWindowHost.h"

#include "image/window/MainImageForm.h"

#include <QMdiArea>
#include <QMdiSubWindow>

TImageWindowHost*& ImageWindowHost() {
    static TImageWindowHost* host = nullptr;
    return host;
}

TToolPaletteHooks*& ToolPalette() {
    static TToolPaletteHooks* palette = nullptr;
    return palette;
}

void HostImageWindows(QMdiArea* area) {
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [](QMdiSubWindow* sub) {
        // Qt sends null when no sub-window is active any more.
        if (!sub) return;
        if (auto* form = qobject_cast<TMainImageForm*>(sub->widget()); form && !form->Destroying)
            form->FormActivate();
    });
}
