#pragma once
// TCombiDirectoryDialog: the category folder manager. One dialog per call,
// in one of five modes: create a source folder with its category tree,
// rename the current one, delete one, copy or move the marked style files
// into another source folder. The operations are the widget-free ones of
// style/core/CategoryFolders.h; the dialog asks and reports.
#include "foundation/core/StringTable.h"

#include <QDialog>
#include <QStringList>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;

class TCombiDirectoryDialog : public QDialog {
    Q_OBJECT
public:
    explicit TCombiDirectoryDialog(QWidget* owner);
    void InitDialog(std::uint8_t mode, const QString& currentPath, const QString& currentName, std::int32_t* currentIndex,
                    std::int32_t* newIndex, const QStringList* selectedFiles);
    void spdbtnOKClick();
    void spdbtnCloseClick();
    bool Succeeded = false;
    QString RootPath;

private:
    bool RunMode();
    void Error(int text) const;
    void Report(const QStringList& failed, int text) const;

    TStringTable StringTable;
    std::uint8_t Mode = 0;
    QString CurrentFolderName;
    std::int32_t* CurrentIndex = nullptr;
    std::int32_t* NewIndex = nullptr;
    const QStringList* SelectedFiles = nullptr;
    QLabel* lbDestination = nullptr;
    QLineEdit* editDestination = nullptr;
    QComboBox* comboDestination = nullptr;
};

// Shows the dialog modally; true when the operation was carried out.
bool ShowCombiDirectoryDialog(std::uint8_t mode, const QString& currentPath, const QString& currentName,
                              std::int32_t* currentIndex, std::int32_t* newIndex, const QStringList* selectedFiles);
