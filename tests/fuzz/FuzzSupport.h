#pragma once
// Shared set-up of the fuzz entry points: readers that take a file get the
// input written to a scratch file of the process; messages are answered by
// nobody; the picture library is started with its limits.
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <cstdint>

class TPalette;

namespace fuzzsupport {

// Once per process; cheap afterwards.
void Start();
// The application object that fonts and text drawing need, made once; for
// targets that draw what they read as the program does.
void StartGuiApplication();
// The scratch folder of this process.
QString ScratchDir();
// Writes the bytes to `name` in the scratch folder and answers its path.
QString InputFile(const std::uint8_t* data, std::size_t size, const QString& name);
// Up to `most` section names of a settings file, found loosely in its text
// ("[name]" lines): names to compare a section's values before and after a write.
QStringList SectionNames(const QString& path, int most);
// Aborts when a palette read from outside counts beyond its 256 entries
// (a used-colour count of 65,535 once made the shown count wrap to 0).
void CheckPaletteCounts(const TPalette& palette);

// Takes leading bytes of an input as parameters of a target.
class TInput {
public:
    TInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return size_ ? (--size_, *data_++) : 0; }
    std::uint32_t Bytes(int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = v << 8 | Byte();
        return v;
    }
    const std::uint8_t* Data() const { return data_; }
    std::size_t Size() const { return size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

} // namespace fuzzsupport
