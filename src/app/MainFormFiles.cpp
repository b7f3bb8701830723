// The main window's file entry points: the file manager's read, merge, save
// and extension callbacks.
#include "app/MainForm.h"

#include "app/ImageWindowHosting.h"
#include "app/MainMenuForm.h"
#include "app/core/FileEntryPoints.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/FormText.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// The hourglass while a file is read; the cursor comes back on every way out.
struct TBusyCursor {
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
};

void EndCurrentTool() {
    if (TMainMenuForm* tools = MainMenuForm())
        tools->ExitForm(true);
}

} // namespace

std::uint32_t TMainForm::FMOnRead(bool native, const QString& folder, const QString& fileName, int kind,
                                  int bitsPerPixel, QString* refusal) {
    LOG_SCOPE("");
    // A file already open is not opened twice: its window comes forward.
    if (TMainImageForm* open = OpenDesignOf(folder, fileName)) {
        BringDesignForward(open);
        return 0;
    }
    TBusyCursor busy;
    EndCurrentTool();
    if (MainImageForm && MainImageForm->iMainImage)
        MainImageForm->iMainImage->Deactivate();
    // The notice, the title and the words of a refusal are those of every other way of opening the file.
    if (!imageHost_) return ERR_FILE_READ;
    const TDesignOpening opened = imageHost_->OpenInNewWindow(folder, fileName, bitsPerPixel, kind, native);
    if (refusal) *refusal = opened.refusal;
    return opened.code;
}

bool TMainForm::FMOnMerge(const QString& path, int kind) {
    LOG_SCOPE("");
    // The floating image and vector merges come with the layer and vector work.
    return MergeFile ? MergeFile(path, kind) : false;
}

std::uint32_t TMainForm::FMOnSave(const QString& folder, const QString& fileName, int kind, std::uint8_t compression) {
    LOG_SCOPE("");
    TMainImageForm* window = MainImageForm;
    if (!window)
        return 0;
    const bool selection = !window->SavedPart().isEmpty();
    int answer = platform::mrYes;
    if (selection) {
        platform::TMessageRequest request;
        request.type = platform::mtInformation;
        request.caption = QStringLiteral("Information");
        request.text = FormText(MessageTable(), 98, QStringLiteral("Save only the selected area?"));
        request.buttons = platform::mbYesNoCancel;
        answer = platform::PresentMessage(request);
    }
    if (answer == platform::mrCancel)
        return 0;
    // The part alone over the design's own file is asked again as Save asks it.
    if (answer != platform::mrNo && !window->PartOverOwnFileAgreed(platform::JoinPath(folder, fileName), kind))
        return 0;
    // The writer's own result: 0 when written.
    const auto save = [&] { return window->SaveToFile(folder, fileName, kind, compression); };
    if (answer == platform::mrNo) {
        // The whole design, and the selection exactly as it was afterwards.
        const QRegion kept = window->SelectionRegion();
        window->SetSelectionRegion(QRegion());
        const std::uint32_t code = save();
        window->SetSelectionRegion(kept);
        return code;
    }
    return save();
}

QString TMainForm::FileKindByExtension(const QString& fileName, int kind) const {
    return ::FileKindByExtension(fileName, kind, Grid3DEnabled);
}

void TMainForm::BringDesignForward(QWidget* window) {
    // The design comes to the front, restored when it was minimised.
    auto* sub = window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
    if (!sub)
        return;
    if (sub->isMinimized())
        sub->showNormal();
    mdiArea_->setActiveSubWindow(sub);
    sub->raise();
}

TMainImageForm* TMainForm::OpenDesignOf(const QString& folder, const QString& fileName) const {
    const QString wanted = QFileInfo(platform::JoinPath(folder, fileName)).canonicalFilePath();
    if (wanted.isEmpty() || !mdiArea_)
        return nullptr;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList())
        if (auto* w = qobject_cast<TMainImageForm*>(sub->widget()); w && !w->Directory.isEmpty())
            if (QFileInfo(platform::JoinPath(w->Directory, w->FileName)).canonicalFilePath() == wanted)
                return w;
    return nullptr;
}
