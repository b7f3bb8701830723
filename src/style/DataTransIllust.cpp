// The style illustration of the style data editor: the parts last saved or
// loaded, a picture brought in from the active design, and the
// illustration file (.sti) written from them through the atomic save.
#include "style/DataTransForm.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

using namespace stylegarments;

namespace {

// The current layer of a design as a picture, row by row.
QImage DesignPicture(TMainImageForm& w) {
    TUnionBitmap* bitmap = w.Bitmap();
    if (!bitmap || !bitmap->BeginScanLine())
        return {};
    QImage picture(bitmap->Width, bitmap->Height, QImage::Format_RGB888);
    const bool indexed = bitmap->BitsPerPixel == 8;
    for (int y = 0; y < bitmap->Height; ++y) {
        const std::uint8_t* row = bitmap->GetScanLine(y);
        std::uint8_t* out = picture.scanLine(y);
        for (int x = 0; row && x < bitmap->Width; ++x) {
            if (indexed) {
                const std::uint32_t c = w.Palette->GetColor(row[x]);  // red in the low byte
                out[3 * x] = std::uint8_t(c), out[3 * x + 1] = std::uint8_t(c >> 8), out[3 * x + 2] = std::uint8_t(c >> 16);
            } else {
                out[3 * x] = row[3 * x + 2], out[3 * x + 1] = row[3 * x + 1], out[3 * x + 2] = row[3 * x];
            }
        }
    }
    bitmap->EndScanLine();
    return picture;
}

} // namespace

QWidget* TDataTransForm::BuildPatternPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PatternPanel"));
    auto* layout = new QGridLayout(panel);
    const auto button = [panel](QToolButton*& b, const char* name, const QString& text) {
        b = new QToolButton(panel);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(text);
    };
    button(sbChangeImageFromCanvas, "sbChangeImageFromCanvas", Text(14, "Bring the image in the canvas"));
    button(sbPatSave, "sbPatSave", QStringLiteral("STI(Drapery Illust) File Save"));
    sbPatSave->setEnabled(false);
    ComboIllustYear = new QComboBox(panel);
    ComboIllustYear->setObjectName(QStringLiteral("ComboIllustYear"));
    ComboIllustYear->setEditable(true);
    for (int y = 2000; y <= 2020; ++y)
        ComboIllustYear->addItem(QString::number(y));
    ComboIllustYear->setCurrentIndex(-1);
    clbIllustSSFW = new QListWidget(panel);
    clbIllustSSFW->setObjectName(QStringLiteral("clbIllustSSFW"));
    static const char* const seasons[4] = {"Spring", "Summer", "Fall", "Winter"};
    for (int i = 0; i < 4; ++i) {
        auto* item = new QListWidgetItem(Text(100 + i, seasons[i]), clbIllustSSFW);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    clbIllustSSFW->setMaximumHeight(80);
    cbPAG = new QCheckBox(QStringLiteral("AG"), panel);
    cbPAG->setObjectName(QStringLiteral("cbPAG"));
    imgIllust = new QLabel(panel);
    imgIllust->setObjectName(QStringLiteral("imgIllust"));
    imgIllust->setFixedSize(stylefile::kPreviewWidth, stylefile::kPreviewHeight);
    lbIllustParts = new QLabel(panel);
    lbIllustParts->setObjectName(QStringLiteral("lbIllustParts"));
    layout->addWidget(imgIllust, 0, 0, 4, 1);
    layout->addWidget(sbChangeImageFromCanvas, 0, 1);
    layout->addWidget(sbPatSave, 0, 2);
    layout->addWidget(ComboIllustYear, 1, 1);
    layout->addWidget(cbPAG, 1, 2);
    layout->addWidget(clbIllustSSFW, 2, 1, 1, 2);
    layout->addWidget(lbIllustParts, 3, 1, 1, 2);
    connect(sbChangeImageFromCanvas, &QToolButton::clicked, this, &TDataTransForm::sbChangeImageFromCanvasClick);
    connect(sbPatSave, &QToolButton::clicked, this, &TDataTransForm::sbPatSaveClick);
    return panel;
}

void TDataTransForm::BitBtnPatternClick() { PatternPanel->setVisible(!PatternPanel->isVisible()); }

void TDataTransForm::StorePartInformation(const stylefile::TStyleDataFileHeader& header) {
    stylestore::StorePart(storedParts, header, frontObjects, backObjects);
    ShowStoredParts();
}

void TDataTransForm::ShowStoredParts() {
    QStringList names;
    for (int part = spTopWhole; part <= spBottomBelt; ++part)
        if (storedParts.parts[std::size_t(part - 1)])
            names << PartName(part);
    lbIllustParts->setText(names.join(QStringLiteral(", ")));
    sbPatSave->setEnabled(stylestore::TopComplete(storedParts) || stylestore::BottomComplete(storedParts));
}

void TDataTransForm::sbChangeImageFromCanvasClick() {
    TMainImageForm* w = Window();
    if (!w)
        return;
    illustrationImage = DesignPicture(*w);
    if (illustrationImage.isNull())
        return;
    imgIllust->setPixmap(QPixmap::fromImage(illustrationImage.scaled(imgIllust->size(), Qt::KeepAspectRatio)));
}

std::uint32_t TDataTransForm::SaveIllustration(const QString& path) {
    int seasons = 0;
    for (int i = 0; i < 4; ++i)
        if (clbIllustSSFW->item(i)->checkState() == Qt::Checked)
            seasons |= 1 << i;
    int year = 0;
    ReadYear(ComboIllustYear->currentText(), year);
    stylefile::TIllustDocument illustration;
    if (const std::uint32_t code = stylestore::MakeIllustration(storedParts, illustrationImage, year, seasons, illustration))
        return code;
    return stylefile::WriteIllustFile(path, illustration);
}

void TDataTransForm::sbPatSaveClick() {
    LOG_SCOPE("");
    int year = 0;
    switch (ReadYear(ComboIllustYear->currentText(), year)) {
    case TYearCheck::NotANumber:
        platform::MessageDlg(Text(18, "The year must be a number."), platform::mtError, platform::mbOKOnly);
        return;
    case TYearCheck::Negative:
        // A negative year is refused: nothing is written.
        platform::MessageDlg(Text(41, "The year cannot be negative."), platform::mtError, platform::mbOKOnly);
        return;
    case TYearCheck::Ok: break;
    }
    const bool top = stylestore::TopComplete(storedParts), bottom = stylestore::BottomComplete(storedParts);
    if (!top && !bottom)
        return;
    if (illustrationImage.isNull()) {
        platform::MessageDlg(Text(23, "Bring in the illustration picture first."), platform::mtError, platform::mbOKOnly);
        return;
    }
    const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("STI(Drapery Illust) File Save"),
                                                        styleFolder, QStringLiteral("Style Illust Data (*.sti)"),
                                                        nullptr, QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty())
        return;
    QString path = stylestore::IllustFileName(chosen, cbPAG->isChecked());
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".sti");
    if (QFileInfo::exists(path) &&
        platform::MessageDlg(Text(20, "The file exists. Replace it?"), platform::mtWarning, platform::mbYesNo) !=
            platform::mrYes)
        return;
    if (const std::uint32_t code = SaveIllustration(path))
        ShowErrorMessage(code);
}
