/*
 * Loads the colour tables from their files and answers searches by code, page number and colour.
 * Open leads to LoadFromFile, which picks the file's generation and has ReadEntry take each entry
 * through a bounded cursor, page by page. When a read fails, the pages completed before it stay
 * usable and DamageText records the file. CreateColorTables makes the program-wide tables and
 * publishes them as raw globals, while the static owners hold them until FreeColorTables. Pointers
 * to tables or entries are therefore good only until the tables are freed or reloaded.
 */
#include "colour/ColorTable.h"

#include "colour/PrinterColor.h"
#include "colour/SearchColor.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/FormText.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "foundation/core/StringTable.h"
#include "platform/File.h"
#include "platform/Paths.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <memory>
#include <type_traits>

const char* const StandardColorFileName = "Standard.svc";
const char* const TextileColorFileName = "Textile.svc";
const char* const Pantone1000FileName = "Thousand.ptc";
const char* const PantoneTextileFileName = "Textile.ptc";

// These are null before CreateColorTables and again after FreeColorTables, so users have to test
// them.
TPrinterColor* PrinterColorGuide = nullptr;
TStandardColor* StandardColorTable = nullptr;
TTextileColor* TextileColorTable = nullptr;
TPantone1000* Pantone1000Table = nullptr;
TPantoneTextile* PantoneTextileTable = nullptr;

namespace {

// Owners of the program-wide tables; the globals above point into them.
struct TTableOwners {
    std::unique_ptr<TPrinterColor> printer;
    std::unique_ptr<TStandardColor> standard;
    std::unique_ptr<TTextileColor> textile;
    std::unique_ptr<TPantone1000> pantone1000;
    std::unique_ptr<TPantoneTextile> pantoneTextile;
};

TTableOwners& Owners() {
    static TTableOwners owners;
    return owners;
}

// Pads but never cuts: 42 becomes 0042, and 12345 stays as it is.
QString Padded4(unsigned v) { return QString::number(v).rightJustified(4, QLatin1Char('0')); }

// Upper-cases the letters a to z only.
QString UpperAscii(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

// Spreads 0 to 63 over the full byte by repeating the top bits at the bottom: 63 gives 252 + 3 =
// 255, 32 gives 128 + 2 = 130, and 0 stays 0. A plain shift would stop at 252.
std::uint8_t Widen6(std::uint8_t v) { return std::uint8_t((v << 2) | (v >> 4)); }

// Bounded cursor over the file's bytes.
class TCursor {
public:
    // Keeps only a pointer into the bytes, so the array must outlive the cursor and stay
    // unchanged.
    explicit TCursor(const QByteArray& bytes) : p_(reinterpret_cast<const std::uint8_t*>(bytes.constData())), size_(std::size_t(bytes.size())) {}
    // pos_ never passes size_, since each advance follows this test; the unsigned subtraction
    // therefore cannot wrap. Writing it as pos_ + n could overflow for a huge n.
    bool Has(std::size_t n) const { return size_ - pos_ >= n; }
    std::size_t Left() const { return size_ - pos_; }
    bool U8(std::uint8_t& v) { if (!Has(1)) return false; v = p_[pos_++]; return true; }
    // Low byte first, whatever the machine's own order.
    bool U16(std::uint16_t& v) { if (!Has(2)) return false; v = platform::GetLE16(p_ + pos_); pos_ += 2; return true; }
    bool Skip(std::size_t n) { if (!Has(n)) return false; pos_ += n; return true; }
    bool Bytes(std::size_t n, QByteArray& out) {
        if (!Has(n)) return false;
        // Copies the bytes, so a name stays valid after the file buffer is gone.
        out = QByteArray(reinterpret_cast<const char*>(p_ + pos_), qsizetype(n));
        pos_ += n;
        return true;
    }

private:
    const std::uint8_t* p_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Generation of a file: 0 current ('C','L', version 300 and above), 1 older
// 'C','L' with filler bytes and 6-bit colours, 2 without signature.
struct TGeneration {
    int kind = 0;
    // Bytes to skip after the colour of each entry; used by kind 1 alone.
    std::size_t filler = 0;
};

// The reserved byte comes before red, green and blue, and is never widened.
bool ReadColour(TCursor& in, bool sixBit, std::uint8_t& reserved, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) {
    if (!in.U8(reserved) || !in.U8(r) || !in.U8(g) || !in.U8(b))
        return false;
    if (sixBit) {
        r = Widen6(r);
        g = Widen6(g);
        b = Widen6(b);
    }
    return true;
}

// The generation is ignored because LoadFromFile leaves it at 0 for the Standard family.
bool ReadEntry(TCursor& in, const TGeneration&, TStandardColorEntry& e) {
    return in.U16(e.Number) && in.U16(e.Code) && ReadColour(in, false, e.Reserved, e.Red, e.Green, e.Blue);
}

bool ReadEntry(TCursor& in, const TGeneration& gen, TTextileColorEntry& e) {
    if (!in.U16(e.Number) || !in.U16(e.Prefix) || !in.U16(e.Code))
        return false;
    // The extra bytes of kind 2 stand before the colour, while the filler of kind 1 follows it.
    // Swapping the two skips would put every later field out of step.
    if (gen.kind == 2 && !in.Skip(8))
        return false;
    if (!ReadColour(in, gen.kind != 0, e.Reserved, e.Red, e.Green, e.Blue))
        return false;
    return gen.kind != 1 || in.Skip(gen.filler);
}

bool ReadEntry(TCursor& in, const TGeneration& gen, TPantone1000Entry& e) {
    if (!in.U16(e.Number) || !in.U16(e.Code))
        return false;
    if (gen.kind == 2 && !in.Skip(12))
        return false;
    if (!ReadColour(in, gen.kind != 0, e.Reserved, e.Red, e.Green, e.Blue))
        return false;
    // The filler comes between the colour and the name, so it has to be skipped before the name is
    // read.
    if (gen.kind == 1 && !in.Skip(gen.filler))
        return false;
    e.Name.clear();
    // The low 15 bits of Code give the name's length in bytes: for a named entry with Code 0x8005,
    // five bytes follow.
    return !e.HasName() || in.Bytes(e.Code & 0x7FFF, e.Name);
}

// The smallest number of bytes an entry takes, to check entry counts.
std::size_t MinEntrySize(TTableFamily family) {
    // The fixed fields alone: two or three 16-bit words and four colour bytes, so 2 * 2 + 4 = 8 or
    // 3 * 2 + 4 = 10. Names, filler and skipped bytes only add to that. A new field in ReadEntry
    // has to be counted here too.
    return family == TTableFamily::Standard || family == TTableFamily::Pantone1000 ? 8 : 10;
}

} // namespace

QString GetCodeText(const TStandardColorEntry& entry) { return Padded4(entry.Code); }

// Prefix 18 with code 42 gives 18-0042; the prefix itself is not padded.
QString GetCodeText(const TTextileColorEntry& entry) {
    return QString::number(entry.Prefix) + QLatin1Char('-') + Padded4(entry.Code);
}

// A named entry answers with its decoded name, so FindCode finds such entries by name rather than
// by number.
QString GetCodeText(const TPantone1000Entry& entry) {
    if (entry.HasName())
        return platform::DecodeLegacy(entry.Name);
    return Padded4(entry.Code);
}

template <class Entry, TTableFamily Family>
bool TColorTable<Entry, Family>::Open(const QString& filePath) {
    LOG_SCOPE("");
    FilePath = filePath;
    FreePages();
    // A missing file counts as success and leaves the table empty.
    if (!QFileInfo::exists(filePath))
        return true;
    return LoadFromFile();
}

template <class Entry, TTableFamily Family>
bool TColorTable<Entry, Family>::LoadFromFile() {
    LOG_SCOPE("");
    FreePages();
    DamageText.clear();
    platform::TFile file;
    if (!file.Open(FilePath, platform::TFileMode::Read)) {
        WRITE_EXCEPTION_LOG(ERR_FILE_OPEN);
        return false;
    }
    // Read whole: the tables are small, and the reader below never runs past
    // the bytes there are.
    QByteArray bytes;
    const std::int64_t size = file.Size();
    // Refuses a failed size query and anything above 1 GiB before memory is set aside for it.
    if (size < 0 || size > (std::int64_t(1) << 30)) {
        return Damaged();
    }
    bytes.resize(qsizetype(size));
    if (size > 0 && !file.Read(bytes.data(), std::size_t(size))) {
        return Damaged();
    }
    file.Close();
    TCursor in(bytes);

    std::uint8_t c = 0, l = 0;
    std::uint16_t version = 0;
    // These four bytes are taken in every generation, with or without a signature, so the page
    // count is always read from the fifth byte. A file shorter than four bytes, even an empty one,
    // counts as damaged.
    if (!in.U8(c) || !in.U8(l) || !in.U16(version)) {
        return Damaged();
    }
    const bool signed_ = c == 'C' && l == 'L';
    TGeneration gen;
    // The Standard and Textile families are read as generation 0 whatever their version says; only
    // the other two go on to choose an older layout.
    if (Family == TTableFamily::Standard || Family == TTableFamily::Textile) {
        if (!signed_)
            return true;  // not a table: stays empty
    } else if (!signed_) {
        gen.kind = 2;
    } else if (version < 300) {
        gen.kind = 1;
        // A 10-byte entry thus takes 30 bytes in a version 200 file and 22 in any other version
        // below 300.
        gen.filler = version == 200 ? 20 : 12;
    }

    std::uint16_t pageCount = 0;
    if (!in.U16(pageCount)) {
        return Damaged();
    }
    for (int p = 0; p < pageCount; ++p) {
        TPage page;
        std::uint16_t count = 0;
        // The count is checked against the bytes left before the vector is resized, so a corrupt
        // count cannot claim memory for entries the file does not hold. A count of 65535 at 8
        // bytes needs 524280 bytes still to come.
        if (!in.U16(page.PageNumber) || !in.U16(count) || std::size_t(count) * MinEntrySize(Family) > in.Left()) {
            return Damaged();
        }
        page.Colors.resize(count);
        for (auto& e : page.Colors) {
            if (!ReadEntry(in, gen, e)) {
                return Damaged();
            }
        }
        // Added only when all its entries were read; a page that breaks off part way is dropped
        // whole.
        Pages.push_back(std::move(page));
    }
    return true;
}

// Logged, and kept for the user to be told once which table it is.
template <class Entry, TTableFamily Family>
bool TColorTable<Entry, Family>::Damaged() {
    WRITE_EXCEPTION_LOG(ERR_FILE_READ);
    TStringTable texts;
    // An empty BinDir or LanguageName falls back to the shipped data and English, so the message
    // can be built even while they are not set.
    texts.LoadSection(BinDir.isEmpty() ? ShippedDataDir() : BinDir,
                      LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName, QStringLiteral("ColorTable"));
    DamageText = FormText(texts, 0, QStringLiteral("The colour table %1 is damaged: only the colours before the damage can be used."))
                     .arg(QDir::toNativeSeparators(FilePath));
    // Always false, so that the reader can report and leave in one statement.
    return false;
}

// pageNumber is set as soon as the page exists, even when the position is past its last colour and
// the result is null. With a bad page index it is left untouched. The pointer leads into Pages and
// dies when they are freed or reloaded.
template <class Entry, TTableFamily Family>
const Entry* TColorTable<Entry, Family>::GetPageColor(int pageIndex, int position, std::uint16_t& pageNumber) const {
    if (pageIndex < 0 || pageIndex >= int(Pages.size()))
        return nullptr;
    const TPage& page = Pages[std::size_t(pageIndex)];
    pageNumber = page.PageNumber;
    if (position < 0 || position >= int(page.Colors.size()))
        return nullptr;
    return &page.Colors[std::size_t(position)];
}

// Returns the first match in page order. On failure pageIndex is -1 and position keeps its old
// value. The text is compared whole and not padded, so 42 does not find 0042.
template <class Entry, TTableFamily Family>
bool TColorTable<Entry, Family>::FindCode(const QString& text, int& pageIndex, int& position) const {
    LOG_SCOPE("");
    // The remaining families have codes of digits and a hyphen, where letter case plays no part.
    constexpr bool folded = Family == TTableFamily::Standard || Family == TTableFamily::Pantone1000;
    const QString wanted = folded ? UpperAscii(text) : text;
    pageIndex = -1;
    for (std::size_t p = 0; p < Pages.size(); ++p) {
        const auto& colors = Pages[p].Colors;
        for (std::size_t i = 0; i < colors.size(); ++i) {
            const QString code = ::GetCodeText(colors[i]);
            if ((folded ? UpperAscii(code) : code) == wanted) {
                pageIndex = int(p);
                position = int(i);
                return true;
            }
        }
    }
    return false;
}

// Looks through all pages that carry this number, not just the first, and gives an empty string
// when none has the entry.
template <class Entry, TTableFamily Family>
QString TColorTable<Entry, Family>::GetColorName(std::uint16_t pageNumber, std::uint8_t number) const {
    for (const auto& page : Pages) {
        if (page.PageNumber != pageNumber)
            continue;
        // Only the low byte of Number is compared, so an entry numbered 261 answers to 5.
        for (const auto& e : page.Colors)
            if (std::uint8_t(e.Number) == number)
                return ::GetCodeText(e);
    }
    return QString();
}

// Any non-zero answer from the search makes that entry the current candidate, and 2 ends the scan
// at once. Otherwise the last candidate stands. If there is none, as in an empty table, pageIndex
// is -1 and position is not set.
template <class Entry, TTableFamily Family>
bool TColorTable<Entry, Family>::FindColorIn(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                             int& pageIndex, int& position) const {
    LOG_SCOPE("");
    TSearchColor search(red, green, blue);
    pageIndex = -1;
    for (std::size_t p = 0; p < Pages.size(); ++p) {
        const auto& colors = Pages[p].Colors;
        for (std::size_t i = 0; i < colors.size(); ++i) {
            const int answer = search.Test(colors[i].Red, colors[i].Green, colors[i].Blue);
            if (answer != 0) {
                pageIndex = int(p);
                position = int(i);
                if (answer == 2)
                    return true;
            }
        }
    }
    return pageIndex != -1;
}

// Gives the first page numbered at or above the one asked for, which is the closest such page only
// if the pages ascend. With pages 10, 20 and 30, asking for 15 gives index 1 and asking for 35
// gives 0. An empty table also gives 0, so the index still needs a bounds check.
template <class Entry, TTableFamily Family>
int TColorTable<Entry, Family>::FindPageIn(int number) const {
    for (std::size_t p = 0; p < Pages.size(); ++p)
        if (Pages[p].PageNumber >= number)
            return int(p);
    return 0;
}

// The triple is filled in the order blue, green, red. A position outside the table gives all
// zeros, which cannot be told from a black entry.
template <class Entry, TTableFamily Family>
TRGBTriple TColorTable<Entry, Family>::GetColorRGBIn(int pageIndex, int position) const {
    std::uint16_t pageNumber = 0;
    const Entry* e = GetPageColor(pageIndex, position, pageNumber);
    return e ? TRGBTriple{e->Blue, e->Green, e->Red} : TRGBTriple{};
}

// The member bodies are in this source file, so other files can link only to the instances listed
// here. A new family needs its own line.
template class TColorTable<TStandardColorEntry, TTableFamily::Standard>;
template class TColorTable<TTextileColorEntry, TTableFamily::Textile>;
template class TColorTable<TPantone1000Entry, TTableFamily::Pantone1000>;
template class TColorTable<TPantoneTextileEntry, TTableFamily::PantoneTextile>;

bool CreateColorTables(const QString& colorDir, QString* errorText) {
    LOG_SCOPE("");
    // Calling this again replaces the tables, so pointers taken from the earlier ones must be
    // dropped first.
    FreeColorTables();
    auto& own = Owners();
    auto path = [&colorDir](const char* name) { return platform::JoinPath(colorDir, QString::fromLatin1(name)); };
    // Makes one table and publishes it. A file that cannot be opened was
    // logged by the reader; its table stays empty, as for a missing file, and
    // the start-up goes on with the next one.
    auto make = [&](auto& owner, auto*& table, const char* fileName) {
        // decltype of the parameter is a reference, which has to be stripped before element_type
        // can name the table's class.
        owner = std::make_unique<typename std::remove_reference_t<decltype(owner)>::element_type>(path(fileName));
        table = owner.get();
        return table != nullptr;
    };
    own.printer = std::make_unique<TPrinterColor>();
    PrinterColorGuide = own.printer.get();
    const bool made = make(own.standard, StandardColorTable, StandardColorFileName)
           && make(own.textile, TextileColorTable, TextileColorFileName)
           && make(own.pantone1000, Pantone1000Table, Pantone1000FileName)
           && make(own.pantoneTextile, PantoneTextileTable, PantoneTextileFileName);
    // Damaged tables stay in use with what could be read; the user is told which.
    if (made && errorText) {
        // The caller's text is overwritten even when nothing is damaged and is then empty;
        // otherwise it holds one line for each damaged table.
        QStringList damaged;
        // Generic because the four tables are unrelated types.
        auto note = [&damaged](const auto* table) {
            if (table && !table->GetDamageText().isEmpty()) damaged << table->GetDamageText();
        };
        note(StandardColorTable);
        note(TextileColorTable);
        note(Pantone1000Table);
        note(PantoneTextileTable);
        *errorText = damaged.join(QLatin1Char('\n'));
    }
    return made;
}

// Each global is cleared before its owner destroys the table, so none points at a destroyed
// object. The order is the reverse of creation. Calling it with no tables made does no harm, and
// CreateColorTables relies on that.
void FreeColorTables() {
    auto& own = Owners();
    PantoneTextileTable = nullptr;
    own.pantoneTextile.reset();
    Pantone1000Table = nullptr;
    own.pantone1000.reset();
    TextileColorTable = nullptr;
    own.textile.reset();
    StandardColorTable = nullptr;
    own.standard.reset();
    PrinterColorGuide = nullptr;
    own.printer.reset();
}
