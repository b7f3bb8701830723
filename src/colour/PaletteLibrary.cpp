// The palette window's colour-library panel: choosing and showing a library,
// looking a colour up by its code, and putting the hit into the palette.
#include "colour/PaletteForm.h"
#include "colour/ColorGuidePrintPage.h"

#include "colour/ColorRefQt.h"
#include "colour/DIB256Palette.h"
#include "colour/core/ColorConvert.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/FormText.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/ShapeControls.h"
#include "platform/MessagePresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {
// Enter and the page keys of the search edit reach the window.
class TSearchKeys : public QObject {
public:
    // The form is the QObject parent, so Qt deletes this filter with the form and the raw pointer
    // needs no cleanup.
    explicit TSearchKeys(TPaletteForm* form) : QObject(form), form_(form) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main Return key and the keypad Enter as different keys, so both are
        // tested. Answering true eats the key press before the line edit sees it; every other key
        // goes on to the edit as normal typing.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            form_->rzedLibrarySearchKeyDown(key);
            return true;
        }
        return false;
    }

private:
    TPaletteForm* form_;
};

// A tab's grid: captions in the first column, fields and buttons after them.
QGridLayout* TabGrid(QWidget* tab) {
    auto* grid = new QGridLayout(tab);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(3);
    // Column 1 holds the edit fields and takes all spare width, so the captions on the left and
    // the buttons on the right keep their own size.
    grid->setColumnStretch(1, 1);
    return grid;
}

QPushButton* FolderButton(QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setToolTip(QStringLiteral("Choose the folder"));
    button->setMaximumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    // Starts disabled. EnableLocations turns it on when the user colour library is chosen, the one
    // library here that is searched by folder.
    button->setEnabled(false);
    return button;
}

// The found colour's chip: a picture, at least 40 x 30 pixels.
TKShape* FoundChip(QWidget* parent, const char* name) {
    auto* chip = new TKShape(parent);
    chip->setObjectName(QLatin1String(name));
    chip->setMinimumSize(40, 30);
    return chip;
}
} // namespace

// Builds the panel hidden and disabled; sbLibraryClick enables and shows it. Signals are connected
// as the widgets are made, except where an early signal would run a handler too soon.
void TPaletteForm::BuildLibraryPanel() {
    PanelLibrary = new QWidget(this);
    PanelLibrary->setObjectName(QStringLiteral("PanelLibrary"));
    PanelLibrary->setVisible(false);
    PanelLibrary->setEnabled(false);
    auto* outer = new QVBoxLayout(PanelLibrary);
    outer->setContentsMargins(0, 0, 0, 0);
    SearchPanel = new QWidget(PanelLibrary);
    SearchPanel->setObjectName(QStringLiteral("SearchPanel"));
    outer->addWidget(SearchPanel);
    auto* column = new QVBoxLayout(SearchPanel);
    column->setContentsMargins(2, 2, 2, 0);
    column->setSpacing(2);
    auto* top = new QHBoxLayout;
    column->addLayout(top);

    sbColorGuide = new QToolButton(SearchPanel);
    sbColorGuide->setObjectName(QStringLiteral("sbColorGuide"));
    sbColorGuide->setCheckable(true);
    sbColorGuide->setText(Text(37, "Guide"));
    sbColorGuide->setToolTip(Text(1, "Color guide"));
    connect(sbColorGuide, &QToolButton::clicked, this, [this] { sbColorGuideClick(); });
    sbDisplayLibrary = new QToolButton(SearchPanel);
    sbDisplayLibrary->setObjectName(QStringLiteral("sbDisplayLibrary"));
    sbDisplayLibrary->setCheckable(true);
    sbDisplayLibrary->setText(Text(38, "Show"));
    sbDisplayLibrary->setToolTip(Text(11, "Show the library window"));
    connect(sbDisplayLibrary, &QToolButton::clicked, this, [this] { sbDisplayLibraryClick(); });

    rzcomboboxLibrary = new QComboBox(SearchPanel);
    rzcomboboxLibrary->setObjectName(QStringLiteral("rzcomboboxLibrary"));
    // The order of these names is a contract with SelectLibrary, which switches on the row number.
    // A new or moved entry needs the matching change there.
    rzcomboboxLibrary->addItems({QStringLiteral("Color Book"), QStringLiteral("Printer Color"),
                                 QStringLiteral("TSv Standard"), QStringLiteral("TSv Textile"), QStringLiteral("User Color")});
    rzcomboboxLibrary->setCurrentIndex(0);
    // activated fires only when the user picks an entry, not on setCurrentIndex. Code that sets
    // the row must therefore call SelectLibrary itself, as sbLibraryClick does.
    connect(rzcomboboxLibrary, &QComboBox::activated, this, [this](int i) { SelectLibrary(i); });
    top->addWidget(sbColorGuide);
    top->addWidget(sbDisplayLibrary);
    top->addWidget(rzcomboboxLibrary, 1);

    PageControlLibrary = new QTabWidget(SearchPanel);
    PageControlLibrary->setObjectName(QStringLiteral("PageControlLibrary"));
    column->addWidget(PageControlLibrary);

    // Made without a parent: addTab below hands each page over to the tab widget, which then owns
    // it.
    TabSheetLibrarySearch = new QWidget;
    QGridLayout* search = TabGrid(TabSheetLibrarySearch);
    search->addWidget(new QLabel(Text(6, "Code"), TabSheetLibrarySearch), 0, 0);
    rzedLibrarySearch = new QLineEdit(TabSheetLibrarySearch);
    rzedLibrarySearch->setObjectName(QStringLiteral("rzedLibrarySearch"));
    rzedLibrarySearch->installEventFilter(new TSearchKeys(this));
    // textChanged also fires when code changes the text, so the clear() calls of the Select
    // functions reach the search handler too. It leaves at once on an empty field.
    connect(rzedLibrarySearch, &QLineEdit::textChanged, this, [this] { rzedLibrarySearchChange(); });
    search->addWidget(rzedLibrarySearch, 0, 1, 1, 2);
    search->addWidget(new QLabel(Text(7, "Location"), TabSheetLibrarySearch), 1, 0);
    rzedLocateSearch = new QLineEdit(TabSheetLibrarySearch);
    rzedLocateSearch->setObjectName(QStringLiteral("rzedLocateSearch"));
    rzedLocateSearch->setEnabled(false);
    search->addWidget(rzedLocateSearch, 1, 1);
    rzbitbtnLocateSearch = FolderButton(TabSheetLibrarySearch);
    rzbitbtnLocateSearch->setObjectName(QStringLiteral("rzbitbtnLocateSearch"));
    search->addWidget(rzbitbtnLocateSearch, 1, 2);
    CheckBoxSearch = new QCheckBox(Text(8, "SubDirectory Search"), TabSheetLibrarySearch);
    CheckBoxSearch->setChecked(true);
    CheckBoxSearch->setEnabled(false);
    CheckBoxSearch->setVisible(false);
    search->addWidget(CheckBoxSearch, 2, 0, 1, 3);
    ShapeLibrarySearch = FoundChip(TabSheetLibrarySearch, "ShapeLibrarySearch");
    LabelLibrarySearch = new QLabel(Text(9, "None"), TabSheetLibrarySearch);
    LabelLibrarySearch->setObjectName(QStringLiteral("LabelLibrarySearch"));
    rzbtLibrarySearchOK = new QPushButton(FormText(CommonStrings(), 7, QStringLiteral("O.K")), TabSheetLibrarySearch);
    rzbtLibrarySearchOK->setObjectName(QStringLiteral("rzbtLibrarySearchOK"));
    rzbtLibrarySearchOK->setEnabled(false);
    connect(rzbtLibrarySearchOK, &QPushButton::clicked, this, [this] { rzbtLibrarySearchOKClick(); });
    auto* found = new QHBoxLayout;
    found->addWidget(ShapeLibrarySearch);
    found->addWidget(LabelLibrarySearch, 1);
    found->addWidget(rzbtLibrarySearchOK);
    search->addLayout(found, 3, 0, 1, 3);
    search->setRowStretch(4, 1);

    TabSheetLibraryFinder = new QWidget;
    QGridLayout* finder = TabGrid(TabSheetLibraryFinder);
    finder->addWidget(new QLabel(Text(6, "Code"), TabSheetLibraryFinder), 0, 0);
    LabelLibraryFinder = new QLabel(QStringLiteral("Code "), TabSheetLibraryFinder);
    LabelLibraryFinder->setObjectName(QStringLiteral("LabelLibraryFinder"));
    finder->addWidget(LabelLibraryFinder, 0, 1, 1, 2);
    finder->addWidget(new QLabel(Text(7, "Location"), TabSheetLibraryFinder), 1, 0);
    rzedLocateFinder = new QLineEdit(TabSheetLibraryFinder);
    rzedLocateFinder->setObjectName(QStringLiteral("rzedLocateFinder"));
    rzedLocateFinder->setEnabled(false);
    finder->addWidget(rzedLocateFinder, 1, 1);
    rzbitbtnLocateFinder = FolderButton(TabSheetLibraryFinder);
    finder->addWidget(rzbitbtnLocateFinder, 1, 2);
    CheckBoxFinder = new QCheckBox(Text(8, "SubDirectory Search"), TabSheetLibraryFinder);
    CheckBoxFinder->setChecked(false);
    CheckBoxFinder->setEnabled(false);
    CheckBoxFinder->setVisible(false);
    finder->addWidget(CheckBoxFinder, 2, 0, 1, 3);
    ShapeLibraryFinder = FoundChip(TabSheetLibraryFinder, "ShapeLibraryFinder");
    finder->addWidget(ShapeLibraryFinder, 3, 0);
    finder->setRowStretch(4, 1);

    TabSheetLibraryPrint = new TColorGuidePrintPage;
    // The lambdas read LibraryWindows when printing starts, not now, so windows given later
    // through SetLibraryWindows are the ones used.
    TabSheetLibraryPrint->PrintUserColor = [this](int sizeIndex, QPrinter& printer, int copies, bool method) {
        LibraryWindows->PrintUserColor(TabSheetLibraryPrint->GetLocatePrint()->text(), sizeIndex, printer, copies, method);
    };
    TabSheetLibraryPrint->PrintDTPColor = [this](int sizeIndex, const QString& start, const QString& count,
                                                 const TSheetOutput& output) {
        LibraryWindows->PrintDTPColor(sizeIndex, start, count, output);
    };
    PageControlLibrary->addTab(TabSheetLibrarySearch, Text(4, "Search"));
    PageControlLibrary->addTab(TabSheetLibraryFinder, Text(5, "Find"));
    PageControlLibrary->addTab(TabSheetLibraryPrint, FormText(CommonStrings(), 27, QStringLiteral("Print")));
    // Connected after the tabs are added, because adding the first page to an empty tab widget
    // already emits currentChanged and would run the handler in the middle of the build.
    connect(PageControlLibrary, &QTabWidget::currentChanged, this, [this] { PageControlLibraryChange(); });

    // Both folder buttons share this. The edit passed in is not used, since LocationChange updates
    // the two location fields together. The dialog starts in the current location if that is an
    // existing folder, else in the colour folder; a cancelled dialog gives an empty string and
    // changes nothing.
    auto chooseFolder = [this](QLineEdit*) {
        const QString start = QFileInfo(LibraryLocation).isDir() ? LibraryLocation : ColorFolder();
        const QString folder = QFileDialog::getExistingDirectory(this, QString(), start);
        if (!folder.isEmpty())
            LocationChange(folder);
    };
    connect(rzbitbtnLocateSearch, &QPushButton::clicked, this, [this, chooseFolder] { chooseFolder(rzedLocateSearch); });
    connect(rzbitbtnLocateFinder, &QPushButton::clicked, this, [this, chooseFolder] { chooseFolder(rzedLocateFinder); });
    // The two boxes mirror each other. clicked comes from the user and not from setChecked, so
    // this pair of connections cannot loop.
    connect(CheckBoxSearch, &QCheckBox::clicked, this, [this](bool on) { CheckBoxFinder->setChecked(on); });
    connect(CheckBoxFinder, &QCheckBox::clicked, this, [this](bool on) { CheckBoxSearch->setChecked(on); });
    for (QLineEdit* edit : {rzedLibrarySearch, rzedLocateSearch, rzedLocateFinder})
        SelectAllOnClick(edit);
    // Has to come after both tabs are built, as it writes into both location fields.
    LocationChange(ColorFolder());
}

// Keeps the full path in LibraryLocation and puts it into both fields in short form. cleanPath
// drops a trailing slash, without which the name would be empty: "/data/colours/" shows "colours".
// A root such as "/" has no name at all and is shown as it is.
void TPaletteForm::LocationChange(const QString& text) {
    LibraryLocation = text;
    // The field shows the folder's name, whole in the narrow panel; its hint the whole path.
    const QString name = QFileInfo(QDir::cleanPath(text)).fileName();
    for (QLineEdit* edit : {rzedLocateSearch, rzedLocateFinder}) {
        edit->setToolTip(text);
        // Keeps setText from sending the edit's change signals, so a location set by code is not
        // taken for typing.
        const QSignalBlocker block(edit);
        edit->setText(name.isEmpty() ? text : name);
        edit->setCursorPosition(0);
    }
}

// Works as a toggle: a click with the panel open only closes it, a click otherwise closes whatever
// panel was open and opens this one. EditMode 3 stands for the library panel.
void TPaletteForm::sbLibraryClick() {
    LOG_SCOPE("");
    // Read before ExitItem, so that the choice below rests on the state the click found and not on
    // what closing the panel leaves behind.
    const bool wasOpen = EditMode == 3;
    ExitItem();
    if (!wasOpen) {
        PanelLibrary->setEnabled(true);
        PanelLibrary->raise();
        PanelLibrary->setVisible(true);
        PageControlLibrary->setEnabled(true);
        EditMode = 3;
        sbLibrary->setChecked(true);
        if (rzcomboboxLibrary->currentIndex() < 0)
            rzcomboboxLibrary->setCurrentIndex(0);
        // Selecting the library again on each opening sets LibraryKind, clears the code field and
        // enables the fields that suit the library.
        SelectLibrary(rzcomboboxLibrary->currentIndex());
        if (LibraryKind != 0 && LibraryKind != 4)
            PageControlLibrary->setCurrentWidget(TabSheetLibrarySearch);
        TabSheetLibraryPrint->GetComboBoxSize()->setCurrentIndex(0);
        // Needed above all for the colour book: SelectPantoneColor leaves the book window alone
        // when the kind is already 6, so on reopening the panel this call is what brings it back.
        if (sbDisplayLibrary->isChecked())
            ShowLibraryWindowsForKind();
    }
    ShowForm();
    SetExitGlyph(0);
}

// Kind 6 uses the colour-book window, kind 4 the user colour window, and the rest (0 to 3) share
// the colour library window. The kind 6 branch does not hide the other two; its callers have
// already done so.
void TPaletteForm::ShowLibraryWindowsForKind() {
    if (LibraryKind == 6) {
        if (LibraryWindows->ColorBookExists())
            LibraryWindows->ShowColorBook(true);
    } else if (LibraryKind == 4) {
        LibraryWindows->ShowColorLibrary(false);
        LibraryWindows->ShowUserColorLib(true);
    } else {
        LibraryWindows->ShowColorLibrary(true);
        LibraryWindows->ShowUserColorLib(false);
        LibraryWindows->InitForm(Design);
    }
}

// Turns a row of the combo box into a library. Row and LibraryKind are not the same number
// throughout: row 0 sets kind 6, while rows 1 to 4 set kinds 1 to 4. Kind 0, the colour guide, is
// not in the list and is set by SelectColorGuide. An index outside 0 to 4, such as -1 for no
// selection, does nothing.
void TPaletteForm::SelectLibrary(int index) {
    switch (index) {
    case 0: SelectPantoneColor(); break;
    case 1: SelectPrinterColor(); break;
    case 2: SelectTSvStandardColor(); break;
    case 3: SelectTSvTextileColor(); break;
    case 4: SelectUserColor(); break;
    default: break;
    }
}

namespace {
void EnableLocations(TPaletteForm& f, bool on) {
    // The casts give the braced list a single element type; with mixed widget pointers the loop
    // would not compile.
    for (QWidget* w : {static_cast<QWidget*>(f.rzedLocateSearch), static_cast<QWidget*>(f.rzedLocateFinder),
                       static_cast<QWidget*>(f.rzbitbtnLocateSearch), static_cast<QWidget*>(f.rzbitbtnLocateFinder),
                       static_cast<QWidget*>(f.CheckBoxSearch), static_cast<QWidget*>(f.CheckBoxFinder)})
        w->setEnabled(on);
}
} // namespace

// The guide is picked from its window rather than searched by code, so the code field and the
// whole tab control are switched off. Unlike the other libraries, its window is shown whether or
// not the Show button is down. The Select functions for the other libraries enable the tabs again.
void TPaletteForm::SelectColorGuide() {
    FitLibraryPanel();
    LibraryKind = 0;
    PageControlLibrary->setCurrentWidget(TabSheetLibrarySearch);
    rzedLibrarySearch->setEnabled(false);
    SetSearchState(false, 0xFFFFFF);
    EnableLocations(*this, false);
    PageControlLibrary->setEnabled(false);
    LibraryWindows->ShowUserColorLib(false);
    LibraryWindows->ShowColorLibrary(true);
    LibraryWindows->ShowColorBook(false);
    LibraryWindows->ChangeItem(0, Design);
    // LibraryKind is already the new one here, so a change signal from clear() is handled for the
    // new library and not the one being left.
    rzedLibrarySearch->clear();
    rzedLibrarySearch->setInputMask(QString());
}

// The printer and the two code-table libraries: searched by code, shown in the library window.
void TPaletteForm::SelectCodeLibrary(int kind, int& foundToReset, const QString& mask) {
    FitLibraryPanel();
    LibraryKind = kind;
    PageControlLibrary->setCurrentWidget(TabSheetLibrarySearch);
    // Forgets the last hit. The standard and textile tables share FoundPageIndex, so without this
    // a page found in one could be applied by the OK button as a page of the other.
    foundToReset = -1;
    rzedLibrarySearch->setEnabled(true);
    EnableLocations(*this, false);
    PageControlLibrary->setEnabled(true);
    LibraryWindows->ShowUserColorLib(false);
    LibraryWindows->ShowColorLibrary(sbDisplayLibrary->isChecked());
    LibraryWindows->ShowColorBook(false);
    LibraryWindows->ChangeItem(kind, nullptr);
    rzedLibrarySearch->clear();
    rzedLibrarySearch->setInputMask(mask);
}

void TPaletteForm::SelectPrinterColor() {
    // In a Qt mask each 9 is a required digit, so input such as "37-01:01" is acceptable only once
    // all six digits are in. The part after the semicolon makes "_" the blank shown for digits not
    // yet typed.
    SelectCodeLibrary(1, FoundPage, QStringLiteral("99-99:99;_"));
}

void TPaletteForm::SelectTSvStandardColor() {
    // An empty mask accepts any text, so codes of this table are looked up exactly as typed.
    SelectCodeLibrary(2, FoundPageIndex, QString());
}

void TPaletteForm::SelectTSvTextileColor() {
    // Two digits, a dash and four digits, all required. The hit is kept in FoundPageIndex, as for
    // the standard table.
    SelectCodeLibrary(3, FoundPageIndex, QStringLiteral("99-9999;_"));
}

// No found position is reset here, because a hit in this library is held as the selection of the
// user colour window and fetched with CopySelectedColor. This is the one library that enables the
// location fields.
void TPaletteForm::SelectUserColor() {
    FitLibraryPanel();
    LibraryKind = 4;
    PageControlLibrary->setCurrentWidget(TabSheetLibrarySearch);
    rzedLibrarySearch->setEnabled(true);
    SetSearchState(false, 0xFFFFFF);
    EnableLocations(*this, true);
    PageControlLibrary->setEnabled(true);
    LibraryWindows->ShowColorLibrary(false);
    LibraryWindows->ShowColorBook(false);
    LibraryWindows->ShowUserColorLib(sbDisplayLibrary->isChecked());
    rzedLibrarySearch->clear();
    rzedLibrarySearch->setInputMask(QString());
}

void TPaletteForm::SelectPantoneColor() {
    FitLibraryPanel();
    // Compares with the previous kind, so LibraryKind may be set only after this block. Choosing
    // the book again while it is already the current library does not open it a second time.
    if (LibraryKind != 6) {
        if (!LibraryWindows->ColorBookExists())
            LibraryWindows->CreateColorBook();
        LibraryWindows->ColorBookOpenChosen();
        LibraryWindows->ShowColorBook(sbDisplayLibrary->isChecked());
    }
    LibraryKind = 6;
    PageControlLibrary->setCurrentWidget(TabSheetLibrarySearch);
    FoundPageIndex = -1;
    rzedLibrarySearch->setEnabled(true);
    EnableLocations(*this, false);
    PageControlLibrary->setEnabled(true);
    LibraryWindows->ShowUserColorLib(false);
    LibraryWindows->ShowColorLibrary(false);
    rzedLibrarySearch->clear();
}

// The button is checkable, so by the time of the click isChecked already gives the new state.
// Going down, all three windows are hidden first and only the one for the current kind is shown,
// which leaves no window of an earlier library behind.
void TPaletteForm::sbDisplayLibraryClick() {
    if (sbDisplayLibrary->isChecked()) {
        LibraryWindows->ShowColorLibrary(false);
        LibraryWindows->ShowUserColorLib(false);
        LibraryWindows->ShowColorBook(false);
        ShowLibraryWindowsForKind();
    } else {
        // Kinds 0 to 3 live in the colour library window; its block is removed before the window
        // is hidden. The book and the user library do not use that window.
        if (LibraryKind != 6 && LibraryKind != 4)
            LibraryWindows->DestroyBlock();
        LibraryWindows->ShowColorLibrary(false);
        LibraryWindows->ShowUserColorLib(false);
        LibraryWindows->ShowColorBook(false);
    }
}

// The finder looks up the chosen palette entry each time its tab is opened, and the print page is
// told the current library, page and Show state. The search tab needs no refresh.
void TPaletteForm::PageControlLibraryChange() {
    if (PageControlLibrary->currentWidget() == TabSheetLibraryFinder)
        Finder(DIB256Palette->GetChoiceIndex());
    else if (PageControlLibrary->currentWidget() == TabSheetLibraryPrint)
        TabSheetLibraryPrint->PageControlLibraryChange(LibraryKind, LibraryWindows->CurrentPage(), sbDisplayLibrary->isChecked());
}

// Label, OK button and chip are set together here so that they agree; rzedLibrarySearchKeyDown
// reads the label and the button back as the search result. When nothing was found the colour is
// ignored and the chip turns white, so callers may pass any value.
void TPaletteForm::SetSearchState(bool found, std::uint32_t colorRef) {
    LabelLibrarySearch->setText(found ? Text(10, "Found") : Text(9, "None"));
    rzbtLibrarySearchOK->setEnabled(found);
    ShapeLibrarySearch->SetBrush(QBrush(FromColorRef(found ? colorRef : 0xFFFFFF)));
}

int TPaletteForm::ClampPageScroll(int pageIndex, int pageCount) const {
    // Scrolls to two pages before the hit, but not past pageCount - 5 and not below 0. With 40
    // pages, index 10 gives 8, index 39 gives 35 and index 1 gives 0. The lower limit is applied
    // last because a table of fewer than five pages makes the upper one negative.
    int p = pageIndex - 2;
    if (p > pageCount - 5)
        p = pageCount - 5;
    return std::max(p, 0);
}

// Remembers a code-table hit, scrolls the library window to it and gives its colour.
std::uint32_t TPaletteForm::ShowTableHit(int pageIndex, int position) {
    // Stored for rzbtLibrarySearchOKClick, which reads the entry again from these two numbers.
    // LibraryKind is used as the table number, so this may be called only for kinds 2 and 3.
    FoundPageIndex = pageIndex;
    FoundPosition = position;
    LibraryWindows->SetPageScroll(ClampPageScroll(pageIndex, LibraryTables->TablePageCount(LibraryKind)));
    TColorData entry;
    int pageNumber = 0;
    LibraryTables->TablePageColor(LibraryKind, pageIndex, position, entry, pageNumber);
    return entry.GetColor();
}

// Searches on every change of the field, without waiting for Enter. The hit is kept where the OK
// button looks for it: the Found fields for kinds 1 to 3, the window's selection for kind 4,
// FoundBookColor for kind 6.
void TPaletteForm::rzedLibrarySearchChange() {
    LOG_SCOPE("");
    QString t = rzedLibrarySearch->text();
    // With a mask, text() drops the blanks while displayText() keeps them. A half-typed printer
    // code is thus passed on as "37-0_:__" rather than "37-0:", with each digit still in its
    // place.
    if (!rzedLibrarySearch->inputMask().isEmpty() && !rzedLibrarySearch->hasAcceptableInput())
        t = rzedLibrarySearch->displayText();
    // The last test is for masked fields: an empty printer field still gives "-:" as text and
    // "__-__:__" as display text, neither of them blank. Once the separators are taken out nothing
    // is left, and no search is run.
    if (t.isEmpty() || t.trimmed().isEmpty() || (rzedLibrarySearch->text().remove(u'-').remove(u':').trimmed().isEmpty()))
        return;
    switch (LibraryKind) {
    case 1: {
        int page = 0, light = 0, column = 0;
        if (LibraryTables->PrinterFindCode(t, page, light, column) && page >= 0) {
            FoundPage = page;
            FoundLight = light;
            FoundColumn = column;
            // The found page, light and column count from 1, while the window's page and
            // PrinterColorAt count from 0. A code on page 37 therefore shows page index 36.
            LibraryWindows->SetPage(page - 1);
            LibraryWindows->SetGridCell(column, light);
            std::uint8_t r = 0, g = 0, b = 0;
            int number = 0, lightCode = 0;
            LibraryTables->PrinterColorAt(page - 1, light - 1, column - 1, r, g, b, number, lightCode);
            SetSearchState(true, MakeColorRef(r, g, b));
        } else {
            SetSearchState(false, 0);
        }
        break;
    }
    case 2:
    case 3: {
        int pageIndex = -1, position = 0;
        if (LibraryTables->TableFindCode(LibraryKind, t, pageIndex, position)) {
            // ShowTableHit runs first, as the argument: it records the hit and scrolls the window
            // before the panel reports the colour as found.
            SetSearchState(true, ShowTableHit(pageIndex, position));
        } else {
            SetSearchState(false, 0);
        }
        break;
    }
    case 4:
        if (LibraryWindows->FindColorInLibraries(t, rzedLocateSearch->text(), CheckBoxSearch->isChecked())) {
            TColorData found;
            LibraryWindows->CopySelectedColor(found);
            SetSearchState(true, found.GetColor());
        } else {
            SetSearchState(false, 0);
        }
        break;
    case 6:
        if (LibraryWindows->ColorBookExists() && LibraryWindows->IsColorCodeExist(t, FoundBookColor, false, false))
            SetSearchState(true, FoundBookColor.GetColor());
        else
            SetSearchState(false, 0);
        break;
    // The colour guide has no search by code, so kind 0 also skips the View call below.
    default:
        return;
    }
    LibraryWindows->View();
}

void TPaletteForm::rzedLibrarySearchKeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The label's text serves as the state, so it must be compared with the same translated
        // string that SetSearchState writes. The panel also starts with it, so Enter before any
        // search gives the message too.
        if (LabelLibrarySearch->text() == Text(9, "None")) {
            // An emptied label no longer matches "None" and the OK button is disabled, so a second
            // Enter does not repeat the message.
            LabelLibrarySearch->clear();
            rzedLibrarySearch->clear();
            platform::TMessageRequest request;
            request.type = platform::mtInformation;
            request.text = FormText(MessageTable(), 19, QStringLiteral("No colour has this code."));
            platform::PresentMessage(request);
        } else if (rzbtLibrarySearchOK->isEnabled()) {
            rzbtLibrarySearchOKClick();
        }
        return;
    }
    // The page keys step through the colour book from the code in the field, Page Up backward and
    // Page Down forward. For other libraries they do nothing, yet the filter still keeps them from
    // the edit.
    if ((key == Qt::Key_PageUp || key == Qt::Key_PageDown) && LibraryKind == 6 && LibraryWindows->ColorBookExists()) {
        const bool found = LibraryWindows->IsColorCodeExist(rzedLibrarySearch->text(), FoundBookColor, true,
                                                            key == Qt::Key_PageUp);
        SetSearchState(found, FoundBookColor.GetColor());
    }
}

// Writes the found colour into the chosen palette entry. Each library fills the candidate with its
// own setter, and a library without a hit leaves the palette as it is.
void TPaletteForm::rzbtLibrarySearchOKClick() {
    LOG_SCOPE("");
    TPalette* palette = GridPalette();
    if (!palette)
        return;
    const int i = DIB256Palette->GetChoiceIndex();
    // The new entry, made on a copy first: the backup is taken only when it differs.
    TColorData candidate;
    // Starts from the current entry, so whatever the setters below do not touch keeps its value.
    candidate.Assign(palette->GetColorData(i));
    bool hit = false;
    switch (LibraryKind) {
    case 1:
        // Pages found by code start at 1, and -1 means no hit since the library was chosen. The
        // colour is read again from the stored position, with 1 taken off each number.
        if (FoundPage >= 1) {
            std::uint8_t r = 0, g = 0, b = 0;
            int number = 0, light = 0;
            if (LibraryTables->PrinterColorAt(FoundPage - 1, FoundLight - 1, FoundColumn - 1, r, g, b, number, light)) {
                candidate.SetPrinterColor(std::uint16_t(number), std::uint8_t(light), r, g, b);
                hit = true;
            }
        }
        break;
    case 2:
    case 3:
        if (FoundPageIndex >= 0) {
            TColorData entry;
            int pageNumber = 0;
            if (LibraryTables->TablePageColor(LibraryKind, FoundPageIndex, FoundPosition, entry, pageNumber)) {
                // Both tables are read the same way; only the setter differs, so the entry records
                // which library it came from. It stores the page number the table reports, not the
                // page index used for the lookup.
                if (LibraryKind == 2)
                    candidate.SetTSvStandardColor(std::uint16_t(pageNumber), entry.Number, entry.Red, entry.Green, entry.Blue);
                else
                    candidate.SetTSvTextileColor(std::uint16_t(pageNumber), entry.Number, entry.Red, entry.Green, entry.Blue);
                hit = true;
            }
        }
        break;
    case 4: {
        TColorData selected;
        // Takes what is selected in the user colour window at this moment, which need not be the
        // colour the search found if the selection has moved since.
        if (LibraryWindows->CopySelectedColor(selected)) {
            candidate.SetUserColor(selected);
            hit = true;
        }
        break;
    }
    case 6:
        if (rzbtLibrarySearchOK->isEnabled()) {
            candidate.SetPantoneColor2(FoundBookColor);
            hit = true;
        }
        break;
    default:
        break;
    }
    // Protection belongs to the palette entry, not to the library colour, so the entry's own flag
    // is put back before the comparison and the copy.
    candidate.SetProtect(palette->GetColorData(i).GetProtect() != 0);
    // All three tests must agree for the entry to count as unchanged. The same visible colour with
    // a different Infor is still a change and is written; pressing OK twice on one hit should not
    // add a second undo record.
    if (hit && !(candidate.IsEqual(palette->GetColorData(i)) && candidate.Infor == palette->GetColorData(i).Infor &&
                 candidate.GetColor() == palette->GetColorData(i).GetColor())) {
        // The backup has to come before Copy, since it must hold the entry as it was for undo.
        SaveColorBackup();
        DIB256Palette->Copy(i, candidate);
        RepaintImage();
    }
    LibraryWindows->View();
}
