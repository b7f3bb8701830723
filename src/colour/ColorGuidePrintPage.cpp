/*
 * Gathers chip size, first page and page count in a small form and turns them into print runs or a
 * picture file. PageControlLibraryChange must come first: it stores the library kind that both
 * button handlers branch on and enables the inputs that kind uses. Start reads the edits as they
 * stand when clicked, gets a printer and either drives a TColorGuidePrint run or hands the job to
 * a callback. The callbacks are optional: an empty chooser falls back to a dialog, an empty print
 * callback prints nothing.
 */
#include "colour/ColorGuidePrintPage.h"

#include "colour/ColorTable.h"
#include "foundation/core/CallTrace.h"
#include "foundation/CommonPrintForm.h"
#include "foundation/FormText.h"
#include "foundation/PagePrint.h"
#include "foundation/core/ProgramPaths.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>

namespace {

const QString kUserLibraryFilter = QStringLiteral("UserColorLib File(*.ucl)");

// Selects the whole text when the edit is clicked into.
class TSelectAllOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    // The selection is queued, not made at once, because the mouse press that gives the focus is
    // handled after this event and would set the cursor and drop the selection.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
        // False lets the edit go on to handle the event itself; the filter only watches.
        return false;
    }
};

} // namespace

// The order of the entries matters: rzbitbtnLocatePrintClick turns an entry's place into the
// filter number it passes on, so PNG, the fifth, goes out as 5.
QString TColorGuidePrintPage::PictureFilter() {
    return QStringLiteral("Bitmap(*.bmp);;JPEG(*.jpg);;Maxintosh PICT(*.pct);;PC Paintbrush File Format(*.pcx);;"
                          "PNG(*.png);;PSD(*.psd);;SUN Paster(*.ras);;Targa Image File(*.tga);;TIFF uncomp(*.tif)");
}

// Builds the form in a state where Start prints nothing: the library kind is glkNone until
// PageControlLibraryChange sets one.
TColorGuidePrintPage::TColorGuidePrintPage(QWidget* parent) : QWidget(parent) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("TabSheetLibraryPrint"));
    // Has to be loaded before the labels are made, as FormText looks their captions up in it; the
    // English texts passed along are the fallbacks.
    StringTable.LoadSection(BinProductDir, LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName,
                            QStringLiteral("Palette"));
    auto* grid = new QGridLayout(this);
    Label4 = new QLabel(FormText(StringTable, 12, QStringLiteral("Color Chip Size")), this);
    ComboBoxSize = new QComboBox(this);
    ComboBoxSize->setObjectName(QStringLiteral("ComboBoxSize"));
    ComboBoxSize->addItems({QStringLiteral("Small"), QStringLiteral("Large")});
    Label5 = new QLabel(FormText(StringTable, 15, QStringLiteral("Start Page ")), this);
    rzedStart = new QLineEdit(QStringLiteral("1"), this);
    rzedStart->setObjectName(QStringLiteral("rzedStart"));
    // Page numbers are whole numbers; the edits take nothing else.
    rzedStart->setValidator(new QIntValidator(0, 999999, rzedStart));
    Label6 = new QLabel(FormText(StringTable, 16, QStringLiteral("Number of Page ")), this);
    rzedNumber = new QLineEdit(QStringLiteral("1"), this);
    rzedNumber->setObjectName(QStringLiteral("rzedNumber"));
    // A validator holds back typed input only. An emptied edit is still possible and reaches the
    // print run as an empty text.
    rzedNumber->setValidator(new QIntValidator(0, 999999, rzedNumber));
    Label7 = new QLabel(FormText(StringTable, 7, QStringLiteral("Location")), this);
    rzedLocatePrint = new QLineEdit(this);
    rzedLocatePrint->setObjectName(QStringLiteral("rzedLocatePrint"));
    rzedLocatePrint->setEnabled(false);
    rzbitbtnLocatePrint = new QPushButton(QStringLiteral("..."), this);
    rzbitbtnLocatePrint->setObjectName(QStringLiteral("rzbitbtnLocatePrint"));
    rzbitbtnLocatePrint->setToolTip(QStringLiteral("Choose the folder"));
    rzbitbtnLocatePrint->setEnabled(false);
    rzbtLibraryPrintStart = new QPushButton(FormText(StringTable, 17, QStringLiteral("Start")), this);
    rzbtLibraryPrintStart->setObjectName(QStringLiteral("rzbtLibraryPrintStart"));

    grid->addWidget(Label4, 0, 0);
    grid->addWidget(ComboBoxSize, 0, 1, 1, 2);
    grid->addWidget(Label5, 1, 0);
    grid->addWidget(rzedStart, 1, 1, 1, 2);
    grid->addWidget(Label6, 2, 0);
    grid->addWidget(rzedNumber, 2, 1, 1, 2);
    grid->addWidget(Label7, 3, 0);
    grid->addWidget(rzedLocatePrint, 3, 1);
    grid->addWidget(rzbitbtnLocatePrint, 3, 2);
    grid->addWidget(rzbtLibraryPrintStart, 4, 1, 1, 2);
    grid->setRowStretch(5, 1);

    // The filter is a child of the page, since installEventFilter does not take ownership.
    rzedLocatePrint->installEventFilter(new TSelectAllOnFocus(this));
    connect(rzbtLibraryPrintStart, &QPushButton::clicked, this, &TColorGuidePrintPage::rzbtLibraryPrintStartClick);
    connect(rzbitbtnLocatePrint, &QPushButton::clicked, this, &TColorGuidePrintPage::rzbitbtnLocatePrintClick);
}

TColorGuidePrintPage::~TColorGuidePrintPage() = default;

void TColorGuidePrintPage::SetSizeItems(const QStringList& items) {
    // Adding items to an empty box makes item 0 current by itself, so the index is reset after the
    // items are in, not before.
    ComboBoxSize->clear();
    ComboBoxSize->addItems(items);
    // Replaced items leave none chosen; the panel chooses item 0 when it opens.
    ComboBoxSize->setCurrentIndex(-1);
}

// Fits the inputs to the chosen library. A kind without a case of its own leaves size and page
// edits as they were and only switches the location off.
void TColorGuidePrintPage::PageControlLibraryChange(int libraryKind, int currentPage, bool displayLibrary) {
    LOG_SCOPE("");
    libraryKind_ = libraryKind;
    const QStringList twoSizes{QStringLiteral("Small"), QStringLiteral("Large")};
    switch (libraryKind) {
    case glkPrinter:
        ComboBoxSize->setEnabled(false);
        rzedStart->setEnabled(true);
        rzedNumber->setEnabled(true);
        // The window counts pages from 0 and the edit from 1: page index 4 gives "5". With the
        // window hidden the run starts at page 1.
        rzedStart->setText(displayLibrary ? QString::number(currentPage + 1) : QStringLiteral("1"));
        rzedNumber->setText(QStringLiteral("1"));
        break;
    case glkStandard:
    case glkTextile: {
        ComboBoxSize->setEnabled(true);
        rzedStart->setEnabled(true);
        rzedNumber->setEnabled(true);
        // Three sizes mean the user library filled the box last. With two already there the box is
        // left alone, so changing between the other libraries keeps the chosen size.
        if (ComboBoxSize->count() == 3)
            SetSizeItems(twoSizes);
        // A table page carries a number of its own that need not follow from its index, so it is
        // read from the first colour of the page. Without a table or a colour there the edit falls
        // back to "1".
        const int index = displayLibrary ? currentPage : 0;
        std::uint16_t pageNumber = 0;
        bool found = false;
        if (libraryKind == glkStandard && StandardColorTable)
            found = StandardColorTable->GetPageColor(index, 0, pageNumber) != nullptr;
        else if (libraryKind == glkTextile && TextileColorTable)
            found = TextileColorTable->GetPageColor(index, 0, pageNumber) != nullptr;
        rzedStart->setText(found ? QString::number(pageNumber) : QStringLiteral("1"));
        rzedNumber->setText(QStringLiteral("1"));
        break;
    }
    case glkUser:
        ComboBoxSize->setEnabled(true);
        // PrintUserColor takes no page range, so both page edits are off.
        rzedStart->setEnabled(false);
        rzedNumber->setEnabled(false);
        SetSizeItems({QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large")});
        break;
    case glkColorBook:
        ComboBoxSize->setEnabled(true);
        // Unlike the printer, standard and textile cases this one sets no page texts: the edits
        // keep what the last library left in them.
        rzedStart->setEnabled(true);
        rzedNumber->setEnabled(true);
        if (ComboBoxSize->count() == 3)
            SetSizeItems(twoSizes);
        break;
    default:
        break;
    }
    // The location serves only the libraries that write files of their own.
    const bool location = libraryKind == glkUser || libraryKind == glkColorBook;
    rzbitbtnLocatePrint->setEnabled(location);
    rzedLocatePrint->setEnabled(location);
}

// Asks for the printer first, so that cancelling leaves before the cursor changes or a job exists,
// then prints the library chosen last.
void TColorGuidePrintPage::rzbtLibraryPrintStartClick() {
    LOG_SCOPE("");
    QPrinter printer(QPrinter::HighResolution);
    int copies = 1;
    bool method = false;
    if (ChoosePrinter) {
        if (!ChoosePrinter(printer, copies, method))
            return;
    } else {
        int chosenMethod = 0;
        if (!TCommonPrintForm::Choose(this, printer, copies, chosenMethod))
            return;
        // The dialog answers with a number and the print runs take a flag: 1 becomes true,
        // anything else false.
        method = chosenMethod == 1;
    }
    // Override cursors stack, so each one set needs its restore; a return added between here and
    // the end would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int sizeIndex = ComboBoxSize->currentIndex();
    {
        // The inner block ends the job, through this object's destructor, before the cursor is
        // restored and while the printer still exists. The run refers to the sheets and so is
        // declared after them.
        TQPrinterSheetPrinter sheets(printer);
        TColorGuidePrint run(sheets, libraryKind_, rzedStart->text());
        // The guide's sheets are painted one by one: copies a printer cannot
        // make are whole runs in the same job, until one prints nothing.
        const int repeats = DocumentRepeats(printer, copies);
        // With 3 repeats and a first run that prints 0 sheets, print is called once and the loop
        // stops.
        auto repeated = [repeats](const auto& print) {
            int runs = 0;
            while (runs < repeats && print() > 0)
                ++runs;
        };
        const QString start = rzedStart->text(), count = rzedNumber->text();
        switch (libraryKind_) {
        case glkPrinter:
            repeated([&] { return run.PrintPrinterColor(start, count, copies, method); });
            break;
        case glkStandard:
            repeated([&] { return run.PrintTSvStandardColor(sizeIndex, start, count, copies, method); });
            break;
        case glkTextile:
            repeated([&] { return run.PrintTSvTextileColor(sizeIndex, start, count, copies, method); });
            break;
        case glkUser:
            if (PrintUserColor)
                PrintUserColor(sizeIndex, printer, copies, method);
            break;
        case glkColorBook:
            if (PrintDTPColor) {
                TSheetOutput output;
                output.Printer = &printer;
                output.Copies = copies;
                // Methods 0 and 1 go with a printer; the location button sends 2 with a picture
                // name instead.
                output.Method = method ? 1 : 0;
                PrintDTPColor(sizeIndex, rzedStart->text(), rzedNumber->text(), output);
            }
            break;
        default:
            break;
        }
    }
    QApplication::restoreOverrideCursor();
}

void TColorGuidePrintPage::rzbitbtnLocatePrintClick() {
    LOG_SCOPE("");
    // Relies on the kinds from glkPrinter to glkUser being consecutive numbers, 1 to 4.
    if (libraryKind_ >= glkPrinter && libraryKind_ <= glkUser) {
        const QString name = ChooseOpenFile ? ChooseOpenFile(kUserLibraryFilter)
                                            : QFileDialog::getOpenFileName(this, QString(), QString(), kUserLibraryFilter);
        if (!name.isEmpty())
            rzedLocatePrint->setText(name);
    } else if (libraryKind_ == glkColorBook) {
        int filterIndex = 0;
        QString name;
        if (ChooseSaveFile) {
            name = ChooseSaveFile(PictureFilter(), filterIndex);
        } else {
            QString chosen;
            name = QFileDialog::getSaveFileName(this, QString(), QString(), PictureFilter(), &chosen);
            // The dialog gives back the filter's text, so its place in the list is looked up:
            // index 4 becomes 5. A text not in the list gives -1 and so 0.
            filterIndex = int(PictureFilter().split(QStringLiteral(";;")).indexOf(chosen)) + 1;
        }
        if (name.isEmpty())
            return;
        rzedLocatePrint->setText(name);
        // Choosing a name writes the pictures at once with the current size and page edits; Start
        // is not involved.
        if (PrintDTPColor) {
            TSheetOutput output;
            output.Method = 2;
            output.PictureName = name;
            output.FilterIndex = filterIndex;
            PrintDTPColor(ComboBoxSize->currentIndex(), rzedStart->text(), rzedNumber->text(), output);
        }
    }
}
