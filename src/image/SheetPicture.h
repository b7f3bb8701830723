#pragma once
// Printed sheets (a 24-bit sheet picture) saved as a picture file through the
// imaging library, in one of its format codes (FILE_BMP, FILE_JPEG...).
#include <QImage>
#include <QString>
#include <cstdint>

// False when the picture is not a sheet picture or the file cannot be written.
bool SaveSheetPicture(const QImage& sheets, const QString& path, std::int32_t format, std::int32_t quality, double dpi);
