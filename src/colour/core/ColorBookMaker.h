#pragma once
// Making a colour book from a tab-separated text of colour measurements: one
// colour record per line, with the order, code and name tags the colour book
// window shows. The text and the book are the files the user names.
#include <QByteArray>
#include <QString>
#include <cstdint>

class TColorData;

// The colour of one line of the text (`line` counts from 1); `bookName` goes
// into the first colour only.
void MakeBookColor(const QByteArray& line, int lineNumber, const QString& bookName, TColorData& colour);

// Reads the text and writes the book through the atomic save. Answers 0, or
// 0x40000100 when the text cannot be opened or the book cannot be created,
// 0x40000104 when reading the text fails, 0x40000105 when writing fails; nothing is written then and an existing book
// stays as it was. `count` receives the number of colours written.
std::uint32_t MakeColorBook(const QString& textPath, const QString& bookPath, int& count);
