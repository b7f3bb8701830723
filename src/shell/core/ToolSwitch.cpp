#include "shell/core/ToolSwitch.h"
#include "shell/core/ToolResume.h"

#include "foundation/core/CallTrace.h"

TToolSwitch::TToolSwitch(IToolHost& host) : host_(host) {}

TToolSwitch::~TToolSwitch() {
    closing_ = true;
    live_.clear();
}

void TToolSwitch::Register(TToolDescriptor descriptor) {
    for (TToolDescriptor& known : descriptors_)
        if (known.number == descriptor.number) {
            known = std::move(descriptor);
            host_.ToolRegistered(known);
            return;
        }
    descriptors_.push_back(std::move(descriptor));
    host_.ToolRegistered(descriptors_.back());
}

const TToolDescriptor* TToolSwitch::Descriptor(int number) const {
    for (const TToolDescriptor& tool : descriptors_)
        if (tool.number == number)
            return &tool;
    return nullptr;
}

const TToolDescriptor* TToolSwitch::DescriptorOfButton(const QString& button) const {
    for (const TToolDescriptor& tool : descriptors_)
        if (tool.button && button == QLatin1String(tool.button))
            return &tool;
    return nullptr;
}

const TToolDescriptor* TToolSwitch::DescriptorOfHotKeyName(const QString& name) const {
    for (const TToolDescriptor& tool : descriptors_)
        if (tool.hotKeyName && name == QLatin1String(tool.hotKeyName))
            return &tool;
    return nullptr;
}

const TToolDescriptor* TToolSwitch::DescriptorOfHotKeyCategory(const QString& category) const {
    for (const TToolDescriptor& tool : descriptors_)
        if (tool.hotKeyCategory && category == QLatin1String(tool.hotKeyCategory))
            return &tool;
    return nullptr;
}

void TToolSwitch::Forget(const ITool* tool) {
    // The lists are being taken down: nothing to look up.
    if (closing_)
        return;
    for (auto& [number, live] : live_)
        if (live.get() == tool)
            static_cast<void>(live.release());
    if (ToolWindow == tool)
        ToolWindow = nullptr;
}

ITool* TToolSwitch::Tool(int number) const {
    const auto it = live_.find(number);
    return it == live_.end() ? nullptr : it->second.get();
}

std::optional<int> TToolSwitch::ImageCursor() const {
    if (const ITool* tool = Current())
        if (std::optional<int> own = tool->ImageCursor())
            return own;
    const TToolDescriptor* descriptor = Descriptor(CurrentTool);
    return descriptor ? descriptor->cursor : std::nullopt;
}

std::unique_ptr<ITool> TToolSwitch::Make(const TToolDescriptor& descriptor) {
    std::unique_ptr<ITool> tool = descriptor.maker ? descriptor.maker() : nullptr;
    if (tool)
        tool->SetPostExit([this] { host_.PostExit(); });
    return tool;
}

void TToolSwitch::Free(int number) {
    const auto it = live_.find(number);
    if (it == live_.end())
        return;
    if (ToolWindow == it->second.get())
        ToolWindow = nullptr;
    // Out of the list before it goes, so that what its destructor calls finds no tool.
    std::unique_ptr<ITool> freed = std::move(it->second);
    live_.erase(it);
}

bool TToolSwitch::StartTool(int requested) {
    LOG_SCOPE("");
    // 8-bit designs group in the grouping window, full-colour ones in the workshop.
    int number = requested;
    if (requested == toolGrouping || requested == toolGroupingWorkshop) {
        if (CurrentTool == toolGrouping || CurrentTool == toolGroupingWorkshop) {
            ExitForm(true);
            return false;
        }
        const int depth = host_.ActiveBitsPerPixel();
        number = depth == 24 ? toolGroupingWorkshop : toolGrouping;
        if (depth != 8 && depth != 24) {
            if (ExitForm(true))
                host_.ShowPalette();
            return false;
        }
    }
    if (CurrentTool == number) {
        ExitForm(true);
        return false;
    }
    const TToolDescriptor* info = Descriptor(number);
    if (!info) {
        host_.NotAvailable(number);
        return false;
    }
    if (!ExitForm(true)) {
        if (info->button)
            host_.SetButtonDown(info->button, false);
        return false;
    }
    const bool standard = info->start != TToolStart::Short;
    if (standard)
        host_.ShowPalette();
    CurrentTool = number;
    const int positionBefore = host_.UndoPosition();
    std::unique_ptr<ITool> made = Make(*info);
    if (!made) {
        CurrentTool = toolNone;
        return false;
    }
    ITool* tool = made.get();
    live_[number] = std::move(made);
    host_.PrepareWindow(*tool, *info);
    if (info->init == TToolInit::BeforeShow)
        tool->InitForm();
    if (standard)
        host_.PlaceWindow(*tool, *info, true);
    if (info->mainMenusOff)
        host_.SetMainMenusEnabled(false);
    if (info->init == TToolInit::AfterShow)
        tool->InitForm();
    // A tool may end itself during its preparation (the style window on a
    // design it cannot work on).
    if (CurrentTool != number)
        return false;
    const int positionAfter = host_.UndoPosition();
    // Other tools started meanwhile (the undo panel an undo starts) leave
    // the record; taken up again without a step, the tool keeps it while
    // the step its first start recorded is still there.
    if (positionAfter > positionBefore) {
        startStepTool_ = number;
        startStepPosition_ = positionAfter;
    } else if (startStepTool_ == number && positionAfter < startStepPosition_) {
        startStepTool_ = toolNone;
    }
    if (standard) {
        host_.AttachPopup(*info);
        if (info->shownFlag >= 0)
            ShownFlags[std::size_t(info->shownFlag)] = true;
        ToolWindow = tool;
        ToolWindowPlaced = true;
    }
    return true;
}

bool TToolSwitch::EndCurrent() {
    const int ended = CurrentTool;
    CurrentTool = toolNone;
    const TToolDescriptor* info = Descriptor(ended);
    if (ITool* tool = Tool(ended)) {
        // A tool that declines to end (the grouping workshop, the colour
        // combination tool when its question is cancelled) stays current.
        if (!tool->ExitForm()) {
            CurrentTool = ended;
            return false;
        }
        Free(ended);
    }
    if (info && info->mainMenusOff)
        host_.SetMainMenusEnabled(true);
    if (info && info->button)
        host_.SetButtonDown(info->button, false);
    return true;
}

bool TToolSwitch::ExitForm(bool) {
    LOG_SCOPE("");
    ToolWindowPlaced = false;
    host_.BeforeExit();
    showfalse();
    if (CurrentTool != toolNone && !EndCurrent())
        return false;
    host_.ShowPalette();
    host_.RestorePaletteWidth();
    // A tool that set the design's span writer itself hands it back.
    host_.PenChange();
    host_.AfterExit();
    return true;
}

void TToolSwitch::ResumeAfterUndo(int tool) {
    if (tool == toolNone || tool == toolUndo || tool == CurrentTool) return;
    // The step its start recorded was taken back: started again it would
    // record it anew. The tool keeps that step as its own, so that after a
    // redo brings it back and the tool is taken up without a step, the next
    // undo of it does not start the tool again either.
    if (tool == startStepTool_ && host_.UndoPosition() < startStepPosition_) return;
    const TToolResumeScope resume;
    StartTool(tool);
}

bool TToolSwitch::AllExit() {
    LOG_SCOPE("");
    showfalse();
    if (CurrentTool == toolNone)
        return true;
    host_.ShowPalette();
    // A window left open here would outlive its tool: it is freed as an end frees it.
    if (!EndCurrent())
        return true;
    host_.DetachPopup();
    host_.RestorePaletteWidth();
    host_.PenChange();
    return true;
}

bool TToolSwitch::MouseDown(const TToolMouse& mouse) {
    const bool pick = mouse.button == mbMiddleButton ||
                      (mouse.button == mbLeftButton && (mouse.shift & Qt::ShiftModifier) &&
                       CurrentTool != toolVector && CurrentTool != toolDraw);
    if (pick)
        host_.PickColour(mouse);
    if (!N3DLetsThrough(IToolHost::mpDown, mouse))
        return false;
    if (CurrentTool == toolNone || CurrentTool == toolReflection)
        return true;
    ITool* tool = Current();
    const bool result = tool ? tool->MouseDown(mouse) : false;
    if (CurrentTool == toolWorkArea)
        host_.UpdateItem();
    return result;
}

bool TToolSwitch::N3DLetsThrough(IToolHost::TMousePhase phase, const TToolMouse& mouse) {
    if (!host_.ActiveIsN3D())
        return true;
    return host_.N3DManagerMouse(phase, mouse) && CurrentTool != tool3D;
}

bool TToolSwitch::MouseMove(const TToolMouse& mouse) {
    if (!N3DLetsThrough(IToolHost::mpMove, mouse))
        return false;
    // The reflection tool lets the free pen draw in the mirror: the moves
    // and the release of a press it let through go to the pen too.
    if (CurrentTool == toolNone || CurrentTool == toolReflection)
        return true;
    ITool* tool = Current();
    return tool ? tool->MouseMove(mouse) : false;
}

bool TToolSwitch::MouseUp(const TToolMouse& mouse) {
    if (!N3DLetsThrough(IToolHost::mpUp, mouse))
        return false;
    if (CurrentTool == toolNone || CurrentTool == toolReflection)
        return true;
    ITool* tool = Current();
    const bool result = tool ? tool->MouseUp(mouse) : false;
    if (CurrentTool == toolWorkArea)
        host_.UpdateItem();
    return result;
}

void TToolSwitch::MouseLeave() {
    if (ITool* tool = Current())
        tool->MouseLeave();
}

void TToolSwitch::MouseEnter() {
    if (ITool* tool = Current())
        tool->MouseEnter();
}

void TToolSwitch::SuperChange() {
    if (ITool* tool = CurrentTool == toolNone ? nullptr : Current()) tool->SuperChange();
}

bool TToolSwitch::ViewChange() {
    if (CurrentTool == toolNone)
        return true;
    ITool* tool = Current();
    return tool ? tool->ViewChange() : false;
}

void TToolSwitch::KeyDown(int& key, Qt::KeyboardModifiers shift) {
    constexpr int vkDelete = 0x2E;
    const Qt::KeyboardModifiers held = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Delete clears the inside of the selection, whatever the tool; the vector
    // tool deletes its objects with it instead.
    if (key == vkDelete && !held && CurrentTool != toolVector)
        host_.ClearWindowIn();
    // On an N3D document the key left of 1 switches the grid pen.
    constexpr int vkGridPen = 0xC0;
    if (key == vkGridPen && host_.ActiveIsN3D())
        host_.N3DManagerPenKey();
    if (CurrentTool == toolNone) {
        if (key == vkDelete && held)
            host_.ClearWindowIn();
        return;
    }
    if (ITool* tool = Current())
        tool->KeyDown(key, shift);
}

void TToolSwitch::KeyUp(int& key, Qt::KeyboardModifiers shift) {
    if (ITool* tool = Current())
        tool->KeyUp(key, shift);
}

void TToolSwitch::MouseWheel(Qt::KeyboardModifiers shift, int delta) {
    if (ITool* tool = Current())
        tool->MouseWheel(shift, delta);
}

void TToolSwitch::KeepUnconfirmed() {
    if (ITool* tool = Current())
        tool->KeepUnconfirmed();
}

void TToolSwitch::SaveEnded() {
    if (ITool* tool = Current())
        tool->SaveEnded();
}

void TToolSwitch::ChoiceColor(int index, std::uint32_t colour) {
    if (ITool* tool = Current())
        tool->ChoiceColor(index, colour);
}

void TToolSwitch::ColorChange(int index) {
    if (ITool* tool = Current())
        tool->ColorChange(index);
}

void TToolSwitch::CursorIndexChange(int index) {
    if (ITool* tool = Current())
        tool->CursorIndexChange(index);
}

void TToolSwitch::UnitChange() {
    if (ITool* tool = Current())
        tool->UnitChange();
}

void TToolSwitch::Tick200ms() {
    if (ITool* tool = Current())
        tool->Tick200ms();
}

void TToolSwitch::DisplayChange() {
    if (ITool* tool = Current())
        tool->DisplayChange();
}
