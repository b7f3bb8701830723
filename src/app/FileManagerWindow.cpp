// File > File Manager: the file manager window shown for the main window's
// request, and the merges it offers into the active design (a vector file
// into the design's vector layer, a design or picture as the floating image).
#include "app/FileManagerLink.h"
#include "app/MainForm.h"
#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"
#include "files/FileManagerForm.h"
#include "files/core/FileListing.h"
#include "foundation/core/StringTable.h"
#include "image/layers/FloatingImageTool.h"
#include "image/layers/LayerServices.h"
#include "image/window/ImageWindowHost.h"
#include "image/window/MainImageForm.h"
#include "tools/repeat/AutoRepeatForm.h"
#include "textile/JacquardForm.h"
#include "textile/TextureForm.h"

#include <QPointer>

namespace {

bool MergeIntoActiveDesign(const QString& path, int kind) {
    TMainImageForm* window = MainImageForm;
    if (!window) return false;
    if (kind == fmkind::Vst) return window->LoadVectorFromFile(path, true);
    // Any other design or picture becomes the floating image, placed with the merge tool.
    return InitMerge(window, path, std::uint8_t(kind));
}

// The main window's 3D switch and the jacquard window, as the file manager reads them.
class TMainWindowSurroundings : public IFileManagerSurroundings {
public:
    QPointer<TMainForm> Main;
    bool Grid3DEnabled() const override { return !Main || Main->Grid3DEnabled; }
    bool JacquardAwaitsTexture() const override { return JacquardForm && !JacquardForm->TextureApplied; }
    bool KeepOpenAfterRead() const override { return MainMenuForm() && MainMenuForm()->CurrentTool() == toolStyleCombo; }
    // The repeat tools' own end of the view; without a view only the palette's items come back.
    void LeaveAutoRepeatView() override {
        if (TMainImageForm* w = MainImageForm; w && w->AutoRepeatMode) {
            if (RepeatTexts.Count() == 0) LoadLayerSection(RepeatTexts, "Repeat");
            EndAutoRepeatView(*w, RepeatTexts);
        } else if (TToolPaletteHooks* tools = ToolPalette()) {
            tools->UpdateAutoRepeatMenu(true);
        }
    }

private:
    TStringTable RepeatTexts;
};

TMainWindowSurroundings& Surroundings() {
    static TMainWindowSurroundings surroundings;
    return surroundings;
}

} // namespace

void InstallFileManagerWindow(TMainForm& main) {
    Surroundings().Main = &main;
    TFileManagerForm::SetSurroundings(&Surroundings());
    main.MergeFile = MergeIntoActiveDesign;
    QPointer<TMainForm> owner(&main);
    SetFileManagerRunner([owner](TFileManagerRequest& request) {
        TFileManagerForm window(owner.data());
        window.CallerKind = request.BitDepth;
        window.DesignOpen = request.DesignOpen;
        window.DesignBits = request.DesignBits;
        window.SetCompress(request.Compress);
        window.SetFilterList(request.Filter);
        if (request.OnRead)
            window.OnRead = [&request](bool native, TFMReadParameter p) {
                return request.OnRead(native, p.Path, p.FileName, p.FileKind, p.BitCount, p.Refusal);
            };
        window.OnFileName = request.OnFileName;
        window.OnMerge = request.OnMerge;
        window.OnSave = request.OnSave;
        window.SetSaveEnabled(request.SaveEnabled);
        window.ForcedRead = request.ForcedRead;
        window.exec();
    });
}
