#pragma once
// The "Library File" dialog: the kind, file name and keywords of a new
// library item, or an existing item's facts with its keywords to edit.
#include <QDialog>
#include <QString>
#include <QStringList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TMainImageForm;
namespace LibraryData { class FileInfo; }

class TLibraryFileForm : public QDialog {
    Q_OBJECT
public:
    explicit TLibraryFileForm(QWidget* owner);

    // A new item of the design in `folder`: its selection's size or the whole
    // image's, its colour kind, Vector only when it has objects to save.
    void InitNewItem(TMainImageForm& design, const QString& folder);
    // An existing entry: kind and name fixed, its keywords to edit.
    void InitExistingItem(const LibraryData::FileInfo& entry);
    void ShowItemInfo();
    static bool CanSaveVector(TMainImageForm& design);

    QString FileName() const;
    QStringList Keywords() const;

    bool ExistingItem = false;
    bool IsBitmap = true;
    QString PathText, SizeText, ColorText;

    QGroupBox* rzgbKind = nullptr;
    QRadioButton* rzrbBitmap = nullptr;
    QRadioButton* rzrbVector = nullptr;
    QLabel* rzlbSize = nullptr;
    QLabel* rzlbColor = nullptr;
    QLabel* rzlbPath = nullptr;
    QLineEdit* rzedFileName = nullptr;
    QPlainTextEdit* rzMemoTag = nullptr;
    QPushButton* rzbitbtnSave = nullptr;
    QPushButton* rzbitbtnCancel = nullptr;

private:
    // Save with no file name says so and keeps the dialog open.
    void SaveClicked();
};
