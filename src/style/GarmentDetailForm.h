#pragma once
// TDetailForm: the garment detail library of the vector drawing mode. Two
// combos choose a garment kind and a part folder of the chosen source; a grid
// of two columns shows the part's details as 80 x 100 pictures with their
// names. Its popup places the detail under the current cell at its size
// (Normal, Mirror, a double click), fits it onto the selected style part
// (Fit Normal, Fit Mirror) or starts a spread of copies along a line; the
// buttons save the selection as a new detail and manage folders and files.
// The library's rules and file formats are in style/core/GarmentDetail*.h.
#include "foundation/core/StringTable.h"
#include "style/core/GarmentDetailFit.h"
#include "style/core/GarmentDetailLibrary.h"
#include "vector/core/objects/VecData.h"

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTableWidget;
class QToolButton;
class TMainImageForm;

class TDetailForm : public QWidget {
    Q_OBJECT
public:
    explicit TDetailForm(QWidget* owner);
    ~TDetailForm() override;

    // Opens the library on the part (1 to 7) of the garment kind of
    // GarmentCode; with `replace` every placement first deletes the selection.
    void InitForm(int part, bool replace);
    void FreeDetailList();
    bool ReadFolders(int level);
    void RefreshFolders();
    void LoadPreviews();
    void FreePreviews();

    void ComboBox1Change();
    void ComboBox2Change();
    void sbPrevious1Click(int tag);
    void sbNext1Click(int tag);
    void StringGrid1MouseDown(Qt::MouseButton button, int row, int column);
    void Normal1Click();
    void Mirror1Click();
    void StringGrid1DblClick();
    void Spread1Click();
    void FitNormal1Click();
    void FitMirror1Click();
    void sbSaveClick();
    void sbDeleteClick();
    void sbNewFolderClick();
    void sbDeleteFolderClick();
    void sbChangeBaseDirectoryClick();
    void comboSourceChange();
    void FillSourceList(const QString& root);
    void WriteDirectory(const QString& name);

    // The chosen garment kind and part folders (null when the combo has no
    // current item or stands past what the last scan found), the grid's
    // entry and its path (empty when no entry is there).
    const garmentdetail::TDetailKind* ChosenKind() const;
    const garmentdetail::TDetailPart* ChosenPart() const;
    const garmentdetail::TDetailFile* CurrentEntry() const;
    QString CurrentEntryPath() const;
    const QImage& Picture(int entry) const;

    std::uint8_t GarmentCode = 0;
    std::uint8_t MirrorMode = 0;
    std::uint8_t ReplaceMode = 0;
    std::int32_t SelectedLink = 0;
    QString RootPath, Directory, GarmentKind;
    garmentdetail::TDetailLibrary Library;
    TVecDataList FrontObjects, BackObjects;

protected:
    // A press on the grid chooses its cell; Enter there places the chosen
    // detail, as its double click does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ApplyFitPartRule();
    void ApplyButtonRule();
    void ShowPartFolder();
    QString StyleFolder() const;
    QImage StylePicture(const QString& path) const;
    QImage DesignPicture(const QString& path) const;
    // The entry steps the placements share: the path, after the replace
    // mode's delete; empty when nothing is under the current cell.
    QString BeginPlacement();
    void PlaceDetail(const QString& path);
    void RunFit(bool mirror);
    void FitOnto(const QString& path, garmentdetail::TDetailFitKind kind);
    void AddFitted(TMainImageForm& design, TVecDataList& made);
    QString SettingsFile() const;
    QString Text(int index, const char* fallback) const;

    TStringTable StringTable;
    QString PartNames[10];
    std::vector<QImage> Pictures;
    QComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr, *comboSource = nullptr;
    QLabel* lbPath = nullptr;
    QToolButton *sbPrevious1 = nullptr, *sbNext1 = nullptr, *sbPrevious2 = nullptr, *sbNext2 = nullptr;
    QToolButton *sbNewFolder = nullptr, *sbDeleteFolder = nullptr, *sbChangeBaseDirectory = nullptr;
    QToolButton *sbSave = nullptr, *sbDelete = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction *Normal1 = nullptr, *Mirror1 = nullptr, *FitNormal1 = nullptr, *FitMirror1 = nullptr,
            *Spread1 = nullptr;
    bool filling_ = false;
};

// Opens the window for the attach entries of the vector tool (part 1 to 7)
// and frees it when the tool ends; installed at start.
void RegisterGarmentDetailWindow(QWidget* mainWindow);
TDetailForm* GarmentDetailWindow();
