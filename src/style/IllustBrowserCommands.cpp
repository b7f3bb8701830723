// The detail page's commands of the illustration browser: its styles opened
// as new designs and merged into the active one, the shown side, the delete
// of a listed file and the style root's source folders.
#include "style/IllustBrowserForm.h"

#include "foundation/core/ProgramPaths.h"
#include "image/window/MainImageForm.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "style/DesignStyleHeaders.h"
#include "style/RootFolderDialog.h"
#include "style/StyleDesignPlace.h"
#include "style/core/CategoryFolders.h"
#include "style/core/StylePlacing.h"
#include "vector/VectorServices.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/files/VecFile.h"

#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QToolButton>

namespace {

// One style's shown side placed into a design (a style without objects adds nothing).
std::vector<TVecData*> PlaceStyleSide(TMainImageForm& design, const stylefile::TIllustPart& part, int side, double dx,
                                      double dy, bool& firstObject) {
    // The early return needs both counts to be zero; a style with objects on one side alone goes
    // on. OpenStyle and MergeStyle have tested the shown side before they call this, the two
    // whole-style methods have not.
    if (part.header.FrontCount == 0 && part.header.BackCount == 0)
        return {};
    return PlaceStyleObjects(design, part.header, styleplace::SideObjects(part, side), side, dx, dy, firstObject);
}

void Repaint(TMainImageForm& design) { RepaintStyleDesign(design); }

} // namespace

// Mask 8 is bit 3, the index of the same part in Parts. Both are asked for: the header must
// announce the part and the part must have been read. The pointer leads into Parts, so it must not
// be kept past the next OpenEntry, which empties them.
const stylefile::TIllustPart* TStyleIllustForm::TopWhole() const {
    return (IllustHeader.PartMask & 8) && Parts[3] ? &*Parts[3] : nullptr;
}

// The same double test for bit 6, mask 64 and Parts[6].
const stylefile::TIllustPart* TStyleIllustForm::BottomWhole() const {
    return (IllustHeader.PartMask & 64) && Parts[6] ? &*Parts[6] : nullptr;
}

// False as well while the whole window is hidden, since Qt counts a child of a hidden window as
// not visible.
bool TStyleIllustForm::DetailShown() const { return Panel2->isVisible(); }

// Places one half, or hands scWhole on to OpenWholeStyle. A half that is absent, or has nothing on
// the shown side, opens no design.
void TStyleIllustForm::OpenStyle(TStyleChoice which) {
    if (which == scWhole)
        return OpenWholeStyle();
    const stylefile::TIllustPart* part = which == scTop ? TopWhole() : BottomWhole();
    if (!part || styleplace::SideCount(*part, StyleView) == 0)
        return;
    // The layout is settled before the design is made, so a style that yields none leaves no empty
    // design window behind.
    const auto layout = styleplace::OneStyleLayout(styleplace::SideObjects(*part, StyleView));
    if (!layout)
        return;
    TMainImageForm* design = NewStyleDesign(layout->width, layout->height);
    if (!design)
        return;
    bool first = true;
    const std::vector<TVecData*> placed = PlaceStyleSide(*design, *part, StyleView, layout->dx, layout->dy, first);
    // Group numbers are drawn from the design's own counter, passed after the objects are placed.
    styleplace::RenumberGroups(placed, design->GroupCounter);
    Repaint(*design);
    // Brings the browser back in front once the new design window exists.
    show();
    raise();
}

// With one half present this falls back to OpenStyle with scTop or scBottom. It does not pass
// scWhole, which would send the call straight back here.
void TStyleIllustForm::OpenWholeStyle() {
    const stylefile::TIllustPart *top = TopWhole(), *bottom = BottomWhole();
    if (!top || !bottom) {
        if (top || bottom)
            OpenStyle(top ? scTop : scBottom);
        return;
    }
    const styleplace::TWholeStyleLayout layout = styleplace::WholeStyleLayout(*top, *bottom, true);
    TMainImageForm* design = NewStyleDesign(layout.width, layout.height);
    if (!design)
        return;
    // One flag serves both halves: it is passed by reference, so the bottom's placing sees what
    // the top's has made of it.
    bool first = true;
    const auto topPlaced = PlaceStyleSide(*design, *top, StyleView, layout.topDx, layout.topDy, first);
    const auto bottomPlaced = PlaceStyleSide(*design, *bottom, StyleView, layout.bottomDx, layout.bottomDy, first);
    // The bottom's groups never share a number with the top's.
    styleplace::RenumberGroups(topPlaced, design->GroupCounter);
    styleplace::RenumberGroups(bottomPlaced, design->GroupCounter);
    Repaint(*design);
    show();
    raise();
}

// Adds one half to the active design as a floating merge. Unlike OpenStyle it computes no layout:
// the design has its size already, and the offsets passed are 0, 0.
void TStyleIllustForm::MergeStyle(TStyleChoice which) {
    if (which == scWhole)
        return MergeWholeStyle();
    const stylefile::TIllustPart* part = which == scTop ? TopWhole() : BottomWhole();
    TMainImageForm* design = MainImageForm;
    // A merge needs a design to go into.
    if (!part || !design || !design->NVector || styleplace::SideCount(*part, StyleView) == 0)
        return;
    // A merge still floating is ended before the count below is taken, so that first marks the
    // start of the objects placed here and of nothing earlier.
    if (TVecDraw* engine = VecDrawEngine())
        engine->ExitMerge();
    const std::size_t first = design->NVector->ObjectList.size();
    bool firstObject = true;
    const auto placed = PlaceStyleSide(*design, *part, StyleView, 0, 0, firstObject);
    styleplace::RenumberGroups(placed, design->GroupCounter);
    // Goes last, when the objects are placed and their groups numbered; first tells it where the
    // new ones begin. A design that held 12 objects passes 12.
    FloatAsMerge(*design->NVector, first, design->WindowNumber);
    Repaint(*design);
}

// The fallback to a single half comes before the design test because MergeStyle makes that test
// itself. Of the layout, the offsets are used here and the width and height are not.
void TStyleIllustForm::MergeWholeStyle() {
    const stylefile::TIllustPart *top = TopWhole(), *bottom = BottomWhole();
    TMainImageForm* design = MainImageForm;
    if (!top || !bottom) {
        if (top || bottom)
            MergeStyle(top ? scTop : scBottom);
        return;
    }
    if (!design || !design->NVector)
        return;
    const styleplace::TWholeStyleLayout layout = styleplace::WholeStyleLayout(*top, *bottom, false);
    // A merge already floating is not ended: its objects stay, unselected.
    const std::size_t first = design->NVector->ObjectList.size();
    bool firstObject = true;
    const auto topPlaced = PlaceStyleSide(*design, *top, StyleView, layout.topDx, layout.topDy, firstObject);
    const auto bottomPlaced = PlaceStyleSide(*design, *bottom, StyleView, layout.bottomDx, layout.bottomDy, firstObject);
    styleplace::RenumberGroups(topPlaced, design->GroupCounter);
    styleplace::RenumberGroups(bottomPlaced, design->GroupCounter);
    // One call after both halves are placed, with the index from before the top, so top and bottom
    // float together as one merge.
    FloatAsMerge(*design->NVector, first, design->WindowNumber);
    Repaint(*design);
}

// The three radio buttons exclude each other, so when neither whole nor top is checked the choice
// is the bottom.
void TStyleIllustForm::sbReadClick() {
    OpenStyle(rbWholeStyle->isChecked() ? scWhole : rbTopStyle->isChecked() ? scTop : scBottom);
}

void TStyleIllustForm::sbMergeClick() {
    MergeStyle(rbWholeStyle->isChecked() ? scWhole : rbTopStyle->isChecked() ? scTop : scBottom);
}

// Works on the cell last pressed in the grid, not on a selection. The index is checked against
// entries_ because a refresh may have emptied or shortened the list since the press.
void TStyleIllustForm::sbDeleteClick() {
    ResetInformation();
    const int entry = pressedEntry_;
    if (entry < 0 || entry >= int(entries_.size()) || entries_[std::size_t(entry)].fullPath.isEmpty())
        return;
    if (platform::MessageDlgKeeping(StringTable.GetString(20), platform::mtConfirmation, platform::mbYesNo) !=
        platform::mrYes)
        return;
    // The one file, to the desktop's trash; a file that stays is listed again.
    const QString path = entries_[std::size_t(entry)].fullPath;
    // A file the trash does not take is removed outright. Whatever the outcome, the refresh below
    // lists what is really in the folder.
    if (!QFile::moveToTrash(path))
        QFile::remove(path);
    // After the refresh the old index would stand for the next file in the list, so another Delete
    // needs a new press first.
    pressedEntry_ = -1;
    RefreshIllustList();
    ResetInformation();
}

// Refills the combo and keeps the choice by name, without regard to case; the name is read first
// because clear() loses it. A name that is gone gives way to the first folder, an empty list to no
// choice. The setting is not written here.
void TStyleIllustForm::FillSourceList(const QString& root) {
    const QString remembered = comboSource->currentText();
    comboSource->clear();
    comboSource->addItems(stylefolders::SourceFolders(root, BinDir, stylefolders::TListPurpose::Sources));
    const int at = comboSource->findText(remembered, Qt::MatchFixedString);
    comboSource->setCurrentIndex(at >= 0 ? at : comboSource->count() > 0 ? 0 : -1);
}

void TStyleIllustForm::SaveSTYDirectory(const QString& name) {
    platform::TIniFile(SettingsFile()).WriteString(QStringLiteral("StyleIllustForm"), QStringLiteral("STYDirectory"), name);
}

// Keeps the folder in use and the saved name in step. The setting holds the bare folder name,
// which InitForm joins to RootPath again.
void TStyleIllustForm::comboSourceChange() {
    const QString name = comboSource->currentText();
    StyleSourceDir = RootPath + QLatin1Char('/') + name;
    SaveSTYDirectory(name);
}

// A root that comes back the same, apart from case, ends the command with the list and the
// settings of the source untouched.
void TStyleIllustForm::sbChangeBaseDirectoryClick() {
    const QString before = RootPath;
    RootPath = SelectBaseDirectory(QStringLiteral("StyleIllustForm"), RootPath);
    if (RootPath.compare(before, Qt::CaseInsensitive) == 0)
        return;
    platform::MessageDlg(StringTable.GetString(22) + RootPath + StringTable.GetString(23), platform::mtInformation,
                         platform::mbOKOnly);
    // Emptied before the refill so that FillSourceList finds no name to remember: the new root
    // starts at its first folder, even if it has one named like the old choice.
    comboSource->clear();
    FillSourceList(RootPath);
    comboSource->setCurrentIndex(comboSource->count() > 0 ? 0 : -1);
    // Called by hand, as setting the index from code does not send the activated signal that
    // otherwise leads there.
    comboSourceChange();
}
