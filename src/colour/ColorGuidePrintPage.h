#pragma once
// The Print page of the palette window's library panel: chip size, first page,
// number of pages and the print location, and the Start button that prints the
// chosen colour library as chip sheets.
#include "colour/ColorGuide.h"
#include "colour/core/LibrarySheets.h"
#include "foundation/core/StringTable.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;

class TColorGuidePrintPage : public QWidget {
    Q_OBJECT
public:
    explicit TColorGuidePrintPage(QWidget* parent = nullptr);
    ~TColorGuidePrintPage() override;

    // The printer choice: fills the printer, the number of copies and the print
    // method (false "Method - 1", true "Method - 2"); false when cancelled.
    // Without one the common printer dialog is shown.
    std::function<bool(QPrinter& printer, int& copies, bool& method)> ChoosePrinter;
    // The user colour library and colour-book windows print their own sheets
    // (empty: the window does not exist).
    std::function<void(int sizeIndex, QPrinter& printer, int copies, bool method)> PrintUserColor;
    std::function<void(int sizeIndex, const QString& start, const QString& count, const TSheetOutput& output)> PrintDTPColor;
    // File choice of the location button (empty result: cancelled); the save
    // choice also gives the chosen filter's number, from 1. Without them the
    // standard file dialogs are shown.
    std::function<QString(const QString& filter)> ChooseOpenFile;
    std::function<QString(const QString& filter, int& filterIndex)> ChooseSaveFile;

    // The library chosen in the panel, the library window's current page (a page
    // index) and whether the library window shows (sbDisplayLibrary down).
    void PageControlLibraryChange(int libraryKind, int currentPage, bool displayLibrary);
    int LibraryKind() const { return libraryKind_; }

    QComboBox* GetComboBoxSize() const { return ComboBoxSize; }
    QLineEdit* GetStart() const { return rzedStart; }
    QLineEdit* GetNumber() const { return rzedNumber; }
    QLineEdit* GetLocatePrint() const { return rzedLocatePrint; }

    // Save dialog filter of the colour-book pictures.
    static QString PictureFilter();

public slots:
    void rzbtLibraryPrintStartClick();
    void rzbitbtnLocatePrintClick();

private:
    void SetSizeItems(const QStringList& items);

    TStringTable StringTable;
    int libraryKind_ = glkNone;

    QLabel* Label4 = nullptr;
    QComboBox* ComboBoxSize = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* rzedStart = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* rzedNumber = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* rzedLocatePrint = nullptr;
    QPushButton* rzbitbtnLocatePrint = nullptr;
    QPushButton* rzbtLibraryPrintStart = nullptr;
};
