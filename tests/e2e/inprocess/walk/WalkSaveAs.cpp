// File > Save As into each kind the design window offers. Into its own
// kind the design takes the new name and is saved there whole (the next
// reopen reads that file); into a kind that holds less the program asks
// first, writes a copy and keeps the design under its own name, as modified
// as it was, and the copy opened with File > Open holds what its kind keeps
// (walk/WalkKinds.h). With a selection Save As asks first too, and the walk
// answers Cancel: nothing is written. Save As never changes the design.
#include "walk/WalkKinds.h"
#include "walk/WalkGuard.h"
#include "walk/WalkRunner.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QTest>

namespace walk {

QString TWalker::SaveAsStep(const TWalkTool& tool, const TGesture& g) {
    // The tool is left first, as before a reopen: a copy opened is another
    // window. That end is a step of its own, held to the laws first: a tool
    // may write its work as it ends (the colourway's page, once asked), and
    // the laws must know that step, or a later Ctrl+Z is held to the ones
    // it replaced.
    if (Palette().CurrentTool() != toolNone) {
        TGesture end;
        end.kind = TGestureKind::End;
        if (const QString wrong = StepAndCheck(tool, end); !wrong.isEmpty()) return wrong;
    }
    QAction* item = MenuAction({"File", "Save As"});
    if (!MainImageForm || !item || !item->isEnabled()) return {};
    TMainImageForm* design = MainImageForm;
    const TDesignShot before = TakeShot(*design);
    const QString ownName = design->FileName;
    const bool wasModified = design->IsModified(), selection = SelectsAPart(*design);
    const QString target = Scratch(QStringLiteral("work/walk%1-copy%2.%3").arg(walks_).arg(++copies_).arg(g.name));
    const std::size_t asked = Messages().requests.size();
    Messages().answers.assign(asked, platform::mrNone);
    Messages().answers.push_back(selection ? platform::mrCancel : platform::mrOk);
    if (selection) {
        TDialogGuard guard;
        Menu({"File", "Save As"});
    } else {
        WithModal([this] { Menu({"File", "Save As"}); }, [&target](QWidget* dialog) { AnswerFileDialog(dialog, target); });
    }
    QCoreApplication::processEvents();
    Messages().answers.clear();
    if (MainImageForm != design) return QStringLiteral("Save As left another design window active");
    shot_ = TakeShot(*design, &shot_);
    const bool questioned = Messages().requests.size() > asked;
    const QString line = ToLine(g);
    if (const QString d = Differences(before, shot_, kEverything); !d.isEmpty())
        return QStringLiteral("%1 changed the design:\n%2").arg(line, d);
    if (selection) {
        if (!questioned) return QStringLiteral("%1 with a selection saved the selected part without asking").arg(line);
        if (QFileInfo::exists(target)) return QStringLiteral("%1 wrote the file though its question was cancelled").arg(line);
        return {};
    }
    if (!QFileInfo::exists(target)) return QStringLiteral("%1 wrote no file").arg(line);
    // A kind that holds all the design stands now (the design's own kinds,
    // a picture of a design of one layer without objects): the design is that file.
    if (!KindLeavesOut(g.name, before)) {
        if (design->FileName != QFileInfo(target).fileName() || design->IsModified())
            return QStringLiteral("%1 into a kind that holds the whole design left it under \"%2\"%3")
                .arg(line, design->FileName, design->IsModified() ? QStringLiteral(", modified") : QString());
        if (!HoldsWholeDesign(g.name)) {
            // A picture that holds it all: what it holds comes back, and the
            // walk's design goes on in its own kind, saved there again.
            if (const QString wrong = CopyHolds(g.name, target, shot_); !wrong.isEmpty()) return line + ": " + wrong;
            const QString own = Scratch(QStringLiteral("work/walk%1-own%2.%3").arg(walks_).arg(copies_).arg(SaveAsSuffixes(depth_).front()));
            WithModal([this] { Menu({"File", "Save As"}); }, [&own](QWidget* dialog) { AnswerFileDialog(dialog, own); });
            QCoreApplication::processEvents();
            if (MainImageForm != design || design->FileName != QFileInfo(own).fileName())
                return QStringLiteral("%1: the design could not be saved in its own kind again").arg(line);
            path_ = own;
        } else {
            path_ = target;
        }
        saved_ = shot_;
    } else {
        if (!questioned && KindLeavesOut(g.name, before))
            return QStringLiteral("%1, a kind that cannot hold all of the design, did not ask first").arg(line);
        if (design->FileName != ownName || design->IsModified() != wasModified)
            return QStringLiteral("%1 wrote a copy, but the design is now \"%2\"%3")
                .arg(line, design->FileName, design->IsModified() ? QStringLiteral(", modified") : QStringLiteral(", saved"));
        if (const QString wrong = CopyHolds(g.name, target, shot_); !wrong.isEmpty()) return line + ": " + wrong;
    }
    TGesture again;
    again.kind = TGestureKind::Tool;
    return Step(tool, again);
}

QString TWalker::CopyHolds(const QString& suffix, const QString& path, const TDesignShot& written) {
    TMainImageForm* design = MainImageForm;
    TMainImageForm* copy = OpenByMenu(path);
    if (!copy) return QStringLiteral("the copy did not open");
    QString wrong = KeptByKind(suffix, written, TakeShot(*copy));
    // The copy closed again (nothing of it changed), and the design active as it was.
    const std::size_t asked = Messages().requests.size();
    Messages().answers.assign(asked, platform::mrNone);
    Messages().answers.push_back(platform::mrNo);
    {
        TDialogGuard guard;
        Menu({"File", "Close"});
        QCoreApplication::processEvents();
    }
    Messages().answers.clear();
    if (!QTest::qWaitFor([&] { return MainImageForm == design; }, 3000) && wrong.isEmpty())
        wrong = QStringLiteral("the design was not active again after its copy closed");
    if (!wrong.isEmpty()) wrong = QStringLiteral("the copy opened again does not hold what its kind keeps:\n%1").arg(wrong);
    return wrong;
}

} // namespace walk
