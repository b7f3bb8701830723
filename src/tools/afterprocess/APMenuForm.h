#pragma once
// The after-processing tool (tool 29). For an 8-bit design it makes textures:
// Rearrange turns the design into a lightness-ordered ramp of greys and File
// opens the table window where it is saved as an .apt table. For a
// full-colour design it applies them: a list of tables and library items (picked
// in the library window while the tool is up) with a thumbnail
// viewer, the texture's scale (Reproportion) and strength (Concentration),
// and Run, which changes the lightness of the design or its selection; every
// run of one window replaces the last within one undo step.
#include "foundation/core/StringTable.h"
#include "shell/core/ToolProtocol.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QScrollBar;
class QSlider;
class QSpinBox;
class QToolButton;
class TAPTableForm;
class TLibraryForm;
struct TGreyTexture;
struct TTextureUse;
class TMainImageForm;
struct TToolDescriptor;

class TAPMenuForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TAPMenuForm(QWidget* owner = nullptr);
    ~TAPMenuForm() override;

    void InitForm() override;
    bool ExitForm() override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void PaletteMenuCommand(const QString& entry, int tag) override;

    // Adds a table or a library item to the sources; false (nothing shown) when it cannot be read.
    bool InsertImage(const QString& name);
    // The library window's pick: its bitmap item joins the sources.
    void LibraryItemChosen(TLibraryForm* library);
    // A library item's texture; false when the item cannot be read.
    bool ApplyAptForOtherFile(const QString& name, double scale, TTextureUse use, TGreyTexture& texture);
    void rzbitbtnRunClick();
    // Rearrange: false when refused or failed.
    bool OldConvertGrayScale();
    void rzbitbtnFileClick();
    void sbDeleteClick();
    void sbDeleteAllClick();
    void ScrollBar1Change();
    void ReadIniFile();
    void WriteIniFile();

    struct TSource {
        QString name;
        QImage thumbnail;
    };
    std::vector<TSource> SourceList;
    bool UndoSaved = false;
    TAPTableForm* APTableForm = nullptr;

    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QPushButton* rzbitbtnRearrange = nullptr;
    QPushButton* rzbitbtnFile = nullptr;
    QPushButton* rzbitbtnRun = nullptr;
    QToolButton* sbFile = nullptr;
    QToolButton* sbDelete = nullptr;
    QToolButton* sbDeleteAll = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QLabel* fileimg = nullptr;
    QLabel* lblfilename = nullptr;
    QSlider* ReproScroll = nullptr;
    QSpinBox* txtRepro = nullptr;
    QSlider* DensityScroll = nullptr;
    QSpinBox* txtDensity = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString T(int index, const char* fallback) const;
    QString C(int index, const char* fallback) const;
    void BuildLayout();
    void ShowSource(int index);
    void ClearViewer();
    QString IniPath() const;
    TStringTable texts_;
    TStringTable common_;
    bool started_ = false;
};

TToolDescriptor AfterProcessingTool();
