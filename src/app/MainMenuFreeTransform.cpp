// The free transform's start from the palette (Ctrl+T), its pop-up menu and
// what the design window asks of it while it runs.
#include "app/MainMenuForm.h"

#include "shell/core/FreeTransform.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/StringTable.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/ContextPainter.h"

#include <QMenu>

IFreeTransform* TMainMenuForm::FreeTransform() const {
    if (tools_.CurrentTool != toolFreeTransform)
        return nullptr;
    return dynamic_cast<IFreeTransform*>(tools_.Tool(toolFreeTransform));
}

QMenu* TMainMenuForm::CtrlTPopupMenu() {
    if (ctrlTPopup_)
        return ctrlTPopup_;
    ctrlTPopup_ = new QMenu(this);
    ctrlTPopup_->setObjectName(QStringLiteral("CtrlTPopupMenu"));
    // The captions are the free transform's texts, its commands in menu order.
    TStringTable texts;
    LoadLayerSection(texts, "CtrlTFunc");
    int count = 0, text = 0;
    const TFreeTransformEntry* entries = FreeTransformEntries(count);
    for (int i = 0; i < count; ++i) {
        const TFreeTransformEntry& e = entries[i];
        QAction* item = e.separator ? ctrlTPopup_->addSeparator()
                                    : ctrlTPopup_->addAction(SectionText(texts, text++, e.caption));
        item->setObjectName(QString::fromLatin1(e.name));
        item->setData(e.tag);
        if (e.separator)
            continue;
        item->setCheckable(e.group < 3);
        item->setChecked(e.checked);
        connect(item, &QAction::triggered, this, [this, item] { FreeClick(item); });
    }
    return ctrlTPopup_;
}

void TMainMenuForm::InitCTRLTfunc() {
    LOG_SCOPE("");
    // Nothing selected (an empty frame) or already running: nothing to start.
    if (!(HasSelection && HasSelection()) || tools_.CurrentTool == toolFreeTransform)
        return;
    // Until the transform tools are built the command only ends the current tool.
    if (!tools_.IsRegistered(toolFreeTransform)) {
        tools_.ExitForm(true);
        return;
    }
    if (!tools_.StartTool(toolFreeTransform))
        return;
    IFreeTransform* engine = FreeTransform();
    if (!engine) {
        tools_.ExitForm(true);
        return;
    }
    engine->InitCTRLT();
    // The design window paints the frame through the palette while the tool runs;
    // the engine takes the hook back when it ends.
    if (TMainImageForm* window = MainImageForm; window && window->iMainImage)
        window->iMainImage->OnPaintUpperVector = [this, window](HDC dc, int, int, int, int) {
            if (dc)
                platform::PaintOnContext(*dc, [&](QPainter& painter) { CtrlTPaint(painter, window == MainImageForm); });
        };
    // The pop-up keeps its checks from one start to the next; the engine takes them.
    QMenu* menu = CtrlTPopupMenu();
    for (const char* name : {"Copy", "Move", "Free", "Scale", "Rotate"})
        if (const QAction* item = menu->findChild<QAction*>(QLatin1String(name)); item && item->isChecked())
            engine->PopupMenuClick(item->data().toInt());
    AttachPopupMenu(menu);
    if (OnRepaintImage)
        OnRepaintImage();
}

void TMainMenuForm::CtrlTPaint(QPainter& painter, bool activeWindow) {
    if (!activeWindow)
        return;
    if (IFreeTransform* engine = FreeTransform())
        engine->Paint(painter);
}

bool TMainMenuForm::CtrlTMouseState() const {
    const IFreeTransform* engine = FreeTransform();
    return engine && engine->MouseHeld();
}

void TMainMenuForm::FreeClick(QAction* item) {
    IFreeTransform* engine = FreeTransform();
    if (!engine || !item)
        return;
    const int tag = item->data().toInt();
    // One of Free / Scale / Rotate, and one of Copy / Move, stays checked.
    const char* const freeGroup[] = {"Free", "Scale", "Rotate"};
    const char* const copyGroup[] = {"Copy", "Move"};
    auto checkOnly = [&](const auto& group) {
        for (const char* name : group)
            if (QAction* other = ctrlTPopup_->findChild<QAction*>(QLatin1String(name)))
                other->setChecked(false);
        item->setChecked(true);
    };
    if (tag >= 0 && tag <= 2)
        checkOnly(freeGroup);
    else if (tag == 9 || tag == 10)
        checkOnly(copyGroup);
    engine->PopupMenuClick(tag);
}
