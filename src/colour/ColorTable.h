#pragma once
// The read-only reference colour tables: named colours arranged in pages, read
// from the colour folder at start. Four near twins share one reader; they differ
// in their entry record, the generations of file they accept and the code text.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

struct TStandardColorEntry {
    std::uint16_t Number = 0;
    std::uint16_t Code = 0;
    std::uint8_t Reserved = 0;
    std::uint8_t Red = 0, Green = 0, Blue = 0;
};

struct TTextileColorEntry {
    std::uint16_t Number = 0;
    std::uint16_t Prefix = 0;   // the number before the dash
    std::uint16_t Code = 0;     // the number after the dash
    std::uint8_t Reserved = 0;
    std::uint8_t Red = 0, Green = 0, Blue = 0;
};

struct TPantone1000Entry {
    std::uint16_t Number = 0;
    // Bit 15 set: the entry has a name of (Code & 0x7FFF) bytes; else the code number.
    std::uint16_t Code = 0;
    std::uint8_t Reserved = 0;
    std::uint8_t Red = 0, Green = 0, Blue = 0;
    QByteArray Name;            // 8-bit text in the legacy code page
    bool HasName() const { return (Code & 0x8000) != 0; }
};

using TPantoneTextileEntry = TTextileColorEntry;

// Three bytes in bitmap order.
struct TRGBTriple {
    std::uint8_t rgbtBlue = 0, rgbtGreen = 0, rgbtRed = 0;
};

template <class Entry>
struct TColorTablePage {
    std::uint16_t PageNumber = 0;  // as stored; shown to the user
    std::vector<Entry> Colors;
};

QString GetCodeText(const TStandardColorEntry& entry);
QString GetCodeText(const TTextileColorEntry& entry);
QString GetCodeText(const TPantone1000Entry& entry);

// The file generations a table reader accepts.
enum class TTableFamily { Standard, Textile, Pantone1000, PantoneTextile };

template <class Entry, TTableFamily Family>
class TColorTable {
public:
    using TPage = TColorTablePage<Entry>;

    explicit TColorTable(const QString& filePath) { Open(filePath); }
    ~TColorTable() { Close(); }
    TColorTable(const TColorTable&) = delete;
    TColorTable& operator=(const TColorTable&) = delete;

    // Keeps the path, starts empty and loads the file when it exists. A missing
    // file leaves the table empty; false when the file exists but cannot be read
    // whole (the pages read before the fault stay).
    bool Open(const QString& filePath);
    bool LoadFromFile();
    void FreePages() { Pages.clear(); }
    void Close() { FilePath.clear(); FreePages(); }

    const QString& GetFilePath() const { return FilePath; }
    // Set when the file is short or damaged: it names the table; the pages
    // before the damage stay usable.
    const QString& GetDamageText() const { return DamageText; }
    int PageCount() const { return int(Pages.size()); }

    // The entry at a position of a page (0-based), null when either is out of range.
    const Entry* GetPageColor(int pageIndex, int position, std::uint16_t& pageNumber) const;
    // First entry in page order whose code text equals text.
    bool FindCode(const QString& text, int& pageIndex, int& position) const;
    QString GetCodeText(const Entry& entry) const { return ::GetCodeText(entry); }
    // Code text of the entry with that page number and (low 8 bits of) number; empty when none.
    QString GetColorName(std::uint16_t pageNumber, std::uint8_t number) const;

    std::vector<TPage> Pages;

protected:
    bool FindColorIn(std::uint8_t red, std::uint8_t green, std::uint8_t blue, int& pageIndex, int& position) const;
    int FindPageIn(int number) const;
    TRGBTriple GetColorRGBIn(int pageIndex, int position) const;

private:
    bool Damaged();

    QString FilePath;
    QString DamageText;
};

// The standard and textile tables also find colours and pages.
template <class Entry, TTableFamily Family>
class TSearchableColorTable : public TColorTable<Entry, Family> {
public:
    using TColorTable<Entry, Family>::TColorTable;
    // Nearest entry; false only for an empty table.
    bool FindColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue, int& pageIndex, int& position) const {
        return this->FindColorIn(red, green, blue, pageIndex, position);
    }
    // Index of the first page whose number is not below `number`; 0 when none is.
    int FindPage(int number) const { return this->FindPageIn(number); }
    TRGBTriple GetColorRGB(int pageIndex, int position) const { return this->GetColorRGBIn(pageIndex, position); }
};

class TStandardColor : public TSearchableColorTable<TStandardColorEntry, TTableFamily::Standard> {
public:
    using TSearchableColorTable::TSearchableColorTable;
};

class TTextileColor : public TSearchableColorTable<TTextileColorEntry, TTableFamily::Textile> {
public:
    using TSearchableColorTable::TSearchableColorTable;
};

class TPantone1000 : public TColorTable<TPantone1000Entry, TTableFamily::Pantone1000> {
public:
    using TColorTable::TColorTable;
};

class TPantoneTextile : public TColorTable<TPantoneTextileEntry, TTableFamily::PantoneTextile> {
public:
    using TColorTable::TColorTable;
};

// File names inside the colour folder.
extern const char* const StandardColorFileName;   // "Standard.svc"
extern const char* const TextileColorFileName;    // "Textile.svc"
extern const char* const Pantone1000FileName;     // "Thousand.ptc"
extern const char* const PantoneTextileFileName;  // "Textile.ptc"

// The program-wide tables, made once at start and kept for the run.
class TPrinterColor;
extern TPrinterColor* PrinterColorGuide;
extern TStandardColor* StandardColorTable;
extern TTextileColor* TextileColorTable;
extern TPantone1000* Pantone1000Table;
extern TPantoneTextile* PantoneTextileTable;

// Creates the printer guide and the four tables from `colorDir`, in that order.
// False (with the message text in errorText) when a table file exists but
// cannot be opened; the objects made so far stay. A short or damaged table is
// kept with the pages before the damage, and errorText names it.
bool CreateColorTables(const QString& colorDir, QString* errorText = nullptr);
// Frees them in the reverse order.
void FreeColorTables();
