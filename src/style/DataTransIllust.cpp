// The style illustration of the style data editor: the parts last saved or
// loaded, a picture brought in from the active design, and the
// illustration file (.sti) written from them through the atomic save.
#include "style/DataTransForm.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/FileKind.h"
#include "image/SelvanFile.h"
#include "image/UnionBitmap.h"
#include "platform/File.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <tuple>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

using namespace stylegarments;

namespace {

// A rectangle of a design's current layer as a 24-bit picture, row by row.
QImage DesignPicture(TMainImageForm& w, const QRect& area) {
    // A null bitmap gives a rectangle of no width below, so the clip needs no case of its own and
    // the next test returns a null picture.
    TUnionBitmap* bitmap = w.Bitmap();
    // The area is cut to the bitmap before pixels are addressed: columns 10 to 109 of a bitmap 60
    // wide become columns 10 to 59, a picture 50 wide.
    const QRect box = area & QRect(0, 0, bitmap ? bitmap->Width : 0, bitmap ? bitmap->Height : 0);
    // BeginScanLine stands last so that it is not called for an empty area; from here to
    // EndScanLine there is no early return, which keeps the two paired.
    if (!bitmap || box.isEmpty() || !bitmap->BeginScanLine())
        return {};
    QImage picture(box.size(), QImage::Format_RGB888);
    // 8-bit rows hold palette indexes, one byte a pixel; the other branch steps three bytes a
    // pixel, so the depth decides how a column becomes an offset.
    const bool indexed = bitmap->BitsPerPixel == 8;
    for (int y = 0; y < box.height(); ++y) {
        const std::uint8_t* row = bitmap->GetScanLine(box.top() + y);
        std::uint8_t* out = picture.scanLine(y);
        for (int x = 0; row && x < box.width(); ++x) {
            // Source and target columns differ by the clipped left edge: with box.left() at 10,
            // picture column 0 reads design column 10.
            const int sx = box.left() + x;
            if (indexed) {
                // The palette's colour is split from the low byte up: 0x332211 gives red 0x11,
                // green 0x22 and blue 0x33, the byte order RGB888 stores.
                const std::uint32_t c = w.Palette->GetColor(row[sx]);  // red in the low byte
                out[3 * x] = std::uint8_t(c), out[3 * x + 1] = std::uint8_t(c >> 8), out[3 * x + 2] = std::uint8_t(c >> 16);
            } else {
                // The bitmap keeps blue first, so the outer bytes change places: column 5 reads
                // bytes 17, 16, 15 and writes them as red, green, blue.
                out[3 * x] = row[3 * sx + 2], out[3 * x + 1] = row[3 * sx + 1], out[3 * x + 2] = row[3 * sx];
            }
        }
    }
    bitmap->EndScanLine();
    return picture;
}

// A picture file as a 24-bit picture: the native containers through their
// reader, every other format through the image readers.
QImage PictureFile(const QString& path) {
    // suffix() comes without its dot and in the case typed; the dot is put back and the case
    // lowered so that "A.TEX" compares equal to ".tex". A name without a suffix becomes "." and
    // goes to the image readers.
    const QString extension = QLatin1Char('.') + QFileInfo(path).suffix().toLower();
    if (extension != QLatin1String(".tex") && extension != QLatin1String(".tfc") &&
        extension != QLatin1String(".wea") && extension != QLatin1String(".knt"))
        return QImage(path).convertToFormat(QImage::Format_RGB888);
    platform::TFile file;
    if (!file.Open(path, platform::TFileMode::Read))
        return {};
    TPalette palette;
    SelvanFileHeader header;
    TUnionBitmap image;
    // A result other than 0 is a failed load. The scan lines are begun after the load has
    // succeeded, since the bitmap gets its size, depth and rows from it.
    if (LoadFromSelvanFile(file, palette, header, nullptr, false, GetFileKind(extension), &image) != 0 ||
        !image.BeginScanLine())
        return {};
    // The size comes from the loaded bitmap, and the loop below uses the same width and height, so
    // no clipping is needed here.
    QImage picture(image.Width, image.Height, QImage::Format_RGB888);
    for (int y = 0; y < image.Height; ++y) {
        const std::uint8_t* row = image.GetScanLine(y);
        std::uint8_t* out = picture.scanLine(y);
        for (int x = 0; row && x < image.Width; ++x) {
            if (image.BitsPerPixel == 8) {
                // The indexes are looked up in the palette read with this file, not in the active
                // design's palette, which may hold other colours.
                const std::uint32_t c = palette.GetColor(row[x]);
                out[3 * x] = std::uint8_t(c), out[3 * x + 1] = std::uint8_t(c >> 8), out[3 * x + 2] = std::uint8_t(c >> 16);
            } else {
                out[3 * x] = row[3 * x + 2], out[3 * x + 1] = row[3 * x + 1], out[3 * x + 2] = row[3 * x];
            }
        }
    }
    image.EndScanLine();
    return picture;
}

} // namespace

// Fills the control members that ShowIllustration, ShowStoredParts and SaveIllustration use
// without a null test, so it has to run before any of them. The information labels are not kept in
// members: SetInformation finds them by object name.
QWidget* TDataTransForm::BuildPatternPanel() {
    // The picture on top, its two sources and the save under it, then the
    // illustration's year, seasons and what it holds so far.
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PatternPanel"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    // The button pointer is taken by reference, so the call sets the form's own member; the
    // connections at the end depend on that.
    const auto button = [panel](QToolButton*& b, const char* name, const QString& text, const QString& hint) {
        b = new QToolButton(panel);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(hint);
    };
    imgIllust = new QLabel(panel);
    imgIllust->setObjectName(QStringLiteral("imgIllust"));
    imgIllust->setFrameShape(QFrame::Box);
    imgIllust->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Equal minimum and maximum fix the label at the preview size. ShowIllustration scales to the
    // label's size, so a stretching label would change how large pictures appear.
    imgIllust->setMinimumSize(stylefile::kPreviewWidth, stylefile::kPreviewHeight);
    imgIllust->setMaximumSize(stylefile::kPreviewWidth, stylefile::kPreviewHeight);
    // The picture, and beside it its two sources, the year and the save.
    auto* top = new QHBoxLayout;
    top->addWidget(imgIllust, 0, Qt::AlignTop);
    auto* beside = new QVBoxLayout;
    button(sbChangeImageFromCanvas, "sbChangeImageFromCanvas", Text(123, "From Design"),
           Text(14, "Bring the image in the canvas"));
    button(sbChangeImage, "sbChangeImage", Text(124, "From File"), Text(15, "Bring the image in the file"));
    button(sbPatSave, "sbPatSave", Text(125, "Save"), Text(126, "STI(Drapery Illust) File Save"));
    // Nothing is stored yet; ShowStoredParts enables the button once the top or the bottom is
    // complete.
    sbPatSave->setEnabled(false);
    beside->addWidget(sbChangeImageFromCanvas);
    beside->addWidget(sbChangeImage);
    top->addLayout(beside);
    layout->addLayout(top);
    ComboIllustYear = new QComboBox(panel);
    ComboIllustYear->setObjectName(QStringLiteral("ComboIllustYear"));
    // Editable, so a year outside the list can be typed, and so can text that is no number;
    // sbPatSaveClick checks it before saving.
    ComboIllustYear->setEditable(true);
    for (int y = 2000; y <= 2020; ++y)
        ComboIllustYear->addItem(QString::number(y));
    // This follows the filling because Qt selects the first item added to an empty combo box;
    // without it the year would start at 2000 instead of blank.
    ComboIllustYear->setCurrentIndex(-1);
    cbPAG = new QCheckBox(QStringLiteral("AG"), panel);
    cbPAG->setObjectName(QStringLiteral("cbPAG"));
    cbPAG->setToolTip(Text(112, "Keep the name as typed"));
    beside->addWidget(new QLabel(Text(113, "Year") + QStringLiteral(" :"), panel));
    beside->addWidget(ComboIllustYear);
    beside->addWidget(cbPAG);
    beside->addStretch(1);
    beside->addWidget(sbPatSave);
    clbIllustSSFW = new QListWidget(panel);
    clbIllustSSFW->setObjectName(QStringLiteral("clbIllustSSFW"));
    clbIllustSSFW->setFlow(QListView::LeftToRight);
    clbIllustSSFW->setWrapping(false);
    clbIllustSSFW->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clbIllustSSFW->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    static const char* const seasons[4] = {"Spring", "Summer", "Fall", "Winter"};
    // The row of a season is its bit in the saved mask: SaveIllustration sets bit i for row i.
    // Reordering the names would change the meaning of what is saved.
    for (int i = 0; i < 4; ++i) {
        auto* item = new QListWidgetItem(Text(100 + i, seasons[i]), clbIllustSSFW);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A list item shows its check box once it has a check state, so the unchecked state is set
        // explicitly.
        item->setCheckState(Qt::Unchecked);
    }
    // The scroll bars are off, so the four items have to fit: the width of the names plus 4 * 28 =
    // 112 pixels for check boxes and gaps.
    clbIllustSSFW->setMinimumWidth(clbIllustSSFW->fontMetrics().horizontalAdvance(
                                       QStringLiteral("Spring Summer Fall Winter")) + 4 * 28);
    clbIllustSSFW->setMaximumHeight(clbIllustSSFW->fontMetrics().height() + 12);
    layout->addWidget(clbIllustSSFW);
    lbIllustParts = new QLabel(panel);
    lbIllustParts->setObjectName(QStringLiteral("lbIllustParts"));
    lbIllustParts->setWordWrap(true);
    layout->addWidget(lbIllustParts);
    // The information panel: a caption and a value a line, captions grey until set.
    auto* information = new QGridLayout;
    // Each word ends two object names, "LabelPat" and "LabelIllust" plus the word, which
    // SetPartInformation spells out in its calls. A word changed here alone still compiles, but
    // its line is then never updated.
    const struct { const char* word; int text; const char* fallback; } lines[] = {
        {"Division", 129, "Main Items"},       {"UpType", 130, "Top Type"},         {"DnType", 131, "Bottom Type"},
        {"UpWhole", 132, "Top Whole Style"},   {"UpSilType", 133, "Silhouette Type"}, {"UpSil", 134, "Top Silhouette"},
        {"UpSle", 135, "Top Sleeve"},          {"UpCol", 136, "Top Collar"},        {"DnWhole", 137, "Bottom Whole Style"},
        {"DnSil", 138, "Bottom Silhouette"},   {"DnBelt", 139, "Bottom Belt"}};
    int row = 0;
    for (const auto& line : lines) {
        auto* caption = new QLabel(Text(line.text, line.fallback), panel);
        caption->setObjectName(QStringLiteral("LabelPat") + QLatin1String(line.word));
        // SetInformation replaces this style sheet, which is what turns the caption from grey to
        // set.
        caption->setStyleSheet(QStringLiteral("color: #C0C0C0"));
        auto* value = new QLabel(panel);
        value->setObjectName(QStringLiteral("LabelIllust") + QLatin1String(line.word));
        // Two columns of lines: the top's first, the bottom's after.
        information->addWidget(caption, row % 6, row / 6 * 2);
        information->addWidget(value, row % 6, row / 6 * 2 + 1);
        ++row;
    }
    // Columns 1 and 3 hold the values; they take the spare width so that the captions stay beside
    // them.
    information->setColumnStretch(1, 1);
    information->setColumnStretch(3, 1);
    layout->addLayout(information);
    layout->addStretch(1);
    connect(sbChangeImageFromCanvas, &QToolButton::clicked, this, &TDataTransForm::sbChangeImageFromCanvasClick);
    connect(sbChangeImage, &QToolButton::clicked, this, &TDataTransForm::sbChangeImageClick);
    connect(sbPatSave, &QToolButton::clicked, this, &TDataTransForm::sbPatSaveClick);
    return panel;
}

// Two grids of nine rows, upper and lower, are made by one lambda; their member pointers are set
// through its reference parameter.
QWidget* TDataTransForm::BuildSizeInformation() {
    auto* box = new QGroupBox(Text(57, "Size Information (55 base)"), this);
    box->setObjectName(QStringLiteral("pnSizeInformation"));
    auto* layout = new QVBoxLayout(box);
    auto* grids = new QHBoxLayout;
    // firstText is the text number of the first row's title, and the heading has the number before
    // it: 59 gives heading 58 and titles 59 to 67, 69 gives heading 68 and titles 69 to 77. A new
    // grid has to keep that layout of texts.
    const auto grid = [this, box, grids](QTableWidget*& table, const char* name, int firstText) {
        auto* column = new QVBoxLayout;
        // "Upper" above the upper grid, "Lower" above the lower one.
        column->addWidget(new QLabel(Text(firstText - 1, firstText < 60 ? "Upper" : "Lower"), box));
        table = new QTableWidget(9, 2, box);
        table->setObjectName(QString::fromLatin1(name));
        table->horizontalHeader()->hide();
        table->verticalHeader()->hide();
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        for (int r = 0; r < 9; ++r) {
            auto* label = new QTableWidgetItem(StringTable.GetString(firstText + r));
            // Enabled alone leaves the title neither selectable nor editable; the value cell
            // beside it keeps the default flags and can be typed in.
            label->setFlags(Qt::ItemIsEnabled);
            table->setItem(r, 0, label);
            // An empty item is put in at once, so item(r, 1) is not null before the user has typed
            // anything.
            table->setItem(r, 1, new QTableWidgetItem(QString()));
        }
        // Every row and both columns in view: the titles as wide as their longest, the values room for a number.
        table->resizeColumnToContents(0);
        table->setColumnWidth(1, table->fontMetrics().horizontalAdvance(QStringLiteral("0000.00")) + 12);
        // The frame is drawn on both sides, so its width counts twice in each direction.
        const int frame = 2 * table->frameWidth();
        // Taken after both columns have their width, since it adds them up. The hidden vertical
        // header still knows the total height of the rows.
        table->setMinimumSize(table->columnWidth(0) + table->columnWidth(1) + frame,
                              table->verticalHeader()->length() + frame);
        // With the scroll bars off, a smaller table would put rows out of reach, so the size is
        // fixed.
        table->setMaximumSize(table->minimumSize());
        InstallSizeKeyFilter(table);
        column->addWidget(table);
        column->addStretch(1);
        grids->addLayout(column);
    };
    grid(rzstrgrdUpperSizeInformation, "rzstrgrdUpperSizeInformation", 59);
    grid(rzstrgrdLowerSizeInformation, "rzstrgrdLowerSizeInformation", 69);
    layout->addLayout(grids);
    auto* files = new QHBoxLayout;
    // The tuples hold the addresses of the member pointers, so the assignment in the loop sets the
    // members themselves; they have to be set before the connections below.
    for (auto [button, name, caption, text, fallback] :
         {std::tuple{&spdbtnSizeInformationSave, "spdbtnSizeInformationSave", 127, 78, "Size Information Save"},
          std::tuple{&spdbtnSizeInformationLoad, "spdbtnSizeInformationLoad", 128, 79, "Size Information Open"}}) {
        *button = new QToolButton(box);
        (*button)->setObjectName(QString::fromLatin1(name));
        (*button)->setText(Text(caption, caption == 127 ? "Save" : "Open"));
        (*button)->setToolTip(Text(text, fallback));
        files->addWidget(*button);
    }
    files->addStretch(1);
    layout->addLayout(files);
    layout->addStretch(1);
    connect(spdbtnSizeInformationSave, &QToolButton::clicked, this, &TDataTransForm::spdbtnSizeInformationSaveClick);
    connect(spdbtnSizeInformationLoad, &QToolButton::clicked, this, &TDataTransForm::spdbtnSizeInformationLoadClick);
    return box;
}

// Both side panel buttons share ToggleSidePanel and pass the same four widgets with the pairs
// swapped.
void TDataTransForm::BitBtnPatternClick() {
    ToggleSidePanel(PatternPanel, BitBtnPattern, pnSizeInformation, spdbtnSizeInformation);
}

void TDataTransForm::spdbtnSizeInformationClick() {
    ToggleSidePanel(pnSizeInformation, spdbtnSizeInformation, PatternPanel, BitBtnPattern);
}

void TDataTransForm::ToggleSidePanel(QWidget* panel, QToolButton* button, QWidget* other, QToolButton* otherButton) {
    // isHidden() tells the panel's own state; isVisible() would also be false while the window
    // around it is not shown, and a click would then misjudge which way to turn.
    const bool show = panel->isHidden();
    // Set outright rather than left to the button's own toggling, so button and panel agree
    // whatever state the button was in.
    button->setChecked(show);
    panel->setVisible(show);
    // Hiding a panel leaves the other one alone, so both can be closed but not both opened by
    // these clicks.
    if (show) {
        other->hide();
        otherButton->setChecked(false);
    }
}

// The front and back objects are taken from the editor as they stand, and SetPartInformation reads
// the combo boxes, so objects and choices must already match the header when this is called.
void TDataTransForm::StorePartInformation(const stylefile::TStyleDataFileHeader& header) {
    if (stylestore::StorePart(storedParts, header, frontObjects, backObjects))
        SetPartInformation(header);
    // Runs whether or not the part was stored, so the list and the save button follow storedParts
    // in either case.
    ShowStoredParts();
}

// The caption name has to begin with the eight characters "LabelPat": "LabelPatUpSil" leaves
// "UpSil", and the value label is "LabelIllustUpSil". A name with no label is passed over without
// notice.
void TDataTransForm::SetInformation(const char* caption, const QString& value, bool included) {
    const QString word = QString::fromLatin1(caption).mid(8);  // after "LabelPat"
    // An empty style sheet drops the grey and returns the caption to the default colour; navy
    // marks a piece that came as part of another one.
    if (auto* label = findChild<QLabel*>(QString::fromLatin1(caption)))
        label->setStyleSheet(included ? QStringLiteral("color: navy") : QString());
    // A null value leaves the text as it was, while an empty but non-null one would clear it.
    // Callers pass QString() to mark the caption alone.
    if (auto* label = findChild<QLabel*>(QStringLiteral("LabelIllust") + word); label && !value.isNull())
        label->setText(value);
}

// The header decides which lines change, but the wording comes from the editor's current garment
// kind and combo boxes. Lines of other parts keep what they showed.
void TDataTransForm::SetPartInformation(const stylefile::TStyleDataFileHeader& h) {
    static const char* const divisions[4] = {" : Man", " : Woman", " : Child", " : Baby"};
    const QString kind = QStringLiteral(" : ") + GarmentKindName(garmentKind);
    const auto text = [](const QComboBox* combo) { return QStringLiteral(" : ") + combo->currentText(); };
    // The range test guards the index: division 2 reads divisions[1], " : Woman", and a value
    // outside 1 to 4 leaves the line alone. Single parts do not touch the division.
    if ((h.PartKind == spTopWhole || h.PartKind == spBottomWhole) && h.Division >= 1 && h.Division <= 4)
        SetInformation("LabelPatDivision", QString::fromLatin1(divisions[h.Division - 1]));
    switch (h.PartKind) {
    case spTopWhole:
        SetInformation("LabelPatUpType", kind);
        SetInformation("LabelPatUpWhole", QString());
        break;
    case spTopSilhouette: {
        SetInformation("LabelPatUpSilType", text(ComboTopSilhouetteType));
        // A silhouette combo box with nothing chosen shows as "None", so the line does not end in
        // a bare colon.
        const QString silhouette = ComboTopSilhouetteSilhouette->currentText();
        SetInformation("LabelPatUpSil", QStringLiteral(" : ") + (silhouette.isEmpty() ? QStringLiteral("None") : silhouette));
        // A sleeve or collar within the silhouette fills its own line too. When the flag is not 1
        // the line is not cleared, so one set earlier by a separate sleeve or collar stays.
        if (h.WithSleeve == 1)
            SetInformation("LabelPatUpSle", QStringLiteral(" : Included in Top"), true);
        if (h.WithCollar == 1)
            SetInformation("LabelPatUpCol", QStringLiteral(" : Included in Top"), true);
        break;
    }
    case spTopSleeve: SetInformation("LabelPatUpSle", text(ComboTopSleeveSleeve)); break;
    case spTopCollar: SetInformation("LabelPatUpCol", text(ComboTopCollarCollar)); break;
    case spBottomWhole:
        SetInformation("LabelPatDnType", kind);
        SetInformation("LabelPatDnWhole", QString());
        break;
    case spBottomSilhouette:
        // The header's garment kind picks the combo box; anything but a skirt reads the pants one.
        SetInformation("LabelPatDnSil", text(h.GarmentKind == kSkirt ? ComboBottomSilhouetteSkirtSilhouette
                                                                     : ComboBottomSilhouettePantsSilhouette));
        if (h.WithBelt == 1)
            SetInformation("LabelPatDnBelt", QStringLiteral(" : Included in Bottom"), true);
        break;
    case spBottomBelt: SetInformation("LabelPatDnBelt", text(ComboBottomBeltBelt)); break;
    default: break;
    }
}

void TDataTransForm::ShowStoredParts() {
    QStringList names;
    // Parts are numbered from 1 and stored from 0, so part 3 lies in slot 2. The loop needs the
    // part constants to run without gaps.
    for (int part = spTopWhole; part <= spBottomBelt; ++part)
        if (storedParts.parts[std::size_t(part - 1)])
            names << PartName(part);
    lbIllustParts->setText(names.join(QStringLiteral(", ")));
    // One complete side is enough to save; sbPatSaveClick asks about leaving out a side that was
    // begun but not finished.
    sbPatSave->setEnabled(stylestore::TopComplete(storedParts) || stylestore::BottomComplete(storedParts));
}

// Changes the label alone: illustrationImage keeps its full size, and that is what
// SaveIllustration hands on.
void TDataTransForm::ShowIllustration() {
    if (illustrationImage.isNull()) {
        imgIllust->clear();
        return;
    }
    // A picture larger than the box is reduced to fit; a smaller one shows at its size.
    const QSize box = imgIllust->size(), size = illustrationImage.size();
    // Both sides have to be smaller; otherwise the picture is scaled with its proportions kept. In
    // a box of 200 by 300, a picture of 400 by 300 shows as 200 by 150.
    const bool fits = size.width() < box.width() && size.height() < box.height();
    imgIllust->setPixmap(QPixmap::fromImage(fits ? illustrationImage
                                                 : illustrationImage.scaled(box, Qt::KeepAspectRatio)));
}

void TDataTransForm::sbChangeImageFromCanvasClick() {
    TMainImageForm* w = Window();
    if (!w || !w->HasSelection())
        return;
    // Asked only when there is a picture to lose, and before the design is read.
    if (!illustrationImage.isNull() && !Agreed(Text(22, "Replace the illustration picture?"), platform::mtWarning))
        return;
    // The selection may have any outline, but its bounding rectangle is taken, so pixels in the
    // corners outside the outline come along.
    const QImage picture = DesignPicture(*w, w->SelectionRegion().boundingRect());
    // A selection wholly outside the bitmap gives a null picture; the present illustration then
    // stays.
    if (picture.isNull())
        return;
    illustrationImage = picture;
    ShowIllustration();
}

void TDataTransForm::sbChangeImageClick() {
    const QString path = QFileDialog::getOpenFileName(
        this, Text(15, "Bring the image in the file"), OpenDir,
        QStringLiteral("Supported File Formats (*.tex *.tfc *.bmp *.jpg *.jpeg *.pct *.pcx *.png *.psd *.ras *.tga "
                       "*.tif *.tiff)"));
    // Covers a cancelled dialog, which returns an empty path, and a name that is no existing file.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    const QImage picture = PictureFile(path);
    if (picture.isNull() || picture.width() * picture.height() == 0)
        return;
    // QImage shares its pixels until one copy is changed, so keeping the old picture for the way
    // back costs little.
    const QImage old = illustrationImage;
    // Unlike the picture from the design, this one is shown first and asked about afterwards, so
    // the user decides with it in view; No puts the old picture back, or the empty box if there
    // was none.
    illustrationImage = picture;
    ShowIllustration();
    if (!Agreed(Text(25, "Keep this illustration picture?"), platform::mtConfirmation)) {
        illustrationImage = old;
        ShowIllustration();
    }
}

std::uint32_t TDataTransForm::SaveIllustration(const QString& path) {
    int seasons = 0;
    // Row i sets bit i: Spring and Fall checked give 1 + 4 = 5, none checked gives 0.
    for (int i = 0; i < 4; ++i)
        if (clbIllustSSFW->item(i)->checkState() == Qt::Checked)
            seasons |= 1 << i;
    int year = 0;
    // The result of ReadYear is not looked at here, so a caller has to check the year first, as
    // sbPatSaveClick does.
    ReadYear(ComboIllustYear->currentText(), year);
    stylefile::TIllustDocument illustration;
    // A code other than 0 is an error and goes back before the file is written; 0 from the writer
    // below means success.
    if (const std::uint32_t code = stylestore::MakeIllustration(storedParts, illustrationImage, year, seasons, illustration))
        return code;
    return stylefile::WriteIllustFile(path, illustration);
}

// The checks run from the year through the parts and the picture to the file name, so the user is
// not asked for a name when the save could not go ahead. Every early return leaves the stored
// parts as they were.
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
    // Judged once, before the dialogs; the answer also decides after the write whether parts are
    // dropped.
    const stylestore::TIllustSides sides = stylestore::CheckSides(storedParts);
    if (sides == stylestore::TIllustSides::Nothing)
        return;
    if (illustrationImage.isNull()) {
        platform::MessageDlg(Text(23, "Bring in the illustration picture first."), platform::mtError, platform::mbOKOnly);
        return;
    }
    // A side begun but not complete is left out once the user agrees; its
    // parts are forgotten only once the file without it is written.
    const bool leaveSideOut = sides == stylestore::TIllustSides::Incomplete;
    if (leaveSideOut && !Agreed(Text(24, "A side of the garment is not complete and is left out. Save the rest?"),
                                platform::mtConfirmation))
        return;
    // The dialog's own overwrite question is off because the name can still change below;
    // ReplaceAgreed asks about the final path instead.
    const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("STI(Drapery Illust) File Save"),
                                                        styleFolder, QStringLiteral("Style Illust Data (*.sti)"),
                                                        nullptr, QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty())
        return;
    QString path = stylestore::IllustFileName(chosen, cbPAG->isChecked());
    // The ending is added before ReplaceAgreed: for "coat" the question has to be about
    // "coat.sti", the file that would be replaced.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".sti");
    if (!ReplaceAgreed(path))
        return;
    // On failure the return comes before any part is dropped, so the user can try again with the
    // same parts and picture.
    if (const std::uint32_t code = SaveIllustration(path)) {
        ShowErrorMessage(code, platform::mbOKOnly, &path);
        return;
    }
    if (leaveSideOut) {
        stylestore::DropIncompleteSides(storedParts);
        // The list of parts is rebuilt after the drop, so it no longer names those of the side
        // left out.
        ShowStoredParts();
        sbPatSave->setEnabled(stylestore::TopComplete(storedParts) || stylestore::BottomComplete(storedParts));
    }
}
