#pragma once
// status.ini, the user's main settings file: every key with its default in one
// place, so the settings dialog and each window that reads a value agree on
// names and defaults. Every call opens, reads or writes, and closes the file.
#include <QString>
#include <QStringList>

namespace status {

struct TIntKey { const char* section; const char* key; int defaultValue; };
struct TBoolKey { const char* section; const char* key; bool defaultValue; };
struct TTextKey { const char* section; const char* key; const char* defaultValue; };

// [CanvasInfor]
inline constexpr TIntKey CanvasDPI{"CanvasInfor", "DPI", 160};
// [Grid]
inline constexpr TIntKey GridUnit{"Grid", "Unit", 0};           // 0 Dot, 1 Inch, 2 Cm
inline constexpr TTextKey GridGapX{"Grid", "GapX", "1.0"};
inline constexpr TTextKey GridGapY{"Grid", "GapY", "1.0"};
inline constexpr TIntKey GridCatalogCount{"Grid", "Catalog-Count", 0};
inline constexpr TIntKey GridColor{"Grid", "Color", 0};
inline constexpr TIntKey GridLinesPerSection{"Grid", "LinesPerSection", 0};
inline constexpr TIntKey GridSectionColor{"Grid", "SectionColor", 0};
// The work-area undo limit and the image undo limit are separate keys.
inline constexpr TIntKey WindowMaxUndo{"Window", "MaxUndo", 100};
inline constexpr TIntKey UndoMaxCount{"Undo", "MaxCount", 10};
// [MainImage]
// Stored as the settings dialog lists it, 0 Cm, 1 Inch, 2 Dot, whoever writes
// it: the design windows go through ReadImageUnit and WriteImageUnit.
inline constexpr TIntKey MainImageUnit{"MainImage", "Unit", 0};
inline constexpr TIntKey MainImageSize{"MainImage", "Size", 0};  // canvas size type
// [AutoSave]
inline constexpr TBoolKey AutoSaveCheck{"AutoSave", "Check", false};
inline constexpr TIntKey AutoSaveMin{"AutoSave", "Min", 5};
inline constexpr TBoolKey AutoSaveJpg{"AutoSave", "JPG", false};
// [Common] (written by the settings dialog; start-up reads the registry values of the same names)
inline constexpr TTextKey CommonPaperSize{"Common", "TREG_Size", ""};
inline constexpr TTextKey CommonUnits{"Common", "TUnits", ""};
// [VectorForm]
inline constexpr TIntKey VectorMode{"VectorForm", "VectorMode", 0};  // 0 Quality, 1 Speed
inline constexpr TBoolKey VectorAntiAlias{"VectorForm", "AntiAlias", false};
// [MenuView]
inline constexpr TBoolKey PenAndFullView{"MenuView", "PenAndFullView", false};
// [MenuSelect]
inline constexpr TIntKey MenuSelectNumber{"MenuSelect", "Number", 0};
inline constexpr TTextKey MenuSelectOrder{"MenuSelect", "Order", ""};
// Keys of other windows.
inline constexpr TIntKey PrinterMethod{"Printer", "Method", 0};
inline constexpr TTextKey HotKeyFile{"HotKey", "File", ""};
inline constexpr TTextKey FontName{"Font", "Name", ""};

// SettingsDir + "/status.ini"
QString FileName();

int Read(const TIntKey& key);
bool Read(const TBoolKey& key);
QString Read(const TTextKey& key);
// False when the file could not be written.
bool Write(const TIntKey& key, int value);
bool Write(const TBoolKey& key, bool value);
bool Write(const TTextKey& key, const QString& value);

// A design window's unit (0 dots, 1 inches, 2 cm) and the stored value of
// [MainImage] Unit (0 Cm, 1 Inch, 2 Dot); an unknown stored value is dots.
int ImageUnitOfStored(int stored);
int StoredOfImageUnit(int unit);
int ReadImageUnit();
void WriteImageUnit(int unit);

// What the main window takes over from status.ini after the settings dialog closes.
struct TMainWindowSettings {
    int imageUnitCode = 2;        // of the image windows: 2 cm, 1 inch, 0 dots
    int undoMaxCount = 10;
    bool autoSave = false;
    int autoSaveIntervalMs = 0;   // minutes x 60000 when auto save is on, else 0
    bool autoSaveJpg = false;
    int vectorMode = 0;
    bool antiAlias = false;
};
TMainWindowSettings ReadMainWindowSettings();

// "Catalog-<i>" of section [Grid].
QString GridCatalogKey(int index);
// The entries up to Catalog-Count that the section holds (a count beyond its
// keys is not believed).
QStringList ReadGridCatalog();
// Writes Catalog-Count and the entries and deletes the entries the section
// holds from a longer list, in one write of the file.
bool WriteGridCatalog(const QStringList& entries);

// Size type of a canvas (0 A4 .. 4 A0, 5 user-defined, 6 Letter, 7 Legal, 8 Tabloid)
// from a paper size name "cstA4" ... "cstTabloid"; -1 for an unknown name.
int SizeTypeOfPaperName(const QString& name);

} // namespace status
