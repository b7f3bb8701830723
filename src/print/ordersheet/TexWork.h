#pragma once
// The order sheet editor: one order-sheet page in the document control, on
// which the user fills in fields by typing in the memo below it, places
// arrows, signs, puts design pictures into image fields, saves, opens and
// prints the sheet.
#include "print/ordersheet/core/DocFont.h"
#include "print/ordersheet/core/DocWords.h"

#include <QWidget>
#include <memory>

class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolBar;
class QToolButton;
class TSvDocElement;
class TSvDocSheet;
class TSvDocument;

class TTexWork : public QWidget {
    Q_OBJECT
public:
    explicit TTexWork(QWidget* owner);
    ~TTexWork() override;

    bool AddSheet(TSvDocSheet* sheet);
    void OnChangeScroll();
    void UpdataMenu();
    void SaveFiles(const QString& proposed);
    TSvDocSheet* Sheet() const;
    // The open dialog's file name: the name of the open order sheet.
    QString OpenFileName() const { return openFileName_; }

    // The file dialogs and the picture dialog, replaceable so a caller can run
    // them its own way; empty answers are a cancel.
    std::function<QString(const QString& folder, const QString& name)> RunOpenDialog;
    std::function<QString(const QString& folder, const QString& name)> RunSaveDialog;
    std::function<QString(const QString& folder)> RunImageDialog;

    QString FileName;
    TDocFont TextFont;
    int EditMode = 0;  // 0 select, 1 signature drawing, 2 arrow, 3 line, 4 picture, 5 text placing
    int ClickStage = 0;
    std::uint8_t ArrowKind = 0;
    bool Modified = false;
    bool Editing = false;
    QPoint ClickPoint, MovePoint, StartPoint, EndPoint, LastPoint;
    QPoint CaretPos, TextOrigin;
    int LineHeight = 0, CaretOffset = 0, LineWidth = 0;
    ordersheet::TLanguageTexts SavedTexts;
    std::int32_t ShapeColor = 0;

    TSvDocument* Report = nullptr;
    QScrollBar* ScrollBarH = nullptr;
    QScrollBar* ScrollBarV = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QPushButton* sbOK = nullptr;
    QPushButton* sbCancel = nullptr;
    QLabel* StatusPanels[4] = {};
    QToolButton* tbNew = nullptr;
    QToolButton* tbOpen = nullptr;
    QToolButton* tbSave = nullptr;
    QToolButton* rbPrint = nullptr;
    QToolButton* rbPreview = nullptr;
    QToolButton* tbArrow = nullptr;
    QToolButton* tbFont = nullptr;
    QToolButton* tbLine = nullptr;     // a sheaf line, its pen from LinePopup
    QToolButton* tbImage = nullptr;    // a sheaf picture
    QToolButton* tbText = nullptr;     // a sheaf text
    QToolButton* tbDesign = nullptr;   // design mode: the form's elements moved and resized
    QMenu* LinePopup = nullptr;
    std::uint8_t PlaceLineStyle = 0;   // 0 normal, 1 dashed, 2 thick
    QMenu* ArrowPopup = nullptr;
    QMenu* SignPopup = nullptr;
    QTimer* Timer1 = nullptr;

public Q_SLOTS:
    void tbNewClick();
    void tbOpenClick();
    void tbSaveClick();
    void rbPrintClick();
    void rbPreviewClick();
    void tbFontClick();
    void tbArrowMouseDown();
    void ArrowMenuClick(int tag);
    void DataClear1Click();
    void ReportMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at);
    void ReportMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPoint at);
    void ReportDblClick();
    void ReportMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at);
    void LineMenuClick(int style);
    void StartPlacing(int mode);
    void tbDesignClick(bool on);
    void MemoChange();
    void sbOKClick();
    void sbCancelClick();
    void Timer1Timer();
    bool FormCloseQuery();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSheetPath(const QString& path);
    void BuildWindow();
    // The window's parts, top to bottom, and what their controls do.
    QToolBar* BuildToolBar();
    QWidget* BuildPage();
    QWidget* BuildMemoStrip();
    QWidget* BuildStatusStrip();
    void ConnectControls();
    void SetFileDialogs();
    void OpenStartTemplate();
    void LoadIntoNewSheet(bool isNew);
    void DropSheet();
    void OpenField(TSvDocElement* field);
    TSvDocElement* FieldInHand() const;
    bool GetTextStartPoint();
    void FindNextItem();
    void MoveFocus(int w, int h, QPoint p, int pageWidth, int pageHeight);
    void MemoKeyDown(int key);
    void GetTextHeight();
    TDocRect GetTextLength();
    // The blinking caret on the page where the memo's caret stands.
    void DrawCaret(QPainter& dc);
    // The rubber band of an arrow being placed, from its first point to the pointer.
    void DrawLine(QPainter& dc) const;
    int CountArrow() const;
    // Placing a line, picture or text: the first press, the pointer, the last press.
    bool PlacingPress(QPoint at);
    void PlacingMove(QPoint at);
    void FinishPlacing(QPoint end);
    void DrawPlacing(QPainter& dc) const;
    // The picture dialog for a picture field or a sheaf picture.
    void PutPictureInto(TSvDocElement* e);
    TDocRect FindRect() const;
    bool LoadImageW(const QString& path, TSvDocElement* field);
    void AskSaveBeforeReplacing();

    std::unique_ptr<TSvDocSheet> sheet_;
    QString openFileName_;
    bool settingMemo_ = false;
    bool blink_ = false;
};

// The tool palette's order-sheet command: makes the editor once, and after
// that minimises it when shown and restores it when minimised.
TTexWork* InitTexWorkForm(QWidget* mainWindow);
// The one editor, null until the command made it.
extern TTexWork* TexWork;

// Prints the sheet on the printer: the form with every element's live content
// in the language, scaled from the sheet's resolution, a page per tile.
// `failure`, when given, gets what failed.
bool PrintSheet(TSvDocSheet& sheet, QPrinter& printer, int copies, bool centred, int language,
                QString* failure = nullptr);
// The same pages on any page target (a printer, pictures for the preview);
// `grid` gets the pages across and down.
class IPageTarget;
bool DrawSheetPages(TSvDocSheet& sheet, IPageTarget& target, int copies, bool centred, int language, QSize* grid);
