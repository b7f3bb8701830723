#pragma once
// TStyleIllustForm: the style illustration browser. The list page shows the
// folder tree and the tag grid of a folder's .sti files (tags read on a
// worker pool); a click shows a file's information, a double-click opens it
// into the detail page with its image and its top and bottom style previews,
// from where the styles are opened as new designs or merged into the active
// one, the shown side is chosen, the file deleted and the style root and
// source folder changed. One browser for the whole run; closing only hides it.
#include "foundation/ToolWindow.h"
#include "style/core/IllustInformation.h"
#include "style/core/IllustListing.h"
#include "vector/core/files/IllustFile.h"

#include <QImage>
#include <array>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QListView;
class QMenu;
class QProgressBar;
class QRadioButton;
class QToolButton;
class QTreeView;
class TIllustTagModel;
class TIllustInfoPanel;
class TStylePreview;

class TStyleIllustForm : public TToolWindow {
    Q_OBJECT
public:
    // Hands the opened illustration's parts to the combination result window.
    void PassIllustToResult();
    explicit TStyleIllustForm(QWidget* owner);
    ~TStyleIllustForm() override;

    void InitForm();
    void ExitForm() {}
    void RefreshIllustList();
    void ResetInformation();

    // The folder whose illustrations are listed, and the style root's settings.
    QString STIFullPath, RootPath, STYDirectory, SelectedIllustPath;
    int StyleView = 0;  // 0 front, 1 back
    stylefile::TIllustFileHeader IllustHeader{};
    // The opened illustration: its parts by their bit, and its image.
    std::array<std::optional<stylefile::TIllustPart>, stylefile::kIllustParts> Parts;
    QImage IllustImage;
    QStringList IllustFileNames;

    // The list page's gestures (the grid's cell as an entry number).
    void ShowEntryInformation(int entry);
    bool OpenEntry(int entry);
    void sbBackClick();
    // The detail page's commands.
    enum TStyleChoice { scWhole, scTop, scBottom };
    void OpenStyle(TStyleChoice which);
    void MergeStyle(TStyleChoice which);
    void sbReadClick();
    void sbMergeClick();
    void SetStyleView(int side);
    void sbDeleteClick();
    void FillSourceList(const QString& root);
    void comboSourceChange();
    void sbChangeBaseDirectoryClick();
    void SetFolder(const QString& folder);
    // A folder typed or chosen in the folder box: shown in the tree and listed.
    void GoToFolder(const QString& folder);
    // Replaces the opened illustration's picture by an image file after the
    // user's yes; 0, or the error shown.
    std::uint32_t ChangeImage(const QString& imagePath);
    void sbImageChangeClick();
    bool BringImageToCanvas();
    // "Top Style Combination" and "Bottom Style Combination": the combination
    // window set to the illustration's category and kind, each part grid
    // picking files of the illustration's own part types.
    void sbUpStyleCombiClick();
    void sbDownStyleCombiClick();

    void ShowPage(bool detail);
    bool DetailShown() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildListPage();
    void BuildDetailPage();
    void OpenWholeStyle();
    void DriveCombination(bool top);
    void MergeWholeStyle();
    void EntriesRead();
    void ShowIllustImage(const QImage& picture);
    void EntryRead(int listing, int index, std::optional<illustlist::TIllustEntry> entry);
    int pressedEntry_ = -1;
    void ShowInformation(TIllustInfoPanel& panel, bool detail);
    QString SettingsFile() const;
    void SaveSTYDirectory(const QString& name);
    // The two whole styles of the opened illustration, when its flags name them.
    const stylefile::TIllustPart* TopWhole() const;
    const stylefile::TIllustPart* BottomWhole() const;

    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QComboBox* DriveComboBox1 = nullptr;
    QTreeView* DirectoryListBox1 = nullptr;
    QFileSystemModel* folders_ = nullptr;
    QListView* TagGrid = nullptr;
    TIllustTagModel* tags_ = nullptr;
    TIllustInfoPanel* GroupBoxInformations1 = nullptr;
    TIllustInfoPanel* GroupBoxInformations2 = nullptr;
    QToolButton* sbDelete = nullptr;
    QLabel* PaintBoxImage = nullptr;
    TStylePreview* PaintBoxUpStyle = nullptr;
    TStylePreview* PaintBoxDownStyle = nullptr;
    QToolButton *sbUpStyleCombi = nullptr, *sbDownStyleCombi = nullptr, *sbChangeBaseDirectory = nullptr;
    QComboBox* comboSource = nullptr;
    QToolButton *sbMerge = nullptr, *sbRead = nullptr, *sbBack = nullptr;
    QRadioButton *rbWholeStyle = nullptr, *rbTopStyle = nullptr, *rbBottomStyle = nullptr;
    QToolButton *sbFrontStyle = nullptr, *sbImageChange = nullptr, *sbBackStyle = nullptr;
    QProgressBar* progbarCombination = nullptr;
    QCheckBox* cbOtherStyle = nullptr;
    std::vector<illustlist::TIllustEntry> entries_;
    // The tags of one listing, read on the worker pool: a newer listing
    // makes the results of an older one void.
    std::vector<std::optional<illustlist::TIllustEntry>> pending_;
    int listing_ = 0, waiting_ = 0;
    bool driveSetting_ = false;
};

extern TStyleIllustForm* StyleIllustForm;
// The palette's "Style Illustration" command: makes the browser on first use,
// refreshes it afterwards, and shows it at the right edge of the screen.
void ShowStyleIllustForm(QWidget* mainWindow);
void RegisterStyleLibraryCommands(QWidget* mainWindow);
