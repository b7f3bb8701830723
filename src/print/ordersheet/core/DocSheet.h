#pragma once
// One order-sheet page: title, resolution, page rectangle and orientation,
// the default font of its texts, the ordered elements, the pre-rendered form
// picture, and its file (.fst: version 7 written, every version read).
#include "print/ordersheet/core/DocElement.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class TSvDocArrow;

// Limits of the reader, beside the attack each stops: a file too large to be
// a sheet (read whole into memory), and element counts the bytes cannot hold
// (every element record takes at least 18 bytes).
inline constexpr std::int64_t kMaxSheetFileBytes = 512ll * 1024 * 1024;
inline constexpr std::int64_t kMinElementRecordBytes = 18;

class TSvDocSheet : public TSvDocObject {
public:
    static constexpr std::int32_t kFileVersion = 7;

    TSvDocSheet();
    ~TSvDocSheet() override;
    const TDocFont* GetFont() const override { return &Font; }

    TSvDocArrow* AddArrow(std::uint8_t style, std::uint8_t textAlign, TDocRect rect, QPoint a, QPoint b, QPoint c,
                          const QByteArray& text, std::int32_t color);
    TSvDocElement* AddSheafImage(TDocRect rect);
    TSvDocElement* AddSheafLabel(std::uint8_t textAlign, const QByteArray& text, TDocRect rect);
    TSvDocElement* AddSheafLine(std::uint8_t style, TDocRect rect, QPoint a, QPoint b, std::int32_t color);
    void Append(std::unique_ptr<TSvDocElement> element);
    void RemoveElement(TSvDocElement* element);
    void Clear();
    TSvDocElement* ElementAt(QPoint p) const;

    bool SaveToFile(const QString& path) const;
    bool LoadFromFile(const QString& path);
    // The file's bytes, and reading them: what SaveToFile and LoadFromFile do
    // without the file.
    QByteArray FileBytes() const;
    bool LoadFromBytes(const QByteArray& bytes);
    bool WriteContent(ordersheet::TDocWriter& out) const;
    bool ReadContent(ordersheet::TDocReader& in, std::int32_t version);

    bool RenderForm();
    void FreeForm() { FormBitmap = QImage(); }
    // What a printout shows, in sheet pixels on any device: the form with
    // every element's live content drawn over it in the print language.
    bool DrawPrintContent(QPainter& dc, std::int32_t language);
    long double Evaluate(const QByteArray& text) const { return 0; }

    static void ResetCounters();
    void UpdateCounters() const;

    std::uint8_t Orientation = 0;
    TDocFont Font;
    QByteArray Title;
    std::int32_t Resolution = 160;
    std::vector<std::unique_ptr<TSvDocElement>> Elements;
    QImage FormBitmap;
    std::uint8_t SheetFlag = 0;
    std::int32_t ItemCount = -1;
};

namespace ordersheet {
// The pages a printout of a W x H sheet takes with pages of PW x PH sheet pixels.
struct TTilePlan {
    std::int32_t Columns = 0, Rows = 0;
};
TTilePlan PlanTiles(std::int32_t width, std::int32_t height, std::int32_t pageWidth, std::int32_t pageHeight);
}
