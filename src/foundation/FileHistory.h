#pragma once
// The list of recently closed designs, newest first, shown as numbered entries
// of the main window's reopen submenu and kept in Main.ini between runs.
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QMenu;

struct tagHistory {
    QString DirectoryName;       // folder of the design, as given
    QString FileName;            // name with extension
    std::int32_t Index = 0;      // the image window's number for the document
    std::uint16_t BytesPerPixel = 0;  // bits per pixel (8 or 24) despite the name
};

class TFileHistory : public QObject {
    Q_OBJECT
public:
    using TSelectHandler = std::function<void(const QString& directoryName, const QString& fileName,
                                              int index, int bitsPerPixel)>;

    // Reads the list from `iniFile` and builds the entries of `menuItem` (not owned).
    TFileHistory(QString iniFile, int maxCount, QMenu* menuItem, TSelectHandler onSelect);
    // Removes the entries from the submenu and writes the list to the file.
    ~TFileHistory() override;

    void AddFile(const QString& directoryName, const QString& fileName, int index, int bitsPerPixel);

    const std::vector<tagHistory>& Items() const { return Items_; }
    int MaxCount() const { return MaxCount_; }

    // Folder and name joined with one separator, whether or not the folder ends with one.
    static QString FullPath(const QString& directoryName, const QString& fileName);

public Q_SLOTS:
    // The handler of every entry item: reopens the picked entry's file or drops it.
    void MenuItemClick();
    // Picks the entry at `position` of the list, as a click on its item does.
    void SelectEntry(int position);

private:
    void ReadFromFile();
    void WriteToFile() const;
    void BuildMenu();
    void ClearMenu();

    QString IniFile_;
    QMenu* MenuItem_ = nullptr;
    int MaxCount_ = 8;
    std::vector<tagHistory> Items_;
    std::vector<QAction*> Actions_;
    TSelectHandler OnSelect_;
};

// The program-wide list, created and destroyed by the main window.
extern TFileHistory* FileHistory;
