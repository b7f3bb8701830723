#pragma once
// The SANE test device for the tests of one process. SANE keeps its backends
// from the first start of the process, so the configuration is made once and
// stays for the whole run.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

inline void UseSaneTestDevice() {
    static QTemporaryDir dir;
    static const bool written = [] {
        auto write = [](const QString& name, const QByteArray& text) {
            QFile file(dir.filePath(name));
            return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
        };
        return write("dll.conf", "test\n") && write("test.conf", "number_of_devices 1\nmode Color\ndepth 8\n");
    }();
    if (written)
        qputenv("SANE_CONFIG_DIR", dir.path().toLocal8Bit());
}
