#pragma once
// The SANE test device for the tests of one process. SANE keeps the folder of
// its configuration from the first start of the process, so the folder is made
// once and stays for the whole run; its files are read again at each start of
// a session.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace sanetest {

inline QTemporaryDir& ConfigDir() {
    static QTemporaryDir dir;
    return dir;
}

inline bool WriteConfig(const QString& name, const QByteArray& text) {
    QFile file(ConfigDir().filePath(name));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// The backends SANE asks for its device list: the test backend alone.
inline constexpr char kTestBackend[] = "test\n";

} // namespace sanetest

inline void UseSaneTestDevice() {
    static const bool written = sanetest::WriteConfig("dll.conf", sanetest::kTestBackend) &&
                                sanetest::WriteConfig("test.conf", "number_of_devices 1\nmode Color\ndepth 8\n");
    if (written)
        qputenv("SANE_CONFIG_DIR", sanetest::ConfigDir().path().toLocal8Bit());
}

// While it lives, SANE lists no device: no backend is named for the search,
// as on a machine without a scanner. A device asked for by its name still
// opens (SANE loads a backend by the name's prefix).
class TNoScannerAttached {
public:
    TNoScannerAttached() {
        UseSaneTestDevice();
        emptied_ = sanetest::WriteConfig("dll.conf", QByteArray());
    }
    ~TNoScannerAttached() { sanetest::WriteConfig("dll.conf", sanetest::kTestBackend); }
    TNoScannerAttached(const TNoScannerAttached&) = delete;
    TNoScannerAttached& operator=(const TNoScannerAttached&) = delete;

    bool IsSet() const { return emptied_; }

private:
    bool emptied_ = false;
};
