// The browser driving the style combination window from the opened
// illustration: category, top or bottom and garment kind set as a user
// would, then each part grid picking files of the illustration's own part
// types. With "Other Style" the combination window is shown for more
// choosing; without it the choice goes on to the result window at once.
#include "style/CombiForm.h"
#include "style/IllustBrowserForm.h"
#include "style/ResultForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QToolButton>

void TStyleIllustForm::sbUpStyleCombiClick() { DriveCombination(true); }

void TStyleIllustForm::sbDownStyleCombiClick() { DriveCombination(false); }

void TStyleIllustForm::DriveCombination(bool top) {
    TCombiForm* combi = CombiForm;
    if (!combi) return;
    progbarCombination->setValue(0);
    combi->FromIllust = true;
    progbarCombination->setValue(5);
    const int category = IllustHeader.Division;
    if (category >= 1 && category <= 4) combi->combobxMainItem->setCurrentIndex(category - 1);
    combi->combobxUpperLower->setCurrentIndex(top ? 0 : 1);
    combi->MainItemChange();
    const int kind = top ? IllustHeader.TopGarmentKind : IllustHeader.BottomGarmentKind;
    combi->SubItem = kind;
    combi->combobxItem->setCurrentIndex(-1);
    if (kind >= 1 && kind < int(combi->ItemNames.size()))
        combi->combobxItem->setCurrentIndex(combi->combobxItem->findText(combi->ItemNames[std::size_t(kind)], Qt::MatchExactly));
    combi->SubItemChange();
    // Illustration part bits of the grids: top silhouette, sleeve, collar; bottom silhouette, belt.
    const int topBits[3] = {0, 1, 2}, bottomBits[2] = {4, 5};
    const int grids = top ? 3 : 2;
    for (int g = 0; g < grids; ++g) {
        const int bit = top ? topBits[g] : bottomBits[g];
        stylefile::TStyleDataFileHeader header{};
        if ((IllustHeader.PartMask & (1 << bit)) && Parts[std::size_t(bit)]) header = Parts[std::size_t(bit)]->header;
        combi->IllustPick[std::size_t(g)] = true;
        combi->IllustPartHeaders[std::size_t(top ? g + 1 : g + 5)] = header;
        combi->StringGridClick(g + 1);
    }
    progbarCombination->setValue(100);
    hide();
    combi->spdbtnBack->show();
    if (cbOtherStyle->isChecked()) {
        combi->ShowCombiForm();
        return;
    }
    combi->FromIllust = false;
    PassIllustToResult();
    if (combi->Choice.NextRequested) combi->Choice.NextRequested();
}

void TStyleIllustForm::PassIllustToResult() {
    if (ResultForm) ResultForm->PassIllust(Parts);
}
