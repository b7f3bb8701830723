#pragma once
// Pen tablet input for the painting tools: pressure, position, buttons, cursor
// and orientation of the last pen packet, read from Qt's tablet events. The one
// instance is the program-wide `Tablet`, null when no tablet is present.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QObject;
class QTabletEvent;
class QWidget;

// Change flags of ReadPacket (the bit values of the matching packet fields).
enum : int {
    TABLET_CURSOR_CHANGED = 0x20,
    TABLET_BUTTONS_CHANGED = 0x40,
    TABLET_X_CHANGED = 0x80,
    TABLET_Y_CHANGED = 0x100,
    TABLET_PRESSURE_CHANGED = 0x400,
    TABLET_ORIENTATION_CHANGED = 0x1000,
};

// One pen sample in the units the tools use: screen pixels, pressure in
// device steps (0 .. TTablet::DeviceMaxPressure), angles in tenths of a degree.
struct TTabletPacket {
    std::int32_t Cursor = 0;       // 0 puck, 1 pen tip, 2 eraser
    std::int32_t Buttons = 0;
    std::int32_t X = 0, Y = 0;
    std::int32_t Pressure = 0;
    std::int32_t Orientation[3] = {0, 0, 0};  // azimuth, altitude, twist
};

class TTablet {
public:
    // Qt reports pressure from 0 to 1; the tablet exposes it in these steps.
    static constexpr int DeviceMaxPressure = 1023;

    TTablet();
    virtual ~TTablet();
    TTablet(const TTablet&) = delete;
    TTablet& operator=(const TTablet&) = delete;

    // Opens the context on `window` when a tablet is present. `registryKey`
    // names the product key whose Common\MaxNPressure (current user) may set
    // the maximum pressure by hand.
    bool OpenContext(QWidget* window, const QString& registryKey);
    // The same with the tablet's presence given (tests, and callers that know).
    bool OpenContext(QWidget* window, const QString& registryKey, bool tabletPresent);
    // Stores a packet and returns the change flags against the previous one.
    int ReadPacket(const TTabletPacket& packet);
    int ReadEvent(const QTabletEvent& event);
    bool ActivateContext();
    bool IsOpen() const { return open_; }

    // True when the system lists a pen, airbrush or puck device.
    static bool TabletDevicePresent();
    // What OpenContext asks whether a tablet is present: TabletDevicePresent
    // unless replaced (tests stand a tablet in).
    static std::function<bool()>& DevicePresence();
    static TTabletPacket PacketOf(const QTabletEvent& event);

    // Called after each packet from the event stream with its flags.
    std::function<void(int flags)> OnPacket;

    std::int32_t MaxPressure = 0;
    std::int32_t PrevCursor = 0, Cursor = 0;
    std::int32_t PrevButtons = 0, Buttons = 0;
    std::int32_t PrevX = 0, PrevY = 0, X = 0, Y = 0;
    std::int32_t PrevPressure = 0, Pressure = 0;
    std::int32_t PrevOrientation[3] = {0, 0, 0};
    std::int32_t Orientation[3] = {0, 0, 0};

private:
    bool open_ = false;
    std::unique_ptr<QObject> filter_;
};


// The program-wide tablet (null when none is open).
extern TTablet* Tablet;
