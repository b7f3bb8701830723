#pragma once
// Scanning through SANE: the list of devices and one image read from a
// device into full-colour pixels.
#include "app/core/ImageEffects.h"

#include <QString>
#include <QStringList>
#include <functional>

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
