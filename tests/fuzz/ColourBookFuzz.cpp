// Colour books and user libraries from any bytes, through what the book
// window does with them: the book maker's chart text made into a book and read
// back, the code search and the nearest colour, the printed sheets of a book
// and of a library, and a record replaced. The first bytes choose the path
// and its parameters; the rest is the file.
#include "FuzzSupport.h"

#include "colour/core/ColorBookMaker.h"
#include "colour/core/ColorData.h"
#include "colour/core/ColorLibraryFile.h"
#include "colour/core/ColorLibrarySearch.h"
#include "colour/core/LibrarySheets.h"
#include "platform/File.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

void Chart(const QString& text) {
    const QString book = QDir(fuzzsupport::ScratchDir()).filePath(QStringLiteral("chart.pcl"));
    QFile::remove(book);
    int count = -1;
    if (MakeColorBook(text, book, count) != 0) return;
    TColorList colours;
    Check(ReadColorBook(book, colours) == 0 && int(colours.size()) == count);
}

void Book(const QString& path, fuzzsupport::TInput& in) {
    platform::TFile file;
    TBookHead head;
    if (!file.Open(path, platform::TFileMode::Read) || !ReadBookHead(file, head)) return;
    const std::int64_t first = file.Position();
    TBookCodeQuery query;
    query.Text = QString::fromLatin1("1-0");
    query.TagIds = {TAG_BOOK_CODE, TAG_BOOK_COLOR_NAME};
    query.Relative = in.Byte() & 1;
    query.Backward = in.Byte() & 1;
    query.SelectedOrder = int(in.Byte()) - 1;
    TColorData found;
    const int hit = FindBookCode(file, head, query, found);
    Check(hit >= -1 && hit < std::max(head.Count, 1));
    if (!file.Seek(first)) return;
    Check(FindBookNearest(file, head, in.Bytes(3), nullptr) < std::max(head.Count, 1));
    if (!file.Seek(first)) return;
    TBookSheetRequest request;
    request.SizeIndex = in.Byte() & 1;
    request.StartPage = 1 + in.Byte() % 4;
    request.PageCount = 1 + in.Byte() % 2;
    request.Sheet = QSize(600, 800);
    request.TagIds = {TAG_BOOK_CODE, TAG_BOOK_COLOR_NAME, TAG_BOOK_ORDER};
    request.BookName = QStringLiteral("Fuzz");
    const QImage sheets = PaintBookSheets(file, head, request);
    Check(sheets.isNull() || sheets.height() <= 800 * request.PageCount);
}

void Library(const QString& path, fuzzsupport::TInput& in) {
    TColorList colours;
    if (ReadUserColorLibrary(path, colours) != 0) return;
    const int layout = in.Byte() % 3;
    if (UserSheetCount(int(colours.size()), layout) <= 4) {
        const QImage sheets = PaintUserLibrarySheets(colours, layout, QSize(600, 800), path);
        Check(sheets.isNull() || sheets.height() <= 800 * 4);
    }
}

void Replace(const QString& path, fuzzsupport::TInput& in) {
    TColorData colour;
    colour.SetUserColor(0, 1, 2, 10, 20, 30, std::nullopt, QStringLiteral("Replaced"));
    const int order = int(in.Byte()) - 1;
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    if (ReplaceLibraryRecord(path, order, colour) != 0) {
        // A refused replacement leaves the file as it was.
        QFile f(path);
        Check(f.open(QIODevice::ReadOnly) && f.readAll() == before);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    fuzzsupport::StartGuiApplication();  // the sheets draw texts
    fuzzsupport::TInput in(data, size);
    const int what = in.Byte() % 4;
    std::uint8_t parameters[8];
    for (std::uint8_t& p : parameters) p = in.Byte();
    fuzzsupport::TInput rest(parameters, sizeof parameters);
    const QString path = fuzzsupport::InputFile(in.Data(), in.Size(), QStringLiteral("book.pcl"));
    switch (what) {
    case 0: Chart(path); break;
    case 1: Book(path, rest); break;
    case 2: Library(path, rest); break;
    default: Replace(path, rest); break;
    }
    return 0;
}
