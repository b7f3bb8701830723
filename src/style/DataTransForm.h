#pragma once
// The style data editor: the vector objects selected on the active design
// become one garment part. The designer chooses division, clothes side and
// garment kind, one of the seven garment parts and its types, brings the
// selected objects into a front and a back view, ties the trait points of
// the part's guide picture to handles of those objects, adds year, seasons,
// a comment and size values, and saves the part as a style data file
// (.sty), which the editor also loads back.
//
// Files: DataTransForm.cpp (window, choices, folders, new clothes),
// DataTransParts.cpp (the seven part panels, their guides and traits, the
// part choice and the save gate), DataTransViews.cpp (views, bring-in,
// trait placing), DataTransFiles.cpp (save and load), DataTransIllust.cpp
// (the illustration and size panels).
#include "foundation/ToolWindow.h"
#include "platform/MessagePresenter.h"
#include "style/core/StyleGarments.h"
#include "style/core/StylePartStore.h"
#include "style/core/StyleViews.h"
#include "style/core/StyleWork.h"
#include "style/core/TraitMarks.h"
#include "vector/core/files/StyleFile.h"

#include <QImage>
#include <array>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QStackedWidget;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TMainImageForm;

class TDataTransForm : public TToolWindow {
    Q_OBJECT
public:
    explicit TDataTransForm(QWidget* owner);
    ~TDataTransForm() override;

    static constexpr int GuideCount = 28;
    // The garment guide pictures of the "GuideImage" folder under the Bin
    // folder, in their panels' order; a missing or unreadable picture is
    // written to the exception log and its slot stays empty.
    void LoadGuideImages();
    static const std::array<const char*, GuideCount>& GuideFileNames();
    const QImage& GuideImage(int i) const { return guides_[std::size_t(i)]; }

    // Shown from the palette's "Style Data" button.
    void ShowEditor();

    // --- choices (DataTransForm.cpp) ---
    void MainItemChange();
    void combobxItemsChange();
    // A part button released: the part's last loaded style file comes back
    // when it lies in the folder the current choices name.
    void PartMouseUp(int part);
    int CurrentPart() const;
    stylegarments::TStyleChoice Choice() const;
    void spdbtnNewClothesClick();
    void FillSourceList();
    void comboSourceChange();
    // The folder of the current part's style files; made when `make` is set.
    QString GetCategoryDirectory(bool make) const;

    // --- parts, guides and the save gate (DataTransParts.cpp) ---
    // Shows the chosen part's panel and, for its type (or garment kind) and
    // its chosen side, its guide; the views' page follows the side.
    void ShowPart();
    // A part's Front or Back button: the side it shows.
    void StyleSideClick(int part, bool back);
    // The views' page changed by the user: the shown part turns to that side.
    void PageFrontChange(int page);
    // The whole part's choices copied to the single parts.
    void ComboAutoChange(QComboBox* sender);
    // Saving is possible once every trait of both guides of the shown pair is placed.
    void UpdateSaveButtons();
    // "Initialization": the shown side's traits forgotten, after the question.
    void sbButtonInitializeClick();
    // Whether trait `number` of the shown pair's front or back guide is placed.
    bool TraitAssigned(bool back, int number) const;
    traitmarks::TMark TraitMark(int tag) const;
    // The part panel's widgets, by part number - 1, for the layout and tests.
    QWidget* PartPanel(int part) const;
    QWidget* GuidePanel(int part, int guide) const;

    // --- views and traits (DataTransViews.cpp) ---
    void spdbtnBringToFrontObjectsClick();
    void spdbtnBringToBackObjectsClick();
    void BringIn(bool back);
    // Once per bringing in that left a selected object out.
    void WarnObjectsLeftOut();
    void btTraitClick(int tag);
    // A right press on a trait's button: its mark back to not assigned.
    void btTraitRightPress(int tag);
    // A press in a view; true when it tied the armed trait to a handle.
    bool ViewPress(bool back, QPointF at);
    // The view's cursor: the drag cursor over a selected object, where a
    // press ties the armed trait.
    void ViewHover(bool back, QPointF at);
    bool TraitArmed() const;
    // An anchor of a selected object of the view under the view point.
    bool AnchorUnder(bool back, QPointF at) const;
    bool PlaceTrait(bool back, QPointF at);
    void SelectNextTrait(bool back, int placed);
    void PaintView(bool back, QPainter& painter);
    void PanView(bool back, QPoint by);
    void spdbtnLeftClick();
    void spdbtnRightClick();
    void spdbtnPositionResetClick();
    // The drawing areas' zoom keys: A in, S out, in steps of 0.2 between 0.2
    // and 2.0; false for any other key, which is not the view's.
    bool ViewKey(bool back, int key);
    // The view's fitted mapping with its zoom.
    styleviews::TViewMapping Mapping(bool back) const;
    void sbChangeBaseDirectoryClick();

    // --- files (DataTransFiles.cpp) ---
    void sbSaveClick();
    // The part saved as a style data file through the save dialog; true once written.
    bool SavePart();
    void sbStyLoadClick();
    std::uint32_t SaveStyle(const QString& path);
    // A part holding single-line texts is written without their characters,
    // which a style data file cannot hold, once the user agrees.
    bool CharactersLeftOutAgreed(const QString& path);
    // A style data file loaded over the editor's work once the user agrees
    // (WorkMayBeReplaced); 0 also when the user kept the work.
    std::uint32_t LoadStyle(const QString& path);
    // The editor's work (its part and sizes) now lies in a file as it stands.
    void KeepWork();
    // Part or sizes changed since they last lay in a file.
    bool WorkUnsaved() const;
    // Before a command drops the editor's work (`what` says how, `goOn`
    // asks to go on where the work cannot be saved): true when no unsaved
    // work would go, or the user saved it or let it go. The question is that
    // of closing a changed design, Cancel its default. With nothing unsaved
    // the command's own question, if any, is asked, No its default.
    bool WorkMayGo(const QString& what, const QString& goOn, const QString& ownQuestion = {},
                   platform::TMsgDlgType ownType = platform::mtConfirmation);
    // WorkMayGo before the style file `path` replaces the editor's work.
    bool WorkMayBeReplaced(const QString& path);
    // WorkMayGo before the program ends, which drops the editor's work.
    bool ProgramMayEnd();
    stylework::TPart Part() const;
    stylework::TSizes Sizes() const;
    void InstallSizeKeyFilter(QTableWidget* grid);
    void ReadSizes(std::array<double, stylefile::kSizeCount>& sizes) const;
    void spdbtnSizeInformationSaveClick();
    // The sizes saved as a size information file through its dialog; true once written.
    bool SaveSizes();
    void spdbtnSizeInformationLoadClick();
    // Before the size information file `path` replaces the sizes: as
    // WorkMayBeReplaced for the sizes alone, Yes saving them as a size file.
    bool SizesMayBeReplaced(const QString& path);
    // Keeps the part just saved or loaded for the style illustration.
    void StorePartInformation(const stylefile::TStyleDataFileHeader& header);

    // --- illustration (DataTransIllust.cpp) ---
    void BitBtnPatternClick();
    void spdbtnSizeInformationClick();
    void sbChangeImageFromCanvasClick();
    void sbChangeImageClick();
    void ShowIllustration();
    void sbPatSaveClick();
    std::uint32_t SaveIllustration(const QString& path);
    void ShowSizes(const std::array<double, stylefile::kSizeCount>& sizes);

    // --- state ---
    int division = 1;
    int garmentKind = 0;
    int lastItemIndex = -1;
    // The tag of the trait last clicked (its number, + 100 on a back guide); 0 none.
    int currentTraitNumber = 0;
    bool traitPicking = false;
    int frontCount = 0, backCount = 0;
    TVecDataList frontObjects, backObjects;
    styleviews::TViewMapping frontMapping, backMapping;
    double FrontZoom = 1.0, BackZoom = 1.0;
    std::array<std::int32_t, 80> frontTraitHandles{}, backTraitHandles{};
    // The marks of every guide's traits.
    traitmarks::TTraitMarks traitMarks;
    // The side each part shows (false front), by part number - 1.
    std::array<bool, stylegarments::kPartCount> partBack{};
    QString loadedStyleFile;
    // The style file last loaded for each part, by part number - 1.
    std::array<QString, stylegarments::kPartCount> partFileNames;
    stylestore::TStoredParts storedParts;
    stylework::TKeptWork keptWork;
    QImage illustrationImage;
    // The root of the style folders, the chosen source folder under it and
    // the style folder they make (Style.ini, section "DataTransForm").
    QString RootDirectory, SourceName;
    QString styleFolder;

    // --- controls ---
    QComboBox* combobxDivision = nullptr;
    QComboBox* combobxUpperLower = nullptr;
    QComboBox* combobxItems = nullptr;
    QComboBox* comboSource = nullptr;
    std::array<QRadioButton*, stylegarments::kPartCount> partButtons{};
    QStackedWidget* partRadios = nullptr;  // the top parts' radios or the bottom parts'
    QWidget* pnTopStyle = nullptr;
    QWidget* pnBottomStyle = nullptr;
    QStackedWidget* partPanels = nullptr;  // the seven part panels
    QComboBox* ComboTopWholeType = nullptr;
    QComboBox* ComboTopWholeSilhouette = nullptr;
    QComboBox* ComboTopSilhouetteType = nullptr;
    QComboBox* ComboTopSilhouetteSilhouette = nullptr;
    QComboBox* ComboTopWholeSleeve = nullptr;
    QComboBox* ComboTopWholeCollar = nullptr;
    QComboBox* ComboTopSleeveSleeve = nullptr;
    QComboBox* ComboTopCollarCollar = nullptr;
    QComboBox* ComboBottomWholePantsSilhouette = nullptr;
    QComboBox* ComboBottomWholeSkirtSilhouette = nullptr;
    QComboBox* ComboBottomSilhouettePantsSilhouette = nullptr;
    QComboBox* ComboBottomSilhouetteSkirtSilhouette = nullptr;
    QComboBox* ComboBottomWholeBelt = nullptr;
    QComboBox* ComboBottomBeltBelt = nullptr;
    QCheckBox* cbSleeve = nullptr;
    QCheckBox* cbCollar = nullptr;
    QCheckBox* cbBelt = nullptr;
    QTabWidget* PageFront = nullptr;
    QWidget* PaintBox1 = nullptr;
    QWidget* PaintBox2 = nullptr;
    QLineEdit* EditComment = nullptr;
    QComboBox* ComboYear = nullptr;
    QListWidget* clbSSFW = nullptr;
    QCheckBox* cbAG = nullptr;
    QTableWidget* rzstrgrdUpperSizeInformation = nullptr;
    QTableWidget* rzstrgrdLowerSizeInformation = nullptr;
    QToolButton* sbSave = nullptr;
    QToolButton* sbStyLoad = nullptr;
    QToolButton* spdbtnBringToFrontObjects = nullptr;
    QToolButton* spdbtnBringToBackObjects = nullptr;
    QToolButton *spdbtnLeft = nullptr, *spdbtnPositionReset = nullptr, *spdbtnRight = nullptr;
    QToolButton* spdbtnNewClothes = nullptr;
    QToolButton* sbChangeBaseDirectory = nullptr;
    QToolButton* sbButtonInitialize = nullptr;
    QToolButton* BitBtnPattern = nullptr;
    QToolButton* spdbtnSizeInformation = nullptr;
    QWidget* pnSizeInformation = nullptr;
    QToolButton* spdbtnSizeInformationSave = nullptr;
    QToolButton* spdbtnSizeInformationLoad = nullptr;
    QWidget* PatternPanel = nullptr;
    QToolButton* sbChangeImageFromCanvas = nullptr;
    QToolButton* sbChangeImage = nullptr;
    QToolButton* sbPatSave = nullptr;
    QComboBox* ComboIllustYear = nullptr;
    QListWidget* clbIllustSSFW = nullptr;
    QCheckBox* cbPAG = nullptr;
    QLabel* imgIllust = nullptr;
    QLabel* lbIllustParts = nullptr;

private:
    // One trait of a guide: its button inside its marker frame.
    struct TTraitControl {
        int tag = 0;
        QFrame* marker = nullptr;
        QToolButton* button = nullptr;
    };
    struct TGuideControls {
        QWidget* panel = nullptr;
        QLabel* picture = nullptr;
        std::vector<TTraitControl> traits;
    };
    struct TPartControls {
        QWidget* panel = nullptr;
        QToolButton* frontStyle = nullptr;
        QToolButton* backStyle = nullptr;
        QStackedWidget* guides = nullptr;
        std::array<TGuideControls, 4> guidePanels;
    };

    void BuildControls();
    QWidget* BuildItemChoice();
    QWidget* BuildPartRadios();
    QWidget* BuildPartPanels();
    QWidget* BuildPartPanel(int part);
    QWidget* BuildGuidePanel(int part, int guide);
    QWidget* BuildCommands();
    void ConnectPartCombos();
    // The marker colours and button states of the shown guide's traits.
    void ShowTraitMarks();
    const TTraitControl* TraitControl(int tag) const;
    // The guide of a back or front tag within the shown pair.
    int GuideOfTag(int tag) const;
    void ClickCurrentTrait();
    QWidget* BuildRecordFields();
    QWidget* BuildSizeInformation();
    QWidget* BuildPatternPanel();
    void ShowStoredParts();
    // The information panel's value label of a caption ("LabelPatUpSil" ->
    // "LabelIllustUpSil") given its text, its caption shown as set.
    void SetInformation(const char* caption, const QString& value, bool included = false);
    void SetPartInformation(const stylefile::TStyleDataFileHeader& header);
    // The illustration and size panels share their place: showing one hides
    // the other; each button is down while its panel shows.
    void ToggleSidePanel(QWidget* panel, QToolButton* button, QWidget* other, QToolButton* otherButton);
    QWidget* MakeViewBox(bool back);
    QWidget* BuildViewButtons();
    void SetPartFromHeader(const stylefile::TStyleDataFileHeader& header);
    QString Text(int index, const char* fallback) const;
    // A Yes and No question whose Yes replaces or drops something: No, which
    // keeps it, is the default. True for Yes.
    bool Agreed(const QString& question, platform::TMsgDlgType type) const;
    // True when `path` is no file yet, or the user lets it be replaced.
    bool ReplaceAgreed(const QString& path) const;
    TMainImageForm* Window() const;

    std::array<QImage, GuideCount> guides_;
    std::array<TPartControls, stylegarments::kPartCount> parts_;
    int currentGuide = 0;
};
