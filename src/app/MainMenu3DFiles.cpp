// The palette's calls into the mapping tools: the 3D part of .t3d files
// and the N3D manager's first look at the image events of N3D documents.
#include "app/MainMenuForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "mapping3d/core/Menu3DTool.h"
#include "mapping3d/core/N3DServices.h"

std::uint32_t TMainMenuForm::LoadFrom3DFile(platform::TFile& file, const SelvanFileHeader& header,
                                           TUnionBitmap& picture) {
    LOG_SCOPE("");
    if (CurrentTool() != tool3D) {
        SetItemEnabled("sb3D", true);
        StartTool(tool3D);
    } else if (ITool* tool = tools_.Current()) {
        tool->InitForm();
    }
    // A tool that declines to end, or no 3D tool: nothing was read, and the
    // reader must not go on as after a read.
    auto* menu3D = CurrentTool() == tool3D ? dynamic_cast<IMenu3DFiles*>(tools_.Current()) : nullptr;
    if (!menu3D) {
        WRITE_EXCEPTION_LOG(ERR_FILE_READ);
        return ERR_FILE_READ;
    }
    return menu3D->LoadFrom3DFile(file, header, picture);
}

std::uint32_t TMainMenuForm::SaveTo3DFile(platform::TFile& file, const SelvanFileHeader& header, TSelvanBitmap& tag,
                                         std::uint8_t mark) {
    LOG_SCOPE("");
    auto* menu3D = dynamic_cast<IMenu3DFiles*>(tools_.Tool(tool3D));
    if (!menu3D) {
        WRITE_EXCEPTION_LOG(ERR_FILE_WRITE);
        return ERR_FILE_WRITE;
    }
    return menu3D->SaveTo3DFile(file, header, tag, mark);
}

void TMainMenuForm::N3DManagerPenKey() {
    if (TN3DManagers* manager = N3DManagers()) manager->SwitchGridPen();
}

bool TMainMenuForm::N3DManagerMouse(TMousePhase phase, const TToolMouse& mouse) {
    TN3DManagers* manager = N3DManagers();
    if (!manager)
        return true;
    switch (phase) {
    case mpDown: return manager->iMainImageMouseDown(mouse.button, mouse.shift, mouse.x, mouse.y);
    case mpMove: return manager->iMainImageMouseMove(mouse.shift, mouse.x, mouse.y);
    case mpUp: return manager->iMainImageMouseUp(mouse.button, mouse.shift, mouse.x, mouse.y);
    }
    return true;
}
