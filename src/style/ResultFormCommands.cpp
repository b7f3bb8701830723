// The commands of the combination result window: a result opened as a new
// design or merged into the active one, the check list's Check and Delete,
// the style view and the check-list save.
#include "style/ResultForm.h"

#include "foundation/KeyFocus.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "style/DesignStyleHeaders.h"
#include "style/IllustBrowserForm.h"
#include "style/ResultGrid.h"
#include "style/StyleDesignPlace.h"
#include "style/StyleViewForm.h"
#include "style/StyleWindows.h"
#include "style/core/CombiCheckSheet.h"
#include "style/core/CombiDrawing.h"
#include "style/core/StylePlacing.h"
#include "vector/VectorServices.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/files/VecFile.h"
#include "vector/core/render/VecStyleCanvas.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

using namespace resulttext;

namespace {

// Copies that stay whole while windows are made and painted.
TVecDataList CopiesOf(const TVecDataList& objects) {
    // An empty list can mean that there was nothing to copy or that a copy failed. Opening and
    // merging both stop on it.
    TVecDataList copies;
    for (const auto& o : objects) {
        auto copy = std::make_unique<TVecData>(o->WindowNumber);
        // One failed copy drops the whole list, so a command never places a garment with some of
        // its parts missing.
        if (!copy->Copy(*o))
            return {};
        copies.push_back(std::move(copy));
    }
    return copies;
}

// Called only once a build exists, with the category and kind kept from the last one, so the
// design carries the choice its garment came from.
void RecordCombination(TMainImageForm& design, int mainItem, int subItem) {
    TDesignStyleHeaders& styles = DesignStylesOf(design);
    styles.StyleMainItem = mainItem;
    styles.StyleSubItem = subItem;
}

} // namespace

// Makes a new design sized to the result's shown side, then places that side in it with the
// offsets OneStyleLayout worked out.
void TResultForm::PopupOpenClick() {
    const combicompose::TComposedResult* chosen = ChosenResultFor();
    if (!chosen)
        return;
    const int side = ShownSide();
    // The header and the objects are copied before the new window is made. Nothing after this
    // point reads through `chosen`, which points into the shown set.
    const stylefile::TStyleDataFileHeader header = chosen->header;
    const TVecDataList objects = CopiesOf(side == 0 ? chosen->front : chosen->back);
    const auto layout = styleplace::OneStyleLayout(objects);
    if (objects.empty() || !layout)
        return;
    TMainImageForm* design = NewStyleDesign(layout->width, layout->height);
    if (!design)
        return;
    // kept_ is null until the first build, and then there is no combination to record.
    if (kept_)
        RecordCombination(*design, kept_->category, kept_->kind);
    bool first = true;
    const auto placed = PlaceStyleObjects(*design, header, objects, side, layout->dx, layout->dy, first);
    styleplace::RenumberGroups(placed, design->GroupCounter);
    RepaintStyleDesign(*design);
    // The new design's window may have taken the front, so the result window is brought back over
    // it.
    show();
    raise();
}

// Adds the shown side to the active design at offset 0, 0, so the objects are not shifted as they
// are when a new design is opened. It needs an active design that has a vector layer.
void TResultForm::PopupMergeClick() {
    const combicompose::TComposedResult* chosen = ChosenResultFor();
    TMainImageForm* design = MainImageForm;
    if (!chosen || !design || !design->NVector)
        return;
    const int side = ShownSide();
    const stylefile::TStyleDataFileHeader header = chosen->header;
    const TVecDataList objects = CopiesOf(side == 0 ? chosen->front : chosen->back);
    if (objects.empty())
        return;
    // A merge still in progress is ended before the layer is measured and added to.
    if (TVecDraw* engine = VecDrawEngine())
        engine->ExitMerge();
    // The layer's size before placing marks where the new objects begin: with 12 objects there,
    // FloatAsMerge is told to start at index 12. Reading it after PlaceStyleObjects would leave
    // the new objects out.
    const std::size_t first = design->NVector->ObjectList.size();
    bool firstObject = true;
    const auto placed = PlaceStyleObjects(*design, header, objects, side, 0, 0, firstObject);
    styleplace::RenumberGroups(placed, design->GroupCounter);
    FloatAsMerge(*design->NVector, first, design->WindowNumber);
    if (kept_)
        RecordCombination(*design, kept_->category, kept_->kind);
    RepaintStyleDesign(*design);
}

// Does nothing while the check list itself is shown, so an entry cannot be added from its own
// list, nor when no set button is checked.
void TResultForm::PopupCheckClick() {
    if (rbCheck->isChecked() || !ShownSet())
        return;
    if (const combicompose::TComposedResult* chosen = ChosenResultFor())
        CheckList.Add(*chosen);
}

// SelectedNumber gives 0 when no cell is chosen. The grid and the save button are updated only
// after Delete reports success.
void TResultForm::PopupDelete2Click() {
    if (!rbCheck->isChecked() || !CheckList.Delete(SelectedNumber()))
        return;
    RefreshShown();
    btCheckSave->setEnabled(CheckCount() > 0);
}

void TResultForm::DrawStyleView(bool fitted) {
    if (!StyleViewForm)
        return;
    // The pictures are drawn first because their count decides between an empty note and one of
    // the two messages.
    const int drawn = DrawStyleViewImages(fitted);
    // Nothing to show: the view says what it shows and how to get there.
    const bool check = StyleViewForm->ViewType() >= 2;
    StyleViewForm->ShowNote(drawn > 0 ? QString()
                            : check ? StringTable.GetString(resulttext::txViewEmptyCheck)
                                    : StringTable.GetString(resulttext::txViewEmptyResult));
}

int TResultForm::DrawStyleViewImages(bool fitted) {
    // All six images are blanked first, so those the current kind does not use, or whose result is
    // missing, do not keep an earlier picture.
    for (int i = 1; i <= 6; ++i) {
        QLabel* image = StyleViewForm->Image(i);
        QPixmap white(image->size());
        white.fill(Qt::white);
        image->setPixmap(white);
    }
    const int kind = StyleViewForm->ViewType();
    const int side = ShownSide();
    struct TShown {
        combiresult::TResultSource* set;
        int number, side, image;
    };
    // Each entry names a set, a result number, a side and the image to draw in. Kinds 0 and 1 show
    // both sides of the selected result, 2 and 3 show two check-list entries on the shown side,
    // and 4 shows both sides of both entries.
    std::vector<TShown> shown;
    const int n = SelectedNumber();
    switch (kind) {
    case 0: shown = {{ShownSet(), n, 0, 1}, {ShownSet(), n, 1, 2}}; break;
    case 1: shown = {{ShownSet(), n, 0, 3}, {ShownSet(), n, 1, 5}}; break;
    case 2: shown = {{&CheckList, CompareNo1, side, 1}, {&CheckList, CompareNo2, side, 2}}; break;
    case 3: shown = {{&CheckList, CompareNo1, side, 3}, {&CheckList, CompareNo2, side, 5}}; break;
    case 4:
        shown = {{&CheckList, CompareNo1, 0, 3}, {&CheckList, CompareNo1, 1, 4}, {&CheckList, CompareNo2, 0, 5},
                 {&CheckList, CompareNo2, 1, 6}};
        break;
    default: return 0;
    }
    // Counts pictures, so kind 4 with both entries present gives 4. The caller only tests it
    // against 0.
    int drawn = 0;
    // The view's scale at its pictures' full size; pictures shrunk to fit the screen shrink it alike.
    const double fullScale = kind == 0 || kind == 2 ? 0.625 : 0.375;
    for (const TShown& s : shown) {
        const combicompose::TComposedResult* result = s.set ? s.set->Result(s.number) : nullptr;
        if (!result)
            continue;
        TVecDataList objects = CopiesOf(s.side == 0 ? result->front : result->back);
        QLabel* image = StyleViewForm->Image(s.image);
        QPixmap picture(image->size());
        picture.fill(Qt::white);
        {
            // The painter lives in its own block so that painting has ended before the pixmap goes
            // to the label.
            QPainter painter(&picture);
            // Fitted drawing leaves a 4-pixel margin, so a 400 x 600 image is drawn in 392 x 592.
            // Otherwise the scale is fixed: kind 0 with a picture scale of 0.8 draws at 0.625 *
            // 0.8 = 0.5.
            if (fitted)
                combi::DrawStyle(painter, objects, -1, QRect(4, 4, picture.width() - 8, picture.height() - 8));
            else
                DrawResultCanvas(painter, objects, picture.width(), picture.height(), -1,
                                 fullScale * StyleViewForm->PictureScale(s.image));
        }
        image->setPixmap(picture);
        ++drawn;
    }
    return drawn;
}

void TResultForm::spdbtnViewClick() {
    // An open view is closed and deleted first, so there is one view at a time and StyleViewForm
    // points to the new one.
    if (StyleViewForm) {
        StyleViewForm->CloseView();
        delete StyleViewForm;
    }
    StyleViewForm = new TStyleViewForm(this);
    // The kind must be set before drawing, because DrawStyleViewImages reads it back to choose the
    // images and the scale.
    StyleViewForm->SetViewType(combobxView->currentIndex());
    DrawStyleView(true);
    ShowWithTheKeys(*StyleViewForm);
}

void TResultForm::btCheckSaveClick() {
    const QString chosen =
        TMainImageForm::SaveFileChooser()(QString(), StringTable.GetString(txSheetFilter), QString(), QString());
    // An empty name means no file was chosen, and nothing is written.
    if (chosen.isEmpty())
        return;
    // Entries are numbered from 1, and the number goes into the sheet's path. Declining a
    // replacement skips that entry and the loop goes on with the next.
    for (int n = 1; n <= CheckCount(); ++n) {
        const QString path = checksheet::SheetPath(chosen, n);
        // A sheet of that name is replaced only when the designer says so.
        if (QFileInfo::exists(path) &&
            platform::MessageDlgKeeping(StringTable.GetString(txReplace).arg(path), platform::mtConfirmation,
                                        platform::mbYesNo) != platform::mrYes)
            continue;
        // A result other than 0 is a failure. The save stops there, and sheets already written
        // stay on disk.
        if (checksheet::WriteCheckSheet(path, *CheckList.Result(n)) != 0) {
            platform::MessageDlg(StringTable.GetString(txSaveFailed) + QLatin1Char('\n') + path, platform::mtError,
                                 platform::mbOKOnly);
            return;
        }
    }
}

void TResultForm::spdbtnBackClick() {
    hide();
    // The flag is read and then cleared, so the next Back follows it only if the browser sets it
    // again.
    const bool driven = FromIllust;
    FromIllust = false;
    if (driven && StyleIllustForm && !(CombiForm && CombiForm->FromIllust)) {
        // Back to the browser that showed the window; the combination window is set up again, hidden.
        if (auto* bar = StyleIllustForm->findChild<QProgressBar*>(QStringLiteral("progbarCombination")))
            bar->setValue(0);
        StyleIllustForm->show();
        StyleIllustForm->raise();
        if (CombiForm)
            CombiForm->InitForm();
        return;
    }
    // Reached when the window was not driven by the browser, or when the combination window was
    // itself opened from it.
    if (!CombiForm)
        return;
    // The combination window comes back at the right with the choice it had.
    if (CombiForm->FirstInit)
        CombiForm->InitForm();
    CombiForm->ShowCombiForm();
    CombiForm->raise();
}
