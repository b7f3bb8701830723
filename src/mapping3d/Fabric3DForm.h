#pragma once
// "Select Fabric(s)": the fabric dialog of the 3D grid-mapping tool. Files of
// a folder shown as thumbnails are double-clicked into the eight fabrics
// ("A" to "H") of the active design's mapping data, replaced or deleted
// again; the eight fabric groups get their fabric, ratios, shadow and effect;
// the size mode and the Simulation button map them through the grids.
#include <QDialog>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QSpinBox;
class QToolButton;
class QTreeView;
class TData3D;
class TMainImageForm;
class TMenu3DForm;
class TPatternForm;
class TUnionBitmap;

class TFabric3DForm : public QDialog {
    Q_OBJECT
public:
    explicit TFabric3DForm(TMenu3DForm& tool, QWidget* owner = nullptr);
    ~TFabric3DForm() override;

    // The folder whose files are shown (the folder tree's choice).
    void SetFolder(const QString& folder);
    // Rebuilds the dialog from the active design's mapping data.
    void Refresh();
    // After a .t3d file is read: its fabrics and groups shown, Add pressed.
    void ShowReadData();
    // The fabric list's captions in the design window's unit.
    void Show_FabricSize();
    // A double click on a file of the folder: added or replaced by the mode.
    void lvViewDblClick();
    // A double click on a chosen fabric: deleted, or made the replace target.
    void lvSelectDblClick();
    void sbSimulationClick();
    // A palette colour (a colour word, red lowest) chosen while One Colour is down: a fabric of that colour.
    void MakeOneColorPattern(std::uint32_t colour);
    QToolButton* sbOneColorPattern = nullptr;
    // A right press on a one-colour fabric: the first palette entry (2 to 255) of its colour is chosen.
    void PickFabricColour(int position);
    // The fitting-point view: opened on group 0 by the "Fitting Point" box, hidden when it is cleared.
    void SetFittingPoint();
    void HidePatternForm();
    bool IsPatternFormVisible() const;
    TPatternForm* PatternView = nullptr;
    int GroupIndex = -1;
    int GridIndex = -1;

    QComboBox* FilterComboBox = nullptr;
    QTreeView* DirListBox = nullptr;
    QLineEdit* LabelDir = nullptr;  // the folder's path
    QToolButton* sbLarge = nullptr;
    QToolButton* sbSmall = nullptr;
    QToolButton* sbReport = nullptr;
    QListWidget* lvView = nullptr;
    class QTreeWidget* lvReport = nullptr;
    // The view style of the files: large pictures, small kind icons, or the report's columns.
    void sbReportClick();
    QProgressBar* ProgressBar = nullptr;
    QToolButton* sbAdd = nullptr;
    QToolButton* sbReplace = nullptr;
    QToolButton* sbDelete = nullptr;
    QListWidget* lvSelect = nullptr;
    std::array<QComboBox*, 8> cbFabric{};
    std::array<QSpinBox*, 8> eRatioX{};
    std::array<QSpinBox*, 8> eRatioY{};
    std::array<QSpinBox*, 8> eSmRatio{};
    std::array<QSpinBox*, 8> seAve{};
    std::array<QDoubleSpinBox*, 8> PatternEdit{};
    QLabel* lbGroupCount = nullptr;
    QCheckBox* cbEffect = nullptr;
    QCheckBox* cbPoint = nullptr;
    QComboBox* cbSize = nullptr;
    QDoubleSpinBox* ImageEdit = nullptr;
    QToolButton* sbStandard = nullptr;
    QToolButton* sbSelect = nullptr;
    QToolButton* sbSimulation = nullptr;
    QStringList FileList;
    bool ReplaceTargetChosen = false;
    // Tie mode: while sbTie is down the tie edits act on every ticked group
    // at once; the rows show the groups again when it ends.
    QToolButton* sbTie = nullptr;
    std::array<QCheckBox*, 8> rzcgTie{};
    QWidget* pnTie = nullptr;
    QComboBox* cbFabricTie = nullptr;
    QSpinBox* eRatioXTie = nullptr;
    QSpinBox* eRatioYTie = nullptr;
    QSpinBox* eSmRatioTie = nullptr;
    QSpinBox* seAveTie = nullptr;
    QDoubleSpinBox* ImageEditTie = nullptr;
    QDoubleSpinBox* PatternEditTie = nullptr;
    QLabel* lbModelSizeTie = nullptr;
    void UpdateTieMode();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TData3D* Data() const;
    void MakeFileSide(class QVBoxLayout& outer);
    void LayOutFileSide(QVBoxLayout& outer);
    void MakeGroupPage(QVBoxLayout& outer);
    void InitData();
    void ViewTag();
    void ApplyAddRule();
    void SetGroup();
    void StoreGroup(int group);
    // The edit of group g (-1 the model size) stored in pixels.
    void StoreSizes(int g);
    void cbSizeChange();
    void MakeTiePanel(class QGridLayout& groups, QGridLayout& commands, QVBoxLayout& outer);
    // The ticked groups, in order.
    std::vector<int> TieTargets() const;
    void TieFabricChange();
    void TieRatioChange();
    void TieShadowChange();
    void TieEffectChange();
    void TieSizeChange(bool model);
    bool tieFilling_ = false;
    // The fabric made from the file, or an error code.
    std::uint32_t LoadFabricPicture(const QString& path, TUnionBitmap& picture) const;
    void AddThumbnail(int position);
    // Whether the current mode may store another fabric now.
    bool MayStore() const;
    // Adds or replaces (by the mode) and shows the result; the error is shown otherwise.
    void Store(std::unique_ptr<struct TFabricData> fabric, std::uint32_t code);
    TMenu3DForm& tool_;
    QFileSystemModel* folders_ = nullptr;
    bool filling_ = false;
};
