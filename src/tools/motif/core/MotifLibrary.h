#pragma once
// The motif library's files. Motifs are numbered design files ("motive0.tex",
// "motive1.tfc"...) in a working folder; a library file (.mtl) is a zip
// archive of them with an 80 x 100 preview "tag.bmp"; an older single-file
// layout still merges in. "Default.mtl" of the library folder is merged at
// start and written at exit.
#include "tools/motif/core/MotifArchive.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TMotifLibrary {
public:
    TMotifLibrary();

    QString LibraryFolder;       // holds "Default.mtl"
    QString MotifFolder;         // the working folder of the motif files
    int MotifCount = 0;          // as last counted or listed
    bool DefaultLoaded = false;
    bool SaveWholeLibrary = false;
    bool LibraryChanged = false;
    QImage TagBitmap;            // the library preview, 80 x 100, 24 bits
    TMotifArchiveLimits Limits;

    // The pictures of the listed motifs and the files of the selected ones
    // (empty: none selected); the window sets them.
    std::function<std::vector<QImage>()> Thumbnails;
    std::function<std::vector<std::pair<QString, QImage>>()> SelectedMotifs;

    // The folder walker: mode 1 deletes every file; 2 counts the motif files;
    // 3 copies the motif files in, numbered from MotifCount; 4 lists the
    // motif files' names into `list`. The count for modes 2 and 3, else 0.
    int SearchFilesInDirectory(const QString& folder, int mode, QStringList* list = nullptr);

    // Merges a library file into the motif folder; false (after the message)
    // when it could not be read.
    bool MergeMotifLibraryFile(const QString& fileName);
    // Merges "Default.mtl"; one that does not merge is set aside as "Error" + date.
    bool LoadDefaultData();
    // Writes "Default.mtl" when motifs were counted; the old one stays when the write fails.
    // 0, or the code of the failed write (the old library then whole).
    std::uint32_t DefaultSave();
    // 0, or 0x40000105 when the library could not be written.
    std::uint32_t SaveMotifLibraryFile(const QString& folder, const QString& name);
    void MakeTagFile();
    bool Load_OldVersion_MotiveFile(const QString& fileName);

    QString DefaultLibraryPath() const;
    // "motive" + number + extension in the motif folder.
    QString MotifPath(int number, const QString& extension) const;
    // The number a merged motif takes first: `from`, or after the highest
    // number in the motif folder when that is more, so a merge writes over no motif.
    int NextMotifNumber(int from) const;

private:
    bool RenameNCopyData(const QString& archive);
    void DrawTag(const std::vector<QImage>& thumbnails);
    bool SaveTag();
};

// Whether a file name is a motif's: its first six characters are "motive".
bool IsMotifFileName(const QString& name);
// The number in "motive<n>.<ext>", -1 for another name.
int MotifNumber(const QString& path);
