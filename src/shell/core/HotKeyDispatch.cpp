/*
 * Turns a category and command name into an action on the program or on a tool. ExecuteHotKey
 * first filters by program state, then picks a branch by category: direct calls go to target_,
 * while tool commands go through tools_, which starts, ends and finds tools. Tool categories
 * without a branch of their own are looked up by descriptor, and their tool is started before it
 * gets the command. Undo and redo are also guarded by two latches, and unknown names do nothing.
 */
#include "shell/core/HotKeyDispatch.h"

#include "foundation/core/CallTrace.h"

#include <climits>

void THotKeyDispatch::ExecuteHotKey(const QString& category, const QString& command) {
    LOG_SCOPE("");
    if (target_.OrderSheetShown())
        return;
    // With no image window only these three commands of Main pass; all others stop here, the
    // System ones included.
    if (!target_.HasImageWindow() &&
        !(category == u"Main" && (command == u"New256" || command == u"NewFull" || command == u"Open")))
        return;

    if (category == u"Main") {
        if (command == u"New256")
            target_.NewCanvas256();
        else if (command == u"NewFull")
            target_.NewCanvasFull();
        else if (command == u"Save")
            target_.Save();
        else if (command == u"Open")
            target_.OpenFileManager();
        else if (command == u"EnlargeCanvas")
            target_.EnterEnlargeCanvas();
        else if (command == u"Print")
            target_.Print();
        else if (command == u"Cut")
            target_.Cut();
        else if (command == u"Copy")
            target_.Copy();
        else if (command == u"Paste")
            target_.Paste();
    } else if (category == u"Normal") {
        if (command == u"ZoomIn" || command == u"ZoomOut")
            Zoom(command);
        else if (command == u"Exit")
            Escape();
        else if (command == u"Undo" || command == u"Redo")
            UndoRedo(command);
    } else if (category == u"MainMenu") {
        OpenMenuByHotKey(command);
    } else if (category == u"WorkArea" &&
               (command == u"Whole" || command == u"Release" || command == u"Invert")) {
        // These three act on the selection itself and start no tool. Other WorkArea commands, such
        // as Square, go on to the descriptor lookup below.
        WorkArea(command);
    } else if (category == u"ColorGrouping") {
        // Must stand before the descriptor lookup, because the design's colour depth decides
        // whether the tool may start.
        Grouping(command);
    } else if (const TToolDescriptor* tool = tools_.DescriptorOfHotKeyCategory(category)) {
        // A tool's own category: the tool starts first when it is not current.
        ToolCommand(tool->number, category, command);
    } else if (category == u"Etc") {
        if (command == u"ControlT") {
            // The free transform starts only when no other tool is current.
            if (tools_.CurrentTool == toolNone)
                target_.InitCTRLTfunc();
        } else if (command == u"DefaultSize1" || command == u"DefaultSize2") {
            target_.FitWindowToImage();
        }
    } else if (category == u"Textile") {
        if (command == u"LeftBracketPenSizeDecrement") {
            // The pen size stops at 0 going down and, in the next branch, at INT_MAX going up,
            // where one more would overflow.
            if (target_.HasPenManager() && target_.PenSize() > 0)
                target_.SetPenSize(target_.PenSize() - 1);
        } else if (command == u"RightBracketPenSizeIncrement") {
            if (target_.HasPenManager() && target_.PenSize() < INT_MAX)
                target_.SetPenSize(target_.PenSize() + 1);
        } else if (command == u"CtrlPlusZoomIn") {
            Zoom(QStringLiteral("ZoomIn"));
        } else if (command == u"CtrlMinusZoomOut") {
            Zoom(QStringLiteral("ZoomOut"));
        }
    } else if (category == u"Motif") {
        if (!target_.MotifMenuEnabled())
            return;
        if (command == u"MotifLoad")
            target_.MotifLoad();
        else if (command == u"MotifSave")
            target_.MotifSave();
    } else if (category == u"System") {
        if (command == u"CtrlTabNext" || command == u"CtrlF6Next")
            target_.ActivateNextImage();
        else if (command == u"CtrlF4Close")
            target_.CloseActiveImage();
        else if (command == u"AltF4Exit")
            target_.CloseMainWindow();
    }
}

void THotKeyDispatch::OpenMenuByHotKey(const QString& name) {
    const TToolDescriptor* info = tools_.DescriptorOfHotKeyName(name);
    if (!info)
        return;
    // A tool without a button skips this test and cannot be refused here. For a disabled button
    // the user is told why, and the current tool stays.
    if (info->button && !target_.IsButtonEnabled(info->button)) {
        target_.SayWhyButtonOff(info->button);
        return;
    }
    const int tool = info->number;
    // The grouping workshop counts as the grouping tool, so its key restarts grouping instead of
    // being treated as a change of tool.
    const bool current = tool == tools_.CurrentTool ||
                         (tool == toolGrouping && tools_.CurrentTool == toolGroupingWorkshop);
    // ExitForm can refuse; then the old tool stays current and the new one is not started.
    if (!current && !tools_.ExitForm(true))
        return;
    // A tool that is current starts again.
    if (current)
        tools_.ExitForm(true);
    // The button is pressed in only after the tool has really started.
    if (tools_.StartTool(tool) && info->button)
        target_.SetButtonDown(info->button, true);
}

void THotKeyDispatch::Escape() {
    // The current tool gets the key first; when it returns true the key is used up and the tool
    // stays open.
    if (ITool* tool = tools_.Current(); tool && tool->EscapeKey())
        return;
    tools_.ExitForm(true);
}

void THotKeyDispatch::PassTo(int tool, const QString& command) {
    // A tool with no window at the moment drops the command silently.
    if (ITool* window = tools_.Tool(tool))
        window->ExecuteHotKey(command);
}

void THotKeyDispatch::ToolCommand(int tool, const QString& category, const QString& command) {
    // The category doubles as the tool's hot key name here. OpenMenuByHotKey returns no result, so
    // the command is passed on even if the start was refused, and PassTo decides whether there is
    // a window to take it.
    if (tools_.CurrentTool != tool)
        OpenMenuByHotKey(category);
    PassTo(tool, command);
}

void THotKeyDispatch::Zoom(const QString& name) {
    // The free transform's frame lies at the view's scale: its zoom keys do nothing.
    if (tools_.CurrentTool == toolFreeTransform)
        return;
    // These three tools handle the zoom keys themselves; with any other tool the main view zooms,
    // 'A' for in and 'S' for out.
    if (tools_.CurrentTool == toolGroupingWorkshop)
        PassTo(toolGroupingWorkshop, name);
    else if (tools_.CurrentTool == toolStripe)
        PassTo(toolStripe, name);
    else if (tools_.CurrentTool == toolColourway)
        PassTo(toolColourway, name);
    else
        target_.ZoomByKey(name == u"ZoomIn" ? 'A' : 'S');
}

// The vector tool and the grouping workshop handle both commands themselves, and the 3D tool
// handles undo only, so redo there runs the general path. These early returns come before the
// latches, so a held key does repeat in those tools.
void THotKeyDispatch::UndoRedo(const QString& command) {
    const bool redo = command == u"Redo";
    if (tools_.CurrentTool == toolVector) {
        PassTo(toolVector, command);
        return;
    }
    if (tools_.CurrentTool == toolGroupingWorkshop) {
        PassTo(toolGroupingWorkshop, command);
        return;
    }
    if (!redo && tools_.CurrentTool == tool3D) {
        PassTo(tool3D, command);
        return;
    }
    // A held key repeats no undo.
    if (undoLatch_ || redoLatch_)
        return;
    // The colourway combination writes its colourway as it ends: ended by
    // the key, it gives the colourway up instead.
    if (tools_.CurrentTool == toolColourway)
        PassTo(toolColourway, command);
    // Remembered before the undo tool starts and replaces CurrentTool, so that ResumeAfterUndo can
    // be told which tool was in use.
    const int kept = tools_.CurrentTool;
    if (tools_.IsRegistered(toolUndo)) {
        // If the position is 5 here and ending the tool brings it to 4, the undo has already
        // happened, and passing the command on would take back a second step. Redo is passed on
        // regardless.
        const int before = target_.UndoPosition();
        if (tools_.CurrentTool != toolUndo)
            tools_.StartTool(toolUndo);
        // Ending the tool took back the step it held open (a preview not yet
        // placed): that was the step the undo key takes back.
        if (redo || target_.UndoPosition() >= before)
            PassTo(toolUndo, command);
    } else {
        target_.UndoStep(redo);
    }
    // The undo tool has to be ended before the remembered tool is resumed.
    tools_.ExitForm(false);
    tools_.showfalse();
    tools_.ResumeAfterUndo(kept);
    (redo ? redoLatch_ : undoLatch_) = true;
}

void THotKeyDispatch::WorkArea(const QString& command) {
    // A paste still floating is given up first, as the menu's entries do:
    // a selection step recorded while it floats would come after the step
    // its placing belongs to, and Ctrl+Z would leave the placed paste behind.
    if (tools_.CurrentTool == toolMerge)
        tools_.ExitForm(true);
    // Fetched only now, since ExitForm above may have changed the current tool. It is told before
    // the selection changes, while the old one still stands.
    if (ITool* tool = tools_.Current()) tool->SelectionChanging();
    if (command == u"Whole") {
        // In the text tool this key only ends the tool; the selection is left as it is.
        if (tools_.CurrentTool == toolText) {
            tools_.ExitForm(true);
            return;
        }
        target_.SelectWhole();
        // The repeat windows follow the new selection.
        if (tools_.CurrentTool == toolAutoRepeat || tools_.CurrentTool == toolManualRepeat)
            if (ITool* tool = tools_.Current())
                tool->InitForm();
    } else if (command == u"Release") {
        tools_.showfalse();
        target_.ReleaseSelection();
        // A tool whose modes need the selection (the fill's patterns) chooses again.
        if (ITool* tool = tools_.Current()) tool->SelectionReleased();
    } else if (command == u"Invert") {
        target_.InvertSelection();
    }
}

// FullColor needs a 24-bit design and the other commands an 8-bit one. AutoBy256 on a 24-bit
// design therefore does nothing at all.
void THotKeyDispatch::Grouping(const QString& command) {
    const int depth = target_.ActiveBitsPerPixel();
    const bool fullColour = command == u"FullColor";
    if (tools_.CurrentTool != toolGrouping) {
        if ((fullColour && depth == 24) || (!fullColour && depth == 8))
            OpenMenuByHotKey(QStringLiteral("ColorGrouping"));
    }
    // FullColor is never passed on: opening the tool is all it does.
    if (!fullColour && depth == 8)
        PassTo(toolGrouping, command);
}
