// The library window's second tool bar and the two bars it opens: the view
// filter, the search bar (names and keywords, sub-folders too), the size bar
// with the gray box (the size and gray of the next bitmap item taken), and
// the status line under the mouse.
#include "files/LibraryForm.h"
#include "files/core/LibraryTargetSize.h"
#include "foundation/FormText.h"
#include "foundation/TypedNumberValidator.h"
#include "foundation/core/NumberText.h"
#include "foundation/core/ProgramPaths.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

// The button has no parent; the tool bar it is added to takes ownership.
QToolButton* TextButton(const char* name, const QString& text, bool checkable) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setCheckable(checkable);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// Blank is allowed; a value past 100 becomes 100.
QLineEdit* SizeEdit(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAlignment(Qt::AlignRight);
    edit->setMaximumWidth(60);
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] {
        const std::optional<double> value = TypedNumber(edit->text());
        // The cap acts when editing ends, not while typing: 250 turns into 100 on Enter or when
        // the focus leaves. Text that gives no number is left alone here and is dealt with by
        // ComputeTargetSize.
        if (value && *value > 100) edit->setText(QStringLiteral("100"));
    });
    return edit;
}

} // namespace

// rztbNewFolder and MotiveDrawGrid are used here, so both must exist before this runs. The bars
// and status labels are created without a parent, and the caller has to place them.
void TLibraryForm::BuildBars() {
    Toolbar2 = new QToolBar;
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->addWidget(rztbNewFolder);
    rztbViewOption = TextButton("rztbViewOption", T(0, "All items"), false);
    // The filter advances as the mouse button goes down, not on release.
    connect(rztbViewOption, &QToolButton::pressed, this, [this] { rztbViewOptionMouseDown(); });
    Toolbar2->addWidget(rztbViewOption);
    rztbSearch = TextButton("rztbSearch", T(3, "Search"), true);
    connect(rztbSearch, &QToolButton::clicked, this, [this] { rztbSearchClick(); });
    Toolbar2->addWidget(rztbSearch);
    rztbProportion = TextButton("rztbProportion", T(4, "Option"), true);
    // A checkable button has already toggled when clicked arrives, so the argument is the new
    // state and can be used directly as the bar's visibility.
    connect(rztbProportion, &QToolButton::clicked, this, [this](bool down) { ShowSizeBar(down); });
    Toolbar2->addWidget(rztbProportion);
    rzcbGrayscale = new QCheckBox(T(5, "Grayscale"));
    rzcbGrayscale->setObjectName(QStringLiteral("rzcbGrayscale"));
    Toolbar2->addWidget(rzcbGrayscale);

    ToolbarSearch = new QToolBar;
    ToolbarSearch->setObjectName(QStringLiteral("ToolbarSearch"));
    ToolbarSearch->addWidget(new QLabel(T(3, "Search") + QLatin1Char(' ')));
    rzcbSearchOption = new QComboBox;
    rzcbSearchOption->setObjectName(QStringLiteral("rzcbSearchOption"));
    // The order matters: the index is handed to MatchFiles as its option, 0 for the name, 1 for
    // the tag, 2 for either.
    rzcbSearchOption->addItems({T(6, "Name"), T(7, "Tag"), T(6, "Name") + QStringLiteral(" + ") + T(7, "Tag")});
    ToolbarSearch->addWidget(rzcbSearchOption);
    rzcbSubInclude = new QCheckBox(T(8, "Sub folders"));
    rzcbSubInclude->setObjectName(QStringLiteral("rzcbSubInclude"));
    ToolbarSearch->addWidget(rzcbSubInclude);
    Input = new QLineEdit;
    Input->setObjectName(QStringLiteral("Input"));
    connect(Input, &QLineEdit::returnPressed, this, [this] {
        const QString text = Input->text();
        // An empty field or a single space starts no search and leaves the grid as it is.
        if (!text.isEmpty() && text != QStringLiteral(" "))
            SearchItems(text, rzcbSearchOption->currentIndex(), rzcbSubInclude->isChecked());
    });
    ToolbarSearch->addWidget(Input);
    ToolbarSearch->hide();

    ToolbarProportion = new QToolBar;
    ToolbarProportion->setObjectName(QStringLiteral("ToolbarProportion"));
    rzcbUnit = new QComboBox;
    rzcbUnit->setObjectName(QStringLiteral("rzcbUnit"));
    // The position in this list is the unit number that ComputeTargetSize passes to
    // LibraryTargetSide, so entries cannot be reordered here alone.
    rzcbUnit->addItems({QStringLiteral("%"), QStringLiteral("Dot"), QStringLiteral("Inch"), QStringLiteral("Cm")});
    ToolbarProportion->addWidget(rzcbUnit);
    ToolbarProportion->addWidget(new QLabel(FormText(CommonStrings(), 42, QStringLiteral("Width")) + QLatin1Char(' ')));
    rzedWidth = SizeEdit("rzedWidth");
    ToolbarProportion->addWidget(rzedWidth);
    sbSameSize = TextButton("sbSameSize", QStringLiteral("="), true);
    sbSameSize->setToolTip(T(11, "Same size"));
    ToolbarProportion->addWidget(sbSameSize);
    rzlbHeight = new QLabel(FormText(CommonStrings(), 41, QStringLiteral("Height")) + QLatin1Char(' '));
    ToolbarProportion->addWidget(rzlbHeight);
    rzedHeight = SizeEdit("rzedHeight");
    ToolbarProportion->addWidget(rzedHeight);
    // With the button down the height field is disabled, and ComputeTargetSize uses the width's
    // number for both sides.
    connect(sbSameSize, &QToolButton::clicked, this, [this](bool down) {
        rzlbHeight->setEnabled(!down);
        rzedHeight->setEnabled(!down);
    });
    ToolbarProportion->hide();

    RzStatusPane1 = new QLabel;
    RzStatusPane1->setObjectName(QStringLiteral("RzStatusPane1"));
    RzStatusPane1->setMinimumWidth(150);
    RzStatusPane2 = new QLabel;
    RzStatusPane2->setObjectName(QStringLiteral("RzStatusPane2"));
    // Without mouse tracking cellEntered would arrive only while a mouse button is held, and the
    // status line would not follow the pointer.
    MotiveDrawGrid->setMouseTracking(true);
    connect(MotiveDrawGrid, &QTableWidget::cellEntered, this, [this](int row, int column) { ShowEntryInfo(row, column); });
}

void TLibraryForm::rztbViewOptionMouseDown() {
    // The filter runs 0, 1, 2 and back to 0. The same number picks the caption in the string
    // table, so filter numbers and text indexes have to stay in step.
    ViewKind = (ViewKind + 1) % 3;
    rztbViewOption->setText(T(ViewKind, ViewKind == 0 ? "All items" : ViewKind == 1 ? "Bitmap items" : "Vector items"));
    rztbViewOption->setToolTip(rztbViewOption->text());
    ListFolder();
}

void TLibraryForm::rztbSearchClick() {
    // SearchMode, not the button's own check mark, decides the state; ShowSearchBar then sets the
    // button to match. Entering the mode empties the grid until a search finds something, and
    // leaving it lists the folder again.
    SearchMode = !SearchMode;
    ShowSearchBar();
    if (SearchMode) {
        ClearItems();
        LayoutGrid();
    } else {
        ListFolder();
    }
}

void TLibraryForm::ShowSearchBar() {
    // setChecked does not emit clicked, so this cannot call rztbSearchClick again.
    rztbSearch->setChecked(SearchMode);
    ToolbarSearch->setVisible(SearchMode);
    Input->clear();
}

void TLibraryForm::SearchItems(const QString& text, int option, bool subFolders) {
    if (CurrentFolder.isEmpty()) return;
    QStringList files;
    QDirIterator walk(CurrentFolder, QDir::Files, subFolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (walk.hasNext()) {
        const QString path = walk.next();
        // The ending is compared with case, so a file ending in ".TLF" is passed over.
        if (path.endsWith(QStringLiteral(".tlf"), Qt::CaseSensitive)) files.append(path);
    }
    // The directory walk promises no order; sorting makes the same search give the same sequence
    // in the grid.
    files.sort();
    const QStringList found = MatchFiles(text, files, option);
    if (found.isEmpty()) return;  // the grid keeps what it showed
    ClearItems();
    for (const QString& path : found)
        if (std::unique_ptr<LibraryData::FileInfo> record = ReadInfo(path)) ItemList.push_back(std::move(record));
    LayoutGrid();
}

QStringList TLibraryForm::MatchFiles(const QString& text, const QStringList& files, int option) const {
    QStringList found;
    for (const QString& path : files) {
        // The name is tested first because it needs no file access; ReadInfo runs only when the
        // tag has to be looked at. The continue keeps a file that matches in both ways from being
        // listed twice under option 2. Case counts here: "Rose" does not find "rose.tlf".
        if ((option == 0 || option == 2) && QFileInfo(path).fileName().contains(text, Qt::CaseSensitive)) {
            found.append(path);
            continue;
        }
        if (option == 1 || option == 2)
            if (const std::unique_ptr<LibraryData::FileInfo> record = ReadInfo(path); record && record->Tag &&
                                                                                      record->Tag->Contains(text))
                found.append(path);
    }
    return found;
}

void TLibraryForm::ShowSizeBar(bool show) {
    rztbProportion->setChecked(show);
    ToolbarProportion->setVisible(show);
    // The fields are emptied on opening, so a size from an earlier use does not apply unnoticed.
    if (show) {
        rzedWidth->clear();
        rzedHeight->clear();
    }
}

void TLibraryForm::SetSizeUnit() {
    // Without a main image form the last known SizeUnit stays in force.
    if (TMainImageForm* design = MainImageForm) SizeUnit = design->Unit;
    // Units 1 and 2 accept two decimals, the others whole numbers only.
    const int decimals = SizeUnit == 1 || SizeUnit == 2 ? 2 : 0;
    for (QLineEdit* edit : {rzedWidth, rzedHeight}) {
        edit->setValidator(new TTypedNumberValidator(0, 100000, decimals, edit));
    }
}

// The result says whether the caller may go on, not whether a size was set. True with ResizeItem
// false means the bar is not in use and both targets are 0; false means the input was refused and
// the user has been told.
bool TLibraryForm::ComputeTargetSize(int width, int height, int dpi) {
    // Cleared first, so a refusal cannot leave the targets of an earlier item behind.
    TargetWidth = TargetHeight = 0;
    Grayscale = rzcbGrayscale->isChecked();
    ResizeItem = false;
    if (!ToolbarProportion->isVisible() || !rztbProportion->isChecked()) return true;
    const bool same = sbSameSize->isChecked();
    const auto refuse = [this] {
        platform::TMessageRequest message;
        message.caption = QStringLiteral("Warning");
        message.text = T(14, "Please enter a size above 0.");
        platform::PresentMessage(message);
        return false;
    };
    if (rzedWidth->text().isEmpty() || (!same && rzedHeight->text().isEmpty())) return refuse();
    // Text that is no number becomes 0 and is refused by the same test as a typed zero.
    const double w = TypedNumber(rzedWidth->text()).value_or(0.0);
    const double h = same ? w : TypedNumber(rzedHeight->text()).value_or(0.0);
    if (w <= 0 || h <= 0) return refuse();
    const int unit = rzcbUnit->currentIndex();
    // Each side is worked out from its own original length. With "=" down and 50 typed, both calls
    // receive 50, one against the item's width and the other against its height.
    TargetWidth = LibraryData::LibraryTargetSide(unit, w, width, dpi);
    TargetHeight = LibraryData::LibraryTargetSide(unit, h, height, dpi);
    ResizeItem = true;
    return true;
}

void TLibraryForm::ShowEntryInfo(int row, int column) {
    // With no items the panes keep their text; over a cell without an entry they are blanked.
    if (ItemList.empty()) return;
    RzStatusPane1->clear();
    RzStatusPane2->clear();
    const LibraryData::FileInfo* entry = EntryAt(row, column);
    if (!entry) return;
    // The unit is refreshed before the text is built, so a change made in the main form shows on
    // the next cell entered.
    SetSizeUnit();
    const auto* bitmap = dynamic_cast<const LibraryData::BitmapInfo*>(entry);
    RzStatusPane1->setText(QFileInfo(entry->Name).fileName());
    // Entries that are not bitmaps carry no DPI of their own here and are described with 160.
    RzStatusPane2->setText(entry->GetInfoText(SizeUnit, bitmap ? bitmap->DPI : 160));
}
