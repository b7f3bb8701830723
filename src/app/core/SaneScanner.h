#pragma once
// Scanning through SANE: the list of devices and one image read from a
// device into full-colour pixels.
#include "tools/effects/core/ImageEffects.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>
#include <functional>

// One option of an open device as the options dialog shows it.
struct TSaneOption {
    enum TKind { Bool, Int, Fixed, String, Button, Group };
    int index = 0;
    QString name, title, description;
    TKind kind = Int;
    QString unit;                     // "dpi", "mm", "%", ...
    bool active = true, settable = true;
    int count = 1;                    // values of an Int or Fixed option; only the first is shown
    // Choices: a range (min, max, step; step 0 for any value), a word list, or a string list.
    bool hasRange = false;
    double min = 0, max = 0, step = 0;
    std::vector<double> words;
    QStringList strings;
    QVariant value;                   // bool, int, double or QString
};

// An open device: its options and one scan. Closed with the object.
class TSaneDevice {
public:
    TSaneDevice() = default;
    ~TSaneDevice();
    TSaneDevice(const TSaneDevice&) = delete;
    TSaneDevice& operator=(const TSaneDevice&) = delete;

    bool Open(const QString& name, QString* error);
    bool IsOpen() const { return handle_ != nullptr; }
    std::vector<TSaneOption> Options() const;
    // Sets one value; `reload` tells that other options changed with it.
    bool SetOption(int index, const QVariant& value, QString* error, bool* reload = nullptr);
    bool Scan(TRgbPixels& pixels, QString* error, const std::function<bool()>& cancelled = nullptr);

private:
    void* handle_ = nullptr;
};

class TSaneSession {
public:
    TSaneSession();
    ~TSaneSession();
    TSaneSession(const TSaneSession&) = delete;
    TSaneSession& operator=(const TSaneSession&) = delete;

    bool IsOpen() const { return open_; }
    // Device names ("test:0"), local and network ones.
    QStringList Devices() const;
    // Reads one image. False with `error` set when the device cannot be
    // opened, sends a format other than 8-bit colour or grey, or stops early;
    // `cancelled` is asked between blocks.
    bool Scan(const QString& device, TRgbPixels& pixels, QString* error,
              const std::function<bool()>& cancelled = nullptr) const;

    // Images larger than this many pixels are refused.
    static constexpr long long kMaxPixels = 400LL * 1000 * 1000;

private:
    bool open_ = false;
};
