/*
 * Turns Qt's tablet events into integer packets and keeps the latest and the previous one for
 * comparison. OpenContext hooks a filter into the application; from then on a tablet event runs
 * through ReadEvent, PacketOf and ReadPacket, and the resulting change flags go to OnPacket. Until
 * OpenContext has succeeded, ReadPacket stores nothing and returns 0.
 */
#include "foundation/Tablet.h"

#include "foundation/core/CallTrace.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QInputDevice>
#include <QPointingDevice>
#include <QTabletEvent>
#include <cmath>

TTablet* Tablet = nullptr;

namespace {

// Sees every tablet event of the application without taking it from its widget.
class TTabletFilter : public QObject {
public:
    explicit TTabletFilter(TTablet& tablet) : tablet_(tablet) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
            // The event passes the filter again for each widget up the parent
            // chain; its delivery to the native window is the one packet.
            if (watched->isWindowType()) {
                const int flags = tablet_.ReadEvent(*static_cast<QTabletEvent*>(event));
                // The tablet's fields already hold the new packet here, and the call comes even
                // when flags is 0.
                if (tablet_.OnPacket)
                    tablet_.OnPacket(flags);
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TTablet& tablet_;
};

} // namespace

TTablet::TTablet() = default;

TTablet::~TTablet() {
    // The filter refers to this tablet, so it is taken off before the members go. The application
    // object may already be gone at program exit.
    if (filter_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(filter_.get());
}

bool TTablet::TabletDevicePresent() {
    for (const QInputDevice* device : QInputDevice::devices()) {
        switch (device->type()) {
        case QInputDevice::DeviceType::Stylus:
        case QInputDevice::DeviceType::Airbrush:
        case QInputDevice::DeviceType::Puck:
            return true;
        default:
            break;
        }
    }
    return false;
}

// Returns a reference to the one shared function, so assigning to the result changes the check for
// later OpenContext calls.
std::function<bool()>& TTablet::DevicePresence() {
    static std::function<bool()> presence = &TTablet::TabletDevicePresent;
    return presence;
}

bool TTablet::OpenContext(QWidget* window, const QString& registryKey) {
    // An empty function counts as no tablet; calling it would throw.
    return OpenContext(window, registryKey, DevicePresence() && DevicePresence()());
}

bool TTablet::OpenContext(QWidget* window, const QString& registryKey, bool tabletPresent) {
    LOG_SCOPE("");
    if (!tabletPresent)
        return false;
    // Each successful opening starts again from the default, so an earlier registry value does not
    // linger. MaxPressure does not scale packets: PacketOf uses DeviceMaxPressure whatever is set
    // here.
    MaxPressure = DeviceMaxPressure;
    if (!registryKey.isEmpty()) {
        const platform::TRegIniFile registry(registryKey, platform::THive::CurrentUser);
        const QString text = registry.ReadString(QStringLiteral("Common"), QStringLiteral("MaxNPressure"),
                                                 QString::number(MaxPressure));
        // A hand-set value that is not a number is ignored, not fatal.
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        if (ok)
            MaxPressure = value;
    }
    // Opening again keeps the first filter, since a second one would report each packet twice.
    // Without an application object the context still opens, but packets then come only from
    // direct ReadPacket or ReadEvent calls.
    if (!filter_ && QCoreApplication::instance()) {
        filter_ = std::make_unique<TTabletFilter>(*this);
        QCoreApplication::instance()->installEventFilter(filter_.get());
    }
    (void)window;
    open_ = true;
    return true;
}

bool TTablet::ActivateContext() {
    // Qt delivers tablet events to the window under the pen; there is no
    // overlap order to bring forward.
    return true;
}

TTabletPacket TTablet::PacketOf(const QTabletEvent& event) {
    TTabletPacket packet;
    switch (event.pointerType()) {
    case QPointingDevice::PointerType::Cursor: packet.Cursor = 0; break;
    case QPointingDevice::PointerType::Eraser: packet.Cursor = 2; break;
    default: packet.Cursor = 1; break;
    }
    packet.Buttons = int(event.buttons()) & 0xFFFF;
    const QPointF global = event.globalPosition();
    packet.X = int(std::lround(global.x()));
    packet.Y = int(std::lround(global.y()));
    // Half pressure gives 511.5, which rounds to 512.
    packet.Pressure = int(std::lround(std::clamp(event.pressure(), 0.0, 1.0) * DeviceMaxPressure));
    constexpr double kDeg = 180.0 / 3.14159265358979323846;
    // The tangents of the two tilts are the sideways parts of the pen's direction, from which one
    // compass angle and one height follow. Azimuth 0 points to the top of the screen and grows
    // clockwise. A pen tilted 30 degrees to the right gives azimuth 900 and altitude 600 in
    // tenths.
    const double tx = std::tan(event.xTilt() / kDeg);
    const double ty = std::tan(event.yTilt() / kDeg);
    double azimuth = std::atan2(tx, -ty) * kDeg;
    if (azimuth < 0)
        azimuth += 360.0;
    const double altitude = 90.0 - std::atan(std::hypot(tx, ty)) * kDeg;
    // Rounding can reach a full turn: 359.96 degrees becomes 3600, which the remainder brings back
    // to 0.
    packet.Orientation[0] = int(std::lround(azimuth * 10.0)) % 3600;
    packet.Orientation[1] = int(std::lround(altitude * 10.0));
    packet.Orientation[2] = int(std::lround(event.rotation() * 10.0));
    return packet;
}

int TTablet::ReadEvent(const QTabletEvent& event) { return ReadPacket(PacketOf(event)); }

int TTablet::ReadPacket(const TTabletPacket& packet) {
    if (!open_)
        return 0;
    // The old values must be saved before the new ones overwrite them, or the comparisons below
    // would find no change. The first packet is compared with the initial zeros.
    PrevCursor = Cursor;
    PrevButtons = Buttons;
    PrevX = X;
    PrevY = Y;
    PrevPressure = Pressure;
    std::copy(std::begin(Orientation), std::end(Orientation), std::begin(PrevOrientation));

    Cursor = packet.Cursor;
    Buttons = packet.Buttons & 0xFFFF;
    X = packet.X;
    Y = packet.Y;
    Pressure = packet.Pressure;
    std::copy(std::begin(packet.Orientation), std::end(packet.Orientation), std::begin(Orientation));

    // Flags combine: if only X and the pressure differ, the result is 0x80 | 0x400 = 0x480. A
    // packet equal to the last one gives 0.
    int flags = 0;
    if (Cursor != PrevCursor) flags |= TABLET_CURSOR_CHANGED;
    if (Buttons != PrevButtons) flags |= TABLET_BUTTONS_CHANGED;
    if (X != PrevX) flags |= TABLET_X_CHANGED;
    if (Y != PrevY) flags |= TABLET_Y_CHANGED;
    if (Pressure != PrevPressure) flags |= TABLET_PRESSURE_CHANGED;
    if (!std::equal(std::begin(Orientation), std::end(Orientation), std::begin(PrevOrientation)))
        flags |= TABLET_ORIENTATION_CHANGED;
    return flags;
}
