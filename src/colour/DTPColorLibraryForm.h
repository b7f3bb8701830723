#pragma once
// The colour book window: one colour book (.pcl) shown as a fan deck, five
// pages of seven chips side by side. Opening a book copies it over a working
// copy in the user's data folder; pages, searches and the palette commands
// read only that copy, one record after another, and keep no colours in memory.
#include "colour/core/ColorLibrarySearch.h"
#include "colour/core/LibrarySheets.h"
#include "foundation/core/StringTable.h"

#include <QWidget>
#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class TChipColumn;
class TUserColorDataForm;
namespace platform { class TFile; }

class TDTPColorLibraryForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int ColorsPerPage = 7;
    static constexpr int VisiblePages = 5;

    explicit TDTPColorLibraryForm(QWidget* owner);
    ~TDTPColorLibraryForm() override;

    // The folder of the books and the working copy's path.
    static QString BookFolder();
    static QString WorkingCopyPath();

    // Lists the books of a folder (empty: the book folder) by name without ".pcl".
    void GetFileName(const QString& folder);
    // Opens the book named in the list: copied over the working copy and shown.
    // A copy that fails is reported and the old copy stays, not shown as the new book.
    bool LibraryNameComboBxCloseUp();
    // With no colour book installed the window is empty: the user is told
    // where the reference tables go.
    void SayWhenNoBook();
    // Makes a book from a tab-separated text the user names, into a book the
    // user names, through file dialogs; lists and opens it.
    void sbMakeClick();

    // The file commands on user colour libraries (.ucl), each choosing its file
    // through a file dialog in the colour folder: a library read into the
    // working copy and shown, the working copy saved as a library (asking
    // before it replaces one), a library renamed (never over another file) or
    // moved to the trash after asking.
    void SbReadClick();
    void SbSaveAsClick();
    void SbRenameClick();
    void SbDeleteClick();
    bool ReadLibraryFile(const QString& path);
    bool SaveWorkingCopyAs(const QString& typedPath);
    bool RenameLibraryFile(const QString& path, const QString& newName);
    bool DeleteLibraryFile(const QString& path);
    static QString LibraryFolder();

    // The chosen book kept between runs: ColorLibrary.ini of the settings folder.
    static QString StatePath();
    void LoadState();
    void SaveState() const;

    bool OpenBackupFile(platform::TFile& file, TBookHead& head) const;
    void AssembleRzcomboTagChange();
    void ExchangeRzcomboTagChange(int a, int b);
    static QString GetTagCaption(std::uint16_t id, const TStringTable& table);
    // Item -1: the current item.
    std::uint16_t TagOfItem(int item) const;
    void View();
    int Position() const;
    void SetPosition(int page);
    void SelectChip(int column, int place);
    void SelectShapeByOrderNumber(int n);
    int GetSelectedOrderNumber() const { return SelectedPage * ColorsPerPage + SelectedIndex; }
    void ShapeDblClick();
    // The right button on the selected chip: a colour that is only viewed shows
    // its information; others go to the colour entry form, whose OK rewrites
    // the colour in the working copy.
    void ShowSelectedColor();
    // Replaces the selected colour's record in the working copy by the colour
    // the entry form leaves; every other byte stays.
    void SaveChangesToBackupFile(const TUserColorDataForm& form);
    void sbAllToPaletteClick();

    // Searches of the whole book (the palette window's search and find).
    bool IsColorCodeExist(const QString& code, TColorData& out, bool relative, bool backward);
    // The nearest colour to an RGBQUAD value: its COLORREF, its text and a copy.
    bool FindNearestColor(std::uint32_t quad, std::uint32_t& colorRef, QString& text, TColorData* out);

    // The book from the start page on, `count` sheets at most, laid out by the
    // size index and printed or saved as a picture (methods 0, 1 and 2). False
    // when a page text is not a whole number, nothing is left to lay out, or
    // the sheets could not be made, printed or saved.
    bool PrintDTPColor(int sizeIndex, const QString& startText, const QString& countText, const TSheetOutput& output);

    QComboBox* BookList() const { return LibraryNameComboBx; }

signals:
    // The search mask the palette window's search edit takes for the current tag.
    void SearchMaskChanged(const QString& mask);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    // Copies a book or library over the working copy once it reads whole;
    // false (reported, the old copy kept) otherwise.
    bool CopyOverWorkingCopy(const QString& source);
    // True for 0; else the failure is logged and told, naming `path` when there is one.
    bool Reported(std::uint32_t failure, const QString& path = QString()) const;
    bool ReadSelected(TColorData& colour);
    void ShowBookName(const TColorData& first);
    void PutColor(int paletteIndex, const TColorData& colour, bool backup);

    TStringTable StringTable;
    int SelectedPage = -1;
    int SelectedIndex = -1;
    QString BookFileName;
    std::map<int, std::uint16_t> TagMap;

    QComboBox* LibraryNameComboBx = nullptr;
    QLabel* lbBookName = nullptr;
    QComboBox* rzcomboTagChange = nullptr;
    QPushButton* sbAllToPalette = nullptr;
    class QToolButton* sbFile = nullptr;
    QWidget* PanelPantone = nullptr;
    TChipColumn* Pages[VisiblePages] = {};
    QLabel* Titles[VisiblePages] = {};
    QScrollBar* ScrollBarPantone = nullptr;
    QLineEdit* EditPage = nullptr;
};

extern TDTPColorLibraryForm* DTPColorLibraryForm;
