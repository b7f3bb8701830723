/*
 * Asks the X server over xcb what the window manager has made of a window: its frame, margins,
 * title bar, title and whether it may be closed. It also finds out whether a manager is answering
 * at all. Most entry points share the program's own connection and give an empty or zero result,
 * or say so, when there is none; ManagerAnswers opens a connection of its own. Both waits put a
 * frame request to the manager from a hidden window and poll that window for the answer. Replies
 * are owned by TReply, and a null one is read as "not there", since windows can vanish between two
 * requests.
 */
#include "ManagedFrames.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace e2e {
namespace {

// The program's own connection: requests on it are ordered with the program's.
xcb_connection_t* Connection() {
    // Null without an application object or on a platform other than X11, such as offscreen, so
    // callers test the result before any request.
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// xcb hands out each reply as malloc'ed memory the caller must free, so the default delete would
// be the wrong release.
struct TFree {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using TReply = std::unique_ptr<T, TFree>;

// Each name costs one round trip, then comes from the map. Atoms belong to the server and not to
// the connection, so a number learned on one connection serves another to the same server; the
// map's key is the name alone. A failed reply leaves XCB_ATOM_NONE, and the next call asks again.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    static std::map<std::string, xcb_atom_t> atoms;
    xcb_atom_t& atom = atoms[name];
    if (atom == XCB_ATOM_NONE) {
        const TReply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr));
        if (reply) atom = reply->atom;
    }
    return atom;
}

// The root of the server's first screen, whatever screen the display name selects.
xcb_window_t Root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// The 32-bit values of a window's property, none when it is not set.
std::vector<std::uint32_t> Values(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    // The length is counted in 32-bit units, so at most 64 values come back and a longer list is
    // cut there.
    const TReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 64), nullptr));
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes: four margins are 16 bytes, hence 4 values.
    return std::vector<std::uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

// A text property as UTF-8, empty when it is not set.
QString Text(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    // Any type is accepted, since a text may be stored as STRING or as UTF8_STRING; the format
    // test below keeps out properties that are not bytes.
    const TReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16), nullptr));
    if (!reply || reply->format != 8) return QString();
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

// XCB_WINDOW_NONE stands both for the root, which has no parent, and for a window that is gone;
// either ends a climb up the tree.
xcb_window_t ParentOf(xcb_connection_t* c, xcb_window_t window) {
    const TReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    return tree ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
}

// A child window as the server has it: its place in its parent, and whether it shows.
struct TChild {
    xcb_window_t id;
    QRect geometry;
    bool shown;
};

std::vector<TChild> ChildrenOf(xcb_connection_t* c, xcb_window_t window) {
    std::vector<TChild> children;
    const TReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree) return children;
    const xcb_window_t* ids = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const TReply<xcb_get_geometry_reply_t> at(xcb_get_geometry_reply(c, xcb_get_geometry(c, ids[i]), nullptr));
        const TReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, ids[i]), nullptr));
        // A child destroyed since the tree was read has no reply here and is left out, without
        // losing the others.
        if (!at || !attributes) continue;
        children.push_back({ids[i], QRect(at->x, at->y, at->width, at->height), attributes->map_state == XCB_MAP_STATE_VIEWABLE});
    }
    return children;
}

// The frame's title bar: a shown child along its top, above the client, holding shown
// windows of its own (the label and the buttons); its label the widest of them.
void ReadTitle(xcb_connection_t* c, xcb_window_t frame, const QMargins& extents, TManagedFrame& out) {
    constexpr int kLeast = 8;  // lower than this, a child is an edge or a grip, not a title bar's part
    for (const TChild& bar : ChildrenOf(c, frame)) {
        // The client, or a container holding it, starts at the top margin or lower and so drops
        // out: with a margin of 24, a child at y 0 may be the bar and one at y 24 may not.
        if (!bar.shown || bar.geometry.top() >= extents.top() || bar.geometry.height() < kLeast) continue;
        int widest = -1;
        // A part as wide as the bar is a layer filling it and not a label. A 400 wide bar with
        // parts of 340, 18 and 18 gives titleBar 400 and titleLabel 340.
        for (const TChild& part : ChildrenOf(c, bar.id))
            if (part.shown && part.geometry.height() >= kLeast && part.geometry.width() < bar.geometry.width())
                widest = std::max(widest, part.geometry.width());
        // A child without such parts is no title bar, so the search goes on; when no child fits,
        // `out` keeps what it had.
        if (widest < 0) continue;
        out.titleBar = bar.geometry.width();
        out.titleLabel = widest;
        return;
    }
}

QString Hex(xcb_window_t window) { return QStringLiteral("0x%1").arg(window, 0, 16); }

bool Exists(xcb_connection_t* c, xcb_window_t window) {
    return TReply<xcb_get_geometry_reply_t>(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr)) != nullptr;
}

// One window of the tree: its place in its parent, whether it shows, and its class and name.
QString Described(xcb_connection_t* c, xcb_window_t window) {
    const TReply<xcb_get_geometry_reply_t> at(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    const TReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    if (!at || !attributes) return Hex(window) + QStringLiteral(" gone");
    // Indexed by the map state, whose protocol values are 0, 1 and 2 in this order; the min below
    // keeps a larger value inside the array.
    static const char* const states[] = {"unmapped", "unviewable", "shown"};
    QString line = QStringLiteral("%1 %2,%3 %4x%5 %6")
                       .arg(Hex(window))
                       .arg(at->x)
                       .arg(at->y)
                       .arg(at->width)
                       .arg(at->height)
                       .arg(QLatin1String(states[std::min<int>(attributes->map_state, 2)]));
    if (attributes->override_redirect) line += QStringLiteral(" override-redirect");
    // WM_CLASS holds two strings, each ended by a zero byte: the instance name, then the class.
    // The first is taken.
    const QString type = Text(c, window, XCB_ATOM_WM_CLASS).section(QChar(0), 0, 0);
    const QString name = Text(c, window, XCB_ATOM_WM_NAME);
    if (!type.isEmpty()) line += QStringLiteral(" ") + type;
    if (!name.isEmpty()) line += QStringLiteral(" \"%1\"").arg(name);
    return line;
}

// The windows under `window`, `levels` deep, a line each, indented by their depth.
void Tree(xcb_connection_t* c, xcb_window_t window, int levels, const QString& indent, QStringList& lines) {
    if (levels == 0) return;
    const TReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree) return;
    const xcb_window_t* ids = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        // The parent's line goes in before its children's, so the indents read as a tree.
        lines << indent + Described(c, ids[i]);
        Tree(c, ids[i], levels - 1, indent + QStringLiteral("  "), lines);
    }
}

// A window of the asker's own, never shown: the manager answers a request
// for its frame by setting its extents.
xcb_window_t NewAskingWindow(xcb_connection_t* c) {
    // The id is chosen on the client's side and the creation is only queued; the window lives
    // until its connection closes.
    const xcb_window_t asking = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, asking, Root(c), -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    return asking;
}

// Asks the manager for the frame it would give `asking`
// (_NET_REQUEST_FRAME_EXTENTS, which only a manager answers), after every
// request made on `c` before.
void AskForFrame(xcb_connection_t* c, xcb_window_t asking) {
    // An earlier answer is removed first, or FrameAnswered would take it for the reply to this
    // request.
    xcb_delete_property(c, asking, Atom(c, "_NET_FRAME_EXTENTS"));
    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = asking;
    ask.type = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    // Sent to the root with the substructure masks, the event reaches the client that redirects
    // the root's children, which is the window manager.
    xcb_send_event(c, 0, Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ask));
    xcb_flush(c);
}

// Looks once without waiting for the manager, so callers repeat it until their time is up.
bool FrameAnswered(xcb_connection_t* c, xcb_window_t asking) {
    return Values(c, asking, Atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL).size() == 4;
}

} // namespace

TManagedFrame ManagedFrameOf(const QWidget& window) {
    TManagedFrame frame;
    xcb_connection_t* c = Connection();
    // internalWinId gives 0 for a widget without a native window, where winId would create one and
    // change what is being measured.
    const auto client = xcb_window_t(window.internalWinId());
    if (!c || client == XCB_WINDOW_NONE) return frame;
    const xcb_window_t root = Root(c);
    // The manager's frame is the client's ancestor just under the root.
    xcb_window_t top = client;
    // With a client inside a container inside a frame, `top` goes from client to container to
    // frame and stops, as the frame's parent is the root. An unframed window's parent is the root
    // at once, so `top` stays the client.
    for (xcb_window_t parent = ParentOf(c, top); parent != XCB_WINDOW_NONE && parent != root; parent = ParentOf(c, top))
        top = parent;
    frame.framed = top != client;
    // X gives the size without the border, which lies outside it on both sides: 400 wide with a
    // border of 1 is 402.
    if (const TReply<xcb_get_geometry_reply_t> at(xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr)); at)
        frame.frame = QRect(at->x, at->y, at->width + 2 * at->border_width, at->height + 2 * at->border_width);
    const TReply<xcb_get_geometry_reply_t> size(xcb_get_geometry_reply(c, xcb_get_geometry(c, client), nullptr));
    // The client's own geometry is relative to its parent, which may be the frame, so its corner
    // is translated to the root's coordinates.
    const TReply<xcb_translate_coordinates_reply_t> place(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, client, root, 0, 0), nullptr));
    if (size && place) frame.client = QRect(place->dst_x, place->dst_y, size->width, size->height);
    const std::vector<std::uint32_t> extents = Values(c, client, Atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    // The property's order is left, right, top, bottom, while QMargins takes left, top, right,
    // bottom: 5, 6, 24, 7 becomes QMargins(5, 24, 6, 7).
    if (extents.size() == 4) frame.extents = QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
    if (frame.framed && frame.extents) ReadTitle(c, top, *frame.extents, frame);
    const xcb_atom_t close = Atom(c, "_NET_WM_ACTION_CLOSE");
    for (std::uint32_t action : Values(c, client, Atom(c, "_NET_WM_ALLOWED_ACTIONS"), XCB_ATOM_ATOM))
        frame.closes = frame.closes || action == close;
    // A manager sets the visible name when it shows a title other than the one the window asked
    // for, so that one goes first.
    frame.title = Text(c, client, Atom(c, "_NET_WM_VISIBLE_NAME"));
    if (frame.title.isEmpty()) frame.title = Text(c, client, Atom(c, "_NET_WM_NAME"));
    return frame;
}

// The Xft.dpi resource wins when it holds a positive number. Otherwise the density follows from
// the screen's height, 1000 pixels on 254 mm giving 100, or is 96 when the server reports no
// height. Without an X connection the result is 0.
double ManagerFontDpi() {
    xcb_connection_t* c = Connection();
    if (!c) return 0;
    const QString resources = Text(c, Root(c), XCB_ATOM_RESOURCE_MANAGER);
    for (const QString& line : resources.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Xft.dpi:"))) {
            bool ok = false;
            const double dpi = line.mid(8).trimmed().toDouble(&ok);
            if (ok && dpi > 0) return dpi;
        }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return screen->height_in_millimeters > 0 ? screen->height_in_pixels * 25.4 / screen->height_in_millimeters : 96.0;
}

bool RoundTripThroughManager(int ms) {
    xcb_connection_t* c = Connection();
    if (!c) return false;
    // Made at the first call and used again by later ones, so repeated round trips leave no
    // further windows on the server.
    static const xcb_window_t asking = NewAskingWindow(c);
    AskForFrame(c, asking);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) {
        if (FrameAnswered(c, asking)) return true;
        // qWait keeps the program's event loop running, so the program handles what the manager
        // sends it meanwhile.
        QTest::qWait(2);
    }
    return false;
}

bool ManagerAnswers(const QString& display, int ms) {
    // xcb_connect returns an object even when it fails, and that too must be disconnected, so it
    // is owned before the error test. Closing it also removes the asking window.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> owned(
        xcb_connect(display.toLatin1().constData(), nullptr), xcb_disconnect);
    xcb_connection_t* c = owned.get();
    if (xcb_connection_has_error(c)) return false;
    const xcb_window_t asking = NewAskingWindow(c);
    AskForFrame(c, asking);
    QElapsedTimer waited;
    waited.start();
    // Sleeps instead of running an event loop, so this wait needs no application object.
    for (; waited.elapsed() < ms; QThread::msleep(5))
        if (FrameAnswered(c, asking)) return true;
    return false;
}

QString ManagerReport() {
    xcb_connection_t* c = Connection();
    if (!c) return QStringLiteral("no X server");
    const xcb_window_t root = Root(c);
    QStringList said;
    // WM_S0 is the selection a manager holds for screen 0, the same screen Root reads.
    const TReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, Atom(c, "WM_S0")), nullptr));
    said << (owner && owner->owner != XCB_WINDOW_NONE ? QStringLiteral("the manager's selection WM_S0 is held by %1").arg(Hex(owner->owner))
                                                       : QStringLiteral("no one holds the manager's selection WM_S0"));
    // The property can outlast a manager that died, so the window it names is looked up as well.
    const std::vector<std::uint32_t> named = Values(c, root, Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (named.empty())
        said << QStringLiteral("the root names no manager");
    else
        said << QStringLiteral("the root names the manager's window %1, %2")
                    .arg(Hex(named[0]), Exists(c, named[0]) ? QStringLiteral("which is there") : QStringLiteral("which is gone"));
    QStringList tree;
    // Three levels reach from a frame under the root through its children to their children.
    Tree(c, root, 3, QStringLiteral("  "), tree);
    said << QStringLiteral("the server's windows:\n") + tree.join(QLatin1Char('\n'));
    return said.join(QStringLiteral("; "));
}

} // namespace e2e
