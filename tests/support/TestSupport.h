#pragma once
// Shared test helpers: a scratch folder per test and byte-level fixture building.
#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <initializer_list>

namespace testsupport {

// A fresh folder removed when the object goes.
class TScratchDir {
public:
    TScratchDir();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// While it lives, no file of this process may grow beyond `bytes`: writes past
// that fail as on a full disk (EFBIG), so writers' failure paths can be tested.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(std::uint64_t bytes);
    ~TFileSizeLimit();
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    std::uint64_t oldSoft_ = 0;
    void (*oldHandler_)(int) = nullptr;
};

// While it lives, the program's number texts follow `locale` (QLocale's
// default); the one before comes back when it goes.
class TScopedLocale {
public:
    explicit TScopedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~TScopedLocale() { QLocale::setDefault(saved_); }
    TScopedLocale(const TScopedLocale&) = delete;
    TScopedLocale& operator=(const TScopedLocale&) = delete;

private:
    QLocale saved_;
};

QByteArray ReadAll(const QString& path);
// A file of UTF-16 text in the machine's byte order (the logs), as a string.
QString ReadUtf16(const QString& path);
bool WriteAll(const QString& path, const QByteArray& bytes);

// Appends little-endian values to a byte array fixture.
class TBytes {
public:
    TBytes& u8(std::uint8_t v) { data.append(char(v)); return *this; }
    TBytes& u16(std::uint16_t v) { return u8(std::uint8_t(v)).u8(std::uint8_t(v >> 8)); }
    TBytes& u32(std::uint32_t v) { return u16(std::uint16_t(v)).u16(std::uint16_t(v >> 16)); }
    TBytes& i32(std::int32_t v) { return u32(std::uint32_t(v)); }
    TBytes& f64(double v) { data.append(reinterpret_cast<const char*>(&v), 8); return *this; }
    TBytes& bytes(std::initializer_list<std::uint8_t> list) { for (auto b : list) u8(b); return *this; }
    TBytes& raw(const QByteArray& b) { data.append(b); return *this; }
    TBytes& fill(std::uint8_t v, int count) { data.append(count, char(v)); return *this; }
    TBytes& ascii(const char* text) { data.append(text); return *this; }
    QByteArray data;
};

} // namespace testsupport
