#pragma once
// TResultForm, the "Combination Result" window: every garment the choice of
// the style combination window allows (whole styles, silhouettes with their
// sleeves and collars or with their belts), shown as a paged grid of
// thumbnails, two a row, with a front and a back preview. A result opens as
// a new design or merges into the active one, goes into the check list, is
// compared large in the style view, and the check list is saved as one
// full-colour design file per entry.
#include "foundation/ToolWindow.h"
#include "style/core/CombiResultParts.h"
#include "style/core/CombiResultSet.h"

#include <QPointer>
#include <functional>
#include <memory>

class QComboBox;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabBar;
class QTabWidget;
class QTableView;
class QToolButton;
class TResultGridModel;
class TResultPreview;

// Text numbers of the window's section "CombiResult".
namespace resulttext {
enum : int {
    txTop = 0, txBottom, txCheck, txFront, txBack, txViewFirst = 5, txViewLast = 9, txBackHint = 10, txOpen = 11,
    txMerge = 12, txCheckList = 13, txCaption = 15, txCheckSave = 16, txRaglanOnly = 17, txDelete = 20,
    txViewHint = 24, txWrongData = 25, txRefused = 26, txTooManyOfType = 27, txTooManyTypeless = 28,
    txUnreadable = 29, txReplace = 30, txSaveFailed = 31, txSheetFilter = 32, txCheck1 = 33, txCheck2 = 34,
    txViewEmptyResult = 35, txViewEmptyCheck = 36,
};
} // namespace resulttext

// How a build reaches the style combination window: its current choice
// (false when there is none to read) and the clearing of its changed flag
// once the result window keeps a copy.
struct TCombinationSource {
    std::function<bool(combiparts::TPartQuery& query, bool& top, bool& changed)> read;
    std::function<void()> kept;
};

class TResultForm : public TToolWindow {
    Q_OBJECT
public:
    explicit TResultForm(QWidget* owner);
    ~TResultForm() override;

    // One build for the current choice of the combination window; nothing
    // is rebuilt when the choice is the one of the last build.
    void MakeCombination();
    // One build of `query` (the part of MakeCombination after its checks).
    void Build(const combiparts::TPartQuery& query, bool top);
    static TCombinationSource& CombinationSource();

    // The shown set (null when no set button is checked), its count, and the
    // selected result's number (0 when no cell is chosen).
    combiresult::TResultSource* ShownSet();
    int SelectedNumber() const;
    int SelectedCol = 0, SelectedRow = 0;
    int CompareNo1 = 0, CompareNo2 = 0;
    int TopCount() const { return TopResults.Count(); }
    int BottomCount() const { return BottomResults.Count(); }
    int CheckCount() const { return CheckList.Count(); }
    bool IsTop = true;

    // The window was shown by the style illustration browser, which passed
    // the parts of its illustration; they join the next build.
    bool FromIllust = false;
    combiparts::TIllustParts IllustParts;
    void PassIllust(const combiparts::TIllustParts& parts);
    void ClearIllustParts();

    combiresult::TComposedSet TopResults, BottomResults;
    combiresult::TCheckList CheckList;

    // Handlers.
    void rbUpClick();
    void TabControl1Change(int index);
    void UpDown1Change(int position);
    void StringGrid1SelectCell(int col, int row);
    void StringGrid1Click();
    void PopupOpenClick();
    void PopupMergeClick();
    void PopupCheckClick();
    void PopupDelete2Click();
    void spdbtnViewClick();
    void btCheckSaveClick();
    void spdbtnBackClick();

    QRadioButton *rbUp = nullptr, *rbDown = nullptr, *rbCheck = nullptr;
    QTabWidget* PageFront = nullptr;
    TResultPreview *PaintBox1 = nullptr, *PaintBox2 = nullptr;
    QTableView* StringGrid1 = nullptr;
    QTabBar* TabControl1 = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QToolButton *spdbtnBack = nullptr, *spdbtnView = nullptr;
    QPushButton* btCheckSave = nullptr;
    QComboBox* combobxView = nullptr;
    QMenu *PopupMenu1 = nullptr, *PopupMenu2 = nullptr;
    QAction *PopupOpen = nullptr, *PopupMerge = nullptr, *PopupCheck = nullptr;
    QAction *PopupOpen2 = nullptr, *PopupMerge2 = nullptr, *PopupDelete2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    void TellNotes(const combiparts::TGatherNotes& gathered, const combicompose::TPlanNotes& planned);
    void RefreshShown();
    void SetProgress(int position);
    // The selected result of the shown set; the shown side (0 front, 1 back).
    const combicompose::TComposedResult* ChosenResultFor();
    int ShownSide() const;
    // The style view's images for its kind: fitted to each image, or at the
    // kind's fixed scale as a grid click redraws them.
    void DrawStyleView(bool fitted);
    // The images drawn: how many results they show.
    int DrawStyleViewImages(bool fitted);

    TResultGridModel* gridModel_ = nullptr;
    std::unique_ptr<stylecache::TFileCache> FileCache;
    // The choice of the last build.
    std::unique_ptr<combiparts::TPartQuery> kept_;
    bool keptTop_ = true;
    bool relabelling_ = false;
    bool illustPassed_ = false;  // a build must take the parts passed
};

extern TResultForm* ResultForm;

// Shows the window and runs a build for the combination window's choice,
// placed at the top right of the screen.
void ShowResultForm();
